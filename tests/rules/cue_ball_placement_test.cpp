// The computer's cue ball in hand: along the D's straight edge (both passes, the untested far
// end) and, in nine-ball, on the break-off box or the grids.
#include <gtest/gtest.h>

#include <cmath>

#include "bare_table.h"
#include "table/numeric.h"

static void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

Point CueOf(const Game& g) { return {g.table.Balls[1].X, g.table.Balls[1].Y}; }

TEST(PlaceCueBallInD, TriesTenPointsAlongTheEdgeThenASecondPassWithoutTheSnookerTest) {
  enum Target { RedInView, RedHiddenFromTheFirstTwoPoints, RedHiddenEverywhere };
  struct Case {
    const char* what;
    bool avoidSnooker;
    int covered;          // the first n tested points are each overlapped by a ball
    Target target;
    int32_t y;
  };
  const Case cases[] = {
      {"the first point", false, 0, RedInView, 17000},
      {"the first point clear of the balls", false, 1, RedInView, 18600},
      {"every point covered, the far end too: left there untested", false, 11, RedInView, 33000},
      {"not snookered at the first free point", true, 1, RedInView, 18600},
      {"the first point that is not snookered", true, 0, RedHiddenFromTheFirstTwoPoints, 20200},
      {"without the snooker test", false, 0, RedHiddenFromTheFirstTwoPoints, 17000},
      {"snookered everywhere: the first free point of the second pass", true, 2,
       RedHiddenEverywhere, 20200},
      {"snookered and covered everywhere", true, 11, RedHiddenEverywhere, 33000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareTable t;
    Game& g = t.G;
    t.ClearTable();
    g.BallOn[g.CurrentPlayer] = 2;   // the one ball on lies at the top end
    t.Put(2, 10000, 25000);
    if (c.target == RedHiddenFromTheFirstTwoPoints) t.Put(g.BlackBall, 40000, 21500);
    if (c.target == RedHiddenEverywhere) t.Put(g.BlackBall, 12600, 25000);
    // 1000 short of a point overlaps it (and the one before), 2600 short of the next does not.
    for (int k = 0; k < c.covered; ++k) t.Put(3 + k, 75000, 17000 + 1600 * k - 1000);

    g.PlaceCueBallInD(c.avoidSnooker);
    EXPECT_EQ(CueOf(g), (Point{75000, c.y}));
  }
}

struct PlaceAnywhere : ::testing::Test {
  BareTable t{FamilyNineBall};
  Game& g = t.G;
  void SetUp() override {
    t.ClearTable();
    g.BreakOffPending = false;
    g.PositioningWhite = true;
  }
};

TEST_F(PlaceAnywhere, BreakOffLandsInItsBoxWhateverLiesThere) {
  g.BreakOffPending = true;
  t.Put(2, 81000, 11500);   // covers the whole box
  for (uint64_t seed : {1u, 2u, 3u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    g.Rng.Seed(seed);
    Random after(seed);
    after.Next();
    after.Next();
    g.PlaceCueBallAnywhere();
    const Point p = CueOf(g);
    EXPECT_GE(p.X, 80000);
    EXPECT_LE(p.X, 82000);
    EXPECT_GE(p.Y, 11000);
    EXPECT_LE(p.Y, 12000);
    EXPECT_TRUE(g.CueBallOverlapsAnyBall());
    EXPECT_FALSE(g.PositioningWhite);
    EXPECT_EQ(g.Rnd(), after.Next()) << "two random numbers drawn";
  }
}

TEST_F(PlaceAnywhere, NearestGridPointWithAClearPathElseTheFirstFreeFallbackPoint) {
  struct At {
    int ball;
    int32_t x, y;
    bool potted = false;
  };
  struct Case {
    const char* what;
    std::vector<At> balls;
    Point expected;
  };
  // Eight balls round the one-ball, close enough to hide it from every direction.
  std::vector<At> caged{{2, 50000, 25000}};
  for (int k = 0; k < 8; ++k) {
    const double a = k * numeric::TwoPi / 8;
    caged.push_back({3 + k, numeric::RoundI32(50000 + 2700 * std::cos(a)),
                     numeric::RoundI32(25000 + 2700 * std::sin(a))});
  }
  const Case cases[] = {
      {"nearest grid point", {{2, 63000, 25000}}, {60000, 25000}},
      {"that point covered: the earlier of two equally near",
       {{2, 63000, 25000}, {3, 60000, 25000}}, {60000, 12500}},
      {"and that one's path blocked",
       {{2, 63000, 25000}, {3, 60000, 25000}, {4, 61500, 18750}}, {60000, 37500}},
      {"the lowest ball left is the target", {{5, 37000, 15000}, {6, 78000, 36000}}, {40000, 12500}},
      {"the target hidden from every grid point", caged, {10000, 12500}},
      {"no ball on the table", {}, {10000, 12500}},
      {"a potted ball's record covers a fallback point", {{2, 10000, 12500, true}}, {10000, 25000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (const At& b : c.balls) {
      if (b.potted) t.PotAt(b.ball, b.x, b.y);
      else t.Put(b.ball, b.x, b.y);
    }
    g.PlaceCueBallAnywhere();
    EXPECT_EQ(CueOf(g), c.expected);
    EXPECT_FALSE(g.PositioningWhite);
  }
}

}  // namespace

namespace {

// Where a cue ball in hand may go: the rules of each game, then the cloth (overlapping no
// face, its centre outside every capture radius: the nine-ball faces lie 4210 from the
// table's edge, the ball's radius is 1300, the middle pockets' capture radius of 1950 is
// centred 3150 from the edge), then the other balls.
TEST(JudgeCueBallPlacement, TheGamesRulesThenTheClothThenTheBalls) {
  using P = Game::Placement;
  struct Case {
    const char* what;
    int32_t family;
    bool breakOff;
    double x, y;
    bool occupied;   // a ball lies 100 units off the point
    P verdict;
  };
  const Case cases[] = {
      {"snooker, in the D", FamilySnooker, false, 78000, 27000, false, P::Legal},
      {"snooker, on the baulk line", FamilySnooker, false, 75000, 27000, false, P::OutsideD},
      {"snooker, just beyond it before rounding", FamilySnooker, false, 75000.4, 27000, false, P::Legal},
      {"snooker, on the D's arc", FamilySnooker, false, 83000, 25000, false, P::OutsideD},
      {"snooker, in the D on a ball", FamilySnooker, false, 78000, 27000, true, P::Occupied},
      {"pool, behind the D", FamilyPool, false, 60000, 25000, false, P::OutsideD},
      {"nine-ball, anywhere clear", FamilyNineBall, false, 25000, 25000, false, P::Legal},
      {"nine-ball, one unit clear of the face", FamilyNineBall, false, 5511, 25000, false, P::Legal},
      {"nine-ball, resting against the face", FamilyNineBall, false, 5510, 25000, false, P::Legal},
      {"nine-ball, against the face by the middle pocket", FamilyNineBall, false, 25000, 5510, false, P::Legal},
      {"nine-ball, one unit into the face", FamilyNineBall, false, 5509, 25000, false, P::OffTheCloth},
      {"nine-ball, against the end of a jaw", FamilyNineBall, false, 53510, 5510, false, P::Legal},
      {"nine-ball, one unit into the end of a jaw", FamilyNineBall, false, 53510, 5509, false, P::OffTheCloth},
      {"nine-ball, inside the cushion", FamilyNineBall, false, 3800, 25000, false, P::OffTheCloth},
      {"nine-ball, off the table", FamilyNineBall, false, -5000, 25000, false, P::OffTheCloth},
      {"nine-ball, centre within a middle pocket", FamilyNineBall, false, 50000, 5099, false, P::OffTheCloth},
      {"nine-ball, centre on a middle pocket's capture radius", FamilyNineBall, false, 50000, 5100, false, P::Legal},
      {"nine-ball, the ball's edge over a middle pocket", FamilyNineBall, false, 50000, 5750, false, P::Legal},
      {"nine-ball, centre within a corner pocket", FamilyNineBall, false, 4800, 4800, false, P::OffTheCloth},
      {"nine-ball, on a ball", FamilyNineBall, false, 25000, 25000, true, P::Occupied},
      {"nine-ball break-off, on the baulk line", FamilyNineBall, true, 75000, 21000, false, P::BeforeBaulkLine},
      {"nine-ball break-off, beyond it", FamilyNineBall, true, 76000, 21000, false, P::Legal},
      {"nine-ball break-off, in the cushion beyond it", FamilyNineBall, true, 97000, 21000, false, P::OffTheCloth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareTable t(c.family);
    Game& g = t.G;
    t.ClearTable();
    g.BreakOffPending = c.breakOff;
    if (c.occupied) t.Put(2, static_cast<int32_t>(c.x) + 100, static_cast<int32_t>(c.y));
    EXPECT_EQ(g.JudgeCueBallPlacement(c.x, c.y), c.verdict);
  }
}

}  // namespace
