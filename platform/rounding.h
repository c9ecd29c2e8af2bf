// Rounding of the window's measures (twips and pixels) into whole numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// To the nearest whole number, halves to even (the default rounding mode), saturating at
// the ends of 32 bits; not a number gives 0. Stored window placements depend on it.
inline int32_t RoundI32(double v) {
  if (std::isnan(v)) return 0;
  const double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), lo, hi));
}

}  // namespace platform
