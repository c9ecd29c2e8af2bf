// The aiming display: the cue, its aiming line, the power and the aids drawn on the table
// window itself, and the close-up of the target.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/aiming_display.h"
#include "graphics/aim_prediction.h"
#include "table/contact_time.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;
using numeric::SaturateI32;

namespace {

// Writes both ends of a line control; the aiming line and the exit line are both kept this way,
// and the close-up copies its own lines from them.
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
  // A start off the cloth returns 1 before any division, so the whole segment is drawn.
  if (x1 < left || x1 > right || y1 < top || y1 > bottom) return 1;
  double t = 1;
  // Shortens t to where the end first passes a bound on one axis: from 100 to 300 with high 200
  // gives (200 - 100) / (300 - 100) = 0.5. It divides only when the end is past a bound the start
  // is not past, so from and to differ.
  auto cut = [&t](double from, double to, double low, double high) {
    if (to > high) t = std::min(t, (high - from) / (to - from));
    if (to < low) t = std::min(t, (low - from) / (to - from));
  };
  // Both axes cut the same t, and the smaller wins, so the line stops at whichever side of the box
  // it crosses first.
  cut(x1, x2, left, right);
  cut(y1, y2, top, bottom);
  return t;
}

}  // namespace

void AimingDisplay::LineOnCloth(double x1, double y1, double x2, double y2, int32_t colour) {
  // The box is the cloth inside the borders, so a line running past a cushion stops at the
  // cushion's inner edge.
  const double t = InsideFraction(x1, y1, x2, y2, game.table.BorderWidth, game.table.BorderWidth,
                                  double(game.table.TableLength) - game.table.BorderWidth,
                                  double(game.table.TableWidth) - game.table.BorderWidth);
  view.Table->Line(x1, y1, x1 + t * (x2 - x1), y1 + t * (y2 - y1), colour);
}

void AimingDisplay::MarkAimingLines(Point start, Point tip, Point trajEnd) {
  // Cue and aiming line are marked in picture coordinates. The cue, drawn three wide, gets a
  // margin of 4; the line from the tip to the aiming line's end gets 2.
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(start.X), view.TableYToPicture(start.Y),
                            view.TableXToPicture(tip.X), view.TableYToPicture(tip.Y), 4);
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(tip.X), view.TableYToPicture(tip.Y),
                            view.TableXToPicture(trajEnd.X), view.TableYToPicture(trajEnd.Y), 2);
}

void AimingDisplay::MarkLineControl(const platform::LineControl& line, int32_t margin) {
  // The control's double ends are rounded before conversion, so the tiles match the table points
  // of the line drawn.
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(RoundI32(line.X1)), view.TableYToPicture(RoundI32(line.Y1)),
                            view.TableXToPicture(RoundI32(line.X2)), view.TableYToPicture(RoundI32(line.Y2)),
                            margin);
}

void AimingDisplay::DrawCuePicture(Point start, Point tip, Point trajEnd, int32_t trajColour) {
  // Table units per picture pixel, so the circles keep one on-screen size. For example, 72000
  // units on 1920 pixels gives 37.5, and the tip circle has a radius of 56.25 units. When the
  // picture has no width, this is 0 and both circles have no size.
  const double unit = view.Table->width() > 0 ? double(game.table.TableLength) / view.Table->width() : 0;
  view.Table->DrawWidth = 3;
  view.Table->Line(start.X, start.Y, tip.X, tip.Y, RGB(192, 160, 48));
  // Reset after the three-wide cue, so the aiming line and the circles are drawn one wide.
  view.Table->DrawWidth = 1;
  view.Table->FillStyle = 0;
  view.Table->Circle(tip.X, tip.Y, 1.5 * unit, RGB(0, 0, 0));
  LineOnCloth(start.X, start.Y, trajEnd.X, trajEnd.Y, trajColour);
  view.Table->Circle(start.X, start.Y, unit, RGB(0, 0, 255));
}

void AimingDisplay::SetAimingLine(Point start, Point trajEnd) {
  // Traj must hold this move's line before ShowAimAids runs, since the close-up copies it.
  SetLine(Traj, start.X, start.Y, trajEnd.X, trajEnd.Y);
}

void AimingDisplay::DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) {
  SetAimingLine(start, trajEnd);
  DrawCuePicture(start, tip, trajEnd, trajColour);
  view.Table->Flush();
}

void AimingDisplay::DrawPower(const Ball& struck, Point start, Point tip, Point cueVector) {
  const float a = GetAngle(start.X, start.Y, tip.X, tip.Y);
  // The angle from GetAngle is scaled by TwoPi, then turned by 1.5 radians, to place the label
  // 6000 units from the struck ball and 2000 to the left.
  const double turn = double(numeric::TwoPi * a) + 1.5;
  const double tx = struck.X + 6000 * std::sin(turn) - 2000, ty = struck.Y + 6000 * std::cos(turn);
  int32_t px1 = view.TableXToPicture(RoundI32(tx)), py1 = view.TableYToPicture(RoundI32(ty));
  // A 35-pixel square from the label's corner is marked before printing, so its tiles go out with
  // the next present.
  int32_t px2 = px1 + 35, py2 = py1 + 35;
  view.Tiles.DirtyTilesInRect(px1, py1, px2, py2);
  view.Table->ForeColor = RGB(255, 255, 255);
  view.Table->FontSize = 10;
  view.Table->CurrentX = tx;
  view.Table->CurrentY = ty;
  // The cue vector's length over 200, with integer division: {8000, 300} has length 8005.6, which
  // rounds to 8006, and 8006 / 200 prints "40%".
  view.Table->Print(std::to_string(RoundI32(Distance(0, 0, cueVector.X, cueVector.Y)) / 200) + "%");
}

int16_t AimingDisplay::ShowAimAids(const Ball& struck, int16_t struckBall, Point start, Point trajEnd,
                                   int16_t& lastTarget, Aids aids) {
  int32_t cx = 0, cy = 0;
  int16_t target = 0;
  // Returns 0 when no ball is met; cx and cy then stay 0.
  FirstBallOnPath(game, start.X, start.Y, trajEnd.X, trajEnd.Y, struckBall, cx, cy, target);
  // The close-up's lines and impact circle move with the aim; its picture changes only
  // with the target.
  bool linesMoved = false, pictureChanged = false;
  const int32_t r = struck.Radius;

  // A zero-length aiming line has no direction to back off along, so the lines keep their last
  // place.
  if (target != 0 && !(trajEnd == start)) {
    const Ball& t = game.table.Balls[target];
    // Where the struck ball's centre is when it touches the target: backed off from the
    // point of the line nearest the target, against the direction the ball would run.
    double when = 0;
    BackOffToContact(cx, cy, trajEnd.X - start.X, trajEnd.Y - start.Y, t.X, t.Y,
                     SaturateI32(2 * int64_t(r) - 1), true, when);
    const double Tx = t.X, Ty = t.Y;
    SecTraj.BorderColor = panes.CloseSecTraj.BorderColor = t.Colour;
    // The exit line runs from the target's centre, away from the contact point, 15 times their
    // offset. An offset of -100 in X ends 1500 beyond the target.
    SetLine(SecTraj, Tx, Ty, Tx - 15 * (cx - Tx), Ty - 15 * (cy - Ty));
    if (aids.exit) {
      view.Table->DrawWidth = 2;
      LineOnCloth(SecTraj.X1, SecTraj.Y1, SecTraj.X2, SecTraj.Y2, view.BrightenColour(t.Colour));
      view.Table->DrawWidth = 1;
      MarkLineControl(SecTraj, 2);
    }
    SetLine(panes.CloseTraj, Traj.X1, Traj.Y1, Traj.X2, Traj.Y2);
    // The close-up shows the first seventh of the exit line.
    SetLine(panes.CloseSecTraj, Tx, Ty, Tx + (SecTraj.X2 - Tx) / 7, Ty + (SecTraj.Y2 - Ty) / 7);
    // The impact circle is the struck ball's size, centred on the contact point.
    panes.CloseStrike.Left = double(cx) - r;
    panes.CloseStrike.Top = double(cy) - r;
    panes.CloseStrike.Width = panes.CloseStrike.Height = 2.0 * r;
    linesMoved = true;
  }

  // lastTarget is kept by the caller between moves, so the costly redraw below happens only when
  // the first ball met changes.
  if (target != lastTarget) {
    lastTarget = target;
    if (target != 0) {
      const Ball& t = game.table.Balls[target];
      // The close-up shows 8000 table units square, centred on the target.
      panes.CloseUp->Scale(t.X - 4000.0, t.Y - 4000.0, 8000, 8000);
      CloseFrame.Left = t.X - 4000.0;
      CloseFrame.Top = t.Y - 4000.0;
      CloseFrame.Width = CloseFrame.Height = 8000;
      if (aids.closeUp) panes.ShowCloseUpPane();
      if (aids.impact) {
        panes.CloseStrike.Shape = platform::ShapeControl::Circle;
        panes.CloseStrike.Visible = true;
      }
      if (aids.exit) panes.CloseSecTraj.Visible = true;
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
      // With no target, the frame and the exit line are hidden, and the close-up pane stays as it
      // was.
      CloseFrame.Visible = false;
      SecTraj.Visible = false;
    }
  }
  // Shown with the table's repaint that ends the move.
  if (pictureChanged) panes.RefreshPane(*panes.CloseUp, false);
  else if (linesMoved)
    panes.CloseUpControls.ComposeMoved(*panes.CloseUp, {&panes.CloseTraj, &panes.CloseSecTraj, &panes.CloseStrike},
                                       false);
  return target;
}

void AimingDisplay::DrawPlacementOutline(platform::ShapeControl& outline, float X, float Y) {
  // Pending tiles, which include the outline's old place, are presented first, and then the new
  // place is marked.
  view.PresentDirtyTiles();
  outline.Left = X - outline.Width / 2;
  outline.Top = Y - outline.Height / 2;
  int32_t x1 = view.TableXToPicture(RoundI32(outline.Left));
  int32_t y1 = view.TableYToPicture(RoundI32(outline.Top));
  int32_t x2 = view.TableXToPicture(RoundI32(outline.Left + outline.Width));
  int32_t y2 = view.TableYToPicture(RoundI32(outline.Top + outline.Height));
  view.Tiles.DirtyTilesInRect(x1, y1, x2, y2);
  // White inside the D, in every game.
  const bool inD =
      X > game.table.BaulkX && Distance(RoundI32(X), RoundI32(Y), game.table.DCentre.X, game.table.DCentre.Y) < game.table.DRadius;
  // White only beyond the baulk line and within the D's radius of its centre.
  outline.BorderColor = inD ? RGB(255, 255, 255) : RGB(0, 0, 0);
  outline.BackColor = view.ClothColour;
  // A hidden outline still moves and marks its tiles, but it is not drawn.
  if (outline.Visible) outline.Draw(*view.Table);
  view.Table->Flush();
}
