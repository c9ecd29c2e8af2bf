// The aiming moves: while a ball is grabbed, each mouse move pulls the cue by the pointer's
// motion relative to the grab and has the aiming display draw the cue, the power and the
// aids. While the cue ball is in hand, a move carries the ball's outline under the pointer.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/holder.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;
using numeric::SaturateI32;

namespace {

Point Add(Point a, Point b) { return {SaturateI32(int64_t(a.X) + b.X), SaturateI32(int64_t(a.Y) + b.Y)}; }

// The slope of a level line against the vertical.
constexpr double kQuarterTurn = 1.5707963267948966;

}  // namespace

void Holder::Table_MouseMove(int Button, int /*Shift*/, float X, float Y) {
  if (X == LastMouseX && Y == LastMouseY) return;
  LastMouseX = X;
  LastMouseY = Y;
  if (Aiming) AimingMove(Button, X, Y);
  else if (ShownGame().PositioningWhite) PlacementOutlineMove(X, Y);
}

void Holder::Panel_MouseMove(int, int, float, float) {
  panes.ChalkSpotOuter.Visible = false;
  panes.RefreshPane(*panes.WhiteBall);
}

void Holder::AimingMove(int Button, float X, float Y) {
  AimMoved = true;
  const float dx = X - static_cast<float>(PressPoint.X);
  const float dy = Y - static_cast<float>(PressPoint.Y);
  if (RoundI32(std::sqrt(dx * dx + dy * dy)) < 10) return;

  // The last drawing goes: its tiles are copied back from the table's back buffer. The
  // window shows the erase and the new drawing together, in one repaint at the end.
  const Point lastTrajEnd{RoundI32(aim.Traj.X2), RoundI32(aim.Traj.Y2)};
  aim.MarkAimingLines(CueLineStart, CueTip, lastTrajEnd);
  aim.MarkLineControl(aim.SecTraj, 2);
  view.CopyDirtyTiles();

  // Dragging along the cue pulls it twice as fast as dragging across it. The two lines are
  // compared by their slopes against the screen's vertical, whichever way each runs: a level
  // line has the slope of a right angle, and slopes a half turn apart are the same line.
  int divisor = 10;
  if (Distance(0, 0, CueVector.X, CueVector.Y) > 1000) {
    const double move = dy != 0 ? std::atan(double(dx / dy)) : kQuarterTurn;
    const double cue = CueVector.Y != 0 ? std::atan(double(CueVector.X) / double(CueVector.Y)) : kQuarterTurn;
    const double apart = std::fabs(move - cue);
    if (std::min(apart, 2 * kQuarterTurn - apart) < 0.3) divisor = 5;
  }
  CueVector.X = RoundI32(CueVector.X + double(dx / float(divisor)));
  CueVector.Y = RoundI32(CueVector.Y + double(dy / float(divisor)));
  const double L = Distance(0, 0, CueVector.X, CueVector.Y);
  if (L > 20000) {
    CueVector.X = RoundI32(CueVector.X * 20000.0 / L);
    CueVector.Y = RoundI32(CueVector.Y * 20000.0 / L);
  }
  // Only the relative motion counts: the pointer goes back to where the ball was grabbed.
  if (SetCursorPos) SetCursorPos(AimAnchor);

  CueTip = Add(CueLineStart, CueVector);
  const Point trajEnd{SaturateI32(int64_t(CueLineStart.X) - 8 * int64_t(CueVector.X)),
                      SaturateI32(int64_t(CueLineStart.Y) - 8 * int64_t(CueVector.Y))};
  aim.SetAimingLine(CueLineStart, trajEnd);
  const bool struckValid = StruckBall >= 1 && StruckBall <= UpperBound(ShownGame().table.Balls);
  const Ball struck = struckValid ? ShownGame().table.Balls[StruckBall] : Ball{};

  aim.DrawCuePicture(CueLineStart, CueTip, trajEnd, struck.Colour);
  aim.MarkAimingLines(CueLineStart, CueTip, trajEnd);

  aim.DrawPower(struck, CueLineStart, CueTip, CueVector);

  if (ShownGame().NetworkGame)
    SendCue2(Button, CueTip);

  ShowAimAids(struck, trajEnd);
  view.Table->Flush();
}

void Holder::ShowAimAids(const Ball& struck, Point trajEnd) {
  PredictedTarget = aim.ShowAimAids(struck, StruckBall, CueLineStart, trajEnd, LastPredictedTarget,
                                    {Checked(MenuItem::TargetCloseup), Checked(MenuItem::CueBallImpact),
                                     Checked(MenuItem::TargetExit)});
}

void Holder::PlacementOutlineMove(float X, float Y) { aim.DrawPlacementOutline(WhiteCursor, X, Y); }

void Holder::EraseCueFromTable(Point start, Point tip, Point trajEnd) {
  aim.MarkAimingLines(start, tip, trajEnd);
  PresentDirtyTiles();
}
