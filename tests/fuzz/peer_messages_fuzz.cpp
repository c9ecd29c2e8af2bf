// Fuzz target: bytes from the peer fed to the read loop of a game in one of several states
// (waiting for a challenge, a snooker frame with either seat at the table, a nine-ball
// break-off, a pool cue ball in hand, a challenger waiting for its answer), and to
// ParseCommaList. The first byte picks the state; the rest arrives in pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/message.h"
#include "net/peer_link.h"
#include "tests/net/support/memory_socket.h"
#include "tests/support/headless_ports.cpp"   // the headless double, built into the target

namespace {

struct Window : net::INetWindow {
  std::string out, in;
  void SetCaption(std::string_view) override {}
  void EnableMenu(net::NetMenu, bool) override {}
  std::string ChatText(net::ChatBox b) override { return b == net::ChatBox::Outgoing ? out : in; }
  void SetChatText(net::ChatBox b, std::string_view t) override { (b == net::ChatBox::Outgoing ? out : in) = t; }
  void CloseWaitingRoom() override {}
  void SetWindowEnabled(bool) override {}
  void Beep() override {}
  void Repaint() override {}
  void ClearAiming() override {}
  void ShowPeerCue(Point, Point) override {}
  void ErasePeerCue(Point, Point) override {}
  void ShowPeerSpin(Point) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  net::ParseCommaList(bytes, fields);
  if (size == 0) return 0;

  HeadlessPorts ports;
  ports.RecordCalls = false;
  ports.MaxPumps = 50;
  ports.DefaultYesNo = Answer::Yes;
  MemorySocket socket;
  Window window;
  net::PeerLink link(socket, window);
  Outward o = ports.Ports();
  o.Peer = &link;
  Game g(o);
  link.Attach(g);
  double now = 0;
  link.Clock = [&] { return now += 0.5; };
  const int state = data[0] % 6;
  const MenuItem game = state == 3 ? MenuItem::NineBall : state == 4 ? MenuItem::Pool : MenuItem::FullSnooker;
  g.SetChosenGame(GameOfItem(game));
  g.Iam = "Bob";
  g.table.SetStandardTableFields();
  g.StartNewFrame(false, false);

  if (state == 5) {
    link.DoChallenge("127.0.0.1", "Direct");
  } else {
    link.DoListen();
    link.ConnectionRequest(1);
    if (state != 0) {
      const char* code = state == 3 ? "9BALL3" : state == 4 ? "POOL" : "15REDS";
      socket.Arrive(std::string("CHALLENGEFROM^Ann^") + code + "^6.1.10^4711]");
      if (state == 2) g.CurrentPlayer = g.LocalPlayer;
      if (state == 4) g.table.Balls[1].NeedsRespot = true;
    }
  }
  // The rest in pieces whose sizes the input's own bytes choose.
  size_t at = 1;
  while (at < size) {
    const size_t n = 1 + data[at] % 64;
    socket.Arrive(bytes.substr(at, n));
    at += n;
  }
  return 0;
}
