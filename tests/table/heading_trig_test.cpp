// The remembered sine and cosine of a heading are those computed afresh, whichever headings
// share a slot of the memory and in whatever order they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "table/heading_trig.h"

namespace {

TEST(HeadingTrig, RememberedValuesAreTheFreshOnes) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> turn(-3.5f, 3.5f);
  std::vector<float> headings = {0.0f, -0.0f, 3.1415927f, -3.1415927f, 4.712389f, 1.5707964f,
                                 std::numeric_limits<float>::denorm_min()};
  for (int k = 0; k < 5000; ++k) headings.push_back(turn(rng));
  for (int pass = 0; pass < 3; ++pass) {
    for (float h : headings) {
      const HeadingSinCos v = SinCosOfHeading(h);
      const double d = h;
      ASSERT_EQ(std::bit_cast<uint64_t>(v.Sin), std::bit_cast<uint64_t>(std::sin(d))) << h;
      ASSERT_EQ(std::bit_cast<uint64_t>(v.Cos), std::bit_cast<uint64_t>(std::cos(d))) << h;
    }
    std::shuffle(headings.begin(), headings.end(), rng);
  }
}

}  // namespace
