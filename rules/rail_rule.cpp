// The nine-ball rail rule: a shot that pots nothing must send balls to a cushion after the
// cue ball's first contact (two object balls on the break-off).
#include "rules/game.h"

bool Game::FailsNineBallRailRule() const {
  if (GameFamily != FamilyNineBall || Shot.PottedCount != 0) return false;
  if (BreakOffPending) {
    int n = 0;
    for (int i = 2; i <= table.BallCount; ++i)
      if (table.Balls[i].HitCushion) ++n;
    return n < 2;
  }
  for (int i = 1; i <= table.BallCount; ++i)
    if (table.Balls[i].HitCushion) return false;
  return true;
}

void Game::CheckNineBallRailRule() {
  if (FailsNineBallRailRule()) Shot.Foul = true;
}
