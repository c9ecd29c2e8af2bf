// The table on its own: its step moves, parts, rebounds and pots balls with no game behind
// it, and tells its listener what it meets, in order, with the listener's answers steering it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/design.h"
#include "table/shot_result.h"
#include "table/table.h"
#include "tests/support/place_ball.h"

namespace {

// Records every call; answers as told.
struct Recorder : StepListener {
  std::vector<std::string> Heard;
  int16_t First = 0;
  int32_t ContactAnswer = ResultNone;
  bool EndAfterFirstBall = false;
  bool Roll = false;

  int16_t FirstHit() const override { return First; }
  int32_t FirstContact(int16_t j) override {
    Heard.push_back("FirstContact(" + std::to_string(j) + ")");
    First = j;
    return ContactAnswer;
  }
  bool EndStepHere() override { return EndAfterFirstBall; }
  void BallPotted(int16_t i, int16_t pocket) override {
    Heard.push_back("Potted(" + std::to_string(i) + "," + std::to_string(pocket) + ")");
  }
  void BallErased(int16_t i) override { Heard.push_back("Erased(" + std::to_string(i) + ")"); }
  void BallDrawn(int16_t i) override { Heard.push_back("Drawn(" + std::to_string(i) + ")"); }
  void StepEnded() override { Heard.push_back("StepEnded"); }
  void ContactSound(std::string_view name) override { Heard.push_back(std::string(name)); }
  void Trace(std::string_view) override { ++Traces; }
  bool TraceShown() const override { return true; }
  bool MarkingsRoll() const override { return Roll; }
  int Traces = 0;
};

// A plain table 100000 by 50000: four straight cushions 2500 in from the edge and one pocket
// in the corner at the origin; three balls of radius 1000, all off the table until placed.
struct AloneTable : ::testing::Test {
  Table t;
  Recorder heard;
  int16_t cue = 0, object = 0, ct = 0;

  AloneTable() {
    t.TableLength = 100000;
    t.TableWidth = 50000;
    t.BorderWidth = 2500;
    const Point corners[] = {{2500, 2500}, {97500, 2500}, {97500, 47500}, {2500, 47500}};
    for (int c = 0; c < 4; ++c) {
      Cushion k;
      k.Points = {Point{}, corners[c], corners[(c + 1) % 4]};
      t.Cushions.push_back(k);
    }
    t.Pockets.push_back(Pocket{2500, 2500, 2500, 3500, 3500});
    t.PocketCount = 1;
    t.Balls.resize(4);
    t.BallCount = 3;
    for (int i = 1; i <= 3; ++i) {
      t.Balls[i].Radius = 1000;
      t.Balls[i].Name = "ball " + std::to_string(i);
    }
    t.Listener = &heard;
  }
  void Place(int i, int32_t x, int32_t y, int32_t vx = 0, int32_t vy = 0) { PlaceBall(t, i, x, y, vx, vy); }
  int32_t Step() { return t.StepBalls(cue, object, ct); }
  int32_t RunUntilStill(int steps = 100000) {
    int32_t last = ResultNone;
    while (!t.AllBallsStopped() && steps-- > 0) last = Step();
    return last;
  }
};

TEST_F(AloneTable, AStepErasesMovesAndDrawsEachMovingBallThenEnds) {
  Place(1, 60000, 25000, -20000, 0);
  Place(2, 30000, 20000);           // at rest: not touched
  Place(3, 40000, 30000, 0, 40000);
  EXPECT_EQ(Step(), ResultNone);
  EXPECT_EQ(t.Balls[1].X, 59900);
  EXPECT_EQ(t.Balls[3].Y, 30200);
  const std::vector<std::string> expected = {"Erased(1)", "Drawn(1)", "Erased(3)", "Drawn(3)",
                                             "StepEnded"};
  EXPECT_EQ(heard.Heard, expected);
}

TEST_F(AloneTable, ABallRollingIntoThePocketIsTakenOffAtItsCentreAndReported) {
  Place(2, 20000, 20000, -90000, -90000);
  RunUntilStill();
  EXPECT_FALSE(t.Balls[2].OnTable);
  EXPECT_EQ(t.Balls[2].X, 2500);
  EXPECT_EQ(t.Balls[2].Y, 2500);
  ASSERT_GE(heard.Heard.size(), 3u);
  // The pot comes after the ball's erasing, and it is not drawn again.
  const auto pot = std::find(heard.Heard.begin(), heard.Heard.end(), "Potted(2,1)");
  ASSERT_NE(pot, heard.Heard.end());
  EXPECT_EQ(*(pot - 1), "Erased(2)");
  EXPECT_EQ(*(pot + 1), "StepEnded");
}

TEST_F(AloneTable, TheCueBallsFirstContactIsAskedOnceAndAWrongOneEndsTheStepBeforeFriction) {
  Place(1, 50000, 25000, -100000, 0);
  Place(2, 47600, 25000);
  Place(3, 20000, 10000, 0, 50000);
  heard.ContactAnswer = ResultWrongFirstContact;
  EXPECT_EQ(Step(), ResultWrongFirstContact);
  const std::vector<std::string> expected = {"FirstContact(2)", "click.wav", "StepEnded"};
  EXPECT_EQ(heard.Heard, expected);
  EXPECT_TRUE(t.Balls[1].JustCollided);  // no friction yet
  EXPECT_EQ(t.Balls[3].Y, 10000);        // later balls do not move this step
  EXPECT_GT(heard.Traces, 0);
}

TEST_F(AloneTable, ALegalFirstContactPassesTheVelocityOnAndIsNotAskedAgain) {
  Place(1, 50000, 25000, -100000, 0);
  Place(2, 40000, 25000);
  RunUntilStill();
  EXPECT_EQ(std::count(heard.Heard.begin(), heard.Heard.end(), "FirstContact(2)"), 1);
  EXPECT_EQ(ct, 1);
  EXPECT_LT(t.Balls[2].X, 40000);
}

TEST_F(AloneTable, TheListenerMayEndTheStepAfterABallBeforeItsPocketTest) {
  Place(1, 4200, 4200, -2000, -2000);  // inside the pocket's reach
  Place(3, 40000, 30000, 0, 40000);
  heard.EndAfterFirstBall = true;
  Step();
  EXPECT_TRUE(t.Balls[1].OnTable);
  EXPECT_EQ(t.Balls[3].Y, 30000);
  const std::vector<std::string> expected = {"Erased(1)", "StepEnded"};
  EXPECT_EQ(heard.Heard, expected);
}

TEST_F(AloneTable, ACushionReboundCountsForTheCueBallAndForTheFirstObjectBallAfterItsContact) {
  Place(1, 90000, 25000, 200000, 0);
  RunUntilStill(20);
  EXPECT_LT(t.Balls[1].VX, 0);
  EXPECT_GE(cue, 1);
  EXPECT_NE(std::find(heard.Heard.begin(), heard.Heard.end(), "bounce.wav"), heard.Heard.end());
  EXPECT_FALSE(t.Balls[1].HitCushion);  // no first contact yet
  heard.First = 2;
  Place(2, 90000, 25000, 200000, 0);
  t.Balls[1].OnTable = false;
  RunUntilStill(20);
  EXPECT_GE(object, 1);
  EXPECT_TRUE(t.Balls[2].HitCushion);
}

TEST_F(AloneTable, ObjectBallMarkingsRollOnlyWhereTheListenerSaysSo) {
  for (bool roll : {false, true}) {
    heard.Roll = roll;
    Place(2, 50000, 25000, 30000, 0);
    t.Balls[2].MarkX = t.Balls[2].MarkY = 0;
    Step();
    EXPECT_EQ(t.Balls[2].MarkX != 0 || t.Balls[2].MarkY != 0, roll);
  }
}

TEST_F(AloneTable, WithoutAListenerTheTableStillPlaysTheShotOut) {
  t.Listener = Table::QuietListener();
  Place(1, 50000, 25000, -100000, 0);
  Place(2, 40000, 25000);
  Place(3, 20000, 20000, -90000, -90000);
  RunUntilStill();
  EXPECT_TRUE(t.AllBallsStopped());
  EXPECT_FALSE(t.Balls[3].OnTable);
  EXPECT_LT(t.Balls[2].X, 40000);
}

}  // namespace

// A design's ball may be larger than the segment test's "outside the box" marker: far from a
// cushion the separation from it ends rather than pushing the ball for ever.
TEST_F(AloneTable, ABallOfTheLargestDesignRadiusFarBeyondTheCushionsPlaysOut) {
  t.Balls[1].Radius = design_limits::MaxBallRadius;
  Place(1, 250000, 25000, 1000, 0);
  RunUntilStill(1000);
  EXPECT_TRUE(t.AllBallsStopped());
}
