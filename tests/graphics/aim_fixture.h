// A laid-out main window ready to aim: a grab as the press makes it, and pulls of the cue
// made through the mouse-move handler.
#pragma once

#include <string>
#include <vector>

#include "net/wire_text.h"
#include "view_fixture.h"

namespace viewtest {

// A main window that keeps what it would send to the peer.
class RecordingHolder : public Holder {
 public:
  std::vector<std::string> Sent;
  void Send(const PeerMessage& m) override { Sent.push_back(net::WireText(m)); }
};

struct AimFixture : BasicViewFixture<RecordingHolder> {
  std::vector<Point> warps;   // where the pointer was put back

  AimFixture() {
    h.SetCursorPos = [this](Point p) { warps.push_back(p); };
  }

  // A standard table of the family in a window of the given size.
  void Table(int32_t family, int width = 1000, int height = 700) {
    SetUpGame(family);
    Layout(width, height);
  }

  void Place(int ball, int32_t x, int32_t y) {
    h.game.table.Balls[ball].X = x;
    h.game.table.Balls[ball].Y = y;
    h.game.table.Balls[ball].OnTable = true;
  }

  // What the press on a ball sets up.
  void Grab(int16_t ball) {
    h.StruckBall = ball;
    h.panes.CloseTraj.BorderColor = h.game.table.Balls[ball].Colour;
    h.PressPoint = {h.game.table.Balls[ball].X, h.game.table.Balls[ball].Y};
    h.CueLineStart = h.PressPoint;
    h.AimAnchor = {400, 300};
    h.CueVector = {0, 0};
    h.Aiming = true;
  }

  // The pointer at (dx, dy) table units from the press point.
  void Move(double dx, double dy, int button = 1) {
    h.Table_MouseMove(button, 0, static_cast<float>(h.PressPoint.X + dx),
                      static_cast<float>(h.PressPoint.Y + dy));
  }

  // From a fresh grab, one move that pulls the cue to v (the first move is divided by 10).
  void Pull(Point v) { Move(10.0 * v.X, 10.0 * v.Y); }
};

}  // namespace viewtest
