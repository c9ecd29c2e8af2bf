// The outline of the cue ball in hand, shown while a human places the ball. The aiming
// display moves and draws it under the pointer; the placement press hides it once accepted.
#include <QCursor>

#include "app/holder.h"

void Holder::ShowWhiteCursor(int32_t diameter) {
  // A new frame (a game command, a new game) waits here for the break-off placement before
  // its table has been drawn: the player places the ball on the table of the frame played.
  if (ViewFrameSerial != game.FrameSerial && view.TableBackBuffer && view.TableBackBuffer->BackBuffer)
    RebuildTableView();
  WhiteCursor.Width = WhiteCursor.Height = diameter;
  WhiteCursor.Visible = true;
  if (game.Players[game.CurrentPlayer].IsComputer) return;
  // Shown at once, not at the pointer's first move: under the pointer when it is over the
  // table, else where the ball was.
  platform::PictureBox& table = *view.Table;
  const QPoint p = table.mapFromGlobal(QCursor::pos());
  if (table.isVisible() && table.rect().contains(p))
    PlacementOutlineMove(static_cast<float>(table.ScaleLeft() + table.PixelsToLengthX(p.x())),
                         static_cast<float>(table.ScaleTop() + table.PixelsToLengthY(p.y())));
  else
    PlacementOutlineMove(static_cast<float>(game.table.Balls[1].X), static_cast<float>(game.table.Balls[1].Y));
}

void Holder::HideWhiteCursor() { WhiteCursor.Visible = false; }
