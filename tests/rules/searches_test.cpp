// The computer players' shared geometry: aim points, pockets for a ball, clear paths and
// their thresholds, the target count of each game and the snookered test.
#include <gtest/gtest.h>

#include <cmath>

#include "bare_table.h"
#include "table/geometry.h"
#include "table/numeric.h"

static void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

std::vector<int> Items(const std::vector<CostEntry>& list) {
  std::vector<int> items;
  for (size_t k = 1; k < list.size(); ++k) items.push_back(list[k].Item);
  return items;
}

TEST(OffsetAimPoint, PositiveOffsetLiesAQuarterTurnFromTheLineTowardPlusY) {
  struct Case {
    const char* what;
    int32_t x1, y1, x2, y2, offset;
    Point expected;
  };
  const Case cases[] = {
      {"along +x", 0, 0, 10000, 0, 2400, {10000, 2400}},
      {"along +x, negative offset", 0, 0, 10000, 0, -2400, {10000, -2400}},
      {"along +y", 0, 0, 0, 10000, 2400, {-2400, 10000}},
      {"along -x", 10000, 0, 0, 0, 2400, {0, -2400}},
      {"diagonal", 0, 0, 10000, 10000, 1000, {9293, 10707}},
      {"no offset", 123, 456, 7000, -3000, 0, {7000, -3000}},
  };
  BareTable t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point p;
    t.G.OffsetAimPoint(c.x1, c.y1, c.x2, c.y2, c.offset, p.X, p.Y);
    EXPECT_EQ(p, c.expected);
  }
}

TEST(InsertSortedByCost, KeepsAscendingCostAndPutsEqualCostsAfterEarlierOnes) {
  std::vector<CostEntry> list;   // even without its spare slot
  const int costs[] = {5, 3, 5, 1, 3, 9};
  for (int k = 0; k < 6; ++k) Game::InsertSortedByCost(costs[k], static_cast<int16_t>(k + 1), list);
  EXPECT_EQ(Items(list), (std::vector<int>{4, 2, 5, 1, 3, 6}));
  EXPECT_EQ(list[0].Item, 0);
  EXPECT_EQ(list[0].Cost, 0);
}

struct Searches : ::testing::Test {
  BareTable t{FamilySnooker};
  Game& g = t.G;
  void SetUp() override { t.ClearTable(); }
  int32_t R() const { return t.R(); }
};

TEST_F(Searches, BestPocketForBall) {
  struct Blocker {
    int32_t x, y;
  };
  struct Case {
    const char* what;
    Point ball, cue;
    std::vector<Blocker> blockers;
    std::vector<int> candidates;
    int best;
  };
  // Pockets 1 and 6 are the corners at x = 2740, 2 the middle pocket at y = 2740.
  const Case cases[] = {
      {"equal distances: pocket order", {20000, 25000}, {30000, 25000}, {}, {1, 6}, 1},
      {"nearest first", {20000, 20000}, {30000, 25000}, {}, {1, 6}, 1},
      // Ball 15205 straight out from the middle pocket's aim point, corners 1 and 3 beyond.
      {"a ball two cue-ball radii from the path does not block",
       {50000, 20000}, {50000, 30000}, {{50000 + 2400, 12000}}, {2, 1, 3}, 2},
      {"one unit nearer blocks", {50000, 20000}, {50000, 30000}, {{50000 + 2399, 12000}}, {1, 3}, 1},
      // Struck along -x: the middle pockets lie exactly a quarter turn off.
      {"a quarter-turn cut is too thin", {50000, 20000}, {60000, 20000}, {}, {1, 6}, 1},
      {"just under a quarter turn", {50000, 20000}, {60000, 20001}, {}, {2, 1, 6}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    t.Put(1, c.cue.X, c.cue.Y);
    t.Put(2, c.ball.X, c.ball.Y);
    int next = 3;
    for (const Blocker& b : c.blockers) t.Put(next++, b.x, b.y);
    std::vector<CostEntry> list;
    int16_t best = -1;
    g.BestPocketForBall(2, list, best);
    EXPECT_EQ(Items(list), c.candidates);
    EXPECT_EQ(best, c.best);
    for (size_t k = 1; k < list.size(); ++k) {
      const Pocket& p = g.table.Pockets[list[k].Item];
      EXPECT_EQ(list[k].Cost, numeric::RoundI32(Distance(c.ball.X, c.ball.Y, p.AimX, p.AimY)));
    }
  }
}

TEST_F(Searches, BestPocketForBallWithEveryPathBlocked) {
  const Point ball{40000, 25000};
  t.Put(1, 60000, 25000);
  t.Put(2, ball.X, ball.Y);
  // A ball 3000 units along the path to each pocket's aim point.
  for (int p = 1; p <= g.table.PocketCount; ++p) {
    const double dx = g.table.Pockets[p].AimX - ball.X, dy = g.table.Pockets[p].AimY - ball.Y;
    const double len = std::hypot(dx, dy);
    t.Put(2 + p, numeric::RoundI32(ball.X + 3000 * dx / len), numeric::RoundI32(ball.Y + 3000 * dy / len));
  }
  std::vector<CostEntry> list;
  int16_t best = -1;
  g.BestPocketForBall(2, list, best);
  EXPECT_EQ(best, 0);
  EXPECT_EQ(list.size(), 1u);   // the spare slot only
}

TEST_F(Searches, StraightPathsTheirThresholdAndPottedBalls) {
  // Cue ball at (10000, 25000) toward ball 2 at (40000, 25000); ball 3 beside the path.
  struct Case {
    const char* what;
    int32_t offset;      // of ball 3 from the path; -1: no ball 3
    bool potted;
    bool pathClear, hittable;
  };
  const Case cases[] = {
      {"nothing in the way", -1, false, true, true},
      {"one cue-ball radius away does not block", 1200, false, true, true},
      {"one unit nearer blocks", 1199, false, false, false},
      {"a potted ball blocks the path only where its record lies", 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_EQ(R(), 1200);
    t.Put(1, 10000, 25000);
    t.Put(2, 40000, 25000);
    if (c.offset >= 0) {
      if (c.potted) t.PotAt(3, 25000, 25000 + c.offset);
      else t.Put(3, 25000, 25000 + c.offset);
    }
    EXPECT_EQ(g.IsCuePathClear(40000, 25000, 2), c.pathClear);
    EXPECT_EQ(g.IsBallDirectlyHittable(2), c.hittable);
  }
  // The target itself is in the way unless excluded.
  SetUp();
  t.Put(1, 10000, 25000);
  t.Put(2, 40000, 25000);
  EXPECT_FALSE(g.IsCuePathClear(40000, 25000, 0));
}

TEST_F(Searches, CountHittableTargetsByGame) {
  // Snooker: cue ball at the baulk end; reds at x = 30000, the black in front of the middle
  // one, the pink behind the black.
  t.Put(1, 76000, 25000);
  t.Put(2, 30000, 20000);
  t.Put(3, 30000, 25000);
  t.Put(4, 30000, 30000);
  t.Put(g.BlackBall, 50000, 25000);
  t.Put(g.PinkBall, 20000, 25000);
  struct SnookerCase {
    const char* what;
    int16_t on;
    int16_t count;
  };
  const SnookerCase snooker[] = {
      {"any red: two of three in view", g.AnyRed, 2},
      {"any colour: the black, not the pink behind it", g.AnyColour, 1},
      {"the pink, hidden", g.PinkBall, 0},
      {"the black", g.BlackBall, 1},
      {"no ball left", 0, 0},
  };
  for (const SnookerCase& c : snooker) {
    SCOPED_TRACE(c.what);
    g.BallOn[g.CurrentPlayer] = c.on;
    EXPECT_EQ(g.CountHittableTargets(), c.count);
  }

  BareTable pool(FamilyPool);
  Game& p = pool.G;
  pool.ClearTable();
  pool.Put(1, 76000, 25000);
  pool.Put(2, 30000, 20000);                                    // a spot
  pool.PotAt(3, 30000, 30000);                                  // a potted spot, in view
  pool.Put(10, 30000, 25000);                                   // a stripe
  ASSERT_EQ(p.table.Balls[2].Group, GroupSpots);
  ASSERT_EQ(p.table.Balls[3].Group, GroupSpots);
  ASSERT_EQ(p.table.Balls[10].Group, GroupStripes);
  p.Players[p.CurrentPlayer].TargetGroup = GroupSpots;
  // Pool counts by group alone: the potted spots, wherever their records lie, count too.
  EXPECT_EQ(p.CountHittableTargets(), 7);
  p.Players[p.CurrentPlayer].TargetGroup = 0;
  EXPECT_EQ(p.CountHittableTargets(), 15) << "open table: every ball in view";

  BareTable nine(FamilyNineBall);
  Game& n = nine.G;
  nine.ClearTable();
  EXPECT_EQ(n.CountHittableTargets(), 0) << "no ball on the table";
  nine.Put(1, 76000, 25000);
  nine.Put(3, 30000, 25000);                                    // the lowest ball left
  nine.Put(4, 50000, 25000);                                    // in front of it
  EXPECT_EQ(n.CountHittableTargets(), 0) << "only the lowest ball counts";
  nine.Put(4, 50000, 35000);
  EXPECT_EQ(n.CountHittableTargets(), 1);
}

TEST_F(Searches, Snookered) {
  struct Case {
    const char* what;
    bool blackInFront, pottedBallInFront, secondRed;
    bool snookered;
  };
  const Case cases[] = {
      {"a red in view", false, false, false, false},
      {"the only red behind the black", true, false, false, true},
      {"behind the record of a potted ball", false, true, false, true},
      {"one red hidden, another in view", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.BallOn[g.CurrentPlayer] = g.AnyRed;
    t.Put(1, 76000, 25000);
    t.Put(2, 10000, 25000);
    if (c.blackInFront) t.Put(g.BlackBall, 40000, 25000);
    if (c.pottedBallInFront) t.PotAt(3, 40000, 25000);
    if (c.secondRed) t.Put(4, 10000, 45000);
    EXPECT_EQ(g.IsSnookered(), c.snookered);
  }
}

TEST_F(Searches, CueBallOverlap) {
  struct Case {
    const char* what;
    int32_t distance;
    bool potted;
    bool overlaps;
  };
  const Case cases[] = {
      {"touching is no overlap", 2400, false, false},
      {"one unit nearer overlaps", 2399, false, true},
      {"a potted ball's record overlaps too", 2399, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    t.Put(1, 40000, 25000);
    if (c.potted) t.PotAt(5, 40000 + c.distance, 25000);
    else t.Put(5, 40000, 25000 - c.distance);
    EXPECT_EQ(g.CueBallOverlapsAnyBall(), c.overlaps);
  }
}

}  // namespace
