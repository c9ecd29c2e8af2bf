// Snooker scoring: breaks, penalties, the spoken numbers, the turn and the ball on, and
// the points left on the table.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless_ports.h"

namespace {

struct SnookerScoring : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;

  void SetUp() override { Rack(true); }
  void Rack(bool full) {
    g.SetChosenGame(full ? Game::GameChoice::FullSnooker : Game::GameChoice::ShortSnooker);
    g.GameFamily = FamilySnooker;
    g.table.SetStandardTableFields();
    g.ResetFrame();
    H.Ports.ClearCalls();
  }
  // The shot record as the physics leaves it, then the referee's scoring.
  void Shot(int16_t firstHit, int32_t score, bool redPotted = false, bool foul = false, int16_t foulValue = 0) {
    g.Shot.FirstHit = firstHit;
    g.Shot.ShotScore = score;
    g.Shot.RedPotted = redPotted;
    g.Shot.Foul = foul;
    g.Shot.FoulValue = foulValue;
    g.ScoreSnookerShot();
  }
  void TakeOff(int first, int last) {
    for (int i = first; i <= last; ++i) g.table.Balls[i].OnTable = false;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> s;
    for (const auto& c : H.Ports.Calls)
      if (c.rfind("QueueWav", 0) == 0 || c == "WaitForSoundQueue") s.push_back(c);
    return s;
  }
};

TEST_F(SnookerScoring, RedThenColourThenMissKeepsTheBreakAndPassesTheTurn) {
  // A red potted: one point, the visit goes on, a colour is on.
  g.table.Balls[2].OnTable = false;
  Shot(2, 1, true);
  EXPECT_EQ(g.CurrentBreak, 1);
  EXPECT_EQ(g.BallOn[1], g.AnyColour);
  EXPECT_EQ(g.CurrentPlayer, 1);
  // The pink potted (and re-spotted): break 7, a red on again.
  Shot(g.PinkBall, 6);
  EXPECT_EQ(g.CurrentBreak, 7);
  EXPECT_EQ(g.BallOn[1], g.AnyRed);
  // A miss: the break is said again, added to the score, and the turn passes.
  Shot(3, 0);
  EXPECT_EQ(g.Players[1].Score, 7);
  EXPECT_EQ(g.Players[2].Score, 0);
  EXPECT_EQ(g.CurrentBreak, 0);
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_EQ(g.BallOn[2], g.AnyRed);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"QueueWav(One.wav,0.200000)", "QueueWav(Seven.wav,0.200000)",
                                                "QueueWav(Seven.wav,0.200000)"}));
}

TEST_F(SnookerScoring, PenaltiesGoToTheOpponent) {
  struct Case {
    const char* label;
    int16_t ballOn;       // 0: AnyRed
    int16_t firstHit;     // 0: the cue ball touched nothing
    int16_t foulValue;    // as the strike and the pots left it
    bool foul;
    int16_t penalty;
    const char* spoken;
  };
  Game& r = g;
  const Case cases[] = {
      {"nothing hit, on a red", 0, 0, 0, false, 4, "Four"},
      {"nothing hit, on the yellow", r.YellowBall, 0, 0, false, 4, "Four"},
      {"nothing hit, on the brown", r.BrownBall, 0, 0, false, 4, "Four"},
      {"nothing hit, on the blue", r.BlueBall, 0, 0, false, 5, "Five"},
      {"nothing hit, on the pink", r.PinkBall, 0, 0, false, 6, "Six"},
      {"nothing hit, on the black", r.BlackBall, 0, 0, false, 7, "Seven"},
      // The black struck instead of the cue ball, which touched nothing, on the blue:
      // the value of the blue replaces the black's.
      {"black struck, on the blue", r.BlueBall, 0, 7, true, 5, "Five"},
      {"black struck, on a red", 0, 0, 7, true, 7, "Seven"},
      {"pot foul worth six", 0, 2, 6, true, 6, "Six"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rack(true);
    g.BallOn[1] = c.ballOn ? c.ballOn : g.AnyRed;
    g.CurrentBreak = 3;  // a break in progress still counts for the offender
    Shot(c.firstHit, 0, false, c.foul, c.foulValue);
    EXPECT_TRUE(g.Shot.Foul);
    EXPECT_EQ(g.Shot.FoulValue, c.penalty);
    EXPECT_EQ(g.Players[1].Score, 3);
    EXPECT_EQ(g.Players[2].Score, c.penalty);
    EXPECT_EQ(g.CurrentPlayer, 2);
    EXPECT_EQ(g.CurrentBreak, 0);
    // The penalty is heard before the next shot can start.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"QueueWav(foul.wav,0.000000)",
                                                  "QueueWav(" + std::string(c.spoken) + ".wav,0.700000)",
                                                  "WaitForSoundQueue"}));
  }
}

TEST_F(SnookerScoring, OnlyNumbersOneToTwentyAreSpoken) {
  // A break of 21 is not said; 18 has no word (its wave name is empty and plays nothing).
  g.CurrentBreak = 14;
  Shot(g.BlackBall, 7);
  EXPECT_EQ(g.CurrentBreak, 21);
  EXPECT_TRUE(Sounds().empty());
  Rack(true);
  g.CurrentBreak = 11;
  Shot(g.BlackBall, 7);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"QueueWav(.wav,0.200000)"}));

  // A designed ball worth 25 gives a penalty with no number to say.
  Rack(true);
  Shot(2, 0, false, true, 25);
  EXPECT_EQ(g.Players[2].Score, 25);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"QueueWav(foul.wav,0.000000)", "WaitForSoundQueue"}));
}

TEST_F(SnookerScoring, ScoresSaturateInsteadOfWrapping) {
  g.Players[2].Score = 32765;
  Shot(0, 0);
  EXPECT_EQ(g.Players[2].Score, 32767);
  g.CurrentBreak = 32760;
  Shot(g.BlackBall, 7);
  Shot(g.BlackBall, 7);
  EXPECT_EQ(g.CurrentBreak, 32767);
}

TEST_F(SnookerScoring, BallOnThroughTheColoursToTheEndOfTheFrame) {
  // The last red potted: a colour is on; the colour potted next comes back and the
  // yellow is on.
  TakeOff(2, g.RedCount + 1);
  Shot(2, 1, true);
  EXPECT_EQ(g.BallOn[1], g.AnyColour);
  Shot(g.GreenBall, 3);
  EXPECT_EQ(g.BallOn[1], g.YellowBall);
  // Colours in order: the lowest left is on.
  TakeOff(g.YellowBall, g.BlueBall);
  Shot(g.BlueBall, 5);
  EXPECT_EQ(g.BallOn[1], g.PinkBall);
  // The black potted as the last ball: nothing is left.
  TakeOff(g.PinkBall, g.BlackBall);
  Shot(g.BlackBall, 7);
  EXPECT_EQ(g.BallOn[1], 0);
  EXPECT_EQ(g.CurrentPlayer, 1);
  // On a colour, a miss puts the incoming player on a red while reds remain.
  Rack(true);
  g.BallOn[1] = g.AnyColour;
  Shot(g.PinkBall, 0);
  EXPECT_EQ(g.BallOn[1], g.AnyRed);
  EXPECT_EQ(g.BallOn[2], g.AnyRed);
  // Only snooker has a ball on.
  g.GameFamily = FamilyPool;
  g.BallOn[2] = 99;
  g.SetNextBallOn();
  EXPECT_EQ(g.BallOn[2], 99);
}

TEST_F(SnookerScoring, PointsRemainingAndSnookersNeeded) {
  EXPECT_EQ(g.PointsRemaining(), 147);
  Rack(false);
  EXPECT_EQ(g.PointsRemaining(), 107);
  Rack(true);
  TakeOff(2, g.RedCount + 1);
  g.BallOn[1] = g.AnyColour;
  EXPECT_EQ(g.PointsRemaining(), 34);  // six colours after the last red
  g.BallOn[1] = g.YellowBall;
  TakeOff(g.YellowBall, g.BlueBall);
  EXPECT_EQ(g.PointsRemaining(), 13);

  struct Case { int16_t own, break_, other; int32_t family; bool need; };
  const Case cases[] = {
      {0, 0, 14, FamilySnooker, true},   // 13 left, 14 behind
      {0, 0, 13, FamilySnooker, false},  // 13 left, 13 behind: a re-spotted black
      {0, 2, 15, FamilySnooker, false},  // the break counts
      {10, 0, 30, FamilySnooker, true},
      {0, 0, 99, FamilyPool, false},
      {0, 0, 99, FamilyNineBall, false},
  };
  for (const Case& c : cases) {
    g.GameFamily = c.family;
    g.Players[1].Score = c.own;
    g.CurrentBreak = c.break_;
    g.Players[2].Score = c.other;
    EXPECT_EQ(g.NeedSnookers(), c.need) << c.own << "+" << c.break_ << " v " << c.other;
  }
}

}  // namespace
