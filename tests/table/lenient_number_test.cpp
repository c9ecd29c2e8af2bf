// Reading the number at the start of a text.
#include <gtest/gtest.h>

#include "table/lenient_number.h"

TEST(LeadingNumber, TakesTheLeadingNumberElseZero) {
  struct Case { const char* text; double value; };
  // Leading blanks are skipped, and a sign, fraction and exponent are read until the first
  // character that cannot continue the number. An exponent with no digits is dropped, so "1e"
  // reads as 1. Hex, "nan" and "abc" give 0, while exponents that are too large or too small give
  // 1e308 or 0.
  const Case cases[] = {
      {"", 0},          {"12", 12},     {"  42", 42},    {"\t7x", 7},     {"-3", -3},
      {"+5", 5},        {"2.5", 2.5},   {".5", 0.5},     {"-.25", -0.25}, {"1e3", 1000},
      {"1e", 1},        {"2E-1", 0.2},  {"abc", 0},      {"-", 0},        {".", 0},
      {"1 2", 1},       {"0x10", 0},    {"1e999", 1e308}, {"1e-999", 0},  {"nan", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}
