/*
 * Plane geometry of integer table points: distances, directions as fractions of a turn, and a
 * point's distance to a segment with the nearest point on it. Coordinate differences are widened
 * to 64 bits first. DistanceToSegment rejects far points by a margin box, snaps points past an end
 * to that end, else projects onto the segment.
 */
#include "table/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "table/numeric.h"

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Differences in 64 bits: a 32-bit subtraction of far-apart coordinates must not overflow.
  const double dx = static_cast<double>(int64_t(x2) - x1);
  const double dy = static_cast<double>(int64_t(y2) - y1);
  return std::sqrt(dx * dx + dy * dy);
}

float DistanceSquared(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return dx * dx + dy * dy;
}

float GetAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t(x2) - x1;
  const int64_t dy = int64_t(y2) - y1;
  const double T = 6.2831854820251465;  // 2*pi rounded to single, used as a double
  // A level direction: dx > 0 gives 0.75, else 0.25, so equal points also land on 0.25.
  if (dy == 0) return dx > 0 ? 0.75f : 0.25f;
  const double q = static_cast<double>(dx) / static_cast<double>(std::llabs(dy));
  double a;
  // The three cases keep every answer in [0, 1); for example dx = -5, dy = -5 gives q = -1 and a =
  // 0.125.
  if (dy > 0) a = 0.5 + std::atan(q) / T;
  else if (dx > 0) a = 1.0 - std::atan(q) / T;
  else a = -std::atan(q) / T;
  return static_cast<float>(a);
}

float AngleDiff(float a, float b) {
  const float d = std::fabs(a - b);
  // The shorter way round: 0.9 and 0.1 differ by 0.8, reported as 0.2.
  return d > 0.5f ? std::fabs(d - 1.0f) : d;
}

bool OutsideSpan(int32_t x, int32_t a, int32_t b, int32_t margin) {
  const int64_t lo = int64_t(std::min(a, b)) - margin;
  const int64_t hi = int64_t(std::max(a, b)) + margin;
  return !(lo <= x && x <= hi);
}

int32_t DistanceToSegment(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py,
                          int32_t margin, int32_t& footX, int32_t& footY) {
  if (ax == bx && ay == by) return BeyondSegment;
  // The major axis is the one the segment spans more; a tie counts as horizontal.
  const bool horizontal = std::llabs(int64_t(by) - ay) <= std::llabs(int64_t(bx) - ax);
  // Major and minor axis coordinates of A, B and P.
  const int32_t aMaj = horizontal ? ax : ay, bMaj = horizontal ? bx : by, pMaj = horizontal ? px : py;
  const int32_t aMin = horizontal ? ay : ax, bMin = horizontal ? by : bx, pMin = horizontal ? py : px;

  if (OutsideSpan(pMaj, aMaj, bMaj, margin) || OutsideSpan(pMin, aMin, bMin, margin))
    return OutsideSegmentBox;

  // Inside the margin box but past an end along the major axis: the foot is the nearer end, B on a
  // tie.
  if (OutsideSpan(pMaj, aMaj, bMaj, 0)) {
    const bool nearerA = std::llabs(int64_t(pMaj) - aMaj) < std::llabs(int64_t(pMaj) - bMaj);
    footX = nearerA ? ax : bx;
    footY = nearerA ? ay : by;
    return numeric::RoundI32(Distance(footX, footY, px, py));
  }

  const float l2 = DistanceSquared(static_cast<float>(ax), static_cast<float>(ay),
                                   static_cast<float>(bx), static_cast<float>(by));
  const double dot = static_cast<double>(int64_t(bx) - ax) * static_cast<double>(int64_t(px) - ax) +
                     static_cast<double>(int64_t(by) - ay) * static_cast<double>(int64_t(py) - ay);
  const float t = static_cast<float>(dot / static_cast<double>(l2));
  footX = numeric::RoundI32(static_cast<double>(t) * static_cast<double>(int64_t(bx) - ax) + ax);
  footY = numeric::RoundI32(static_cast<double>(t) * static_cast<double>(int64_t(by) - ay) + ay);

  const int32_t footMin = horizontal ? footY : footX;
  // The foot has already been written, yet the caller gets BeyondSegment, meaning no contact.
  if (OutsideSpan(footMin, aMin, bMin, 0)) return BeyondSegment;
  return numeric::RoundI32(Distance(footX, footY, px, py));
}
