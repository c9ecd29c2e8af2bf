// What every refereed shot shares: the shot record cleared but for the strike's own
// wrong-ball foul, and a window closing during the shot.
#include <gtest/gtest.h>

#include "referee_table.h"

namespace {

using namespace layout;

struct PlayShot : RefereeTable {
  void SetUp() override { NewFrame(FamilySnooker); }
  // What a trial shot of the computer player may leave in the record.
  void LeaveTrialRecord() {
    g.Foul = true;
    g.FoulValue = 7;
    g.FirstHit = 22;
    g.ShotScore = 5;
    g.RedPotted = true;
    g.Potted = {0, 3, 4};
    g.PottedCount = 2;
    g.CushionTieToggle = true;
    for (Ball& b : g.Balls) b.HitCushion = true;
  }
};

TEST_F(PlayShot, AShotNeverInheritsAFoulLeftInTheRecord) {
  Lay({CueOnMiddle, {2, HitX, HitY}});
  LeaveTrialRecord();
  g.Balls[1].VX = SoftVX;  // a computer's strike: the velocity alone
  g.CalcHeading(1);
  g.PlayShot();
  EXPECT_FALSE(g.Foul);
  EXPECT_EQ(g.FoulValue, 0);
  EXPECT_EQ(g.FirstHit, 2);
  EXPECT_EQ(g.PottedCount, 0);
  EXPECT_FALSE(g.RedPotted);
  EXPECT_EQ(g.Players[2].Score, 0);
  EXPECT_EQ(g.CurrentPlayer, 2);  // a miss, not a foul
  EXPECT_FALSE(g.Balls[5].HitCushion);
}

TEST_F(PlayShot, TheStrikesWrongBallFoulIsKeptForItsOwnShotOnly) {
  struct Case {
    const char* what;
    int16_t struck;
    int16_t penalty;
  };
  for (const Case c : {Case{"a red: 4", 2, 4}, Case{"the pink: 6", 21, 6}}) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    Lay({CueAlone, {c.struck, HitX, HitY}});
    LeaveTrialRecord();
    Strike(SoftVX, 0, 0, c.struck);
    EXPECT_TRUE(g.Foul);
    EXPECT_EQ(g.FoulValue, c.penalty);
    EXPECT_EQ(g.Players[2].Score, c.penalty);
    EXPECT_FALSE(g.WrongBallFoulRecorded);
  }
  // The cue ball struck records nothing, and the next shot starts clean.
  g.RecordWrongBallFoul(1);
  EXPECT_FALSE(g.WrongBallFoulRecorded);
  Lay({CueOnMiddle, {2, HitX, HitY}});
  g.BallOn[g.CurrentPlayer] = g.AnyRed;
  Strike(SoftVX, 0);
  EXPECT_FALSE(g.Foul);
}

TEST_F(PlayShot, AWindowClosingDuringTheShotIsNotRefereedButClosed) {
  Lay({CueAlone, {2, HitX, HitY}});
  g.Closing = true;  // the exit command ran inside the shot
  Strike(0, NudgeVY);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.Players[2].Score, 0);
  EXPECT_EQ(H.Ports.CountOf("UnloadMainWindow"), 1);
  EXPECT_EQ(H.Ports.CountOf("PaintPanel"), 0);
}

TEST_F(PlayShot, AFamilyWithoutRulesIsPlayedOutButNotRefereed) {
  Lay({CueAlone, {2, HitX, HitY}});
  g.GameFamily = 0;
  Strike(0, NudgeVY);
  EXPECT_TRUE(g.AllBallsStopped());
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(H.Ports.CountOf("PaintPanel"), 0);
  EXPECT_EQ(H.Ports.CountOf("UnloadMainWindow"), 0);
}

}  // namespace
