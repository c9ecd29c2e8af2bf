// The searches of the three computer players: which shot each stage chooses, the order in
// which balls are tried, the fallbacks when every trial fouls, and the concession test.
#include <gtest/gtest.h>

#include "bare_table.h"
#include "rules/single_counter.h"
#include "table/numeric.h"

namespace {

using numeric::TwoPi;

TEST(SingleCounter, TheSearchesLoopCounts) {
  struct Case {
    const char* what;
    float start, step, end;
    size_t count;
    float last;
  };
  const float lastStart = static_cast<float>(double(TwoPi) / 36);
  const Case cases[] = {
      {"nine-ball pots", -1.86f, static_cast<float>(1.86 / 15), 1.86f, 31, 1.86f},
      {"nine-ball safeties", -1.86f, static_cast<float>(1.86 / 8), 1.86f, 17, 1.86f},
      {"pool safeties", -1.86f, static_cast<float>(3.72 / 5), 1.86f, 5, 1.116f},
      {"snooker safeties, easy", -1.8f, static_cast<float>(2 * double(1.8f) / 5), 1.8f, 6, 1.8f},
      {"snooker safeties, normal", -1.92f, static_cast<float>(2 * double(1.92f) / 5), 1.92f, 5, 1.152f},
      {"snooker safeties, hard", -1.96f, static_cast<float>(2 * double(1.96f) / 5), 1.96f, 5, 1.176f},
      {"sweep start angles", 0.0f, static_cast<float>(double(TwoPi) / 360), lastStart, 11, lastStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> v = SingleCounterValues(c.start, c.step, c.end);
    ASSERT_EQ(v.size(), c.count);
    EXPECT_NEAR(v.back(), c.last, 1e-6);
  }
  // Every pass of the sweep has 37 directions, the last a full turn past its start.
  for (const float a : SingleCounterValues(0.0f, static_cast<float>(double(TwoPi) / 360), lastStart))
    EXPECT_EQ(SingleCounterValues(a, static_cast<float>(double(TwoPi) / 36), a + TwoPi).size(), 37u) << a;
}

TEST(TooFarBehind, ConcedesOnlyBeyondThePointsLeftAndTwenty) {
  struct Case {
    int16_t own, break_, other;
    bool behind;
  };
  BareTable t{FamilySnooker};
  Game& g = t.G;
  t.ClearTable();
  t.Put(g.BlackBall, 20000, 25000);   // 7 points left
  g.BallOn[g.CurrentPlayer] = g.BlackBall;
  for (const Case c : {Case{0, 0, 27, false}, Case{0, 0, 28, true}, Case{10, 5, 42, false},
                       Case{10, 5, 43, true}, Case{30, 0, 0, false}}) {
    g.Players[g.CurrentPlayer].Score = c.own;
    g.CurrentBreak = c.break_;
    g.Players[g.OtherPlayer()].Score = c.other;
    EXPECT_EQ(g.TooFarBehind(), c.behind) << c.own << "+" << c.break_ << " v " << c.other;
  }
}

struct Search : ::testing::Test {
  BareTable t{FamilySnooker};
  Game& g = t.G;
  ComputerShot shot;

  void Rack(int32_t family) {
    t.Rack(family);
    t.ClearTable();
    g.BreakOffPending = false;
    g.table.SetSimulationSteps(100);
  }
  void SetUp() override { Rack(FamilySnooker); }
  ComputerShot Find() {
    ComputerShot s;
    bool ok = false;
    switch (g.GameFamily) {
      case FamilySnooker: ok = g.FindSnookerShot(g.FrameSerial, s); break;
      case FamilyPool: ok = g.FindPoolShot(g.FrameSerial, s); break;
      default: ADD_FAILURE() << "no such search";
    }
    EXPECT_TRUE(ok);
    return s;
  }
  // The pot of ball i into the middle pocket nearer y = 0, aimed at its ghost point.
  float GhostDirection(int16_t i, int16_t pocket) const {
    const Point p = g.GhostPoint(i, pocket);
    return g.DirectionToward(p.X, p.Y);
  }
};

TEST_F(Search, ThePotOfTheBallOnAtTheFirstSpeedThatPotsIt) {
  // A red straight in front of the middle pocket.
  t.Put(1, 50000, 20000);
  t.Put(2, 50000, 8000);
  const ComputerShot s = Find();
  EXPECT_EQ(s.Speed, 60000);
  EXPECT_EQ(s.Direction, GhostDirection(2, 2));
}

TEST_F(Search, BallsAreTriedHighestFirstInSnookerLowestFirstInPool) {
  // Two balls on, each straight in front of a middle pocket.
  for (int32_t family : {int32_t(FamilySnooker), int32_t(FamilyPool)}) {
    SCOPED_TRACE(family);
    Rack(family);
    t.Put(1, 50000, 25000);
    t.Put(2, 50000, 13000);
    t.Put(3, 50000, 37000);
    const ComputerShot s = Find();
    EXPECT_EQ(s.Direction, family == FamilySnooker ? GhostDirection(3, 5) : GhostDirection(2, 2));
    EXPECT_EQ(s.Speed, 60000);
  }
}

TEST_F(Search, NeedingSnookersOnARedNoPotIsTried) {
  t.Put(1, 50000, 20000);
  t.Put(2, 50000, 8000);
  g.Players[g.OtherPlayer()].Score = 60;   // more than the 8 points left
  ASSERT_TRUE(g.NeedSnookers());
  const ComputerShot s = Find();
  EXPECT_EQ(s.Speed % 37500, 0) << "a safety's speed, not a pot's";
}

TEST_F(Search, TheSnookerBreakOffIsPlayedAsASafetyAtTheTopThreeSpeeds) {
  t.Rack(FamilySnooker);
  g.table.SetSimulationSteps(100);
  ASSERT_TRUE(g.BreakOffPending);
  const ComputerShot s = Find();
  EXPECT_TRUE(s.Speed == 150000 || s.Speed == 187500 || s.Speed == 225000) << s.Speed;
}

TEST_F(Search, WhenEveryTrialFoulsTheFallbackShot) {
  // Nothing on the table is on: every trial hits nothing, or the wrong ball.
  for (int32_t family : {int32_t(FamilySnooker), int32_t(FamilyPool)}) {
    SCOPED_TRACE(family);
    Rack(family);
    t.Put(1, 50000, 25000);
    if (family == FamilySnooker) {
      t.Put(g.BlackBall, 30000, 25000);   // on a red, with no red left
    } else {
      g.Players[g.CurrentPlayer].TargetGroup = GroupSpots;
      t.Put(10, 30000, 25000);            // a stripe
    }
    g.Rng.Seed(7);
    Random next(7);
    const ComputerShot s = Find();
    if (family == FamilySnooker) {
      // A random direction at 225000.
      EXPECT_EQ(s.Speed, 225000);
      EXPECT_EQ(s.Direction, next.Next() * TwoPi);
    } else {
      // Straight toward larger Y at 150000; pool draws no random number.
      EXPECT_EQ(s.Speed, 150000);
      EXPECT_EQ(s.Direction, 0.0f);
      EXPECT_EQ(g.Rnd(), next.Next());
    }
  }
}

TEST_F(Search, NineBallPotOfTheNineEndsThePotStageAndIsKept) {
  Rack(FamilyNineBall);
  t.Put(1, 50000, 20000);
  t.Put(10, 50000, 8000);   // only the nine left, in front of the middle pocket
  Game::NineBallSearch search;
  ASSERT_TRUE(g.FindNineBallShot(g.FrameSerial, search));
  EXPECT_TRUE(search.Found);
  EXPECT_EQ(search.BestTargets, 100) << "no safety tried";
  int16_t targets = 0;
  g.SimulateShotAndCountSnookers(search.Kept.Direction, search.Kept.Speed, 3, 1, 6, targets);
  EXPECT_FALSE(g.Shot.Foul);
  EXPECT_EQ(g.Shot.ShotScore, 10);
}

TEST_F(Search, TheSamePositionGivesTheSameShot) {
  for (int32_t family : {int32_t(FamilySnooker), int32_t(FamilyPool)}) {
    SCOPED_TRACE(family);
    t.Rack(family);
    g.BreakOffPending = false;
    g.table.SetSimulationSteps(100);
    g.table.Balls[1].X = 80000;
    g.table.Balls[1].Y = 20000;
    g.table.Balls[1].OnTable = true;
    const ComputerShot a = Find();
    const ComputerShot b = Find();
    EXPECT_EQ(a.Direction, b.Direction);
    EXPECT_EQ(a.Speed, b.Speed);
  }
}

}  // namespace
