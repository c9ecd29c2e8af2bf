#include "table/numeric.h"

#include <gtest/gtest.h>

#include <limits>

#include "table/ansi.h"
#include "table/random.h"

using namespace numeric;

TEST(Numeric, RoundsHalvesToEvenAndSaturates) {
  struct Case { double in; int32_t out32; int16_t out16; };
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

TEST(Numeric, SingleConstantsAreTheSingleValues) {
  EXPECT_EQ(TwoPi, static_cast<float>(2 * 3.14159265358979323846));
  EXPECT_EQ(Pi, static_cast<float>(3.14159265358979323846));
  EXPECT_EQ(HalfPi, static_cast<float>(3.14159265358979323846 / 2));
}

TEST(Random, UniformInUnitIntervalAndRepeatableBySeed) {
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
  const Case cases[] = {{"", 0}, {"Alice", 65}, {"\xC3\xA9mile", 0xE9}, {"\xE2\x82\xAC", 0x80},
                        {"\xE4\xB8\xAD", '?'}, {"\xFF", '?'}};
  for (const auto& c : cases) EXPECT_EQ(AnsiCodeOfFirstChar(c.utf8), c.code) << c.utf8;
  EXPECT_EQ(FromAnsi(ToAnsi("Caf\xC3\xA9 \xE2\x82\xAC")), "Caf\xC3\xA9 \xE2\x82\xAC");
}
