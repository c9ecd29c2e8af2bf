// What the peer link needs of the main window beyond the engine's outward operations: the
// caption, the network menu items, the two chat boxes, the waiting room and the peer's cue.
#pragma once

#include <string>
#include <string_view>

#include "table/records.h"

namespace net {

// Menu items whose enabled state the peer link sets: "LAN &Listen", "LAN &Challenge",
// "&Disconnect" and the "&Players" menu.
enum class NetMenu { Listen, Challenge, Disconnect, PlayersMenu };

// The chat boxes under the table: what the local player types, and what the peer types.
enum class ChatBox { Outgoing, Incoming };

struct INetWindow {
  virtual ~INetWindow() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void EnableMenu(NetMenu item, bool enabled) = 0;
  virtual std::string ChatText(ChatBox box) = 0;
  // Replaces the box's text, puts the caret at its end and refreshes the box.
  virtual void SetChatText(ChatBox box, std::string_view text) = 0;
  // Closes the waiting room's server connection and its window, when it is open.
  virtual void CloseWaitingRoom() = 0;
  // The main window's input on or off (the wait for a concession answer).
  virtual void SetWindowEnabled(bool enabled) = 0;
  virtual void Beep() = 0;
  // Repaints the main window and presents the dirty tiles of the table view.
  virtual void Repaint() = 0;
  // Drops a grab in progress (the window's Aiming and AimMoved).
  virtual void ClearAiming() = 0;
  // The peer's cue line while it aims: present the tiles of the last line (wiping it), draw
  // the line from start to tip in yellow, 2 pixels wide, straight on the table picture, and
  // mark the tiles under it (margin 4).
  virtual void ShowPeerCue(Point start, Point tip) = 0;
  // The peer struck: mark the tiles under the last cue line so that it goes at the next
  // presentation.
  virtual void ErasePeerCue(Point start, Point tip) = 0;
  // The peer chose spin: the spin marks moved to the point (x - 500, 550 - y scale).
  virtual void ShowPeerSpin(Point spin) = 0;
  // The wait for the answer to our concession is over (answered, or the link gone).
  virtual void ConcessionWaitOver() {}
  // The winner's score report (waiting-room work); nothing until that exists.
  virtual void OfferScoreReport() {}
};

}  // namespace net
