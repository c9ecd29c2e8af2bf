// The shot record's two starts: a shown shot keeps only its own strike's wrong-ball foul,
// a trial keeps nothing of the record and leaves the strike's foul to the shown shot.
#include <gtest/gtest.h>

#include <vector>

#include "table/shot_record.h"

namespace {

// What a trial shot of the computer player may leave behind.
ShotRecord LeftByATrial() {
  ShotRecord r;
  r.Foul = true;
  r.FoulValue = 7;
  r.FirstHit = 22;
  r.ShotScore = 5;
  r.RedPotted = true;
  r.Potted = {0, 3, 4};
  r.PottedCount = 2;
  return r;
}

// A strike of the pink instead of the cue ball, over a record a trial left.
ShotRecord AfterAWrongBallStrike() {
  ShotRecord r = LeftByATrial();
  r.FoulValue = 6;
  r.WrongBallFoulRecorded = true;
  return r;
}

TEST(ShotRecord, EachStartKeepsWhatItsShotOwns) {
  struct Case {
    const char* what;
    ShotRecord before;
    bool trial;
    bool foul;
    int16_t foulValue;
    bool strikeFoulLeft;   // the strike's foul still waits for its shown shot
  };
  const Case cases[] = {
      {"a shown shot after a trial", LeftByATrial(), false, false, 0, false},
      {"a shown shot after a wrong-ball strike", AfterAWrongBallStrike(), false, true, 6, false},
      {"a trial after a trial", LeftByATrial(), true, false, 0, false},
      {"a trial between the strike and its shot", AfterAWrongBallStrike(), true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShotRecord r = c.before;
    if (c.trial) r.StartTrial();
    else r.StartShown();
    EXPECT_EQ(r.Foul, c.foul);
    EXPECT_EQ(r.FoulValue, c.foulValue);
    EXPECT_EQ(r.WrongBallFoulRecorded, c.strikeFoulLeft);
    EXPECT_EQ(r.FirstHit, 0);
    EXPECT_EQ(r.ShotScore, 0);
    EXPECT_FALSE(r.RedPotted);
    EXPECT_EQ(r.PottedCount, 0);
    // A shown shot's pot list starts empty; a trial's keeps its storage, read only to its count.
    if (!c.trial) {
      EXPECT_EQ(r.Potted, std::vector<int16_t>{0});
    }
  }
}

TEST(ShotRecord, ANewFrameClearsTheScoreAndTheFoul) {
  ShotRecord r = AfterAWrongBallStrike();
  r.ClearScoreAndFoul();
  EXPECT_FALSE(r.Foul);
  EXPECT_EQ(r.FoulValue, 0);
  EXPECT_EQ(r.FirstHit, 0);
  EXPECT_EQ(r.ShotScore, 0);
}

}  // namespace
