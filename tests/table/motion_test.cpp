// Ball motion: step count, one step of velocity, friction, heading and the marking roll.
#include <gtest/gtest.h>

#include <cmath>

#include "table/marking_roll.h"
#include "table/numeric.h"

#include "table_setup.h"

namespace {

struct Motion : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;
  void SetUp() override { SetUpStandardTable(g, H.Ports, FamilyPool); }
  Ball& B(int i) { return g.table.Balls[i]; }
};

TEST_F(Motion, StepCountSetsItsFactors) {
  // A fresh game starts at 200 with the same factors SetSimulationSteps(200) gives.
  const double defaultFactor = g.table.SpeedFactor;
  const int32_t defaultDeceleration = g.table.Deceleration;
  g.table.SetSimulationSteps(100);
  EXPECT_EQ(g.table.SimulationSteps, 100);
  EXPECT_EQ(g.table.SpeedFactor, 0.995);
  EXPECT_EQ(g.table.Deceleration, 140);
  g.table.SetSimulationSteps(200);
  EXPECT_EQ(g.table.SimulationSteps, 200);
  EXPECT_NEAR(g.table.SpeedFactor, 0.99749686716300, 1e-14);
  EXPECT_EQ(g.table.Deceleration, 70);
  EXPECT_EQ(g.table.SpeedFactor, defaultFactor);
  EXPECT_EQ(g.table.Deceleration, defaultDeceleration);
}

TEST_F(Motion, MoveBallTruncatesEachAxisTowardZero) {
  struct Case { int n; int32_t vx, vy; int32_t dx, dy; };
  const Case cases[] = {
      {200, 199, -199, 0, 0},       {200, -250, 250, -1, 1},   {200, 200, -400, 1, -2},
      {200, 300000, 0, 1500, 0},    {100, 199, -150, 1, -1},   {100, -300000, 99, -3000, 0},
  };
  for (const auto& c : cases) {
    g.table.SetSimulationSteps(static_cast<int16_t>(c.n));
    B(1).X = 50000;
    B(1).Y = 25000;
    B(1).VX = c.vx;
    B(1).VY = c.vy;
    g.table.MoveBall(1);
    EXPECT_EQ(B(1).X - 50000, c.dx) << c.n << " " << c.vx;
    EXPECT_EQ(B(1).Y - 25000, c.dy) << c.n << " " << c.vy;
    EXPECT_EQ(B(1).VX, c.vx);  // moving leaves the velocity alone
  }
}

TEST_F(Motion, FrictionSlowsAlongTheStoredHeading) {
  // Along +x: 100000 * 0.9974968... = 99749.69 -> 99750, then 70 off along the heading.
  B(2).VX = 100000;
  B(2).VY = 0;
  g.table.CalcHeading(2);
  g.table.ApplyFriction(2);
  EXPECT_EQ(B(2).VX, 99680);
  EXPECT_EQ(B(2).VY, 0);
  EXPECT_EQ(B(2).Speed, 100000);  // friction does not refresh speed or heading

  // A contact in this step damps by 0.87 and refreshes heading and speed.
  B(3).VX = 0;
  B(3).VY = -100000;
  g.table.CalcHeading(3);
  B(3).JustCollided = true;
  g.table.ApplyFriction(3);
  EXPECT_EQ(B(3).VY, -86722);  // round(round(-99749.69 + 70) * 0.87)
  EXPECT_EQ(B(3).Speed, 86722);
  EXPECT_FALSE(B(3).JustCollided);
}

TEST_F(Motion, BallStopsBelowThousandInSumOfComponents) {
  g.table.SpeedFactor = 1;  // isolate the stop test from the friction itself
  g.table.Deceleration = 0;
  struct Case { int32_t vx, vy; bool stops; };
  const Case cases[] = {{999, 0, true}, {1000, 0, false}, {-500, 499, true},
                        {-500, -500, false}, {0, -999, true}};
  for (const auto& c : cases) {
    B(2).VX = c.vx;
    B(2).VY = c.vy;
    g.table.CalcHeading(2);
    const float heading = B(2).Heading;
    g.table.ApplyFriction(2);
    EXPECT_EQ(B(2).VX == 0 && B(2).VY == 0, c.stops) << c.vx << "," << c.vy;
    if (c.stops) {
      EXPECT_EQ(B(2).Speed, 0);
      EXPECT_EQ(B(2).Heading, heading);  // the heading keeps its value
    }
  }
}

TEST_F(Motion, HeadingAndSpeedFromVelocity) {
  using numeric::HalfPi;
  using numeric::Pi;
  struct Case { int32_t vx, vy; float heading; int32_t speed; };
  const Case cases[] = {
      {0, 0, -HalfPi, 0},          // 3 pi / 2, wrapped
      {-5, 0, HalfPi, 5},          // toward smaller x
      {5, 0, -HalfPi, 5},          // toward larger x
      {0, 5, Pi, 5},               // toward larger y: exactly pi, not wrapped
      {0, -5, 0.0f, 5},            // toward smaller y
      {3, 4, 0, 5},                // heading checked by direction below
      {300000, 300000, 0, 424264}, // squares beyond 32 bits
      {-7, 24, 0, 25},
  };
  for (const auto& c : cases) {
    B(2).VX = c.vx;
    B(2).VY = c.vy;
    g.table.CalcHeading(2);
    const float h = B(2).Heading;
    EXPECT_EQ(B(2).Speed, c.speed) << c.vx << "," << c.vy;
    EXPECT_GE(h, -Pi);
    EXPECT_LE(h, Pi);
    if (c.heading != 0 || (c.vx == 0 && c.vy < 0)) {
      EXPECT_NEAR(h, c.heading, 1e-6) << c.vx << "," << c.vy;
    }
    if (c.speed != 0) {  // the ball moves along (-sin h, -cos h)
      EXPECT_NEAR(-std::sin(h), c.vx / double(c.speed), 1e-6);
      EXPECT_NEAR(-std::cos(h), c.vy / double(c.speed), 1e-6);
    }
  }
  B(2).VX = -5;
  B(2).VY = 0;
  g.table.CalcHeading(2);
  EXPECT_EQ(B(2).Heading, HalfPi);
}

TEST_F(Motion, MarkingRollsOnlyOnPoolAndNineBallObjectBalls) {
  struct Case { int32_t family; int ball; bool rolls; };
  const Case cases[] = {{FamilyPool, 2, true},     {FamilyPool, 1, false},
                        {FamilyNineBall, 5, true}, {FamilyNineBall, 1, false},
                        {FamilySnooker, 2, false}};
  for (const auto& c : cases) {
    g.GameFamily = c.family;
    B(c.ball).MarkX = 1.5f;
    B(c.ball).MarkY = -2.5f;
    B(c.ball).VX = 40000;
    B(c.ball).VY = -90000;
    g.table.MoveBall(static_cast<int16_t>(c.ball));
    const bool moved = B(c.ball).MarkX != 1.5f || B(c.ball).MarkY != -2.5f;
    EXPECT_EQ(moved, c.rolls) << c.family << " ball " << c.ball;
  }
}

TEST(MarkingRoll, ZeroDivisorsKeepThePreviousMarking) {
  // |p| = 8 exactly: a zero divisor for the along part, giving NaN or (the last case) an
  // infinity that no wrap by 16 ever brings back; MarkX wrapped onto -8 exactly: a zero
  // divisor at the rim. The marking stays put for the step.
  struct Case { float mx, my; int32_t vx, vy; };
  const Case cases[] = {{0, -8, 100000, 0}, {0, 8, -100000, 0}, {7, 0, 30000, 0},
                        {0, -8, -277283, 22}};
  for (const auto& c : cases) {
    float mx = c.mx, my = c.my;
    RollMarking(mx, my, c.vx, c.vy);
    EXPECT_EQ(mx, c.mx);
    EXPECT_EQ(my, c.my);
  }
}

TEST(MarkingRoll, AlwaysEndsFiniteOnTheFace) {
  // A sweep over the face, its rim included, and assorted velocities: every roll returns
  // (no endless wrap) with a finite marking in range.
  const int32_t velocities[][2] = {{100000, 0},  {0, -100000},    {30000, 0},  {-300000, 1},
                                   {80000, 60000}, {1, 1},        {-2999999, 2999999},
                                   {123457, -98765}};
  for (float x = -8; x <= 8; x += 0.25f)
    for (float y = -8; y <= 8; y += 0.25f)
      for (const auto& v : velocities) {
        float mx = x, my = y;
        RollMarking(mx, my, v[0], v[1]);
        ASSERT_TRUE(std::isfinite(mx) && std::isfinite(my)) << x << "," << y << " " << v[0];
        ASSERT_TRUE(mx >= -8 && mx <= 8 && my >= -8 && my <= 8) << x << "," << y << " " << v[0];
      }
}

}  // namespace
