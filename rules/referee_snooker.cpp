// The snooker referee once the balls rest: the ruling (colours back on their spots, the
// penalty, the score, the turn and the ball on) worked out first, then shown: the foul sign,
// the foul follow-up, the redraw and the end of the frame.
#include "rules/game.h"

SnookerRuling Game::RuleSnookerShot() const {
  SnookerRuling r;
  std::vector<Ball> balls = table.Balls;
  // Colours potted on a foul come back; reds potted on a foul stay down.
  if (Shot.Foul)
    for (int k = 1; k <= Shot.PottedCount; ++k)
      if (Shot.Potted[k] > RedCount + 1) balls[Shot.Potted[k]].NeedsRespot = true;
  r.Respots = PlanSnookerRespots(balls);
  RuleSnookerScore(balls, r);  // may add the foul of touching nothing
  return r;
}

void Game::RefereeSnookerShot(bool shooterIsLocal) {
  const SnookerRuling r = RuleSnookerShot();
  for (const Respot& back : r.Respots) table.Balls[back.Ball].NeedsRespot = true;
  BreakOffPending = false;
  if (!PutRespotsOn(r.Respots)) return;
  View.DrawBalls();

  ShowSnookerScore(r);
  if (ShotFrameChanged()) return;

  if (r.Foul) {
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
