// The aiming display: the cue, the aiming line, the power and the aids drawn on the table
// window itself, to be erased tile by tile by the next move, and the close-up of the target.
#pragma once

#include <cstdint>

#include "graphics/side_panes.h"
#include "graphics/table_view.h"
#include "platform/controls.h"
#include "rules/game.h"

class AimingDisplay {
 public:
  AimingDisplay(const Game& game, TableView& view, SidePanes& panes)
      : game(game), view(view), panes(panes) {}
  AimingDisplay(const AimingDisplay&) = delete;
  AimingDisplay& operator=(const AimingDisplay&) = delete;

  // Lines and shapes of the table view, in table units; they only hold geometry.
  platform::LineControl Traj, SecTraj;
  platform::ShapeControl CloseFrame;

  // Which aids the menus ask for.
  struct Aids {
    bool closeUp, impact, exit;
  };

  // Marks the tiles under the cue (margin 4) and from its tip along the aiming line (2).
  void MarkAimingLines(Point start, Point tip, Point trajEnd);
  void MarkLineControl(const platform::LineControl& line, int32_t margin);
  // Traj set to the aiming line from start to trajEnd.
  void SetAimingLine(Point start, Point trajEnd);
  void DrawCuePicture(Point start, Point tip, Point trajEnd, int32_t trajColour);
  // The cue drawn and Traj set to its aiming line, shown at once.
  void DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour);
  // The power of a pull, beside the struck ball on the side away from the cue.
  void DrawPower(const Ball& struck, Point start, Point tip, Point cueVector);
  // The exit line and the close-up for the first ball on the aiming line from start to
  // trajEnd of the ball struckBall; lastTarget is the target the close-up shows, changed
  // with it. Returns the target (0 none).
  int16_t ShowAimAids(const Ball& struck, int16_t struckBall, Point start, Point trajEnd,
                      int16_t& lastTarget, Aids aids);
  // The outline of the cue ball in hand moved under the pointer at (X, Y): white inside the D.
  void DrawPlacementOutline(platform::ShapeControl& outline, float X, float Y);

 private:
  // A line on the table window from a point on the cloth, drawn only as far as the cloth goes.
  void LineOnCloth(double x1, double y1, double x2, double y2, int32_t colour);

  const Game& game;
  TableView& view;
  SidePanes& panes;
};
