// The standard tables: dimensions, racks, pockets and cushions against their figures.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "table/geometry.h"

#include "headless_ports.h"

namespace {

// Each test gets a fresh headless game. H is declared before g, so the game that H owns already
// exists when g is bound to it.
struct StandardTable : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;

  // Runs the table setup in one fixed order: fields, balls, cushions, pockets, then size. Each
  // family's figures below come from this same sequence. The snooker choice is set whatever the
  // family, and it is the full game unless shortSnooker is passed.
  void SetUpGame(int32_t family, bool shortSnooker = false) {
    g.GameFamily = family;
    g.SetChosenGame(shortSnooker ? Game::GameChoice::ShortSnooker : Game::GameChoice::FullSnooker);
    g.table.SetStandardTableFields();
    g.SetupBalls();
    g.SetupCushions();
    g.SetupPockets();
    g.SetTableSize();
  }
  // Gives a ball's spot as a Point, so a whole position compares in one expectation.
  Point Spot(int i) const { return {g.table.Balls[i].SpotX, g.table.Balls[i].SpotY}; }
};

// Overwrites the size, border and D centre. SetTableSize must then restore the standard 100000 by
// 50000 table and derive the rest from it: the baulk line at three quarters of the length (75000),
// the D centred on it at half the width (25000), and exactly one redraw of the table.
TEST_F(StandardTable, SetTableSizeRestoresTheStandardDimensionsAndRecomposes) {
  g.table.TableLength = 120000;
  g.table.TableWidth = 60000;
  g.table.BorderWidth = 7;
  g.table.DCentre = {1, 2};
  g.SetTableSize();
  EXPECT_EQ(g.table.TableLength, 100000);
  EXPECT_EQ(g.table.TableWidth, 50000);
  EXPECT_EQ(g.table.BorderWidth, 2500);
  EXPECT_EQ(g.table.BaulkX, 75000);
  EXPECT_EQ(g.table.DRadius, 8000);
  EXPECT_EQ(g.table.DCentre, (Point{75000, 25000}));
  EXPECT_EQ(H.Ports.CountOf("SetClothColourAndDrawTable"), 1);
}

// Short snooker racks ten reds: 1 cue + 10 reds + 6 colours = 17 balls. The yellow, first colour
// after the reds, is therefore ball 12, and the black is the last ball. The full game's 15 reds
// give 22.
TEST_F(StandardTable, SnookerSetsAndSpots) {
  SetUpGame(FamilySnooker, true);
  EXPECT_EQ(g.table.BallCount, 17);
  EXPECT_EQ(g.YellowBall, 12);
  EXPECT_EQ(g.BlackBall, 17);
  SetUpGame(FamilySnooker, false);
  EXPECT_EQ(g.table.BallCount, 22);
  EXPECT_EQ(g.RedCount, 15);
  EXPECT_EQ(g.BlackBall, 22);
  EXPECT_TRUE(g.BreakOffPending);

  // A ball's index runs one ahead of its red's number, since ball 1 is the cue. Rows step back
  // 2121 and spread 1212 each side: red 2 is at 30000 - 2121 = 27879, and the fifth row at 30000 -
  // 4 x 2121 = 21516. The pink at 32424 is 2424 in front of the apex, just over two radii of 1200.
  // The black is at 0.15 of the length.
  struct Case { int ball; Point spot; const char* name; int value; };
  const Case cases[] = {
      {1, {76000, 21000}, "White", -4}, {2, {30000, 25000}, "Red 1", 1},
      {3, {27879, 23788}, "Red 2", 1}, {8, {23637, 21364}, "Red 7", 1},
      {14, {21516, 29848}, "Red 13", 1}, {15, {21516, 22576}, "Red 14", 1},
      {16, {21516, 27424}, "Red 15", 1}, {17, {75000, 17000}, "Yellow", 2},
      {18, {75000, 33000}, "Green", 3}, {19, {75000, 25000}, "Brown", 4},
      {20, {50000, 25000}, "Blue", 5}, {21, {32424, 25000}, "Pink", 6},
      {22, {15000, 25000}, "Black", 7},
  };
  // Every listed ball already stands on its spot and is on the table. None has a draw position yet
  // (DrawnX -100000) or a group.
  for (const auto& c : cases) {
    const Ball& b = g.table.Balls[c.ball];
    EXPECT_EQ(Spot(c.ball), c.spot) << c.ball;
    EXPECT_EQ(b.X, c.spot.X);
    EXPECT_EQ(b.Name, c.name);
    EXPECT_EQ(b.Value, c.value);
    EXPECT_EQ(b.Radius, 1200);
    EXPECT_TRUE(b.OnTable);
    EXPECT_EQ(b.DrawnX, -100000);
    EXPECT_EQ(b.Group, 0);
  }
  // No two balls of the rack touch; the pink stands clear of the apex.
  for (int i = 2; i <= g.table.BallCount; ++i)
    for (int j = i + 1; j <= g.table.BallCount; ++j)
      EXPECT_GT(Distance(g.table.Balls[i].X, g.table.Balls[i].Y, g.table.Balls[j].X, g.table.Balls[j].Y), 2400.0) << i << "," << j;
}

// With neither menu item chosen, SetupBalls keeps the red count it finds. So 12 reds give 1 + 12 +
// 6 = 19 balls, and the yellow follows straight after Red 12 at ball 14.
TEST_F(StandardTable, SnookerWithNeitherMenuCheckedKeepsRedCount) {
  g.SetChosenGame(Game::GameChoice::None);
  g.RedCount = 12;
  g.table.SetStandardTableFields();
  g.SetupBalls();
  EXPECT_EQ(g.table.BallCount, 19);
  EXPECT_EQ(g.table.Balls[13].Name, "Red 12");
  EXPECT_EQ(g.table.Balls[14].Name, "Yellow");
  g.RedCount = 20;  // beyond the full rack: the extra reds still get distinct places
  g.SetupBalls();
  std::set<std::pair<int, int>> places;
  // Balls 2 to 21 are the twenty reds. A set of their spots has twenty entries only if no two
  // share a place.
  for (int i = 2; i <= 21; ++i) places.insert({g.table.Balls[i].SpotX, g.table.Balls[i].SpotY});
  EXPECT_EQ(places.size(), 20u);
}

// Pool groups are 1 for the cue, 2 for the spots, 3 for the stripes and 4 for the black (ball 9,
// named 8). Each ball's index is one more than the number in its name. Rows step back 2321 from
// the apex at 30000, and balls sit 2730 apart across a row, e.g. 25000 ± 1365 in the second row.
TEST_F(StandardTable, PoolRack) {
  SetUpGame(FamilyPool);
  EXPECT_EQ(g.table.BallCount, 16);
  struct Case { int ball; Point spot; const char* name; int group; };
  const Case cases[] = {
      {1, {76000, 21000}, "White", 1}, {2, {30000, 25000}, "YellowSpot 1", 2},
      {10, {27679, 23635}, "YellowStripe 9", 3}, {11, {27679, 26365}, "BlueStripe 10", 3},
      {3, {25359, 22270}, "BlueSpot 2", 2}, {9, {25359, 25000}, "BlackSpot 8", 4},
      {5, {23038, 26365}, "PurpleSpot 4", 2}, {13, {23038, 23635}, "PurpleStripe 12", 3},
      {6, {20718, 19540}, "OrangeSpot 5", 2}, {8, {20718, 30460}, "BrownSpot 7", 2},
      {16, {20718, 27730}, "BrownStripe 15", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Spot(c.ball), c.spot) << c.ball;
    EXPECT_EQ(g.table.Balls[c.ball].Name, c.name);
    EXPECT_EQ(g.table.Balls[c.ball].Group, c.group);
    EXPECT_EQ(g.table.Balls[c.ball].Radius, 1300);
  }
  EXPECT_EQ(g.table.Balls[1].Value, -4);
  EXPECT_EQ(g.table.Balls[9].Value, 1);
  // Every ball's marking offset, the cue's included, starts at -8 or above and below 8.
  for (int i = 1; i <= 16; ++i) {
    EXPECT_GE(g.table.Balls[i].MarkX, -8.0f);
    EXPECT_LT(g.table.Balls[i].MarkX, 8.0f);
  }
}

// Whatever the seed, balls 3 to 9 fill the same seven diamond slots, so the draw changes only
// which ball goes where. The apex is ball 2 at 25000, rows are 2340 apart, and ball 10 takes the
// diamond's centre at 20320. The cue's spot lies at X 176000, past the table's 100000 length, and
// the cue is flagged for respotting while counted on the table.
TEST_F(StandardTable, NineBallRackAtOneComputerIsADiamond) {
  const std::set<std::pair<int, int>> slots = {{20320, 21880}, {20320, 28120}, {17980, 26560},
                                               {15640, 25000}, {22660, 26560}, {17980, 23440},
                                               {22660, 23440}};
  for (uint64_t seed : {1, 2, 3, 99}) {
    g.Rng.Seed(seed);
    SetUpGame(FamilyNineBall);
    std::set<std::pair<int, int>> used;
    for (int i = 3; i <= 9; ++i) used.insert({g.table.Balls[i].SpotX, g.table.Balls[i].SpotY});
    EXPECT_EQ(used, slots);
  }
  EXPECT_EQ(Spot(2), (Point{25000, 25000}));
  EXPECT_EQ(Spot(10), (Point{20320, 25000}));
  EXPECT_EQ(g.table.Balls[10].Group, 3);
  EXPECT_EQ(g.table.Balls[10].Name, "YellowStripe9");
  EXPECT_EQ(g.table.Balls[5].Name, "Purplespot4");
  EXPECT_EQ(Spot(1), (Point{176000, 10000}));
  EXPECT_TRUE(g.table.Balls[1].NeedsRespot);
  EXPECT_TRUE(g.table.Balls[1].OnTable);
}

// The Players' names are given other text, so every expectation below rests on the names as sent
// over the wire and the legs won.
TEST_F(StandardTable, NetworkNineBallRackFollowsNamesAndLegs) {
  const Point slot[10] = {{}, {}, {}, {20320, 21880}, {20320, 28120}, {17980, 26560},
                          {15640, 25000}, {22660, 26560}, {17980, 23440}, {22660, 23440}};
  // The rack takes the names as they went over the wire: here the challenger's is n1.
  auto rack = [&](const char* n1, const char* n2, int legs1, int legs2) {
    g.NetworkGame = true;
    g.IsChallenger = true;
    g.LocalNameOnWire = n1;
    g.OpponentName = n2;
    g.Players[1].Name = "stale";
    g.Players[2].Name = "names";
    g.Players[1].Score = legs1;
    g.Players[2].Score = legs2;
    SetUpGame(FamilyNineBall);
    std::vector<Point> r;
    for (int i = 3; i <= 9; ++i) r.push_back(Spot(i));
    return r;
  };
  // First frame: K = 0 whatever the names.
  const auto first = rack("Zed", "Amy", 0, 0);
  // With K = 0, balls 3 to 9 land in slots 6, 7, 8, 9, 3, 4, 5: the slot order turned by three.
  const int expectFirst[] = {6, 7, 8, 9, 3, 4, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(first[i], slot[expectFirst[i]]) << i;
  EXPECT_EQ(rack("", "\xC3\xBF", 0, 0), first);
  // A and B, player 1 one leg up: K = 131, ball 3 in slot 4.
  const auto afterLeg = rack("Alice", "Bob", 1, 0);
  EXPECT_EQ(afterLeg[0], slot[4]);
  // Which player is a leg up matters: swapping the legs gives another rack.
  EXPECT_NE(afterLeg, rack("Alice", "Bob", 0, 1));
  // The same names and legs give the same rack on both computers, and no slot twice,
  // whatever the names (high code-page bytes, empty names) and match length.
  g.BestOf = 31999;
  for (const char* n : {"", "\xC3\xBF\xC3\xBF", "\xE4\xB8\xAD"}) {
    const auto r = rack(n, "Bob", 7, 15999);
    std::set<std::pair<int, int>> distinct;
    for (auto p : r) distinct.insert({p.X, p.Y});
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_EQ(r, rack(n, "Bob", 7, 15999));
  }
}

// With twelve entries, nine-ball puts the cue in group 1, balls 2 to 8 in group 2, ball 9 in group
// 4, and balls 10 and 11 in group 3. Under snooker the cue stays in group 0. Entry 0 of the
// expected list is never checked.
TEST_F(StandardTable, DesignBallGroups) {
  g.GameFamily = FamilyNineBall;
  g.table.Balls.assign(12, Ball{});
  g.SetDesignBallGroups();
  const int expect[] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 4, 3, 3};
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(g.table.Balls[i].Group, expect[i]) << i;
  g.GameFamily = FamilySnooker;
  g.table.Balls.assign(5, Ball{});
  g.SetDesignBallGroups();
  EXPECT_EQ(g.table.Balls[1].Group, 0);
}

// Pockets are numbered from 1, so entry 0 of each list is empty. Pockets 1 to 3 lie along the near
// side and 4 to 6 back along the far side. The far corners mirror the near ones, e.g. 100000 -
// 2740 = 97260. Each aim point lies inward of its pocket's centre: the snooker corner at (2740,
// 2740) aims at (5206, 5206).
TEST_F(StandardTable, PocketsOfEachGame) {
  struct Case { int32_t family; int radius; Pocket p[7]; Point cloth1; };
  const Case cases[] = {
      {FamilySnooker, 1860,
       {{}, {2740, 2740, 1860, 5206, 5206}, {50000, 2740, 1860, 50000, 4795},
        {97260, 2740, 1860, 94794, 5206}, {97260, 47260, 1860, 94794, 44794},
        {50000, 47260, 1860, 50000, 45205}, {2740, 47260, 1860, 5206, 44794}},
       {2740, 2740}},
      {FamilyPool, 2340,
       {{}, {4140, 4140, 2340, 5244, 5244}, {50000, 2760, 2340, 50000, 4830},
        {95860, 4140, 2340, 94756, 5244}, {95860, 45860, 2340, 94756, 44756},
        {50000, 47240, 2340, 50000, 45170}, {4140, 45860, 2340, 5244, 44756}},
       {2760, 2760}},
      {FamilyNineBall, 1950,
       {{}, {3465, 3465, 1950, 5985, 5985}, {50000, 3150, 1950, 50000, 5512},
        {96535, 3465, 1950, 94015, 5985}, {96535, 46535, 1950, 94015, 44015},
        {50000, 46850, 1950, 50000, 44488}, {3465, 46535, 1950, 5985, 44015}},
       {3150, 3150}},
  };
  for (const auto& c : cases) {
    SetUpGame(c.family);
    ASSERT_EQ(g.table.PocketCount, 6);
    ASSERT_EQ(UpperBound(g.table.Pockets), 6);
    for (int n = 1; n <= 6; ++n) {
      const Pocket& p = g.table.Pockets[n];
      EXPECT_EQ(p.X, c.p[n].X) << c.family << " pocket " << n;
      EXPECT_EQ(p.Y, c.p[n].Y) << c.family << " pocket " << n;
      EXPECT_EQ(p.Radius, c.radius);
      EXPECT_EQ(p.AimX, c.p[n].AimX) << c.family << " pocket " << n;
      EXPECT_EQ(p.AimY, c.p[n].AimY) << c.family << " pocket " << n;
    }
    // The cloth outline's first point is the snooker corner pocket's centre. For pool and
    // nine-ball it takes the middle pockets' Y (2760, 3150) on both axes. Its third point is the
    // first mirrored through the table centre.
    EXPECT_EQ(g.table.ClothOutline[1], c.cloth1);
    EXPECT_EQ(g.table.ClothOutline[3], (Point{100000 - c.cloth1.X, 50000 - c.cloth1.Y}));
    EXPECT_EQ(g.table.BorderWidth, 2500);
  }
}

TEST_F(StandardTable, CushionsOfEachGame) {
  using P4 = std::array<Point, 4>;
  struct Case { int32_t family; int depth; P4 c[6]; };
  const Case cases[] = {
      {FamilySnooker, 1920,
       {P4{{{48200, 2000}, {46400, 3920}, {6680, 3920}, {4400, 2000}}},
        P4{{{51800, 2000}, {53600, 3920}, {93320, 3920}, {95600, 2000}}},
        P4{{{2000, 4400}, {3920, 6680}, {3920, 43320}, {2000, 45600}}},
        P4{{{51800, 48000}, {53600, 46080}, {93320, 46080}, {95600, 48000}}},
        P4{{{48200, 48000}, {46400, 46080}, {6680, 46080}, {4400, 48000}}},
        P4{{{98000, 4400}, {96080, 6680}, {96080, 43320}, {98000, 45600}}}}},
      {FamilyPool, 2600,
       {P4{{{48050, 2000}, {46100, 4600}, {8240, 4600}, {4990, 2000}}},
        P4{{{51950, 2000}, {53900, 4600}, {91760, 4600}, {95010, 2000}}},
        P4{{{2000, 4990}, {4600, 8240}, {4600, 41760}, {2000, 45010}}},
        P4{{{51950, 48000}, {53900, 45400}, {91760, 45400}, {95010, 48000}}},
        P4{{{48050, 48000}, {46100, 45400}, {8240, 45400}, {4990, 48000}}},
        P4{{{98000, 4990}, {95400, 8240}, {95400, 41760}, {98000, 45010}}}}},
      {FamilyNineBall, 2210,
       {P4{{{48440, 2000}, {46490, 4210}, {7070, 4210}, {4600, 2000}}},
        P4{{{51560, 2000}, {53510, 4210}, {92930, 4210}, {95400, 2000}}},
        P4{{{2000, 4600}, {4210, 7070}, {4210, 42930}, {2000, 45400}}},
        P4{{{51560, 48000}, {53510, 45790}, {92930, 45790}, {95400, 48000}}},
        P4{{{48440, 48000}, {46490, 45790}, {7070, 45790}, {4600, 48000}}},
        P4{{{98000, 4600}, {95790, 7070}, {95790, 42930}, {98000, 45400}}}}},
  };
  for (const auto& c : cases) {
    SetUpGame(c.family);
    EXPECT_EQ(g.table.CushionDepth, c.depth);
    ASSERT_EQ(UpperBound(g.table.Cushions), 6);
    for (int n = 1; n <= 6; ++n) {
      ASSERT_EQ(UpperBound(g.table.Cushions[n].Points), 4);
      for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(g.table.Cushions[n].Points[k], c.c[n - 1][k - 1]) << c.family << " cushion " << n << " point " << k;
    }
  }
}

}  // namespace
