// The legal first target of each game.
#include <gtest/gtest.h>

#include "table_setup.h"

namespace {

// Each case racks a fresh table, sets the rule state of one family and asks whether a single ball
// may be struck first; cases of the same family differ only in the balls potted or the ball asked
// about.
TEST(IsBallOn, LegalFirstTargetByGame) {
  HeadlessGame H;
  Game& g = *H.G;
  // Fields that a family does not use stay 0.
  struct Case {
    const char* what;
    int32_t family;
    int16_t ballOn;        // snooker
    int32_t target;        // pool
    // These are indexes into table.Balls; only their OnTable flag is cleared.
    std::vector<int> off;  // balls potted before
    int16_t ball;
    bool on;
  };
  // R and C are BallOn codes meaning any red or any colour; other snooker cases put a single ball
  // number there instead.
  const int16_t R = Game::AnyRedCode, C = Game::AnyColourCode;  // full snooker: reds 2-16, yellow 17 ... pink 21, black 22
  const Case cases[] = {
      {"red on: a red", FamilySnooker, R, 0, {}, 9, true},
      {"red on: a potted red", FamilySnooker, R, 0, {9}, 9, false},
      {"red on: a colour", FamilySnooker, R, 0, {}, 17, false},
      {"colour on: a colour", FamilySnooker, C, 0, {}, 22, true},
      {"colour on: a red", FamilySnooker, C, 0, {}, 16, false},
      {"pink on: the pink", FamilySnooker, 21, 0, {}, 21, true},
      {"pink on: the pink potted", FamilySnooker, 21, 0, {21}, 21, false},
      {"pink on: the black", FamilySnooker, 21, 0, {}, 22, false},
      {"pool open: a spot", FamilyPool, 0, 0, {}, 2, true},
      {"pool open: a stripe", FamilyPool, 0, 0, {}, 12, true},
      {"pool open: the black", FamilyPool, 0, 0, {}, 9, false},
      {"pool open: the cue ball", FamilyPool, 0, 0, {}, 1, false},
      {"pool spots: a spot", FamilyPool, 0, GroupSpots, {}, 4, true},
      {"pool spots: a stripe", FamilyPool, 0, GroupSpots, {}, 14, false},
      {"pool spots: the black", FamilyPool, 0, GroupSpots, {}, 9, false},
      {"pool cleared: the black", FamilyPool, 0, GroupBlack, {}, 9, true},
      {"pool cleared: a stripe", FamilyPool, 0, GroupBlack, {}, 14, false},
      {"nine-ball: lowest left", FamilyNineBall, 0, 0, {2, 3}, 4, true},
      {"nine-ball: not lowest", FamilyNineBall, 0, 0, {2, 3}, 5, false},
      {"nine-ball: the one-ball, potted", FamilyNineBall, 0, 0, {2}, 2, true},
      {"nine-ball: the cue ball", FamilyNineBall, 0, 0, {}, 1, true},
      {"no such family", 0, 0, 0, {}, 2, false},
      {"no such family", 4, 0, 0, {}, 2, false},
  };
  for (const auto& c : cases) {
    // Families outside 1 to 3 still need a racked table, so they get a snooker one; GameFamily is
    // then set to the unknown value so that IsBallOn sees it and answers false.
    SetUpStandardTable(g, H.Ports, c.family >= 1 && c.family <= 3 ? c.family : FamilySnooker);
    g.GameFamily = c.family;
    g.BallOn[1] = c.ballOn;
    g.Players[1].TargetGroup = c.target;
    for (int i : c.off) g.table.Balls[i].OnTable = false;
    // c.what names the failing case in the test output.
    EXPECT_EQ(g.IsBallOn(c.ball), c.on) << c.what;
  }
}

}  // namespace
