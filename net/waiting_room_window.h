// What the waiting-room protocol needs of its window: the posting controls, the no-one
// label, the notice board, the player grid and its closing. The window `Waiting` answers it; tests and
// the fuzz target use a recording double.
#pragma once

#include <string>
#include <vector>

namespace net {

struct LobbyPlayer;

struct IWaitingWindow {
  virtual ~IWaitingWindow() = default;
  // The posting box, its label and the Post button are shown once connected.
  virtual void ShowPostingControls() = 0;
  virtual void SetNoOneLabelVisible(bool visible) = 0;
  // The notice board's whole text (UTF-8), with the caret put at its end.
  virtual void ShowNoticeBoard(const std::string& text) = 0;
  // Rebuilds the grid: players[0] is grid row 1.
  virtual void RefreshPlayerGrid(const std::vector<LobbyPlayer>& players) = 0;
  // The server's connection is gone (the player has been told): the window closes.
  virtual void CloseRoom() = 0;
};

}  // namespace net
