// Where a cue ball in hand may go, and where the computer puts it: on the baulk line inside
// the D (snooker and pool), or anywhere on the table (nine-ball).
#include <algorithm>

#include "table/cloth_outline.h"
#include "rules/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// Whether (px, py) lies closer than r to the segment A-B, exactly.
bool CloserThanToSegment(const Point& a, const Point& b, int32_t px, int32_t py, int32_t r) {
  // Beyond the segment's box grown by r: not closer (and the exact sums below stay small).
  if (px <= std::min(a.X, b.X) - int64_t(r) || px >= std::max(a.X, b.X) + int64_t(r) ||
      py <= std::min(a.Y, b.Y) - int64_t(r) || py >= std::max(a.Y, b.Y) + int64_t(r))
    return false;
  const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
  const int64_t wx = int64_t(px) - a.X, wy = int64_t(py) - a.Y;
  const __int128 r2 = __int128(r) * r;
  const __int128 along = __int128(wx) * dx + __int128(wy) * dy;
  const __int128 length2 = __int128(dx) * dx + __int128(dy) * dy;
  if (along <= 0) return __int128(wx) * wx + __int128(wy) * wy < r2;
  if (along >= length2) {
    const int64_t ex = int64_t(px) - b.X, ey = int64_t(py) - b.Y;
    return __int128(ex) * ex + __int128(ey) * ey < r2;
  }
  // The perpendicular distance is |w x d| / |d|.
  const __int128 cross = __int128(wx) * dy - __int128(wy) * dx;
  return cross * cross < r2 * length2;
}

}  // namespace

bool Game::CueBallFitsOnCloth(int32_t x, int32_t y) const {
  // The centre on the cloth, the ball overlapping no cushion (touching one is fine) and its
  // centre outside every pocket's capture radius, where it would drop at once.
  const int32_t r = table.Balls[1].Radius;
  if (table.ClothOutline.size() > 3 && !InsidePolygon(table.ClothOutline, x, y)) return false;
  for (size_t c = 1; c < table.Cushions.size(); ++c) {
    const std::vector<Point>& pts = table.Cushions[c].Points;
    for (size_t k = 1; k + 1 < pts.size(); ++k)
      if (CloserThanToSegment(pts[k], pts[k + 1], x, y, r)) return false;
  }
  for (int p = 1; p <= table.PocketCount; ++p)
    if (Table::CentreInPocket(table.Pockets[p], x, y)) return false;
  return true;
}

Game::Placement Game::JudgeCueBallPlacement(double X, double Y) const {
  const int32_t x = RoundI32(X), y = RoundI32(Y);
  const bool beyondBaulk = X > table.BaulkX;
  if (GameFamily == FamilyNineBall) {
    if (!CueBallFitsOnCloth(x, y)) return Placement::OffTheCloth;
    if (!PositionIsClear(x, y, 1)) return Placement::Occupied;
    return BreakOffPending && !beyondBaulk ? Placement::BeforeBaulkLine : Placement::Legal;
  }
  if (!beyondBaulk || Distance(x, y, table.DCentre.X, table.DCentre.Y) >= table.DRadius) return Placement::OutsideD;
  if (!CueBallFitsOnCloth(x, y)) return Placement::OffTheCloth;
  return PositionIsClear(x, y, 1) ? Placement::Legal : Placement::Occupied;
}

void Game::PlaceCueBallInD(bool AvoidSnooker) {
  Ball& cue = table.Balls[1];
  // Ten points along the D's straight edge, from one end in fifths of its radius; a second
  // pass without the snooker test when the first finds none. The far end is never tested:
  // the ball is left there when every point failed.
  for (;;) {
    cue.X = table.BaulkX;
    cue.Y = RoundI32(table.TableWidth / 2.0 - table.DRadius);
    for (int moves = 0; moves < 10;) {
      if (!CueBallOverlapsAnyBall() && !(AvoidSnooker && IsSnookered())) return;
      cue.Y = RoundI32(cue.Y + table.DRadius / 5.0);
      ++moves;
    }
    if (!AvoidSnooker) return;
    AvoidSnooker = false;
  }
}

void Game::PlaceCueBallAnywhere() {
  PositioningWhite = false;
  Ball& cue = table.Balls[1];
  if (BreakOffPending) {
    // A little random spread behind the head string; no overlap test.
    const float r1 = Rnd();
    const float r2 = Rnd();
    cue.X = RoundI32((static_cast<double>(r1 / 50.0f) + 0.8) * table.TableLength);
    cue.Y = RoundI32((static_cast<double>(r2 / 50.0f) + 0.22) * table.TableWidth);
    return;
  }

  auto putAt = [&](int gx, int parts, int gy) {
    cue.X = RoundI32(static_cast<double>(int64_t(table.TableLength) * gx) / parts);
    cue.Y = RoundI32(static_cast<double>(int64_t(table.TableWidth) * gy) / 4);
  };

  // The grid point nearest the lowest ball from which it can be hit straight; the earlier
  // point wins a tie.
  const int64_t none = int64_t(table.TableWidth) + table.TableLength;
  int64_t best = none;
  Point kept;
  int16_t target = 0;
  for (int16_t i = 2; i <= table.BallCount && target == 0; ++i)
    if (table.Balls[i].OnTable) target = i;
  if (target != 0) {
    for (int gx = 1; gx <= 4; ++gx)
      for (int gy = 1; gy <= 3; ++gy) {
        putAt(gx, 5, gy);
        if (!IsBallDirectlyHittable(target) || CueBallOverlapsAnyBall()) continue;
        const int32_t d = RoundI32(Distance(cue.X, cue.Y, table.Balls[target].X, table.Balls[target].Y));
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
