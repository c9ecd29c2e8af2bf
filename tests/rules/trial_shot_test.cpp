// Trial shots: the outcome codes and their limits, the break-off that no limit cuts, the
// halted game, the target count that follows, and the table put back afterwards.
#include <gtest/gtest.h>

#include "bare_table.h"
#include "table/numeric.h"

namespace {

using numeric::HalfPi;

// Directions along the axes: the cue ball moves along (sin, cos) of them.
constexpr float kPlusX = HalfPi;
constexpr float kMinusX = -HalfPi;

struct Trial : ::testing::Test {
  BareTable t{FamilySnooker};
  Game& g = t.G;
  int16_t targets = -1;

  void Rack(int32_t family) {
    t.Rack(family);
    t.ClearTable();
    g.BreakOffPending = false;
  }
  void SetUp() override { Rack(FamilySnooker); }
  int32_t Simulate(float direction, int32_t speed, int16_t cue, int16_t object, int16_t contacts) {
    return g.SimulateShotAndCountSnookers(direction, speed, cue, object, contacts, targets);
  }
};

TEST_F(Trial, OutcomesAndTheirLimits) {
  struct Case {
    const char* what;
    bool red;                     // a red at (60000, 25000 + redOffset) ahead of the cue ball
    int32_t speed;
    int16_t cueLimit, objectLimit, contactLimit;
    int32_t outcome;
    bool foul;
    int32_t redOffset = 0;
  };
  const Case cases[] = {
      // Four cushions and no ball: the cut-off gives way to "hit nothing", a foul of 4.
      {"no ball touched", false, 300000, 3, 1, 25, ResultCueHitNothing, true},
      {"a soft legal contact", true, 30000, 3, 1, 25, ResultNone, false},
      {"the first contact passes the contact limit", true, 30000, 3, 1, 0, ResultContactLimit, false},
      {"the object ball's second cushion", true, 300000, 100, 1, 100, ResultObjectCushionLimit, false},
      {"the cue ball's fourth cushion after the contact", true, 300000, 3, 100, 100,
       ResultCueCushionLimit, false, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    t.Put(1, 50000, 25000);
    if (c.red) t.Put(2, 60000, 25000 + c.redOffset);
    g.Shot.FoulValue = 7;   // left from an earlier shot: cleared by the trial
    const int32_t outcome = Simulate(kPlusX, c.speed, c.cueLimit, c.objectLimit, c.contactLimit);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(g.Shot.Foul, c.foul);
    EXPECT_EQ(g.Shot.FoulValue, c.foul ? 4 : 0);
    EXPECT_EQ(g.Shot.FirstHit, c.red ? 2 : 0);
  }
}

TEST_F(Trial, RailRuleOnlyInNineBall) {
  // A touch on the lowest ball that sends nothing to a cushion and pots nothing.
  for (int32_t family : {int32_t(FamilyNineBall), int32_t(FamilyPool), int32_t(FamilySnooker)}) {
    SCOPED_TRACE(family);
    Rack(family);
    t.Put(1, 50000, 25000);
    t.Put(2, 55000, 25000);
    const int32_t outcome = Simulate(kPlusX, 25000, 3, 1, 25);
    EXPECT_EQ(outcome, family == FamilyNineBall ? ResultNineBallRailFoul : ResultNone);
    EXPECT_EQ(g.Shot.Foul, family == FamilyNineBall);
  }
}

TEST_F(Trial, NoLimitCutsABreakOffShort) {
  // Limits of nothing at all: any other shot stops at its first contact, a break-off runs
  // until every ball rests.
  for (bool breakOff : {false, true}) {
    SCOPED_TRACE(breakOff);
    t.Rack(FamilySnooker);
    g.BreakOffPending = breakOff;
    g.StrikeCueBall(g.DirectionToward(g.table.Balls[2].X, g.table.Balls[2].Y + 600), 300000);
    const int32_t outcome = g.RunTrialShot(0, 0, 0);
    EXPECT_EQ(g.table.AllBallsStopped(), breakOff);
    if (!breakOff) {
      EXPECT_EQ(outcome, ResultContactLimit);
    }
    EXPECT_FALSE(g.DontDraw);
  }
}

TEST_F(Trial, AHaltedGameEndsTheTrialAfterItsFirstStep) {
  t.Put(1, 50000, 25000);
  t.Put(2, 60000, 25000);
  g.GameHalted = true;
  g.StrikeCueBall(kPlusX, 100000);
  g.RunTrialShot(3, 1, 25);
  EXPECT_FALSE(g.table.AllBallsStopped());
  EXPECT_EQ(g.table.Balls[1].X, 50000 + 100000 / g.table.SimulationSteps);  // one step's move
}

TEST_F(Trial, TheTableIsPutBackAndTheRecordDescribesTheTrial) {
  g.table.SetSimulationSteps(100);
  t.Put(1, 50000, 25000);
  t.Put(2, 60000, 25000);
  t.Put(3, 30000, 10000);
  t.PotAt(4, 2740, 2740);
  g.table.Balls[1].SideSpin = 5;   // the record's spin is kept, not set by the trial
  const std::vector<Ball> before = g.table.Balls;
  int pumps = 0;
  t.Ports.OnPump = [&] {
    ++pumps;
    EXPECT_FALSE(g.DontDraw);   // a handler run here finds the table restored
    EXPECT_EQ(g.table.Balls[1].X, 50000);
  };
  t.Ports.ClearCalls();
  const int32_t outcome = Simulate(kPlusX, 200000, 3, 1, 25);
  EXPECT_EQ(outcome, ResultNone);
  EXPECT_EQ(g.Shot.FirstHit, 2);
  EXPECT_EQ(pumps, 1);
  // Nothing drawn and nothing heard: the meter's tick is the only outward call.
  std::vector<std::string> calls;
  for (const std::string& c : t.Ports.Calls)
    if (c.rfind("dbug(", 0) != 0) calls.push_back(c);
  EXPECT_EQ(calls, (std::vector<std::string>{"ThinkingMeterTick"}));
  ASSERT_EQ(g.table.Balls.size(), before.size());
  for (size_t i = 1; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    const Ball &a = g.table.Balls[i], &b = before[i];
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.VX, b.VX);
    EXPECT_EQ(a.VY, b.VY);
    EXPECT_EQ(a.OnTable, b.OnTable);
    EXPECT_EQ(a.NeedsRespot, b.NeedsRespot);
    EXPECT_EQ(a.SideSpin, b.SideSpin);
  }
}

TEST_F(Trial, TargetsAreCountedFromWhereTheTrialLeftTheCueBall) {
  // Two reds in view of where the cue ball stops; a player on a colour is counted as on a
  // red, and keeps being on a colour.
  t.Put(1, 50000, 25000);
  t.Put(g.BlackBall, 56000, 25000);
  t.Put(2, 50000, 10000);
  t.Put(3, 50000, 40000);
  for (int16_t on : {g.AnyColour, g.AnyRed, g.BlackBall}) {
    SCOPED_TRACE(on);
    g.BallOn[g.CurrentPlayer] = on;
    Simulate(kPlusX, 20000, 3, 1, 25);
    EXPECT_EQ(targets, on == g.BlackBall ? 1 : 2);
    EXPECT_EQ(g.BallOn[g.CurrentPlayer], on);
  }
}

}  // namespace
