/*
 * Finds when two discs moving at constant velocities are a given distance apart, and backs a point
 * off to that distance from a target. BackOffToContact first asks TimeToCollision, with the point
 * running backward and the target resting. Only when that gives no time does it step back a
 * thousandth of the velocity at a time.
 */
#include "table/contact_time.h"

#include <cmath>

#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

bool TimeToCollision(float x1, float y1, float x2, float y2, int32_t r, float vx1, float vy1,
                     float vx2, float vy2, double& t) {
  const float dx = x1 - x2, dy = y1 - y2;
  const float dvx = vx1 - vx2, dvy = vy1 - vy2;
  const float twoR = static_cast<float>(2 * int64_t(r));
  if (std::fabs(dvx) + twoR < std::fabs(dx) || std::fabs(dvy) + twoR < std::fabs(dy)) return false;
  const float a = DistanceSquared(dvx, dvy, 0, 0);
  if (a == 0) return false;
  const float b = 2 * (dx * dvx + dy * dvy);
  // 4r^2 in 64 bits: radii of designed tables may be large.
  const float c = DistanceSquared(dx, dy, 0, 0) - static_cast<float>(4 * int64_t(r) * r);
  const double D = double(b) * b - 4.0 * a * c;
  if (D < 0) return false;
  // This is the later root because a > 0. For example, dx = 30, dvx = -10 and r = 10 give a = 100,
  // b = -600 and c = 500, so t = 5, where the gap is -20.
  t = (-b + std::sqrt(D)) / (2.0 * a);
  return t >= 0;
}

void BackOffToContact(int32_t& x, int32_t& y, int32_t vx, int32_t vy, int32_t tx, int32_t ty,
                      int32_t distance, bool move, double& t) {
  if (vx == 0 && vy == 0) return;
  // TimeToCollision compares against 2r, so half the distance is passed: a distance of 20 gives r
  // = 10.
  const int32_t r = RoundI32(distance / 2.0);
  if (TimeToCollision(float(x), float(y), float(tx), float(ty), r, -float(vx), -float(vy), 0, 0, t)) {
    if (move) {
      x = RoundI32(x - vx * t);
      y = RoundI32(y - vy * t);
    }
    return;
  }
  // No exact time: step back a thousandth of the velocity at a time.
  auto at = [&](int k, int32_t p, int32_t v) {
    return numeric::SaturateI32(int64_t(p) - int64_t(k) * v / 1000);
  };
  int k = 1;
  // The search goes at most 1.1 steps back. When no point there is farther than `distance`, the
  // loop ends with k = 1101 and t = 1.101.
  for (; k <= 1100; ++k)
    if (Distance(at(k, x, vx), at(k, y, vy), tx, ty) > distance) break;
  t = k / 1000.0;
  if (move) {
    const int32_t nx = at(k, x, vx), ny = at(k, y, vy);
    x = nx;
    y = ny;
  }
}
