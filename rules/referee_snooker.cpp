// The snooker referee once the balls rest: colours back on their spots, the score and the
// turn, the foul sign and the foul follow-up, the end of the frame.
#include "table/game.h"

void Game::RefereeSnookerShot(bool shooterIsLocal) {
  // Colours potted on a foul come back; reds potted on a foul stay down.
  if (Shot.Foul)
    for (int k = 1; k <= Shot.PottedCount; ++k)
      if (Shot.Potted[k] > RedCount + 1) Balls[Shot.Potted[k]].NeedsRespot = true;
  BreakOffPending = false;
  RespotBalls();
  View.DrawBalls();

  ScoreSnookerShot();  // may add the foul of touching nothing

  if (Shot.Foul) {
    ShowFoulSign();
    // Only the shooter's computer runs the follow-up; in a network game it asks the peer.
    if (shooterIsLocal) OfferReplayAfterFoul();
    if (ShotFrameChanged()) return;
  } else {
    OffenderPlayingAgain = false;
  }
  RedrawAfterShot();
  if (ShotFrameChanged()) return;
  CheckGameOver();
}
