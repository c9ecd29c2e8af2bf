// The geometry the computer players share: aim points, pockets for an object ball, clear
// straight paths, the count of hittable targets and the snookered test.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "rules/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// Whether a ball i from `first` to `last` that `skip` does not rule out has its centre
// closer than `clearance` to the segment A-B, the distance taken with margin `marginOf(i)`.
template <typename Skip, typename Margin>
bool AnyBallNearSegment(const std::vector<Ball>& balls, int first, int last, int32_t ax,
                        int32_t ay, int32_t bx, int32_t by, int32_t clearance, Skip skip,
                        Margin marginOf) {
  for (int i = first; i <= last; ++i) {
    if (skip(i)) continue;
    int32_t footX = 0, footY = 0;
    if (DistanceToSegment(ax, ay, bx, by, balls[i].X, balls[i].Y, marginOf(i), footX, footY) <
        clearance)
      return true;
  }
  return false;
}

}  // namespace

void Game::OffsetAimPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Offset,
                          int32_t& X, int32_t& Y) {
  const float aimDirection = numeric::TwoPi * GetAngle(X1, Y1, X2, Y2);
  const float square = aimDirection + numeric::HalfPi;
  X = RoundI32(static_cast<double>(X2) + static_cast<double>(Offset) * std::sin(static_cast<double>(square)));
  Y = RoundI32(static_cast<double>(Y2) + static_cast<double>(Offset) * std::cos(static_cast<double>(square)));
}

void Game::BestPocketForBall(int16_t ball, std::vector<CostEntry>& Candidates, int16_t& BestPocket) {
  Candidates.assign(1, CostEntry{});
  BestPocket = 0;
  int32_t bestCost = 100000;
  const Ball& b = table.Balls[ball];
  const Ball& cue = table.Balls[1];
  const int32_t margin = 2 * b.Radius;
  for (int16_t p = 1; p <= table.PocketCount; ++p) {
    const Pocket& pocket = table.Pockets[p];
    const bool blocked = AnyBallNearSegment(
        table.Balls, 1, table.BallCount, b.X, b.Y, pocket.AimX, pocket.AimY, 2 * cue.Radius,
        [&](int i) { return i == ball || !table.Balls[i].OnTable; }, [&](int) { return margin; });
    if (blocked) continue;
    // A cut of a quarter turn or more cannot send the ball toward this pocket.
    const float toBall = GetAngle(cue.X, cue.Y, b.X, b.Y);
    const float toPocket = GetAngle(b.X, b.Y, pocket.AimX, pocket.AimY);
    if (!(std::fabs(AngleDiff(toBall, toPocket)) < 0.25f)) continue;
    const int32_t cost = RoundI32(Distance(b.X, b.Y, pocket.AimX, pocket.AimY));
    InsertSortedByCost(cost, p, Candidates);
    if (cost < bestCost) {
      bestCost = cost;
      BestPocket = p;
    }
  }
}

void Game::InsertSortedByCost(int32_t Cost, int16_t Item, std::vector<CostEntry>& list) {
  if (list.empty()) list.resize(1);  // slot 0 is always there
  size_t k = 1;
  while (k < list.size() && list[k].Cost <= Cost) ++k;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(k), CostEntry{Item, Cost});
}

bool Game::IsCuePathClear(int32_t X, int32_t Y, int16_t Excluded) const {
  const Ball& cue = table.Balls[1];
  return !AnyBallNearSegment(
      table.Balls, 2, UpperBound(table.Balls), cue.X, cue.Y, X, Y, cue.Radius,
      [&](int i) { return i == Excluded; }, [&](int i) { return table.Balls[i].Radius; });
}

bool Game::IsBallDirectlyHittable(int16_t ball) const {
  const Ball& cue = table.Balls[1];
  const Ball& target = table.Balls[ball];
  return !AnyBallNearSegment(
      table.Balls, 2, table.BallCount, cue.X, cue.Y, target.X, target.Y, cue.Radius,
      [&](int i) { return i == ball || !table.Balls[i].OnTable; }, [&](int) { return target.Radius; });
}

int16_t Game::CountHittableTargets() const {
  int16_t count = 0;
  auto countOver = [&](int first, int last, auto qualifies) {
    for (int i = first; i <= std::min<int>(last, table.BallCount); ++i)
      if (qualifies(i) && IsBallDirectlyHittable(static_cast<int16_t>(i))) ++count;
  };
  auto onTable = [&](int i) { return table.Balls[i].OnTable; };
  switch (GameFamily) {
    case FamilySnooker: {
      const int16_t on = BallOn[CurrentPlayer];
      if (on == AnyRed) countOver(2, RedCount + 1, onTable);
      else if (on == AnyColour) countOver(RedCount + 2, table.BallCount, onTable);
      // A ball index; 0 (nothing left) or anything outside the ball set is no target.
      else if (on >= 1 && on <= table.BallCount && IsBallDirectlyHittable(on)) count = 1;
      return count;
    }
    case FamilyPool: {
      // Pool counts by group alone, potted balls included.
      const int32_t target = Players[CurrentPlayer].TargetGroup;
      countOver(2, table.BallCount, [&](int i) { return target == 0 || table.Balls[i].Group == target; });
      return count;
    }
    case FamilyNineBall:
      for (int16_t i = 2; i <= table.BallCount; ++i)
        if (table.Balls[i].OnTable) return IsBallDirectlyHittable(i) ? 1 : 0;
      return 0;
    default:
      return 0;
  }
}

bool Game::IsSnookered() const {
  for (int16_t i = 2; i <= table.BallCount; ++i)
    if (IsBallOn(i) && IsCuePathClear(table.Balls[i].X, table.Balls[i].Y, i)) return false;
  return true;
}

bool Game::CueBallOverlapsAnyBall() const {
  const Ball& cue = table.Balls[1];
  for (int i = 2; i <= UpperBound(table.Balls); ++i) {
    const Ball& b = table.Balls[i];
    if (Distance(cue.X, cue.Y, b.X, b.Y) < static_cast<double>(int64_t(cue.Radius) + b.Radius))
      return true;
  }
  return false;
}
