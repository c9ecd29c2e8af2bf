// The earliest contact of a moving ball in its step, with another ball or a cushion, and the
// ball moved back to it.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "table/contact_time.h"
#include "table/geometry.h"
#include "table/numeric.h"
#include "table/shot_result.h"
#include "table/table.h"

using numeric::RoundI32;

namespace {

// A ball that already reached the point (tx, ty) at the start of its step (t > 1) and moves
// away from it is leaving, not striking: its backward contact time lies on the point's far
// side, and backing off there would throw the ball through what it touches.
bool Leaving(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t tx, int32_t ty, double t) {
  return t > 1 && (double(x) - tx) * sx + (double(y) - ty) * sy > 0;
}

}  // namespace

bool Table::BallsColliding(int16_t i, int16_t j, double& t) const {
  const Ball& a = Balls[i];
  const Ball& b = Balls[j];
  const int64_t reach = int64_t(a.Radius) + b.Radius;
  if (BallsOutOfReach(a, b)) return false;
  if (Distance(a.X, a.Y, b.X, b.Y) > static_cast<double>(reach)) return false;
  const int32_t sx = a.VX / SimulationSteps, sy = a.VY / SimulationSteps;
  if (sx == 0 && sy == 0) return false;
  // Ball i runs backward along its step; ball j is taken as resting.
  return TimeToCollision(float(a.X), float(a.Y), float(b.X), float(b.Y), b.Radius, -float(sx),
                         -float(sy), 0, 0, t) &&
         !Leaving(a.X, a.Y, sx, sy, b.X, b.Y, t);
}

bool Table::CushionContact(int16_t i, int16_t c, int16_t& segment, double& t) {
  const Ball& b = Balls[i];
  const int32_t sx = b.VX / SimulationSteps, sy = b.VY / SimulationSteps;
  const float prevX = static_cast<float>(int64_t(b.X) - sx);
  const float prevY = static_cast<float>(int64_t(b.Y) - sy);
  const std::vector<Point>& pts = Cushions[c].Points;
  segment = 0;
  Point foot;
  float held = 0;
  for (int k = 1; k < UpperBound(pts); ++k) {
    int32_t fx = 0, fy = 0;
    const int32_t d = DistanceToSegment(pts[k].X, pts[k].Y, pts[k + 1].X, pts[k + 1].Y, b.X, b.Y,
                                        b.Radius, fx, fy);
    if (d > b.Radius) continue;
    // The segment whose contact point lies nearest the position one step back is the one
    // the ball came in through; exact ties alternate from one tie to the next.
    const float q = DistanceSquared(float(fx), float(fy), prevX, prevY);
    bool take = segment == 0 || q < held;
    if (segment != 0 && q == held) {
      take = CushionTieToggle;
      CushionTieToggle = !CushionTieToggle;
    }
    if (take) {
      segment = static_cast<int16_t>(k);
      foot = {fx, fy};
      held = q;
    }
  }
  if (segment == 0) return false;
  // A ball too slow to move a unit a step gets no time from the back-off: it touches now.
  t = 0;
  int32_t x = b.X, y = b.Y;
  BackOffToContact(x, y, sx, sy, foot.X, foot.Y, b.Radius, false, t);
  return !Leaving(b.X, b.Y, sx, sy, foot.X, foot.Y, t);
}

int32_t Table::ResolveCollisions(int16_t i, int16_t& ContactCount, int16_t& CueCushionCount,
                                int16_t& ObjectCushionCount) {
  Ball& b = Balls[i];
  if (b.VX == 0 && b.VY == 0) return ResultNone;

  // The earliest contact: on equal times the first found stays, balls before cushions.
  double best = -1.0;
  int16_t struck = 0, cushion = 0, segment = 0;
  const int16_t count = BallCount;
  auto tryBall = [&](int16_t j) {
    double t = 0;
    if (BallsColliding(i, j, t) && t > best) {
      best = t;
      struck = j;
    }
  };
  if (PairPlacesKept) {
    // The balls that may be in reach, 64 at a time, put to the exact loop's test in its order.
    for (int first = 1; first <= count; first += 64) {
      const int last = std::min<int>(count, first + 63);
      uint64_t near = PairPlaces.InReach(first, last, b);
      if (i >= first && i <= last) near &= ~(uint64_t(1) << (i - first));
      for (; near != 0; near &= near - 1) {
        const auto j = static_cast<int16_t>(first + std::countr_zero(near));
        if (Balls[j].OnTable && !BallsOutOfReach(b, Balls[j])) tryBall(j);
      }
    }
  } else {
    for (int16_t j = 1; j <= count; ++j)
      if (j != i && Balls[j].OnTable && !BallsOutOfReach(b, Balls[j])) tryBall(j);
  }
  const int16_t cushions = static_cast<int16_t>(UpperBound(Cushions));
  const bool boxed = CushionBoxes.size() == Cushions.size();
  // Wholly inside the area clear of every box, a ball of a radius the boxes answer for is out
  // of every cushion's reach.
  const bool clear = boxed && b.Radius < OutsideSegmentBox && CushionArea.Holds(b.X, b.Y, b.Radius);
  for (int16_t c = 1; c <= cushions && !clear; ++c) {
    if (boxed && CushionOutOfReach(CushionBoxes[c], b.X, b.Y, b.Radius)) continue;
    int16_t s = 0;
    double t = 0;
    if (CushionContact(i, c, s, t) && t > best) {
      best = t;
      struck = 0;
      cushion = c;
      segment = s;
    }
  }
  if (struck == 0 && cushion == 0) return ResultNone;

  // Never further back than where the step began: a later contact time means the ball
  // overlapped what it touches already then, and the way in it gives lies steps back along
  // the present velocity, not the way the ball came. The separation parts it from there.
  const int32_t n = SimulationSteps;
  const double back = std::min(best, 1.0);
  b.X = RoundI32(b.X - double(b.VX / n) * back);
  b.Y = RoundI32(b.Y - double(b.VY / n) * back);

  if (cushion != 0) {
    CushionResponse(i, cushion, segment, CueCushionCount, ObjectCushionCount);
    return ResultNone;
  }
  BallResponse(i, struck, ContactCount);
  const int32_t outcome =
      Listener->FirstHit() == 0 && i == 1 ? Listener->FirstContact(struck) : ResultNone;
  Listener->ContactSound("click.wav");
  return outcome;
}
