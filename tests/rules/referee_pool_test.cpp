// The pool referee: groups on an open table, pots against the shooter's group, the two
// visits after a foul, and the black potted early, late and on a foul.
#include <gtest/gtest.h>

#include "referee_table.h"

namespace {

using namespace layout;

// Pool: spots are balls 2 to 8, the black eight is ball 9, stripes are balls 10 to 16.
constexpr int16_t Spot = 2, Black = 9, Stripe = 10, Stripe2 = 11;
constexpr int32_t Open = 0, Spots = GroupSpots, Stripes = GroupStripes, OnBlack = GroupBlack;

struct PoolReferee : RefereeTable {
  void SetUp() override { NewFrame(FamilyPool); }
  // The shooter (seat 1) given a group; the opponent the other one.
  void GiveGroups(int32_t target) {
    if (target == Open) return;
    const int32_t own = target == OnBlack ? Spots : target;
    g.Players[1].Group = own;
    g.Players[1].TargetGroup = target;
    g.Players[2].Group = g.Players[2].TargetGroup = own == Spots ? Stripes : Spots;
  }
};

// Screw back from the middle of the table: the first ball into the top middle pocket, the
// cue ball back into the second, which drops into the bottom middle pocket.
constexpr At ScrewCue{1, 50000, 25000};
constexpr int32_t ScrewVY = -200000;
constexpr int16_t Screw = -500;
constexpr int32_t BackX = 50000, BackY = 40000;
constexpr At BlackAside{Black, 20000, 40000};

TEST_F(PoolReferee, OneStrikeEach) {
  struct Case {
    const char* what;
    int32_t target;                // the shooter's target group before the shot
    std::vector<At> balls;
    int32_t vx, vy;
    int16_t follow;
    bool foul;
    int16_t next;
    bool freeBall;
    int32_t group1, group2, target1;
    bool cueInHand;
    const char* box;               // the game-over box, or ""
  };
  const At spotAtPot{Spot, PotX, PotY}, stripeAtPot{Stripe, PotX, PotY}, spotOnLine{Spot, HitX, HitY};
  const At blackAside = BlackAside, stripeAside{Stripe2, 80000, 40000};
  // One more of the potted group, so that the shot leaves the group on the table.
  const At spotFar{4, 80000, 10000}, stripeFar{12, 80000, 10000};
  const Case cases[] = {
      {"open table, a spot potted: spots to the shooter", Open, {CueBelowPot, spotAtPot, stripeAside, spotFar}, PotVX,
       PotVY, 0, false, 1, false, Spots, Stripes, Spots, false, ""},
      {"open table, a stripe potted: stripes to the shooter", Open,
       {CueBelowPot, stripeAtPot, {3, 80000, 40000}, stripeFar}, PotVX, PotVY, 0, false, 1, false, Stripes, Spots,
       Stripes, false, ""},
      {"open table, a spot and a stripe: still open", Open, {ScrewCue, spotAtPot, {Stripe, BackX, BackY}}, 0, ScrewVY,
       Screw, false, 1, false, Open, Open, Open, false, ""},
      {"spots, a spot then a stripe potted: a foul", Spots,
       {ScrewCue, spotAtPot, {Stripe, BackX, BackY}, blackAside, spotFar}, 0, ScrewVY, Screw, true, 2, true, Spots,
       Stripes, Spots, false, ""},
      {"the own group hit, nothing potted: the turn passes", Spots, {CueOnMiddle, spotOnLine, blackAside}, SoftVX, 0, 0,
       false, 2, false, Spots, Stripes, Spots, false, ""},
      {"nothing touched: a foul, two visits to come", Spots, {CueAlone, spotOnLine}, 0, NudgeVY, 0, true, 2, true,
       Spots, Stripes, Spots, false, ""},
      {"in-off: a foul, the cue ball in hand", Open, {CueBelowPot, spotAtPot, stripeAside}, PotVX, PotVY, 1000, true, 2,
       true, Open, Open, Open, true, ""},
      {"the last spot potted: the black next", Spots, {CueBelowPot, spotAtPot, blackAside, stripeAside}, PotVX, PotVY,
       0, false, 1, false, Spots, Stripes, OnBlack, false, ""},
      {"the black potted early: the game to the opponent", Open, {CueBelowPot, {Black, PotX, PotY}, spotOnLine}, PotVX,
       PotVY, 0, true, 2, true, Open, Open, Open, false, "Plimberstone|Game over P 2 wins"},
      // The black scores nothing, so the turn passes even as the game is won.
      {"the black potted last: the game won", OnBlack, {CueBelowPot, {Black, PotX, PotY}, stripeAside}, PotVX, PotVY, 0,
       false, 2, false, Spots, Stripes, OnBlack, false, "Plimberstone|Game over P 1 wins"},
      {"the black potted last, then in-off: lost", OnBlack, {CueBelowPot, {Black, PotX, PotY}, stripeAside}, PotVX,
       PotVY, 1000, true, 2, true, Spots, Stripes, OnBlack, true, "Plimberstone|Game over P 2 wins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyPool);
    Lay({});
    for (const At& a : c.balls) Lay1(a);
    if (!g.table.Balls[Black].OnTable) Lay1(blackAside);  // the game lasts while the black is up
    GiveGroups(c.target);
    Strike(c.vx, c.vy, c.follow);

    EXPECT_EQ(g.Shot.Foul, c.foul);
    EXPECT_EQ(g.CurrentPlayer, c.next);
    EXPECT_EQ(g.FreeBall, c.freeBall);
    EXPECT_EQ(g.Players[1].Group, c.group1);
    EXPECT_EQ(g.Players[2].Group, c.group2);
    EXPECT_EQ(g.Players[1].TargetGroup, c.target1);
    EXPECT_EQ(g.table.Balls[1].NeedsRespot, c.cueInHand);
    EXPECT_EQ(H.Ports.CountOf("PaintFoulSign") > 0, c.foul);
    EXPECT_EQ(g.GameHalted, *c.box != 0);
    EXPECT_EQ(H.Ports.BoxesShown, *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

TEST_F(PoolReferee, AfterAFoulTheIncomingPlayerHasTwoVisits) {
  Lay({CueAlone, {Spot, HitX, HitY}, {Stripe, 80000, 40000}, BlackAside});
  Strike(0, NudgeVY);  // seat 1 touches nothing
  ASSERT_EQ(g.CurrentPlayer, 2);
  ASSERT_TRUE(g.FreeBall);

  // A miss on the first visit: the second follows.
  Lay({CueOnMiddle, {Spot, HitX, HitY}, {Stripe, 80000, 40000}, BlackAside});
  Strike(SoftVX, 0);
  EXPECT_FALSE(g.Shot.Foul);
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_FALSE(g.FreeBall);

  // A miss on the second: the turn passes.
  Lay({CueOnMiddle, {Spot, HitX, HitY}, {Stripe, 80000, 40000}, BlackAside});
  Strike(SoftVX, 0);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_FALSE(g.FreeBall);
}

TEST_F(PoolReferee, AFoulOnTheFirstOfTwoVisitsUsesItUpWithoutTheSign) {
  Lay({CueAlone, {Spot, HitX, HitY}, BlackAside});
  Strike(0, NudgeVY);
  ASSERT_EQ(g.CurrentPlayer, 2);

  Lay({CueAlone, {Spot, HitX, HitY}, BlackAside});
  Strike(0, NudgeVY);
  EXPECT_TRUE(g.Shot.Foul);
  EXPECT_EQ(H.Ports.CountOf("PaintFoulSign"), 0);
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_FALSE(g.FreeBall);

  // A pot keeps the turn and, on a second visit still to come, the visit.
  g.FreeBall = true;
  Lay({CueBelowPot, {Spot, PotX, PotY}, {Stripe, 80000, 40000}, BlackAside});
  Strike(PotVX, PotVY);
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_TRUE(g.FreeBall);
}

// Two stripes left: one potted, then the last with the cue ball following it in. The
// opponent misses twice; the black is then the shooter's ball, to hit and to pot.
TEST_F(PoolReferee, TheOwnGroupClearedOnAFoulLeavesTheBlackOn) {
  const At spotAside{Spot, 80000, 40000};
  struct Ending {
    const char* what;
    std::vector<At> balls;
    int32_t vx, vy;
    const char* box;
  };
  const Ending endings[] = {
      {"the black hit first: a fair miss", {CueOnMiddle, {Black, HitX, HitY}, spotAside}, SoftVX, 0, ""},
      {"the black potted: the game won", {CueBelowPot, {Black, PotX, PotY}, spotAside}, PotVX, PotVY,
       "Plimberstone|Game over P 1 wins"},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    NewFrame(FamilyPool);
    GiveGroups(Stripes);
    Lay({CueBelowPot, {Stripe, PotX, PotY}, {Stripe2, 80000, 40000}, spotAside, BlackAside});
    Strike(PotVX, PotVY);
    ASSERT_FALSE(g.Shot.Foul);
    ASSERT_EQ(g.Players[1].TargetGroup, Stripes);
    Lay({CueBelowPot, {Stripe2, PotX, PotY}, spotAside, BlackAside});
    Strike(PotVX, PotVY, 1000);
    EXPECT_TRUE(g.Shot.Foul);
    EXPECT_EQ(Potted(), (std::vector<int16_t>{Stripe2, 1}));
    EXPECT_EQ(g.Players[1].TargetGroup, OnBlack);
    EXPECT_EQ(g.Players[2].TargetGroup, Spots);
    for (int visit = 1; visit <= 2; ++visit) {
      ASSERT_EQ(g.CurrentPlayer, 2);
      Lay({CueOnMiddle, {Spot, HitX, HitY}, BlackAside});
      Strike(SoftVX, 0);
      ASSERT_FALSE(g.Shot.Foul);
    }
    ASSERT_EQ(g.CurrentPlayer, 1);
    Lay({});
    for (const At& a : e.balls) Lay1(a);
    Strike(e.vx, e.vy);
    EXPECT_FALSE(g.Shot.Foul);
    EXPECT_EQ(g.CurrentPlayer, 2);
    EXPECT_EQ(g.GameHalted, *e.box != 0);
    EXPECT_EQ(H.Ports.BoxesShown, *e.box ? std::vector<std::string>{e.box} : std::vector<std::string>{});
  }
}

// A group emptied on a foul, by its player or the opponent, leaves its player on the black.
TEST_F(PoolReferee, AGroupWithNoBallLeftPutsItsPlayerOnTheBlack) {
  struct Case {
    const char* what;
    int32_t target;  // the shooter's (seat 1) before the shot
    std::vector<At> balls;
    int32_t vx, vy;
    int16_t follow;
    bool foul;
    int32_t target1, target2;
  };
  const At stripeAside{Stripe2, 80000, 40000}, spotAside{3, 80000, 40000};
  const Case cases[] = {
      {"the last stripe, then a spot potted", Stripes, {ScrewCue, {Stripe, PotX, PotY}, {Spot, BackX, BackY}, spotAside,
       BlackAside}, 0, ScrewVY, Screw, true, OnBlack, Spots},
      {"the opponent's last spot potted", Stripes, {CueBelowPot, {Spot, PotX, PotY}, stripeAside, BlackAside}, PotVX,
       PotVY, 0, true, Stripes, OnBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyPool);
    Lay({});
    for (const At& a : c.balls) Lay1(a);
    GiveGroups(c.target);
    Strike(c.vx, c.vy, c.follow);
    EXPECT_EQ(g.Shot.Foul, c.foul);
    EXPECT_EQ(g.Players[1].TargetGroup, c.target1);
    EXPECT_EQ(g.Players[2].TargetGroup, c.target2);
    EXPECT_FALSE(g.GameHalted);
  }
}

// A design without stripes: the player given them is on the black from then on, and wins
// the game by potting it.
TEST_F(PoolReferee, ADesignWithoutStripesLeavesTheirPlayerOnTheBlack) {
  DesignOf({1, 2, 3, 4, 5, 6, 7, 8, Black});
  ASSERT_EQ(g.table.BallCount, 9);
  Lay({CueBelowPot, {Spot, PotX, PotY}, {3, 80000, 40000}, BlackAside});
  Strike(PotVX, PotVY);
  EXPECT_EQ(g.Players[1].TargetGroup, Spots);
  EXPECT_EQ(g.Players[2].TargetGroup, OnBlack);

  Lay({CueOnMiddle, {3, HitX, HitY}, BlackAside});
  Strike(SoftVX, 0);
  ASSERT_EQ(g.CurrentPlayer, 2);
  Lay({CueBelowPot, {Black, PotX, PotY}, {3, 80000, 40000}});
  Strike(PotVX, PotVY);
  EXPECT_FALSE(g.Shot.Foul);
  EXPECT_TRUE(Shown("Plimberstone|Game over P 2 wins"));
}

}  // namespace
