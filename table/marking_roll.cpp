#include "table/marking_roll.h"

#include <cmath>

#include "table/geometry.h"

namespace {

// Wraps v into [-8, 8) by whole turns of 16, reversing *flip at each turn. Refuses values
// that are not finite or so large that subtracting 16 no longer changes them, on which the
// loops would never end.
bool Wrap(float& v, float* flip) {
  if (!std::isfinite(v) || std::fabs(v) > 1.0e6f) return false;
  while (v >= 8) {
    v -= 16;
    if (flip) *flip = -*flip;
  }
  while (v < -8) {
    v += 16;
    if (flip) *flip = -*flip;
  }
  return true;
}

// Single-precision value, square root taken in double precision.
float Root(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }

}  // namespace

void RollMarking(float& MarkX, float& MarkY, int32_t VX, int32_t VY) {
  const float s = static_cast<float>(Distance(0, 0, VX, VY));
  if (s == 0) return;
  const float vx = static_cast<float>(VX), vy = static_cast<float>(VY);

  // Across (p) and along (q) the motion, with the y offset stretched to the face's rim.
  const float my = MarkY * Root(1 - MarkX * MarkX / 64);
  float p = (MarkX * vy - my * vx) / s;
  float q = (my * vy + MarkX * vx) / s;

  const float across = Root(std::fabs(1 - p * p / 64));
  if (!(across > 0)) return;
  q = q / across;
  q = q + s / 30000;
  if (!Wrap(q, &p)) return;
  q = q * Root(std::fabs(1 - p * p / 64));

  float mx = (q * vx + p * vy) / s;
  if (!Wrap(mx, nullptr)) return;
  float ny = (q * vy - p * vx) / s;
  const float rim = Root(1 - mx * mx / 64);
  if (!(rim > 0)) return;
  ny = ny / rim;
  if (!Wrap(ny, nullptr)) return;

  MarkX = mx;
  MarkY = ny;
}
