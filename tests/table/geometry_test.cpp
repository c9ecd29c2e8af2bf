/*
 * Checks the table's plane geometry helpers one expectation at a time: headings as fractions of a
 * turn from one point to another, the shortest difference between two headings, an inclusive span
 * test widened by a margin, distances that do not overflow 32-bit coordinates, and the distance
 * from a point to a segment with its sentinel results. Each test calls a single function with
 * hand-picked inputs and needs no shared state.
 */
#include "table/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

TEST(Geometry, GetAngleCardinalDirectionsAndEqualPoints) {
  // Angles are in turns: toward larger x is 0.75, smaller x 0.25, larger y 0.5 and smaller y 0;
  // equal points give 0.25.
  EXPECT_EQ(GetAngle(5, 5, 5, 5), 0.25f);
  EXPECT_EQ(GetAngle(0, 0, 10, 0), 0.75f);
  EXPECT_EQ(GetAngle(0, 0, -10, 0), 0.25f);
  EXPECT_EQ(GetAngle(0, 0, 0, 10), 0.5f);
  EXPECT_EQ(GetAngle(0, 0, 0, -10), 0.0f);
  // Each quadrant's unit vector points from the first point to the second.
  const int pts[][2] = {{3, 7}, {-3, 7}, {3, -7}, {-3, -7}};
  for (auto& p : pts) {
    // The factor is 2π and turns the fraction of a turn into radians, so the heading points along
    // (-sin a, -cos a).
    const double a = GetAngle(0, 0, p[0], p[1]) * 6.283185307179586;
    EXPECT_NEAR(-std::sin(a), p[0] / std::hypot(p[0], p[1]), 1e-6);
    EXPECT_NEAR(-std::cos(a), p[1] / std::hypot(p[0], p[1]), 1e-6);
  }
}

TEST(Geometry, AngleDiffWrapsAtHalfTurn) {
  // The difference wraps at half a turn, so 0.9 and 0.1 are 0.2 apart, not 0.8.
  EXPECT_FLOAT_EQ(AngleDiff(0.9f, 0.1f), 0.2f);
  EXPECT_EQ(AngleDiff(0.75f, 0.25f), 0.5f);
  EXPECT_FLOAT_EQ(AngleDiff(0.1f, 0.3f), 0.2f);
}

TEST(Geometry, OutsideSpanIncludesBothBoundsInEitherOrder) {
  // The bounds may come in either order and are inclusive; the last argument widens the span on
  // both sides, so -3 lies within 0..10 with margin 3 and -4 does not.
  EXPECT_FALSE(OutsideSpan(5, 10, 0, 0));
  EXPECT_TRUE(OutsideSpan(11, 10, 0, 0));
  EXPECT_TRUE(OutsideSpan(11, 0, 10, 0));
  EXPECT_FALSE(OutsideSpan(10, 0, 10, 0));
  EXPECT_FALSE(OutsideSpan(-3, 0, 10, 3));
  EXPECT_TRUE(OutsideSpan(-4, 10, 0, 3));
}

TEST(Geometry, DistanceHandlesFarApartPoints) {
  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5.0);
  // The full int32 width gives 4294967295, which only holds if the difference is not taken in
  // 32-bit integers.
  EXPECT_DOUBLE_EQ(Distance(INT32_MIN, 0, INT32_MAX, 0), 4294967295.0);
}

TEST(Geometry, DistanceToSegmentCasesAndSentinels) {
  struct Case {
    const char* what;
    int ax, ay, bx, by, px, py, margin;
    int result, footX, footY;  // foot -1,-1: not written
  };
  // Worked case: (-6,8) lies beyond end A, and its distance to that end is √(36+64) = 10, with the
  // foot on the end. For the slanted inside case, (0,60) projects at 3600/13600 of the segment, to
  // about (26.5,15.9), which is written as (26,16), at a distance of about 51.4, giving 51.
  const Case cases[] = {
      {"off the middle, below", 0, 0, 100, 0, 50, 3, 10, 3, 50, 0},
      {"off the middle, above", 0, 0, 100, 0, 50, -3, 10, 3, 50, 0},
      {"beyond end A within margin", 0, 0, 100, 0, -6, 8, 10, 10, 0, 0},
      {"beyond end B within margin", 0, 0, 100, 0, 104, 3, 10, 5, 100, 0},
      {"outside the margin box", 0, 0, 100, 0, 50, 11, 10, OutsideSegmentBox, -1, -1},
      {"degenerate segment", 5, 5, 5, 5, 5, 5, 10, BeyondSegment, -1, -1},
      {"vertical segment", 0, 0, 0, 100, 4, 30, 10, 4, 0, 30},
      // Slanted, mostly horizontal: x within span, but the foot falls beyond an end.
      {"slanted, foot beyond end", 0, 0, 100, 60, 5, -100, 200, BeyondSegment, -40, -24},
      {"slanted, foot inside", 0, 0, 100, 60, 0, 60, 100, 51, 26, 16},
  };
  for (const auto& c : cases) {
    // The foot starts at -1,-1 so that a case which leaves it unwritten can be told apart. A foot
    // beyond the end is still written, while a degenerate segment writes none.
    int fx = -1, fy = -1;
    EXPECT_EQ(DistanceToSegment(c.ax, c.ay, c.bx, c.by, c.px, c.py, c.margin, fx, fy), c.result) << c.what;
    EXPECT_EQ(fx, c.footX) << c.what;
    EXPECT_EQ(fy, c.footY) << c.what;
  }
}
