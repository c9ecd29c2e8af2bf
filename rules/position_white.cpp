// A cue ball in hand settled before the next shot: placed by the human at this computer, by
// the computer player at once, or by the peer (whose placement arrives as a message).
#include <string>

#include "rules/game.h"
#include "table/numeric.h"

void Game::PositionWhiteAndShow() {
  PositionWhite();
  if (!table.Balls[1].NeedsRespot) ShowRuling();
}

void Game::PositionWhite() {
  // A frame that is over takes no placement (the halted table ignores presses): waiting for
  // one would hold back the acknowledgement of the shot that ended it for ever.
  if (FrameOver()) return;
  if (NetworkGame && CurrentPlayer != LocalPlayer) return;
  Ball& cue = table.Balls[1];
  if (!cue.NeedsRespot) return;

  PositioningWhite = true;
  View.ShowWhiteCursor(2 * cue.Radius);
  if (!Players[CurrentPlayer].IsComputer) {
    const uint32_t frame = FrameSerial;
    ShowFrameNotice();
    // The accepted press clears the flag, and so does a new frame; a closing window ends
    // the wait too, since nobody is left to place the ball (so does a test double that
    // stops pumping), and so does the frame's end meanwhile (a concession, a quit, the link
    // lost), after which no press is taken.
    Host.PumpUntil([this] { return !PositioningWhite || Closing || GameHalted; });
    if (PositioningWhite) {
      // Abandoned with nothing placed: the ball stays in hand.
      View.HideWhiteCursor();
      return;
    }
    // A new frame ended the wait: its own set-up settles its cue ball. Nothing is placed or
    // sent for the frame this wait belonged to.
    if (FrameSerial != frame) {
      View.HideWhiteCursor();
      return;
    }
  } else if (GameFamily == FamilyNineBall) {
    PlaceCueBallAnywhere();
  } else {
    // Inside the D of the standard table, unless a ball is in the way or the ball on is
    // hidden from there.
    cue.X = table.BaulkX + 5000;
    cue.Y = numeric::RoundI32(table.TableWidth / 2.0 - 3000);
    if (CueBallOverlapsAnyBall() || IsSnookered()) PlaceCueBallInD(true);
  }

  SettleCueBallAt(table.Balls[1].X, table.Balls[1].Y);
  View.HideWhiteCursor();
  if (NetworkGame)
    Peer.SendPlacement(Point{table.Balls[1].X, table.Balls[1].Y});
}
