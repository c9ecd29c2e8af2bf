// The simulation step, the pocket test and the paced shot loop.
#include <algorithm>
#include <gtest/gtest.h>

#include "empty_table_fixture.h"

namespace {

struct Step : EmptyTable {
  int32_t Run() { return g.table.StepBalls(cueCushions, objectCushions, contacts); }
};

TEST_F(Step, MovingBallsAreMovedErasedAndDrawnInIndexOrder) {
  Place(1, 60000, 25000, -20000, 0);
  Place(3, 40000, 20000);          // at rest: untouched
  Place(5, 30000, 30000, 0, 40000);
  B(7).VX = 90000;                 // off the table with a leftover velocity
  EXPECT_EQ(Run(), ResultNone);
  EXPECT_EQ(B(1).X, 59900);
  EXPECT_EQ(B(5).Y, 30200);
  EXPECT_EQ(B(7).X, g.table.Balls[7].SpotX);
  EXPECT_EQ(B(1).DrawnX, 59900);
  EXPECT_EQ(B(5).DrawnY, 30200);
  const std::vector<std::string> calls = {"EraseBall(1)", "DrawBall(1)", "EraseBall(5)",
                                          "DrawBall(5)", "PresentDirtyTiles"};
  EXPECT_EQ(H.Ports.Calls, calls);
  B(1).VX = B(5).VY = 0;
  EXPECT_TRUE(g.table.AllBallsStopped());  // ball 7's velocity does not count
}

TEST_F(Step, WrongFirstContactEndsTheStepBeforeFriction) {
  Place(1, 50000, 25000, -100000, 0);
  Place(22, 47200, 25000);  // the black, with a red on
  Place(3, 20000, 10000, 0, 50000);
  H.Ports.ClearCalls();
  EXPECT_EQ(Run(), ResultWrongFirstContact);
  EXPECT_TRUE(B(1).JustCollided);  // no friction yet
  EXPECT_EQ(B(3).Y, 10000);        // later balls do not move this step
  EXPECT_TRUE(g.Shot.Foul);
  EXPECT_EQ(g.Shot.FoulValue, 7);
  EXPECT_EQ(H.Ports.CountOf("EraseBall"), 0);
  EXPECT_EQ(H.Ports.CountOf("PaintFoulSign"), 1);
  EXPECT_EQ(H.Ports.CountOf("PresentDirtyTiles"), 1);
}

TEST_F(Step, TrialStepEndsAtTheFirstFoul) {
  g.DontDraw = g.TrialShot = true;
  g.Shot.Foul = true;
  Place(2, 30000, 20000, 40000, 0);
  Place(4, 30000, 30000, 40000, 0);
  for (int k = 1; k <= 3; ++k) {
    const int32_t before = B(2).X;
    Run();
    EXPECT_GT(B(2).X, before);
    EXPECT_LT(B(2).VX, 40000);  // its friction comes before the foul test
    EXPECT_EQ(B(4).X, 30000);
    EXPECT_EQ(B(4).VX, 40000);
  }
  EXPECT_TRUE(H.Ports.Calls.empty());  // nothing drawn, presented or played
}

TEST_F(Step, FoulSignShownUnlessFreeBallOrPushout) {
  struct Case { int32_t family; bool foul, freeBall, pushout, dontDraw, sign; };
  const Case cases[] = {
      {FamilyPool, true, false, false, false, true},     {FamilyPool, true, true, false, false, false},
      {FamilyPool, true, false, true, false, true},      {FamilySnooker, true, false, true, false, false},
      {FamilySnooker, true, true, false, false, true},   {FamilyNineBall, true, false, true, false, false},
      {FamilyNineBall, true, false, false, false, true}, {FamilySnooker, false, false, false, false, false},
      {FamilySnooker, true, false, false, true, false},
  };
  for (const auto& c : cases) {
    g.GameFamily = c.family;
    g.Shot.Foul = c.foul;
    g.FreeBall = c.freeBall;
    g.PushoutClaimed = c.pushout;
    g.DontDraw = c.dontDraw;
    H.Ports.ClearCalls();
    Run();
    EXPECT_EQ(H.Ports.CountOf("PaintFoulSign"), c.sign ? 1 : 0)
        << c.family << c.foul << c.freeBall << c.pushout << c.dontDraw;
    EXPECT_EQ(H.Ports.CountOf("PresentDirtyTiles"), c.dontDraw ? 0 : 1);
  }
}

TEST_F(Step, PocketCaptureRadiusAndTableEdge) {
  // Snooker pockets: radius 1860; the middle pocket 2 is at (50000, 2740), the corner
  // pockets 1 and 6 at (2740, 2740) and (2740, 47260).
  ASSERT_EQ(g.table.Pockets[2].Radius, 1860);
  ASSERT_EQ(g.table.Pockets[2].Y, 2740);
  struct Case { const char* what; int32_t x, y; int16_t pocket; };
  const Case cases[] = {
      {"distance equal to the radius", 50000, 2740 + 1860, 0},
      {"one unit closer", 50000, 2740 + 1859, 2},
      {"diagonal, rounds to the radius", 50000 + 1315, 2740 + 1315, 0},  // 1859.7 -> 1860
      {"diagonal, rounds below", 50000 + 1314, 2740 + 1315, 2},          // 1859.0
      {"on the end edge", 0, 25000, 0},
      {"on the far side edge", 50000, 50000, 0},
      {"one beyond the end, halfway: the later pocket", -1, 25000, 6},
      {"one beyond the side", 30000, 50001, 5},
      {"beyond, near the middle pocket", 49000, -1, 2},
  };
  for (const auto& c : cases) {
    ClearShotRecord(g);
    Place(3, c.x, c.y);
    g.table.CheckPocketed(3);
    EXPECT_EQ(!B(3).OnTable, c.pocket != 0) << c.what;
    if (c.pocket != 0) {
      EXPECT_EQ(B(3).X, g.table.Pockets[c.pocket].X) << c.what;
      EXPECT_EQ(B(3).Y, g.table.Pockets[c.pocket].Y) << c.what;
      EXPECT_EQ(g.Shot.PottedCount, 1);
    }
  }
}

TEST_F(Step, BallLeavingTheTableIsPottedOnce) {
  Place(3, 30000, 49900, 0, 60000);
  Run();
  Run();
  EXPECT_FALSE(B(3).OnTable);
  EXPECT_EQ(g.Shot.PottedCount, 1);
  EXPECT_EQ(g.Shot.Potted[1], 3);
  EXPECT_EQ(g.Shot.ShotScore, 1);
}

TEST_F(Step, NearestPocketTiesGoToTheLaterPocket) {
  EXPECT_EQ(g.table.NearestPocket(50000, 25000), 5);  // the two middle pockets: equally far
  EXPECT_EQ(g.table.NearestPocket(2740, 25000), 6);   // corners 1 and 6
  EXPECT_EQ(g.table.NearestPocket(1000, 1000), 1);
  EXPECT_EQ(g.table.NearestPocket(99000, 26000), 4);
  g.table.PocketCount = 0;
  EXPECT_EQ(g.table.NearestPocket(1000, 1000), 0);
}

// A high-resolution counter of 1000 ticks a second that advances by one tick a read.
struct CounterPorts : HeadlessPorts {
  int64_t ticks = 0;
  int64_t advance = 1;
  int reads = 0;
  int yields = 0;
  bool HaveCounter() override { return true; }
  int64_t Counter() override {
    ++reads;
    return ticks += advance;
  }
  int64_t CounterFrequency() override { return 1000; }
  void YieldTimeSlice() override { ++yields; }
};

TEST(ShotLoop, EachStepIsPacedByTheCounter) {
  struct Case { int16_t steps; int64_t advance; int reads; };
  // Start reading, then reading until more than (100 / n) / 50 s have passed; a counter
  // running backward ends the wait at once.
  const Case cases[] = {{200, 1, 1 + 11}, {100, 1, 1 + 21}, {200, -1, 1 + 1}};
  for (const auto& c : cases) {
    CounterPorts ports;
    ports.advance = c.advance;
    Game g(ports.Ports());
    SetUpStandardTable(g, ports, FamilySnooker);
    g.table.SetSimulationSteps(c.steps);
    g.RunShotAnimation();  // all balls at rest: exactly one step
    EXPECT_EQ(ports.reads, c.reads) << c.steps << " " << c.advance;
    EXPECT_EQ(ports.yields, 1);
    EXPECT_EQ(ports.CountOf("PresentDirtyTiles"), 1);
  }
}

// A counter in microseconds that moves on by 10 a read and by as long as the loop sleeps;
// the third step is shown 25 ms late.
struct SleepingCounterPorts : HeadlessPorts {
  int64_t us = 0;
  int reads = 0;
  std::vector<int64_t> shown, yielded;
  bool HaveCounter() override { return true; }
  void YieldTimeSlice() override { yielded.push_back(us); }
  int64_t Counter() override {
    ++reads;
    return us += 10;
  }
  int64_t CounterFrequency() override { return 1000000; }
  void BlockFor(double seconds) override { us += static_cast<int64_t>(seconds * 1e6); }
  void PresentDirtyTiles() override {
    HeadlessPorts::PresentDirtyTiles();
    shown.push_back(us);
    if (shown.size() == 3) us += 25000;
  }
};

TEST(ShotLoop, StepsAreDueEveryStepTimeFromTheShotsStartAndTheWaitSleeps) {
  SleepingCounterPorts ports;
  Game g(ports.Ports());
  SetUpStandardTable(g, ports, FamilySnooker);
  KeepOnly(g, {1});
  g.table.Balls[1].X = 60000;
  g.table.Balls[1].Y = 25000;
  g.table.Balls[1].VX = -60000;
  g.table.CalcHeading(1);
  g.table.SetSimulationSteps(200);
  g.RunShotAnimation();
  const int steps = static_cast<int>(ports.shown.size());
  ASSERT_GE(steps, 8);
  // Step k is shown as soon as step k - 1's due time (k - 1) x 10 ms has passed, the late
  // third step included; the steps after it catch up rather than each coming 10 ms later.
  for (int k : {1, 2, 5, 6, 7}) {
    EXPECT_GE(ports.shown[k], k * 10000) << k;
    EXPECT_LE(ports.shown[k], k * 10000 + 100) << k;
  }
  EXPECT_EQ(ports.shown[3], ports.shown[2] + 25000 + 10);   // due already: no wait
  EXPECT_EQ(ports.shown[4], ports.shown[3] + 10);
  // The time slice is given up once a step shown, never once the next step is due (when it
  // could put that step off by a whole slice): none after the late third step, nor after
  // the fourth, shown at once to catch up.
  EXPECT_EQ(ports.yielded.size(), ports.shown.size() - 2);
  for (int64_t t : ports.yielded) {
    const auto next = std::upper_bound(ports.shown.begin(), ports.shown.end(), t) - ports.shown.begin();
    EXPECT_LT(t, next * 10000) << "a yield at " << t << " us";
  }
  // Asleep for all but the last few milliseconds of each wait: some hundreds of reads a
  // step, where reading the counter the whole time would take a thousand.
  EXPECT_LT(ports.reads, 500 * steps);
}

TEST_F(Step, ShotLoopRunsToRestOrUntilHaltedUnpacedWithoutACounter) {
  Place(1, 60000, 25000, -60000, 0);
  g.RunShotAnimation();
  EXPECT_TRUE(g.table.AllBallsStopped());
  const int steps = H.Ports.CountOf("PresentDirtyTiles");
  EXPECT_GT(steps, 50);
  for (bool closing : {true, false}) {
    H.Ports.ClearCalls();
    Place(1, 60000, 25000, -60000, 0);
    g.Closing = closing;
    g.GameHalted = !closing;
    g.RunShotAnimation();
    EXPECT_EQ(H.Ports.CountOf("PresentDirtyTiles"), 1);
  }
}

}  // namespace
