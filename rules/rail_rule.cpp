// The nine-ball rail rule: a shot that pots nothing must send balls to a cushion after the
// cue ball's first contact (two object balls on the break-off).
#include "table/game.h"

void Game::CheckNineBallRailRule() {
  if (GameFamily != FamilyNineBall || Shot.PottedCount != 0) return;
  if (BreakOffPending) {
    int n = 0;
    for (int i = 2; i <= BallCount; ++i)
      if (Balls[i].HitCushion) ++n;
    if (n < 2) Shot.Foul = true;
    return;
  }
  for (int i = 1; i <= BallCount; ++i)
    if (Balls[i].HitCushion) return;
  Shot.Foul = true;
}
