// Where the computer puts a cue ball in hand: on the baulk line inside the D (snooker and
// pool), or anywhere on the table (nine-ball).
#include "table/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

void Game::PlaceCueBallInD(bool AvoidSnooker) {
  Ball& cue = Balls[1];
  // Ten points along the D's straight edge, from one end in fifths of its radius; a second
  // pass without the snooker test when the first finds none. The far end is never tested:
  // the ball is left there when every point failed.
  for (;;) {
    cue.X = BaulkX;
    cue.Y = RoundI32(TableWidth / 2.0 - DRadius);
    for (int moves = 0; moves < 10;) {
      if (!CueBallOverlapsAnyBall() && !(AvoidSnooker && IsSnookered())) return;
      cue.Y = RoundI32(cue.Y + DRadius / 5.0);
      ++moves;
    }
    if (!AvoidSnooker) return;
    AvoidSnooker = false;
  }
}

void Game::PlaceCueBallAnywhere() {
  PositioningWhite = false;
  Ball& cue = Balls[1];
  if (BreakOffPending) {
    // A little random spread behind the head string; no overlap test.
    const float r1 = Rnd();
    const float r2 = Rnd();
    cue.X = RoundI32((static_cast<double>(r1 / 50.0f) + 0.8) * TableLength);
    cue.Y = RoundI32((static_cast<double>(r2 / 50.0f) + 0.22) * TableWidth);
    return;
  }

  auto putAt = [&](int gx, int parts, int gy) {
    cue.X = RoundI32(static_cast<double>(int64_t(TableLength) * gx) / parts);
    cue.Y = RoundI32(static_cast<double>(int64_t(TableWidth) * gy) / 4);
  };

  // The grid point nearest the lowest ball from which it can be hit straight; the earlier
  // point wins a tie.
  const int64_t none = int64_t(TableWidth) + TableLength;
  int64_t best = none;
  Point kept;
  int16_t target = 0;
  for (int16_t i = 2; i <= BallCount && target == 0; ++i)
    if (Balls[i].OnTable) target = i;
  if (target != 0) {
    for (int gx = 1; gx <= 4; ++gx)
      for (int gy = 1; gy <= 3; ++gy) {
        putAt(gx, 5, gy);
        if (!IsBallDirectlyHittable(target) || CueBallOverlapsAnyBall()) continue;
        const int32_t d = RoundI32(Distance(cue.X, cue.Y, Balls[target].X, Balls[target].Y));
        if (d < best) {
          best = d;
          kept = {cue.X, cue.Y};
        }
      }
  }
  if (best < none) {
    cue.X = kept.X;
    cue.Y = kept.Y;
    return;
  }

  // Otherwise the first point of a finer grid clear of every ball, else its last point.
  for (int gx = 1; gx <= 9; ++gx)
    for (int gy = 1; gy <= 3; ++gy) {
      putAt(gx, 10, gy);
      if (!CueBallOverlapsAnyBall()) return;
    }
}
