// What each pot means in snooker, pool and nine-ball, and the nine-ball rail rule.
#include <gtest/gtest.h>

#include "table_setup.h"

namespace {

// Each test lays a standard table through SetUpStandardTable before potting anything.
struct PotRules : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;
};

// A pot moves the ball onto its pocket's coordinates and takes it off the table. It is appended to
// Shot.Potted from index 1 upward, and a pot sound plays for each pot.
TEST_F(PotRules, PottingTakesTheBallOffIntoThePocket) {
  SetUpStandardTable(g, H.Ports, FamilySnooker);
  g.PotBall(5, 3);
  g.PotBall(7, 6);
  EXPECT_FALSE(g.table.Balls[5].OnTable);
  EXPECT_EQ(g.table.Balls[5].X, g.table.Pockets[3].X);
  EXPECT_EQ(g.table.Balls[5].Y, g.table.Pockets[3].Y);
  EXPECT_EQ(g.Shot.PottedCount, 2);
  EXPECT_EQ(g.Shot.Potted[1], 5);
  EXPECT_EQ(g.Shot.Potted[2], 7);
  EXPECT_EQ(H.Ports.CountOf("PlayWave(pot.wav)"), 2);
  g.DontDraw = true;  // trial shots are silent
  g.PotBall(8, 1);
  // DontDraw silences only the sound: the third pot is still recorded, so PottedCount reaches 3
  // while the sound count stays at 2.
  EXPECT_EQ(H.Ports.CountOf("PlayWave(pot.wav)"), 2);
  EXPECT_EQ(g.Shot.PottedCount, 3);
}

TEST_F(PotRules, PotsOfEachGame) {
  struct Case {
    const char* what;
    int32_t family;
    int16_t ballOn;         // snooker
    int32_t target;         // pool
    int16_t firstHit;
    std::vector<int16_t> pots;
    std::vector<int32_t> codes;
    bool foul;
    int16_t foulValue;
    int32_t score;
    std::vector<int16_t> respotted;
    bool redPotted;
  };
  const int16_t R = Game::AnyRedCode, C = Game::AnyColourCode;  // full snooker: reds 2-16, yellow 17, green 18, ..., black 22
  // Each row gives the ball on (snooker) or target group (pool) and the first ball hit. It then
  // gives the pots in order and what each PotBall call returns, and finally the foul, penalty,
  // shot score, balls flagged for respot and whether a red went down. Worked row: with a red on
  // and red 3 hit first, potting red 3 then the blue returns {0, 7}. It scores 1 for the red,
  // fouls for 5, and flags the blue (20) for respot.
  const Case cases[] = {
      {"red on: a red, then the blue", FamilySnooker, R, 0, 3, {3, 20}, {0, 7}, true, 5, 1, {20}, true},
      {"red on: the blue, then a red", FamilySnooker, R, 0, 3, {20, 3}, {7, 0}, true, 5, 0, {20}, true},
      {"red on: the black alone", FamilySnooker, R, 0, 3, {22}, {7}, true, 7, 0, {22}, false},
      {"red on: two reds", FamilySnooker, R, 0, 3, {3, 4}, {0, 0}, false, 0, 2, {}, true},
      {"colour on: green hit, yellow in", FamilySnooker, C, 0, 18, {17}, {8}, true, 4, 0, {17}, false},
      {"colour on: blue hit, blue in", FamilySnooker, C, 0, 20, {20}, {0}, false, 5, 5, {20}, false},
      {"colour on: a red in", FamilySnooker, C, 0, 20, {5}, {7}, true, 4, 0, {}, false},
      {"pink on: pink hit, pink in", FamilySnooker, 21, 0, 21, {21}, {0}, false, 0, 6, {}, false},
      {"pink on: black hit, pink in", FamilySnooker, 21, 0, 22, {21}, {8}, true, 6, 0, {21}, false},
      {"pink on: pink hit, black in", FamilySnooker, 21, 0, 21, {22}, {7}, true, 7, 0, {22}, false},
      {"pink on: pink hit, cue ball in", FamilySnooker, 21, 0, 21, {1}, {6}, true, 6, 0, {1}, false},
      {"pink on: nothing hit, cue ball in", FamilySnooker, 21, 0, 0, {1}, {6}, true, 4, 0, {1}, false},
      {"pool open: a spot and a stripe", FamilyPool, 0, 0, 2, {2, 12}, {0, 0}, false, 0, 2, {}, false},
      {"pool open: the black", FamilyPool, 0, 0, 2, {9}, {21}, true, 0, 0, {}, false},
      {"pool spots: a stripe", FamilyPool, 0, GroupSpots, 2, {12}, {20}, true, 0, 0, {}, false},
      {"pool stripes: a spot", FamilyPool, 0, GroupStripes, 12, {2}, {20}, true, 0, 0, {}, false},
      {"pool: the cue ball", FamilyPool, 0, GroupSpots, 2, {1}, {6}, true, 0, 0, {1}, false},
      {"pool spots: last spot, then black", FamilyPool, 0, GroupSpots, 2, {2, 3, 4, 5, 6, 7, 8, 9},
       {0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 7, {}, false},
      {"pool spots: black, then last spot", FamilyPool, 0, GroupSpots, 2, {2, 3, 4, 5, 6, 7, 9, 8},
       {0, 0, 0, 0, 0, 0, 21, 0}, true, 0, 7, {}, false},
      {"nine-ball: 3, then the nine", FamilyNineBall, 0, 0, 2, {4, 10}, {0, 0}, false, 0, 10, {}, false},
      {"nine-ball: the nine, then 3", FamilyNineBall, 0, 0, 2, {10, 4}, {0, 0}, false, 0, 11, {}, false},
      {"nine-ball: the cue ball", FamilyNineBall, 0, 0, 2, {1}, {6}, true, 0, 0, {1}, false},
  };
  for (const auto& c : cases) {
    SetUpStandardTable(g, H.Ports, c.family);
    // Clearing every respot flag first lets the comparison below see only the flags the pots
    // themselves set.
    for (Ball& b : g.table.Balls) b.NeedsRespot = false;  // the nine-ball rack has the cue ball in hand
    g.BallOn[1] = c.ballOn;
    g.Players[1].TargetGroup = c.target;
    g.Shot.FirstHit = c.firstHit;
    std::vector<int32_t> codes;
    // Every pot goes to pocket 1. The codes are collected in call order so that order-dependent
    // rows, such as black before or after the last spot, can differ.
    for (int16_t b : c.pots) codes.push_back(g.PotBall(b, 1));
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(g.Shot.Foul, c.foul) << c.what;
    EXPECT_EQ(g.Shot.FoulValue, c.foulValue) << c.what;
    EXPECT_EQ(g.Shot.ShotScore, c.score) << c.what;
    EXPECT_EQ(g.Shot.RedPotted, c.redPotted) << c.what;
    std::vector<int16_t> respotted;
    // Scanning balls 1 to BallCount yields the respotted list in ascending ball order, which is
    // the order the rows are written in.
    for (int16_t i = 1; i <= g.table.BallCount; ++i)
      if (g.table.Balls[i].NeedsRespot) respotted.push_back(i);
    EXPECT_EQ(respotted, c.respotted) << c.what;
  }
}

// Group counts depend on each seat's TargetGroup. On an open table (no group yet) seat 1 counts 0
// and TargetGroupCleared is false.
TEST_F(PotRules, GroupsLeftOnThePoolTable) {
  SetUpStandardTable(g, H.Ports, FamilyPool);
  EXPECT_FALSE(g.TargetGroupCleared());  // open table
  EXPECT_EQ(g.CountGroupOnTable(1), 0);
  g.Players[1].TargetGroup = GroupSpots;
  g.Players[2].TargetGroup = GroupStripes;
  g.table.Balls[12].OnTable = false;
  // Ball 12 is a stripe, so with it off seat 1 still has 7 spots and seat 2 has 6 stripes.
  EXPECT_EQ(g.CountGroupOnTable(1), 7);
  EXPECT_EQ(g.CountGroupOnTable(2), 6);
  for (int i = 2; i <= 8; ++i) g.table.Balls[i].OnTable = false;
  EXPECT_TRUE(g.TargetGroupCleared());
  EXPECT_EQ(g.CountGroupOnTable(1), 0);
  // TargetGroupCleared reads the current player's group, so switching to seat 2, whose stripes
  // remain, makes it false again.
  g.CurrentPlayer = 2;
  EXPECT_FALSE(g.TargetGroupCleared());
}

TEST_F(PotRules, NineBallRailRule) {
  struct Case {
    const char* what;
    int32_t family;
    bool breakOff;
    std::vector<int> cushioned;  // balls with HitCushion
    bool potted;
    bool foul;
  };
  // On the break, a foul is avoided only by a pot or by at least two object balls reaching a
  // cushion; the cue ball does not count, so {1, 5} still fouls. After the break, any ball, the
  // cue ball included, reaching a cushion or a pot avoids it. Pool is never fouled here.
  const Case cases[] = {
      {"break: one object ball to a cushion", FamilyNineBall, true, {5}, false, true},
      {"break: the cue ball and one object ball", FamilyNineBall, true, {1, 5}, false, true},
      {"break: two object balls", FamilyNineBall, true, {5, 10}, false, false},
      {"break: a pot", FamilyNineBall, true, {}, true, false},
      {"after: no ball to a cushion", FamilyNineBall, false, {}, false, true},
      {"after: the cue ball alone", FamilyNineBall, false, {1}, false, false},
      {"after: a pot", FamilyNineBall, false, {}, true, false},
      {"pool: nothing", FamilyPool, false, {}, false, false},
  };
  for (const auto& c : cases) {
    SetUpStandardTable(g, H.Ports, c.family);
    g.BreakOffPending = c.breakOff;
    for (int i : c.cushioned) g.table.Balls[i].HitCushion = true;
    if (c.potted) g.PotBall(3, 2);
    // Foul is cleared after the optional pot, so only CheckNineBallRailRule can set it.
    g.Shot.Foul = false;
    g.CheckNineBallRailRule();
    EXPECT_EQ(g.Shot.Foul, c.foul) << c.what;
  }
}

}  // namespace
