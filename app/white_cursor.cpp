// The outline of the cue ball in hand, shown while a human places the ball. The aiming
// display moves and draws it under the pointer; the placement press hides it once accepted.
#include "app/holder.h"

void Holder::ShowWhiteCursor(int32_t diameter) {
  // A new frame (a game command, a new game) waits here for the break-off placement before
  // its table has been drawn: the player places the ball on the table of the frame played.
  if (ViewFrameSerial != game.FrameSerial && view.TableBackBuffer && view.TableBackBuffer->BackBuffer)
    RebuildTableView();
  WhiteCursor.Width = WhiteCursor.Height = diameter;
  WhiteCursor.Visible = true;
}

void Holder::HideWhiteCursor() { WhiteCursor.Visible = false; }
