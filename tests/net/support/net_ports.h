// The headless double with network play: its event waits run the POSIX sockets' event pump
// and the peer link's time-outs, and a window double records captions, menus and chat.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "headless_ports.h"
#include "net/net_window.h"
#include "net/peer_link.h"
#include "net/posix_socket.h"

// The window's side of the peer link, in memory.
struct HeadlessNetWindow : net::INetWindow {
  std::string CaptionText = "Plimberstone";
  std::map<net::NetMenu, bool> Enabled{{net::NetMenu::Listen, true}, {net::NetMenu::Challenge, true},
                                       {net::NetMenu::Disconnect, false}, {net::NetMenu::PlayersMenu, true}};
  std::string Outgoing, Incoming;
  std::vector<std::string> Calls;   // "CloseWaitingRoom", "ShowPeerCue", ...
  int PeerCuesShown = 0;

  void SetCaption(std::string_view c) override { CaptionText = c; }
  void EnableMenu(net::NetMenu m, bool on) override { Enabled[m] = on; }
  std::string ChatText(net::ChatBox b) override { return b == net::ChatBox::Outgoing ? Outgoing : Incoming; }
  void SetChatText(net::ChatBox b, std::string_view t) override {
    (b == net::ChatBox::Outgoing ? Outgoing : Incoming) = t;
  }
  void CloseWaitingRoom() override { Calls.push_back("CloseWaitingRoom"); }
  void SetWindowEnabled(bool on) override { Calls.push_back(on ? "Enable" : "Disable"); }
  void Beep() override { Calls.push_back("Beep"); }
  void Repaint() override {}
  void ClearAiming() override {}
  void ShowPeerCue(Point, Point) override { ++PeerCuesShown; }
  void ErasePeerCue(Point, Point) override {}
  void ShowPeerSpin(Point) override {}
};

// Events run the event pump: DoEvents once without waiting, PumpUntil in passes of a few
// milliseconds until done, or until Expired says the run is over.
class NetPorts : public HeadlessPorts {
 public:
  net::EventPump Pump;
  net::PeerLink* Link = nullptr;            // its time-outs run at every pass
  std::function<bool()> Expired;            // ends every wait when it answers true
  void DoEvents() override {
    Now += 0.001;
    Pump.RunOnce(0);
    if (OnPump) OnPump();
    if (Link) Link->Tick();
  }
  void PumpUntil(const std::function<bool()>& done) override {
    while (!done()) {
      Now += 0.001;
      Pump.RunOnce(2);
      if (OnPump) OnPump();
      if (Link) Link->Tick();
      if (Expired && Expired()) return;
    }
  }
};

// A steady clock in seconds.
inline double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
