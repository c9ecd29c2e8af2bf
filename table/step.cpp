// The simulation step of all balls, and the pocket test of each ball that moved.
#include <cstdlib>
#include <cstring>

#include "table/geometry.h"
#include "table/numeric.h"
#include "table/shot_result.h"
#include "table/table.h"

using numeric::RoundI32;

StepListener* Table::QuietListener() {
  static QuietStepListener quiet;
  return &quiet;
}

int32_t Table::StepBalls(int16_t& CueCushionCount, int16_t& ObjectCushionCount,
                         int16_t& ContactCount) {
  int32_t outcome = ResultNone;
  const int16_t count = BallCount;
  // The balls' places are gathered for the pair test before the first ball moves when more
  // than one moved in the last step, else when a second one moves: for one ball alone the
  // exact loop costs less than the gathering. Nothing but the ball being moved changes place
  // during the step.
  PairPlacesKept = false;
  if (PocketBroadPhase) KeepPocketArea();
  int16_t moved = 0;
  for (int16_t i = 1; i <= count; ++i) {
    Ball& b = Balls[i];
    if (!b.OnTable || (b.VX == 0 && b.VY == 0)) continue;
    if (!PairPlacesKept && PairBroadPhase && (moved > 0 || MovedInLastStep > 1)) {
      PairPlaces.Gather(Balls, count);
      PairPlacesKept = true;
    }
    ++moved;
    MoveBall(i);
    outcome = ResolveCollisions(i, ContactCount, CueCushionCount, ObjectCushionCount);
    // A wrong first contact ends the step before this ball's friction.
    if (outcome == ResultWrongFirstContact) break;
    ApplyFriction(i);
    Listener->BallErased(i);
    if (Listener->EndStepHere()) break;
    CheckPocketed(i);
    if (b.OnTable) Listener->BallDrawn(i);
    if (PairPlacesKept) PairPlaces.Renew(b, i);
  }
  PairPlacesKept = false;
  PocketAreaKept = false;
  MovedInLastStep = moved;
  Listener->StepEnded();
  return outcome;
}

void Table::KeepPocketArea() {
  const int n = PocketCount;
  if (n < 0 || n > UpperBound(Pockets)) return;
  // The whole records compared, as bytes (they hold nothing but their 32-bit fields).
  static_assert(sizeof(Pocket) == 5 * sizeof(int32_t));
  const bool same = PocketAreaLength == TableLength && PocketAreaWidth == TableWidth &&
                    UpperBound(PocketAreaPockets) == n &&
                    std::memcmp(PocketAreaPockets.data(), Pockets.data(), (n + 1) * sizeof(Pocket)) == 0;
  if (!same) {
    PocketAreaPockets.assign(Pockets.begin(), Pockets.begin() + n + 1);
    PocketAreaLength = TableLength;
    PocketAreaWidth = TableWidth;
    PocketArea = PocketAreaOf(Pockets, n, TableLength, TableWidth);
  }
  PocketAreaKept = true;
}

void Table::CheckPocketed(int16_t i) {
  const Ball& b = Balls[i];
  // Wholly inside the open cloth: on the table and out of every pocket's reach.
  if (PocketAreaKept && PocketArea.Holds(b.X, b.Y, b.Radius)) return;
  // Beyond the table's outer rectangle (its edges belong to it): into the nearest pocket.
  if (b.X < 0 || b.X > TableLength || b.Y < 0 || b.Y > TableWidth) {
    const int16_t nearest = NearestPocket(b.X, b.Y);
    DropIntoPocket(i, nearest);
    Listener->BallPotted(i, nearest);
    return;
  }
  const int16_t count = PocketCount;
  // Most balls are out of every pocket's reach: one pass without branches tells.
  bool near = false;
  for (int16_t j = 1; j <= count; ++j) {
    const Pocket& p = Pockets[j];
    const int64_t reach = int64_t(p.Radius) + b.Radius;
    near |= (std::llabs(int64_t(b.X) - p.X) <= reach) & (std::llabs(int64_t(b.Y) - p.Y) <= reach);
  }
  if (!near) return;
  for (int16_t j = 1; j <= count; ++j) {
    const Pocket& p = Pockets[j];
    const int64_t reach = int64_t(p.Radius) + b.Radius;
    if (std::llabs(int64_t(b.X) - p.X) > reach || std::llabs(int64_t(b.Y) - p.Y) > reach) continue;
    if (CentreInPocket(p, b.X, b.Y)) {
      DropIntoPocket(i, j);
      Listener->BallPotted(i, j);
      return;
    }
  }
}

void Table::DropIntoPocket(int16_t i, int16_t pocket) {
  Ball& b = Balls[i];
  b.OnTable = false;
  if (pocket >= 0 && pocket <= UpperBound(Pockets)) {
    b.X = Pockets[pocket].X;
    b.Y = Pockets[pocket].Y;
  }
}

bool Table::CentreInPocket(const Pocket& p, int32_t x, int32_t y) {
  return RoundI32(Distance(x, y, p.X, p.Y)) < p.Radius;
}

int16_t Table::NearestPocket(int32_t x, int32_t y) const {
  int32_t best = 1000000;
  int16_t answer = 0;
  for (int16_t j = 1; j <= PocketCount; ++j) {
    const int32_t d = RoundI32(Distance(x, y, Pockets[j].X, Pockets[j].Y));
    if (d <= best) {
      best = d;
      answer = j;
    }
  }
  return answer;
}
