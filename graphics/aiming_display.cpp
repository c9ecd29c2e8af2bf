// The aiming display: while a ball is grabbed, each mouse move pulls the cue by the
// pointer's motion relative to the grab, and the cue, the aiming line, the power and the
// aids are drawn on the table window itself, to be erased tile by tile by the next move.
// While the cue ball is in hand, a move carries the ball's outline under the pointer.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/holder.h"
#include "table/contact_time.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;
using numeric::SaturateI32;

namespace {

Point Add(Point a, Point b) { return {SaturateI32(int64_t(a.X) + b.X), SaturateI32(int64_t(a.Y) + b.Y)}; }

double Length(Point v) { return std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y); }

// The slope of a level line against the vertical.
constexpr double kQuarterTurn = 1.5707963267948966;

void SetLine(platform::LineControl& line, double x1, double y1, double x2, double y2) {
  line.X1 = x1;
  line.Y1 = y1;
  line.X2 = x2;
  line.Y2 = y2;
}

// How far along the line from (x1, y1) to (x2, y2) it stays inside the box: 1 when it
// never leaves it, and also when it starts outside (a ball in a pocket's jaws keeps its
// whole line).
double InsideFraction(double x1, double y1, double x2, double y2, double left, double top, double right,
                      double bottom) {
  if (x1 < left || x1 > right || y1 < top || y1 > bottom) return 1;
  double t = 1;
  auto cut = [&t](double from, double to, double low, double high) {
    if (to > high) t = std::min(t, (high - from) / (to - from));
    if (to < low) t = std::min(t, (low - from) / (to - from));
  };
  cut(x1, x2, left, right);
  cut(y1, y2, top, bottom);
  return t;
}

// A line on the table window from a point on the cloth, drawn only as far as the cloth goes.
void LineOnCloth(Holder& h, double x1, double y1, double x2, double y2, int32_t colour) {
  const Game& g = h.ShownGame();
  const double t = InsideFraction(x1, y1, x2, y2, g.BorderWidth, g.BorderWidth,
                                  double(g.TableLength) - g.BorderWidth, double(g.TableWidth) - g.BorderWidth);
  h.view.Table->Line(x1, y1, x1 + t * (x2 - x1), y1 + t * (y2 - y1), colour);
}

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

void Holder::MarkAimingLines(Point start, Point tip, Point trajEnd) {
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(start.X), view.TableYToPicture(start.Y),
                            view.TableXToPicture(tip.X), view.TableYToPicture(tip.Y), 4);
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(tip.X), view.TableYToPicture(tip.Y),
                            view.TableXToPicture(trajEnd.X), view.TableYToPicture(trajEnd.Y), 2);
}

void Holder::MarkLineControl(const platform::LineControl& line, int32_t margin) {
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(RoundI32(line.X1)), view.TableYToPicture(RoundI32(line.Y1)),
                            view.TableXToPicture(RoundI32(line.X2)), view.TableYToPicture(RoundI32(line.Y2)),
                            margin);
}

void Holder::AimingMove(int Button, float X, float Y) {
  AimMoved = true;
  const float dx = X - static_cast<float>(PressPoint.X);
  const float dy = Y - static_cast<float>(PressPoint.Y);
  if (RoundI32(std::sqrt(dx * dx + dy * dy)) < 10) return;

  // The last drawing goes: its tiles are copied back from the table's back buffer. The
  // window shows the erase and the new drawing together, in one repaint at the end.
  const Point lastTrajEnd{RoundI32(Traj.X2), RoundI32(Traj.Y2)};
  MarkAimingLines(CueLineStart, CueTip, lastTrajEnd);
  MarkLineControl(SecTraj, 2);
  view.CopyDirtyTiles();

  // Dragging along the cue pulls it twice as fast as dragging across it. The two lines are
  // compared by their slopes against the screen's vertical, whichever way each runs: a level
  // line has the slope of a right angle, and slopes a half turn apart are the same line.
  int divisor = 10;
  if (Length(CueVector) > 1000) {
    const double move = dy != 0 ? std::atan(double(dx / dy)) : kQuarterTurn;
    const double cue = CueVector.Y != 0 ? std::atan(double(CueVector.X) / double(CueVector.Y)) : kQuarterTurn;
    const double apart = std::fabs(move - cue);
    if (std::min(apart, 2 * kQuarterTurn - apart) < 0.3) divisor = 5;
  }
  CueVector.X = RoundI32(CueVector.X + double(dx / float(divisor)));
  CueVector.Y = RoundI32(CueVector.Y + double(dy / float(divisor)));
  const double L = Length(CueVector);
  if (L > 20000) {
    CueVector.X = RoundI32(CueVector.X * 20000.0 / L);
    CueVector.Y = RoundI32(CueVector.Y * 20000.0 / L);
  }
  // Only the relative motion counts: the pointer goes back to where the ball was grabbed.
  if (SetCursorPos) SetCursorPos(AimAnchor);

  CueTip = Add(CueLineStart, CueVector);
  const Point trajEnd{SaturateI32(int64_t(CueLineStart.X) - 8 * int64_t(CueVector.X)),
                      SaturateI32(int64_t(CueLineStart.Y) - 8 * int64_t(CueVector.Y))};
  SetLine(Traj, CueLineStart.X, CueLineStart.Y, trajEnd.X, trajEnd.Y);
  const bool struckValid = StruckBall >= 1 && StruckBall <= UpperBound(ShownGame().Balls);
  const Ball struck = struckValid ? ShownGame().Balls[StruckBall] : Ball{};

  DrawCuePicture(CueLineStart, CueTip, trajEnd, struck.Colour);
  MarkAimingLines(CueLineStart, CueTip, trajEnd);

  // The power, beside the ball on the side away from the cue.
  const float a = GetAngle(CueLineStart.X, CueLineStart.Y, CueTip.X, CueTip.Y);
  const double turn = double(numeric::TwoPi * a) + 1.5;
  const double tx = struck.X + 6000 * std::sin(turn) - 2000, ty = struck.Y + 6000 * std::cos(turn);
  int32_t px1 = view.TableXToPicture(RoundI32(tx)), py1 = view.TableYToPicture(RoundI32(ty));
  int32_t px2 = px1 + 35, py2 = py1 + 35;
  view.Tiles.DirtyTilesInRect(px1, py1, px2, py2);
  view.Table->ForeColor = RGB(255, 255, 255);
  view.Table->FontSize = 10;
  view.Table->CurrentX = tx;
  view.Table->CurrentY = ty;
  view.Table->Print(std::to_string(RoundI32(Length(CueVector)) / 200) + "%");

  if (ShownGame().NetworkGame)
    SendCue2(Button, CueTip);

  ShowAimAids(struck, trajEnd);
  view.Table->Flush();
}

void Holder::DrawCuePicture(Point start, Point tip, Point trajEnd, int32_t trajColour) {
  const double unit = view.Table->width() > 0 ? double(ShownGame().TableLength) / view.Table->width() : 0;
  view.Table->DrawWidth = 3;
  view.Table->Line(start.X, start.Y, tip.X, tip.Y, RGB(192, 160, 48));
  view.Table->DrawWidth = 1;
  view.Table->FillStyle = 0;
  view.Table->Circle(tip.X, tip.Y, 1.5 * unit, RGB(0, 0, 0));
  LineOnCloth(*this, start.X, start.Y, trajEnd.X, trajEnd.Y, trajColour);
  view.Table->Circle(start.X, start.Y, unit, RGB(0, 0, 255));
}

void Holder::DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) {
  SetLine(Traj, start.X, start.Y, trajEnd.X, trajEnd.Y);
  DrawCuePicture(start, tip, trajEnd, trajColour);
  view.Table->Flush();
}

void Holder::ShowAimAids(const Ball& struck, Point trajEnd) {
  int32_t cx = 0, cy = 0;
  int16_t target = 0;
  FirstBallOnPath(ShownGame(), CueLineStart.X, CueLineStart.Y, trajEnd.X, trajEnd.Y, StruckBall, cx, cy, target);
  PredictedTarget = target;
  // The close-up's lines and impact circle move with the aim; its picture changes only
  // with the target.
  bool linesMoved = false, pictureChanged = false;
  const int32_t r = struck.Radius;

  if (PredictedTarget != 0 && !(trajEnd == CueLineStart)) {
    const Ball& t = ShownGame().Balls[PredictedTarget];
    // Where the struck ball's centre is when it touches the target: backed off from the
    // point of the line nearest the target, against the direction the ball would run.
    double when = 0;
    BackOffToContact(cx, cy, trajEnd.X - CueLineStart.X, trajEnd.Y - CueLineStart.Y, t.X, t.Y,
                     SaturateI32(2 * int64_t(r) - 1), true, when);
    const double Tx = t.X, Ty = t.Y;
    SecTraj.BorderColor = panes.CloseSecTraj.BorderColor = t.Colour;
    SetLine(SecTraj, Tx, Ty, Tx - 15 * (cx - Tx), Ty - 15 * (cy - Ty));
    if (Checked(MenuItem::TargetExit)) {
      view.Table->DrawWidth = 2;
      LineOnCloth(*this, SecTraj.X1, SecTraj.Y1, SecTraj.X2, SecTraj.Y2, view.BrightenColour(t.Colour));
      view.Table->DrawWidth = 1;
      MarkLineControl(SecTraj, 2);
    }
    SetLine(panes.CloseTraj, Traj.X1, Traj.Y1, Traj.X2, Traj.Y2);
    SetLine(panes.CloseSecTraj, Tx, Ty, Tx + (SecTraj.X2 - Tx) / 7, Ty + (SecTraj.Y2 - Ty) / 7);
    panes.CloseStrike.Left = double(cx) - r;
    panes.CloseStrike.Top = double(cy) - r;
    panes.CloseStrike.Width = panes.CloseStrike.Height = 2.0 * r;
    linesMoved = true;
  }

  if (PredictedTarget != LastPredictedTarget) {
    LastPredictedTarget = PredictedTarget;
    if (PredictedTarget != 0) {
      const Ball& t = ShownGame().Balls[PredictedTarget];
      panes.CloseUp->Scale(t.X - 4000.0, t.Y - 4000.0, 8000, 8000);
      CloseFrame.Left = t.X - 4000.0;
      CloseFrame.Top = t.Y - 4000.0;
      CloseFrame.Width = CloseFrame.Height = 8000;
      if (Checked(MenuItem::TargetCloseup)) panes.ShowCloseUpPane();
      if (Checked(MenuItem::CueBallImpact)) {
        panes.CloseStrike.Shape = platform::ShapeControl::Circle;
        panes.CloseStrike.Visible = true;
      }
      if (Checked(MenuItem::TargetExit)) panes.CloseSecTraj.Visible = true;
      // The close-up's picture: the table round the target, drawn in table units.
      panes.CloseUp->AutoRedraw = true;
      panes.CloseUp->DrawWidth = 1;
      panes.CloseUp->Cls();
      view.DrawTableBase(*panes.CloseUp);
      view.DrawBaulkLine(*panes.CloseUp);
      view.DrawPockets(*panes.CloseUp);
      view.DrawBalls(*panes.CloseUp);
      pictureChanged = true;
    } else {
      CloseFrame.Visible = false;
      SecTraj.Visible = false;
    }
  }
  // Shown with the table's repaint that ends the move.
  if (pictureChanged) panes.RefreshPane(*panes.CloseUp, false);
  else if (linesMoved) panes.CloseUpControls.ComposeMoved(*panes.CloseUp, {&panes.CloseTraj, &panes.CloseSecTraj, &panes.CloseStrike}, false);
}

void Holder::PlacementOutlineMove(float X, float Y) {
  PresentDirtyTiles();
  WhiteCursor.Left = X - WhiteCursor.Width / 2;
  WhiteCursor.Top = Y - WhiteCursor.Height / 2;
  int32_t x1 = view.TableXToPicture(RoundI32(WhiteCursor.Left));
  int32_t y1 = view.TableYToPicture(RoundI32(WhiteCursor.Top));
  int32_t x2 = view.TableXToPicture(RoundI32(WhiteCursor.Left + WhiteCursor.Width));
  int32_t y2 = view.TableYToPicture(RoundI32(WhiteCursor.Top + WhiteCursor.Height));
  view.Tiles.DirtyTilesInRect(x1, y1, x2, y2);
  // White inside the D, in every game.
  const Game& g = ShownGame();
  const bool inD = X > g.BaulkX && Distance(RoundI32(X), RoundI32(Y), g.DCentre.X, g.DCentre.Y) < g.DRadius;
  WhiteCursor.BorderColor = inD ? RGB(255, 255, 255) : RGB(0, 0, 0);
  WhiteCursor.BackColor = view.ClothColour;
  if (WhiteCursor.Visible) WhiteCursor.Draw(*view.Table);
  view.Table->Flush();
}

void Holder::EraseCueFromTable(Point start, Point tip, Point trajEnd) {
  MarkAimingLines(start, tip, trajEnd);
  PresentDirtyTiles();
}
