// Contacts between balls and with the cushions: the earliest contact, the responses, the
// first-contact judgement, the counters and the sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "table/contact_time.h"
#include "table/geometry.h"

#include "empty_table_fixture.h"

namespace {

struct Contacts : EmptyTable {
  int32_t Resolve(int i) {
    return g.table.ResolveCollisions(static_cast<int16_t>(i), contacts, cueCushions, objectCushions);
  }
  // A single straight cushion from a to b in place of the table's.
  void OneCushion(Point a, Point b) {
    g.table.Cushions.assign(2, Cushion{});
    g.table.Cushions[1].Points = {Point{}, a, b};
    g.table.RenewCushionBoxes();
  }
};

TEST_F(Contacts, StraightFullBallHitPassesTheWholeSpeed) {
  // Full power and a quarter of it: velocity squares far beyond 32 bits.
  for (int32_t v : {300000, 75000}) {
    ClearShotRecord(g);
    Place(1, 50000, 25000, -v, 0);
    Place(2, 47650, 25000);
    H.Ports.ClearCalls();
    EXPECT_EQ(Resolve(1), ResultNone);
    EXPECT_EQ(B(2).VX, -v);
    EXPECT_EQ(B(2).VY, 0);
    EXPECT_EQ(B(1).VX, 0);
    EXPECT_EQ(B(1).VY, 0);
    EXPECT_GE(Distance(B(1).X, B(1).Y, B(2).X, B(2).Y), 2401.0);  // separated
    EXPECT_TRUE(B(1).JustCollided && B(2).JustCollided);
    EXPECT_EQ(g.Shot.FirstHit, 2);
    EXPECT_FALSE(g.Shot.Foul);
    EXPECT_EQ(H.Ports.CountOf("PlayWave"), 1);
    EXPECT_EQ(H.Ports.Calls.back(), "PlayWave(click.wav)");
  }
  EXPECT_EQ(contacts, 2);
  const std::vector<std::string> debugLines = {
      "dbug(White)",          "dbug(traveling at 90)",  "dbug(has hit Red 1)",
      "dbug(At an angle of 90)", "dbug(with velocity 75000)", "dbug(and an incidence of 100%)",
      "PlayWave(click.wav)"};
  EXPECT_EQ(H.Ports.Calls, debugLines);
}

TEST_F(Contacts, DebugLinesAreSentOnlyWhenShownAndChangeNothing) {
  struct Hidden : HeadlessPorts {
    bool DebugShown() const override { return false; }
  };
  Hidden ports;
  Game quiet(ports.Ports());
  SetUpStandardTable(quiet, ports, FamilySnooker);
  KeepOnly(quiet, {});
  for (Game* game : {&g, &quiet}) {
    for (auto [i, x, y, vx] : {std::tuple{1, 50000, 25000, -120000}, std::tuple{2, 48600, 26900, 0}}) {
      Ball& b = game->table.Balls[i];
      b.OnTable = true;
      b.X = x;
      b.Y = y;
      b.VX = vx;
      b.VY = 0;
      game->table.CalcHeading(static_cast<int16_t>(i));
    }
  }
  H.Ports.ClearCalls();
  ports.ClearCalls();
  int16_t n = 0, cue = 0, object = 0;
  Resolve(1);
  quiet.table.ResolveCollisions(1, n, cue, object);
  EXPECT_EQ(H.Ports.CountOf("dbug"), 6);
  EXPECT_EQ(ports.CountOf("dbug"), 0);
  EXPECT_EQ(ports.Calls, std::vector<std::string>{"PlayWave(click.wav)"});
  for (int i : {1, 2}) {
    EXPECT_EQ(quiet.table.Balls[i].X, B(i).X);
    EXPECT_EQ(quiet.table.Balls[i].Y, B(i).Y);
    EXPECT_EQ(quiet.table.Balls[i].VX, B(i).VX);
    EXPECT_EQ(quiet.table.Balls[i].VY, B(i).VY);
  }
}

TEST_F(Contacts, ThinCutSplitsTheVelocityAlongTheLineOfCentres) {
  const int32_t vx = -120000, vy = 0;
  Place(1, 50000, 25000, vx, vy);
  Place(2, 48600, 26900);  // ahead, well to one side
  Resolve(1);
  const Ball &c = B(1), &o = B(2);
  // The object ball leaves along the line of centres with a small share of the speed...
  const double lx = o.X - c.X, ly = o.Y - c.Y;
  EXPECT_NEAR((o.VX * ly - o.VY * lx) / std::hypot(lx, ly), 0.0, 2.0);
  EXPECT_GT(o.VX * lx + o.VY * ly, 0.0);
  EXPECT_LT(std::hypot(o.VX, o.VY), 0.5 * 120000);
  // ...the cue ball keeps the rest and runs on to the other side.
  EXPECT_NEAR(c.VX + o.VX, vx, 2);
  EXPECT_NEAR(c.VY + o.VY, vy, 2);
  EXPECT_LT(c.VY * o.VY, 0);
}

TEST_F(Contacts, QuarterTurnCutPassesNothingButIsTheFirstContact) {
  // The truncated step (5, 0) backs the cue ball onto a contact more than a quarter turn
  // off its true direction of motion.
  Place(1, 50000, 25000, 1000, 150);
  Place(2, 50313, 22621);
  EXPECT_EQ(Resolve(1), ResultNone);
  EXPECT_EQ(B(2).VX, 0);
  EXPECT_EQ(B(2).VY, 0);
  EXPECT_EQ(B(1).VX, 1000);
  EXPECT_EQ(B(1).VY, 150);
  EXPECT_EQ(g.Shot.FirstHit, 2);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(H.Ports.CountOf("PlayWave"), 1);
  EXPECT_EQ(H.Ports.CountOf("dbug"), 6);
  EXPECT_EQ(H.Ports.Calls.back(), "PlayWave(click.wav)");
}

TEST_F(Contacts, CushionReflectsAsAMirrorWithNineTenthsOfTheSpeed) {
  struct Case { const char* what; Point a, b; int32_t x, y, vx, vy; };
  const Case cases[] = {
      {"square on", {10000, 5000}, {90000, 5000}, 50000, 6150, 0, -200000},
      {"45 degrees", {10000, 5000}, {90000, 5000}, 50000, 6150, 100000, -100000},
      {"shallow, leftward", {10000, 5000}, {90000, 5000}, 50000, 6150, -300000, -20000},
      {"vertical cushion", {5000, 10000}, {5000, 40000}, 6150, 25000, -150000, 40000},
      {"slanted cushion", {20000, 20000}, {40000, 40000}, 30800, 29200, -90000, 30000},
  };
  for (const auto& c : cases) {
    OneCushion(c.a, c.b);
    Place(1, c.x, c.y, c.vx, c.vy);
    H.Ports.ClearCalls();
    EXPECT_EQ(Resolve(1), ResultNone) << c.what;
    // Mirror of v in the line of the segment: 2 (v.d) d - v, d the unit direction.
    const double dx = c.b.X - c.a.X, dy = c.b.Y - c.a.Y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, dot = c.vx * ux + c.vy * uy;
    const double speed = std::hypot(c.vx, c.vy);
    EXPECT_NEAR(B(1).VX, 0.9 * (2 * dot * ux - c.vx), 2e-5 * speed) << c.what;
    EXPECT_NEAR(B(1).VY, 0.9 * (2 * dot * uy - c.vy), 2e-5 * speed) << c.what;
    int32_t fx = 0, fy = 0;
    EXPECT_GT(DistanceToSegment(c.a.X, c.a.Y, c.b.X, c.b.Y, B(1).X, B(1).Y, 5000, fx, fy), 1200)
        << c.what;
    EXPECT_TRUE(B(1).JustCollided);
    EXPECT_EQ(H.Ports.Calls, std::vector<std::string>{"PlayWave(bounce.wav)"}) << c.what;
  }
}

TEST_F(Contacts, CentreOnTheCushionLineIsPushedBackToItsSide) {
  OneCushion({10000, 5000}, {90000, 5000});
  Place(1, 50000, 5000, 150, -150);  // under a unit a step: no back-off time
  Resolve(1);
  EXPECT_GT(B(1).Y, 6200);
  EXPECT_EQ(B(1).X, 50000);
  EXPECT_GT(B(1).VY, 0);
}

TEST_F(Contacts, SpinChangesTheFirstRebound_AndIsThenUsedUp) {
  OneCushion({10000, 5000}, {90000, 5000});
  struct Case { int16_t side, follow; int32_t vx, vy; };
  const Case cases[] = {{0, 0, 0, -200000}, {300, 0, 0, -200000}, {-300, 0, 0, -200000},
                        {0, 400, 50000, -200000}, {0, -400, 50000, -200000}};
  int32_t plainVX = 0;
  for (const auto& c : cases) {
    Place(1, 50000, 6150, c.vx, c.vy);
    B(1).SideSpin = c.side;
    B(1).FollowSpin = c.follow;
    Resolve(1);
    if (c.side == 0 && c.follow == 0) plainVX = B(1).VX;
    if (c.side != 0) {  // side bends the rebound, each way by its sign
      EXPECT_GT(double(B(1).VX - plainVX) * c.side, 0.0) << c.side;
    }
    if (c.follow != 0) {  // follow drives on into the cushion, screw draws back from it
      EXPECT_EQ(B(1).VY < 180000, c.follow > 0) << c.follow;
    }
    EXPECT_EQ(B(1).SideSpin, 0);
    EXPECT_EQ(B(1).FollowSpin, 0);
  }
  // Follow's kick is a real division: (1 * -200999) / 1000 = -200.999, not -200.
  Place(1, 50000, 6150, 0, -200999);
  B(1).FollowSpin = 1;
  Resolve(1);
  EXPECT_EQ(B(1).VY, 180698);

  // Spin used up at a cushion is gone for the next ball contact: a straight hit as without.
  OneCushion({0, 0}, {0, 0});
  Place(1, 50000, 25000, -100000, 0);
  B(1).SideSpin = 300;
  B(1).FollowSpin = 400;
  Place(2, 47650, 25000);
  Resolve(1);
  EXPECT_NE(B(1).VX, 0);
  EXPECT_NE(B(1).VY, 0);
  Place(1, 50000, 25000, -100000, 0);
  Place(2, 47650, 25000);
  Resolve(1);
  EXPECT_EQ(B(1).VX, 0);
  EXPECT_EQ(B(1).VY, 0);
}

TEST_F(Contacts, EqualContactTimesGoToBallsFirstThenLowerIndex) {
  // Two balls equally far on either side of the path: the lower index is struck, wherever
  // it lies.
  for (int side : {1, -1}) {
    g.Shot.FirstHit = 0;
    Place(1, 50000, 25000, -100000, 0);
    Place(2, 47650, 25000 + side * 300);
    Place(3, 47650, 25000 - side * 300);
    Resolve(1);
    EXPECT_NE(B(2).VX, 0) << side;
    EXPECT_EQ(B(3).VX, 0) << side;
  }
  // A cushion touched at exactly the time of a ball: the ball contact is resolved.
  KeepOnly(g, {});
  OneCushion({10000, 5000}, {90000, 5000});
  Place(1, 50000, 6150, 0, -20000);  // both contacts half a step back
  Place(2, 50000, 3800);
  H.Ports.ClearCalls();
  Resolve(1);
  EXPECT_LT(B(2).VY, 0);
  EXPECT_EQ(cueCushions, 0);
  EXPECT_EQ(H.Ports.CountOf("PlayWave(bounce.wav)"), 0);
  EXPECT_EQ(H.Ports.CountOf("PlayWave(click.wav)"), 1);
}

TEST_F(Contacts, FirstContactIsJudgedByTheGame) {
  SetUpStandardTable(g, H.Ports, FamilySnooker);  // full snooker: reds 2-16, yellow 17 ... black 22
  struct Case {
    const char* what;
    int32_t family;
    int16_t ballOn;    // snooker
    int32_t target;    // pool target group
    int16_t struck;
    bool foul;
    int16_t foulValue;
    int16_t ballOnAfter;
  };
  const int16_t R = Game::AnyRedCode, C = Game::AnyColourCode;
  const Case cases[] = {
      {"red on, a red", FamilySnooker, R, 0, 5, false, 0, R},
      {"red on, the black", FamilySnooker, R, 0, 22, true, 7, R},
      {"red on, the yellow", FamilySnooker, R, 0, 17, true, 4, R},
      {"colour on, the pink", FamilySnooker, C, 0, 21, false, 0, C},
      {"colour on, a red", FamilySnooker, C, 0, 3, true, 4, R},
      {"pink on, the pink", FamilySnooker, 21, 0, 21, false, 0, 21},
      {"pink on, the black", FamilySnooker, 21, 0, 22, true, 7, 21},
      {"pink on, the green", FamilySnooker, 21, 0, 18, true, 4, 21},
      {"pool open, the black", FamilyPool, 0, 0, 9, false, 0, 0},
      {"pool open, a stripe", FamilyPool, 0, 0, 12, false, 0, 0},
      {"pool spots, a stripe", FamilyPool, 0, GroupSpots, 12, true, 0, 0},
      {"pool spots, the black", FamilyPool, 0, GroupSpots, 9, true, 0, 0},
      {"pool cleared, the black", FamilyPool, 0, GroupBlack, 9, false, 0, 0},
      {"nine-ball, the lowest", FamilyNineBall, 0, 0, 2, false, 0, 0},
      {"nine-ball, another", FamilyNineBall, 0, 0, 4, true, 0, 0},
  };
  for (const auto& c : cases) {
    if (c.family != g.GameFamily) SetUpStandardTable(g, H.Ports, c.family);
    ClearShotRecord(g);
    g.BallOn[1] = c.ballOn;
    g.Players[1].TargetGroup = c.target;
    const int32_t outcome = g.JudgeFirstContact(c.struck);
    EXPECT_EQ(g.Shot.FirstHit, c.struck) << c.what;
    EXPECT_EQ(g.Shot.Foul, c.foul) << c.what;
    EXPECT_EQ(outcome, c.foul ? ResultWrongFirstContact : ResultNone) << c.what;
    EXPECT_EQ(g.Shot.FoulValue, c.foulValue) << c.what;
    if (c.family == FamilySnooker) {
      EXPECT_EQ(g.BallOn[1], c.ballOnAfter) << c.what;
    }
  }
}

TEST_F(Contacts, OnlyTheCueBallsFirstContactIsJudged) {
  Place(1, 50000, 25000, -100000, 0);
  Place(22, 47650, 25000);  // the black, with a red on
  EXPECT_EQ(Resolve(1), ResultWrongFirstContact);
  EXPECT_EQ(g.Shot.FoulValue, 7);
  // A second contact of the cue ball, or an object ball's contact, is not judged again.
  ClearShotRecord(g);
  g.Shot.FirstHit = 5;
  Place(1, 50000, 25000, -100000, 0);
  Place(22, 47650, 25000);
  EXPECT_EQ(Resolve(1), ResultNone);
  ClearShotRecord(g);
  Place(22, 50000, 25000, -100000, 0);
  Place(20, 47650, 25000);
  EXPECT_EQ(Resolve(22), ResultNone);
  EXPECT_EQ(g.Shot.FirstHit, 0);
  EXPECT_FALSE(g.Shot.Foul);
}

TEST_F(Contacts, CushionCountersAndHitCushion) {
  OneCushion({10000, 5000}, {90000, 5000});
  auto bounce = [&](int i) {
    Place(i, 20000 + 15000 * i, 6150, 30000, -100000);
    Resolve(i);
  };
  bounce(1);  // the cue ball before any ball contact
  EXPECT_EQ(cueCushions, 1);
  EXPECT_FALSE(B(1).HitCushion);
  g.Shot.FirstHit = 2;
  bounce(1);  // and after it
  bounce(2);  // the first object ball
  bounce(3);  // another object ball
  EXPECT_EQ(cueCushions, 2);
  EXPECT_EQ(objectCushions, 1);
  EXPECT_TRUE(B(1).HitCushion && B(2).HitCushion && B(3).HitCushion);
  EXPECT_EQ(contacts, 0);
}

TEST_F(Contacts, TrialShotContactsAreSilentButCountedAndJudged) {
  g.DontDraw = true;
  OneCushion({10000, 5000}, {90000, 5000});
  Place(1, 50000, 6150, 0, -100000);
  Resolve(1);
  Place(1, 50000, 25000, -100000, 0);
  Place(22, 47650, 25000);
  EXPECT_EQ(Resolve(1), ResultWrongFirstContact);
  EXPECT_EQ(cueCushions, 1);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(H.Ports.CountOf("PlayWave"), 0);
}

TEST_F(Contacts, BallAtRestOrOutOfReachHasNoContact) {
  Place(1, 50000, 25000);
  Place(2, 47650, 25000);
  EXPECT_EQ(Resolve(1), ResultNone);
  EXPECT_EQ(B(2).VX, 0);
  Place(1, 50000, 25000, -199, 150);  // overlapping, but less than a unit a step
  double t = -7;
  EXPECT_FALSE(g.table.BallsColliding(1, 2, t));
  Place(1, 52401, 25000, -100000, 0);  // just beyond touching
  EXPECT_FALSE(g.table.BallsColliding(1, 2, t));
  EXPECT_EQ(t, -7);
  Place(1, 50000, 25000, -100000, 0);
  EXPECT_TRUE(g.table.BallsColliding(1, 2, t));
  EXPECT_NEAR(t, 0.1, 1e-9);  // 50 units of overlap, 500 units a step
}

TEST_F(Contacts, BallIsNeverThrownThroughWhatItTouches) {
  // Overlapping one step back already, a ball moving away is leaving what it touches: its
  // backward contact time lies on the far side, thousands of units back. One moving in backs
  // off to the contact; one whose truncated step closes while its velocity leaves (a quarter
  // turn cut) is parted along the line of centres, not walked back through the other ball.
  struct Case { const char* what; bool cushion; int32_t x, y, vx, vy; bool contact; };
  const Case cases[] = {
      {"leaving a ball straight", false, 50000, 25000, 2000, 0, false},
      {"leaving a ball slowly at a slant", false, 47920, 27379, 1000, 150, false},
      {"leaving a cushion", true, 50000, 6190, 0, 2000, false},
      {"closing on a ball", false, 50000, 25000, -2000, 0, true},
      {"step closing, velocity leaving", false, 49643, 26291, 399, -605, true},
  };
  for (const auto& c : cases) {
    ClearShotRecord(g);
    contacts = cueCushions = 0;
    OneCushion({10000, 5000}, {90000, 5000});
    Place(2, 47620, 25000);
    if (c.cushion) KeepOnly(g, {});
    Place(1, c.x, c.y, c.vx, c.vy);
    Resolve(1);
    if (!c.contact) {
      EXPECT_EQ(B(1).X, c.x) << c.what;
      EXPECT_EQ(B(1).Y, c.y) << c.what;
      EXPECT_EQ(B(1).VX, c.vx) << c.what;
      EXPECT_EQ(B(1).VY, c.vy) << c.what;
      EXPECT_EQ(contacts + cueCushions, 0) << c.what;
      EXPECT_EQ(g.Shot.FirstHit, 0) << c.what;
      continue;
    }
    EXPECT_EQ(contacts, 1) << c.what;
    EXPECT_GE(Distance(B(1).X, B(1).Y, B(2).X, B(2).Y), 2401.0) << c.what;
    EXPECT_LT(Distance(B(1).X, B(1).Y, c.x, c.y), 100.0) << c.what;  // parted where it was
  }
}

TEST_F(Contacts, PartingNeverWalksABallFarBackOrIntoAnother) {
  // Parting a ball from the one it struck (ball 2) walks it back along its velocity only
  // while that takes it out of ball 2 and into no other ball; otherwise it is pushed out
  // along the line of centres. Near a tangent the rounded walk would lead it deeper and
  // hundreds of units back; one that overlapped ball 2 already one step back would be
  // backed off far along its velocity, into a ball lying there (ball 3).
  struct Case { const char* what; int32_t x, y, vx, vy; bool third; };
  const Case cases[] = {
      {"slow, a rounded walk near a tangent", 46280, 23009, 1081, -721, false},
      {"overlapped one step back, a ball behind", 47620, 22610, 1000, 0, true},
  };
  for (const auto& c : cases) {
    ClearShotRecord(g);
    KeepOnly(g, {});
    Place(2, 47620, 25000);
    if (c.third) Place(3, 45120, 22610);
    Place(1, c.x, c.y, c.vx, c.vy);
    Resolve(1);
    EXPECT_EQ(g.Shot.FirstHit, 2) << c.what;
    EXPECT_GE(Distance(B(1).X, B(1).Y, B(2).X, B(2).Y), 2401.0) << c.what;
    if (c.third) {
      EXPECT_GE(Distance(B(1).X, B(1).Y, B(3).X, B(3).Y), 2400.0) << c.what;
    } else {
      EXPECT_LT(Distance(B(1).X, B(1).Y, c.x, c.y), 30.0) << c.what;
    }
  }
}

TEST(ContactTime, TimeToCollision) {
  double t = -7;
  // Overlapping discs, the first running backward: how far back they first touched.
  EXPECT_TRUE(TimeToCollision(0, 0, 2000, 0, 1200, -500, 0, 0, 0, t));
  EXPECT_NEAR(t, 0.8, 1e-9);
  // Touching, moving apart along the line: touching now.
  EXPECT_TRUE(TimeToCollision(0, 0, 2400, 0, 1200, -500, 0, 0, 0, t));
  EXPECT_NEAR(t, 0.0, 1e-9);
  t = -7;
  EXPECT_FALSE(TimeToCollision(0, 0, 9000, 0, 1200, -500, 0, 0, 0, t));  // out of reach
  EXPECT_FALSE(TimeToCollision(0, 0, 2000, 0, 1200, 300, 0, 300, 0, t));  // no relative motion
  EXPECT_FALSE(TimeToCollision(0, 0, 0, 3000, 1200, 2000, 0, 0, 0, t));   // passes wide
  EXPECT_EQ(t, -7);
}

TEST(ContactTime, BackOffToContact) {
  // Exact: from 1100 to 1200 away, one whole step back, and moved there.
  int32_t x = 0, y = 1100;
  double t = -7;
  BackOffToContact(x, y, 0, -100, 0, 0, 1200, true, t);
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_EQ(y, 1200);
  // No exact time, and not clear within 1100 thousandths of the step.
  x = 0;
  y = 0;
  BackOffToContact(x, y, 1, 0, 3, 3, 5, true, t);
  EXPECT_DOUBLE_EQ(t, 1.101);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0);
  // Stepping that gets clear: moved with the same truncated quotients.
  x = 0;
  y = 0;
  BackOffToContact(x, y, 1000, 0, 3, 3, 5, false, t);
  EXPECT_DOUBLE_EQ(t, 0.002);
  EXPECT_EQ(x, 0);
  // At rest: nothing is done.
  t = -7;
  BackOffToContact(x, y, 0, 0, 3, 3, 5, true, t);
  EXPECT_EQ(t, -7);
}

}  // namespace
