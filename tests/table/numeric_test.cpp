/*
 * Pins down the numeric helpers the simulation depends on. It covers rounding to 32 and 16 bits,
 * with ties to even, saturation and NaN giving 0, compared against std::nearbyint over a seeded
 * random sweep. It also covers the single-precision π constants, the seeded Random generator, and
 * conversion of the first UTF-8 character to a code-page byte. Every test stands alone, and the
 * random sweep is repeatable through its fixed seed.
 */
#include "table/numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "table/ansi.h"
#include "table/random.h"

using namespace numeric;

TEST(Numeric, RoundsHalvesToEvenAndSaturates) {
  struct Case { double in; int32_t out32; int16_t out16; };
  // Halves go to the even neighbour, out-of-range values and infinity clamp to the type's limits,
  // and NaN gives 0. 0.49999999999999994, the largest double below 0.5, must give 0.
  const Case cases[] = {
      {2.5, 2, 2}, {3.5, 4, 4}, {-2.5, -2, -2}, {30000.5, 30000, 30000}, {30001.5, 30002, 30002},
      {0.49999999999999994, 0, 0}, {40000.0, 40000, INT16_MAX}, {-40000.0, -40000, INT16_MIN},
      {1e12, INT32_MAX, INT16_MAX}, {-1e12, INT32_MIN, INT16_MIN},
      {std::numeric_limits<double>::infinity(), INT32_MAX, INT16_MAX},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundI32(c.in), c.out32) << c.in;
    EXPECT_EQ(RoundI16(c.in), c.out16) << c.in;
  }
}

// The rounding without a library call gives std::nearbyint's integer (then saturated) for
// halves, values a hair either side of them, and magnitudes up to and past 2^52.
TEST(Numeric, RoundsAsNearbyintDoes) {
  // The reference relies on std::nearbyint under the default round-to-nearest-even mode, then
  // clamps. The int32 limits convert to double exactly, so the comparisons are exact.
  auto reference = [](double v) -> int32_t {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= INT32_MIN) return INT32_MIN;
    if (r >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(r);
  };
  // 4503599627370496 is 2^52, the point above which a double holds no fraction. The odd value
  // above it cannot be held as a double and arrives already rounded.
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2147483646.5, 2147483647.5,
                                -2147483648.5, -2147483649.5, 4503599627370495.5, -4503599627370495.5,
                                4503599627370496.0, 9007199254740993.0, -std::numeric_limits<double>::infinity()};
  std::mt19937_64 rng(52);
  for (int k = 0; k < 20000; ++k) {
    // The whole part is a magnitude below a million scaled by up to 2^39, with a random sign. Each
    // whole part adds four values: the half, a hair below it, a hair above it, and a fraction in
    // thousandths.
    const double whole = std::ldexp(static_cast<double>(rng() % 1000000), static_cast<int>(rng() % 40)) *
                         (rng() % 2 ? 1 : -1);
    values.push_back(whole + 0.5);
    values.push_back(std::nextafter(whole + 0.5, 0.0));
    values.push_back(std::nextafter(whole + 0.5, whole + 1));
    values.push_back(whole + static_cast<double>(rng() % 1000) / 1000);
  }
  for (double v : values) {
    ASSERT_EQ(RoundI32(v), reference(v)) << v;
    // The 16-bit rounding must equal the 32-bit reference clamped to the int16 range.
    ASSERT_EQ(RoundI16(v), std::clamp<int32_t>(reference(v), INT16_MIN, INT16_MAX)) << v;
  }
}

TEST(Numeric, SingleConstantsAreTheSingleValues) {
  // Each constant must equal the double value cast to float, not a float computed some other way.
  EXPECT_EQ(TwoPi, static_cast<float>(2 * 3.14159265358979323846));
  EXPECT_EQ(Pi, static_cast<float>(3.14159265358979323846));
  EXPECT_EQ(HalfPi, static_cast<float>(3.14159265358979323846 / 2));
}

TEST(Random, UniformInUnitIntervalAndRepeatableBySeed) {
  // Equal seeds must give the same sequence, and a different seed must differ at least once. Over
  // 10000 draws in [0,1) the mean must be within 0.02 of 0.5.
  Random a(42), b(42), c(43);
  bool differs = false;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Next();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(Ansi, FirstCharacterAsCodePageByte) {
  struct Case { const char* utf8; int code; };
  // Two- and three-byte UTF-8 sequences decode to one byte: é gives 0xE9 and the euro sign gives
  // 0x80. A character with no byte, or a stray 0xFF, gives '?', and an empty text gives 0.
  const Case cases[] = {{"", 0}, {"Alice", 65}, {"\xC3\xA9mile", 0xE9}, {"\xE2\x82\xAC", 0x80},
                        {"\xE4\xB8\xAD", '?'}, {"\xFF", '?'}};
  for (const auto& c : cases) EXPECT_EQ(AnsiCodeOfFirstChar(c.utf8), c.code) << c.utf8;
  // Text made of representable characters survives a round trip through the code page.
  EXPECT_EQ(FromAnsi(ToAnsi("Caf\xC3\xA9 \xE2\x82\xAC")), "Caf\xC3\xA9 \xE2\x82\xAC");
}
