// The window's rounding of twips and pixels: the engine's rounding, so that a stored window
// placement is the same number whichever computes it.
#include <gtest/gtest.h>

#include <limits>

#include "platform/rounding.h"
#include "table/numeric.h"

namespace {

TEST(PlatformRounding, RoundsAsTheEngineDoesHalvesToEvenAndSaturating) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    int32_t rounded;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {14.4999, 14},
      {1439.5, 1440},
      {2147483646.5, 2147483646},
      {2147483647.5, INT32_MAX},
      {-2147483648.5, INT32_MIN},
      {1e12, INT32_MAX},
      {-1e12, INT32_MIN},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::RoundI32(c.v), c.rounded) << c.v;
    EXPECT_EQ(platform::RoundI32(c.v), numeric::RoundI32(c.v)) << c.v;
  }
}

}  // namespace
