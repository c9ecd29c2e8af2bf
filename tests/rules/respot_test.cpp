// Re-spotting: own spot, the highest free spot, every spot covered, and the clearance
// tests at their boundaries.
#include <gtest/gtest.h>

#include "headless_ports.h"

void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

struct Respot : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;

  void Rack(int32_t family) {
    g.SetChosenGame(Game::GameChoice::FullSnooker);
    g.GameFamily = family;
    g.table.SetStandardTableFields();
    g.ResetFrame();
    H.Ports.BoxesShown.clear();
  }
  // A potted ball lies at the centre of its pocket.
  void Pot(int i, bool respot = false) {
    Ball& b = g.table.Balls[i];
    b.OnTable = false;
    b.X = g.table.Pockets[1].X;
    b.Y = g.table.Pockets[1].Y;
    b.NeedsRespot = respot;
  }
  void PotAllReds() {
    for (int i = 2; i <= g.RedCount + 1; ++i) Pot(i);
  }
  void PutAt(int i, int32_t x, int32_t y) {
    g.table.Balls[i].X = x;
    g.table.Balls[i].Y = y;
    g.table.Balls[i].OnTable = true;
  }
  void PutOnSpotOf(int i, int spotBall) { PutAt(i, g.table.Balls[spotBall].SpotX, g.table.Balls[spotBall].SpotY); }
  Point At(int i) const { return {g.table.Balls[i].X, g.table.Balls[i].Y}; }
  Point SpotOf(int i) const { return {g.table.Balls[i].SpotX, g.table.Balls[i].SpotY}; }
  void ExpectPlaced(int i, Point p) {
    const Ball& b = g.table.Balls[i];
    EXPECT_EQ(At(i), p) << b.Name;
    EXPECT_TRUE(b.OnTable);
    EXPECT_FALSE(b.NeedsRespot);
    EXPECT_EQ(b.VX, 0);
    EXPECT_EQ(b.VY, 0);
  }
  std::string CoveredMessage(const std::string& name) const {
    return "Plimberstone|" + name + "'s spot and all other spots are covered - positioning " + name +
           " as close as possible";
  }
};

TEST_F(Respot, SnookerColourGoesToItsOwnSpotElseTheHighestFreeOne) {
  Rack(FamilySnooker);
  const int black = g.BlackBall, pink = g.PinkBall, blue = g.BlueBall;
  struct Case {
    const char* label;
    int32_t blockerOffset;   // a red this far beyond the black spot; 0 none
    std::vector<int> alsoPotted;
    int expectedSpot;
  };
  const Case cases[] = {
      {"black spot free", 0, {pink}, black},
      {"a red just clear of the black spot", 2401, {pink}, black},
      {"a red exactly two radii away covers it", 2400, {pink}, pink},
      {"pink spot taken too: the blue's", 1, {pink, blue}, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rack(FamilySnooker);
    PotAllReds();
    for (int i : c.alsoPotted) Pot(i);
    if (c.blockerOffset) PutAt(2, g.table.Balls[black].SpotX + c.blockerOffset, g.table.Balls[black].SpotY);
    if (c.expectedSpot == blue) PutOnSpotOf(3, pink);
    Pot(black, true);
    g.RespotBalls();
    ExpectPlaced(black, SpotOf(c.expectedSpot));
    EXPECT_TRUE(H.Ports.BoxesShown.empty());
  }
}

TEST_F(Respot, EveryColourSpotCoveredPlacesTheBallTowardTheTopCushion) {
  // A red on the black spot; the other colours on their own spots. The black walks from
  // its spot toward the top cushion in tenths of its radius (120) until no ball lies
  // closer than two radii: 20 steps put it exactly 2400 from the red.
  Rack(FamilySnooker);
  PotAllReds();
  const int black = g.BlackBall;
  PutOnSpotOf(2, black);
  Pot(black, true);
  g.RespotBalls();
  ExpectPlaced(black, {15000 - 20 * 120, 25000});
  EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{CoveredMessage("Black")}));
}

TEST_F(Respot, TheHigherColourIsPlacedFirstAndMayTakeTheLowerOnesSpot) {
  Rack(FamilySnooker);
  PotAllReds();
  const int black = g.BlackBall, pink = g.PinkBall;
  PutOnSpotOf(2, black);
  Pot(black, true);
  Pot(pink, true);
  g.RespotBalls();
  // The black takes the free pink spot; the pink then finds every spot covered and walks
  // from its own spot, where the black now lies.
  ExpectPlaced(black, SpotOf(pink));
  ExpectPlaced(pink, {SpotOf(pink).X - 2400, 25000});
  EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{CoveredMessage("Pink")}));
}

TEST_F(Respot, TheWalkEndsAtTheCushionAndAlwaysMoves) {
  Rack(FamilySnooker);
  const int black = g.BlackBall;
  // Reds every 2400 units from the black spot to the top cushion block the whole row:
  // the black stops touching the cushion nose (3920) instead of walking off the table.
  for (int k = 0; k < 6; ++k) PutAt(2 + k, 15000 - 2400 * k, 25000);
  for (int k = 6; k < g.RedCount; ++k) Pot(2 + k);
  Pot(black, true);
  g.RespotBalls();
  ExpectPlaced(black, {3920 + 1200, 25000});

  // A ball so small that a tenth of its radius rounds to nothing still moves on.
  Rack(FamilySnooker);
  PotAllReds();
  PutOnSpotOf(2, black);
  Pot(black, true);
  g.table.Balls[black].Radius = 4;
  g.RespotBalls();
  ExpectPlaced(black, {15000 - 2400, 25000});
}

TEST_F(Respot, PoolBallTriesHigherSpotsThenLowerOnes) {
  Rack(FamilyPool);
  // Ball 2's spot covered by the cue ball: ball 3's spot is free (ball 3 potted).
  PutOnSpotOf(1, 2);
  Pot(3);
  Pot(2, true);
  g.RespotBallsPool();
  ExpectPlaced(2, SpotOf(3));

  // The last ball's spot covered and no higher spots: the next lower free spot.
  Rack(FamilyPool);
  PutOnSpotOf(1, 16);
  Pot(15);
  Pot(16, true);
  g.RespotBallsPool();
  ExpectPlaced(16, SpotOf(15));
}

TEST_F(Respot, NineBallNineNeverGoesToTheCueBallsSpotOffTheTable) {
  Rack(FamilyNineBall);
  Pot(10, true);
  g.RespotBallsPool();
  ExpectPlaced(10, SpotOf(10));

  // Every spot on the table covered: the cue ball's spot lies beyond the baulk end and is
  // skipped, so the nine walks from its own spot instead.
  Rack(FamilyNineBall);
  ASSERT_GT(g.table.Balls[1].SpotX, g.table.TableLength);
  PutOnSpotOf(1, 10);
  Pot(10, true);
  g.RespotBallsPool();
  EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{CoveredMessage("YellowStripe9")}));
  EXPECT_LT(g.table.Balls[10].X, g.table.Balls[10].SpotX);
  EXPECT_EQ(g.table.Balls[10].Y, g.table.Balls[10].SpotY);
  EXPECT_TRUE(g.PositionIsClear(g.table.Balls[10].X, g.table.Balls[10].Y, 10));
}

TEST_F(Respot, ClearanceBoundaries) {
  Rack(FamilySnooker);
  PotAllReds();
  const int black = g.BlackBall;
  const Point spot = SpotOf(black);
  struct Case { int32_t offset; bool spotClear, positionClear; };
  // A ball exactly two radii from a spot covers it; from a point it does not block it.
  for (const Case c : {Case{2399, false, false}, Case{2400, false, true}, Case{2401, true, true}}) {
    PutAt(2, spot.X + c.offset, spot.Y);
    PutAt(black, g.table.Pockets[1].X, g.table.Pockets[1].Y);
    EXPECT_EQ(g.SpotIsClear(int16_t(black)), c.spotClear) << c.offset;
    EXPECT_EQ(g.PositionIsClear(spot.X, spot.Y, int16_t(black)), c.positionClear) << c.offset;
  }
  // The excepted ball does not block; balls off the table lie where they dropped.
  PutAt(2, spot.X, spot.Y);
  EXPECT_TRUE(g.PositionIsClear(spot.X, spot.Y, 2));
  g.table.Balls[2].OnTable = false;
  EXPECT_FALSE(g.PositionIsClear(spot.X, spot.Y, int16_t(black)));
}

}  // namespace
