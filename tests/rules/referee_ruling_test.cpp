// The referees' rulings: a position and a strike give a ruling that is worked out with
// nothing drawn, said, asked or sent, and that the refereed shot then carries out.
#include <gtest/gtest.h>

#include "referee_table.h"

namespace {

using namespace layout;

// Fixture for comparing each referee's pure ruling with the same shot refereed in full from the
// same laid position.
struct RefereeRuling : RefereeTable {
  // Plays the shot to rest via StrikeAndPlayOut, with struck as the ball the cue hits, then calls
  // Forget, so the outward checks made after the ruling judge the Rule method alone.
  void PlayOut(int16_t struck, int32_t vx, int32_t vy, int16_t follow) {
    StrikeAndPlayOut(g, struck, vx, vy, 0, follow);
    Forget();
  }
  // A ruling must stay silent: no port calls, no boxes and no sent messages.
  void ExpectNothingOutward() {
    EXPECT_EQ(H.Ports.Calls, std::vector<std::string>{});
    EXPECT_EQ(H.Ports.BoxesShown, std::vector<std::string>{});
    EXPECT_EQ(H.Ports.Sent, std::vector<std::string>{});
  }
  Point SpotOf(int16_t ball) const { return {g.table.Balls[ball].SpotX, g.table.Balls[ball].SpotY}; }
  // Compares respots in order against (ball, spotOf) pairs: a nonzero spotOf means exactly that
  // ball's spot, and 0 means AsCloseAsPossible on the ball's own spot row at a smaller X. For
  // example, {Black, 0} with every spot covered puts the black left of its spot at the same Y.
  void ExpectRespots(const std::vector<Respot>& got, const std::vector<std::pair<int16_t, int16_t>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      const auto [ball, spotOf] = want[k];
      EXPECT_EQ(got[k].Ball, ball);
      EXPECT_EQ(got[k].AsCloseAsPossible, spotOf == 0);
      if (spotOf != 0) {
        EXPECT_EQ(got[k].At, SpotOf(spotOf));
      } else {  // along its own spot's row toward the top cushion
        EXPECT_EQ(got[k].At.Y, SpotOf(ball).Y);
        EXPECT_LT(got[k].At.X, SpotOf(ball).X);
      }
    }
  }
  // After the refereed shot, each ruled respot must have put its ball back on the table at exactly
  // the ruled point.
  void ExpectRespotted(const std::vector<Respot>& respots) {
    for (const Respot& r : respots) {
      EXPECT_TRUE(g.table.Balls[r.Ball].OnTable) << r.Ball;
      EXPECT_EQ((Point{g.table.Balls[r.Ball].X, g.table.Balls[r.Ball].Y}), r.At) << r.Ball;
    }
  }
};

// Full snooker: reds 2 to 16, yellow 17, blue 20, pink 21, black 22.
namespace snooker {
constexpr int16_t Red = 2, Red2 = 3, Yellow = 17, Blue = 20, Pink = 21, Black = 22;
// Ball-on codes for any red and any colour, taken from Game.
constexpr int16_t AnyRed = Game::AnyRedCode, AnyColour = Game::AnyColourCode;
}  // namespace snooker

// Each case is laid twice: first played out and ruled by RuleSnookerShot, then refereed by Strike,
// and the refereed state must match that ruling field by field.
TEST_F(RefereeRuling, Snooker) {
  using namespace snooker;
  struct Case {
    const char* what;
    int16_t ballOn, breakBefore;
    std::vector<At> balls;     // x == 0: on its own spot
    bool coverSpots;           // a red on every colour's spot, the other colours aside
    int16_t struck;
    int32_t vx, vy;
    int16_t follow;
    bool foul;
    int16_t penalty, breakAfter;
    bool visitEnds;
    int16_t score1, score2, shooterBallOn, next, nextBallOn;
    bool frameOver;
    std::vector<std::pair<int16_t, int16_t>> respots;   // ball, whose spot (0: as close as possible)
  };
  const At redAtPot{Red, PotX, PotY}, redOnLine{Red, HitX, HitY};
  const Case cases[] = {
      {"a red potted: a colour on", AnyRed, 0, {CueBelowPot, redAtPot}, false, 1, PotVX, PotVY, 0, false, 0, 1,
       false, 0, 0, AnyColour, 1, AnyColour, false, {}},
      {"a colour after a red: potted and back, a red on", AnyColour, 1, {CueBelowPot, {Pink, PotX, PotY}, redOnLine},
       false, 1, PotVX, PotVY, 0, false, 0, 7, false, 0, 0, AnyRed, 1, AnyRed, false, {{Pink, Pink}}},
      {"a red hit, nothing potted: the break banked", AnyRed, 3, {CueOnMiddle, redOnLine}, false, 1, SoftVX, 0, 0,
       false, 0, 3, true, 3, 0, AnyRed, 2, AnyRed, false, {}},
      {"a colour hit after a red, nothing potted: back on a red", AnyColour, 1,
       {CueOnMiddle, {Pink, HitX, HitY}, {Red, 20000, 10000}}, false, 1, SoftVX, 0, 0, false, 0, 1, true, 1, 0, AnyRed,
       2, AnyRed, false, {}},
      {"nothing touched on the blue: 5, the break banked", Blue, 3, {CueAlone, {Blue, HitX, HitY}, {Black, 0, 0}},
       false, 1, 0, NudgeVY, 0, true, 5, 3, true, 3, 5, Blue, 2, Blue, false, {}},
      {"the blue potted on a red: 5, the blue back", AnyRed, 0, {CueBelowPot, {Blue, PotX, PotY}, redOnLine}, false,
       1, PotVX, PotVY, 0, true, 5, 0, true, 0, 5, AnyRed, 2, AnyRed, false, {{Blue, Blue}}},
      {"the black potted on a red, every spot covered", AnyRed, 0, {CueBelowPot, {Black, PotX, PotY}}, true, 1,
       PotVX, PotVY, 0, true, 7, 0, true, 0, 7, AnyRed, 2, AnyRed, false, {{Black, 0}}},
      {"in-off after a red: 4, the red stays down", AnyRed, 5, {CueBelowPot, redAtPot, {Red2, HitX, HitY}}, false,
       1, PotVX, PotVY, 1000, true, 4, 5, true, 5, 4, AnyRed, 2, AnyRed, false, {}},
      {"a wrong-ball strike of the black: 7", AnyRed, 0, {CueAlone, {Black, HitX, HitY}, redAtPot}, false, Black,
       SoftVX, 0, 0, true, 7, 0, true, 0, 7, AnyRed, 2, AnyRed, false, {}},
      {"the last black: the frame is over", Black, 0, {CueBelowPot, {Black, PotX, PotY}}, false, 1, PotVX, PotVY, 0,
       false, 0, 7, false, 0, 0, 0, 1, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds an identical position for both passes; a ball given an x of 0 is laid on its own
    // spot.
    auto lay = [&] {
      NewFrame(FamilySnooker);
      Lay({});
      for (At a : c.balls) Lay1(a.x == 0 ? At{a.ball, SpotOf(a.ball).X, SpotOf(a.ball).Y} : a);
      // Reds 2 to 7 go on the spots of colours 17 to 22, and each colour except the black is laid
      // aside at 20000 plus 2000 per step from yellow, so blue (20) sits at 26000. The black is
      // the case's own potted ball.
      if (c.coverSpots) {
        int16_t red = Red;
        for (int16_t colour = Yellow; colour <= Black; ++colour) {
          Lay1({red++, SpotOf(colour).X, SpotOf(colour).Y});
          if (colour != Black) Lay1({colour, 20000 + 2000 * (colour - Yellow), 40000});
        }
      }
      // Only seat 1's ball on and the break in progress are set; seat 2 keeps what NewFrame gave
      // it.
      g.BallOn[1] = c.ballOn;
      g.CurrentBreak = c.breakBefore;
    };
    lay();
    // Struck is the cue ball (1) except in the wrong-ball case, which strikes the black directly
    // for a 7-point foul.
    PlayOut(c.struck, c.vx, c.vy, c.follow);
    const SnookerRuling r = g.RuleSnookerShot();
    ExpectNothingOutward();
    EXPECT_EQ(r.Foul, c.foul);
    EXPECT_EQ(r.Penalty, c.penalty);
    EXPECT_EQ(r.Break, c.breakAfter);
    EXPECT_EQ(r.VisitEnds, c.visitEnds);
    EXPECT_EQ(r.Scores[1], c.score1);
    EXPECT_EQ(r.Scores[2], c.score2);
    EXPECT_EQ(r.ShooterBallOn, c.shooterBallOn);
    EXPECT_EQ(r.NextPlayer, c.next);
    EXPECT_EQ(r.NextBallOn, c.nextBallOn);
    EXPECT_EQ(r.FrameOver, c.frameOver);
    ExpectRespots(r.Respots, c.respots);

    // The same shot refereed comes to that ruling (the non-offender lets the turn pass).
    lay();
    Strike(c.vx, c.vy, c.follow, c.struck);
    EXPECT_EQ(g.Shot.Foul, r.Foul);
    EXPECT_EQ(g.GameHalted, r.FrameOver);
    if (!r.FrameOver) {
      EXPECT_EQ(g.Players[1].Score, r.Scores[1]);
      EXPECT_EQ(g.Players[2].Score, r.Scores[2]);
    }
    // The break survives only while the visit goes on: a red potted leaves CurrentBreak at 1,
    // while a red hit with a break of 3 banks the 3 and resets it to 0.
    EXPECT_EQ(g.CurrentBreak, r.VisitEnds || r.FrameOver ? 0 : r.Break);
    EXPECT_EQ(g.CurrentPlayer, r.NextPlayer);
    // The next player's ball on and the shooter's own are checked separately, since the turn may
    // have passed.
    EXPECT_EQ(g.BallOn[r.NextPlayer], r.NextBallOn);
    EXPECT_EQ(g.BallOn[1], r.ShooterBallOn);
    ExpectRespotted(r.Respots);
  }
}

// As for snooker, each pool case is ruled from a played-out shot and then refereed, and groups,
// targets, winner, next seat and the two-visit flag must agree.
TEST_F(RefereeRuling, Pool) {
  // Pool: spots are balls 2 to 8, the black eight is ball 9, stripes are balls 10 to 16.
  constexpr int16_t Spot = 2, Black = 9, Stripe = 10;
  constexpr int32_t Open = 0, Spots = GroupSpots, Stripes = GroupStripes, OnBlack = GroupBlack;
  struct Case {
    const char* what;
    int32_t target;   // the shooter's (seat 1) target group; the opponent has the other group
    bool freeBall;
    std::vector<At> balls;
    int32_t vx, vy;
    int16_t follow;
    bool foul;
    int32_t group1, group2, target1;
    int16_t winner, next;
    bool freeBallAfter;
  };
  const At spotAtPot{Spot, PotX, PotY}, spotOnLine{Spot, HitX, HitY}, blackAside{Black, 20000, 40000};
  const At stripeAside{Stripe, 80000, 40000}, spotFar{4, 80000, 10000};
  const Case cases[] = {
      {"a spot potted on an open table: spots to the shooter", Open, false,
       {CueBelowPot, spotAtPot, stripeAside, spotFar, blackAside}, PotVX, PotVY, 0, false, Spots, Stripes, Spots, 0,
       1, false},
      {"a stripe potted on spots: a foul, two visits to come", Spots, false,
       {CueBelowPot, {Stripe, PotX, PotY}, spotFar, blackAside}, PotVX, PotVY, 0, true, Spots, Stripes, Spots, 0, 2,
       true},
      {"the own group hit, nothing potted: the turn passes", Spots, false, {CueOnMiddle, spotOnLine, blackAside},
       SoftVX, 0, 0, false, Spots, Stripes, Spots, 0, 2, false},
      {"a miss on the first of two visits: the second to come", Spots, true, {CueOnMiddle, spotOnLine, blackAside},
       SoftVX, 0, 0, false, Spots, Stripes, Spots, 0, 1, false},
      {"the last spot potted: the black next", Spots, false, {CueBelowPot, spotAtPot, stripeAside, blackAside}, PotVX,
       PotVY, 0, false, Spots, Stripes, OnBlack, 0, 1, false},
      {"the black potted early: the opponent wins", Open, false, {CueBelowPot, {Black, PotX, PotY}, spotOnLine},
       PotVX, PotVY, 0, true, Open, Open, Open, 2, 2, true},
      {"the black potted last: the shooter wins", OnBlack, false, {CueBelowPot, {Black, PotX, PotY}, stripeAside},
       PotVX, PotVY, 0, false, Spots, Stripes, OnBlack, 1, 2, false},
      {"the black potted last, then in-off: the opponent wins", OnBlack, false,
       {CueBelowPot, {Black, PotX, PotY}, stripeAside}, PotVX, PotVY, 1000, true, Spots, Stripes, OnBlack, 2, 2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lay = [&] {
      NewFrame(FamilyPool);
      Lay(c.balls);
      // Seat 1 gets the target group, with spots as its own group when it is on the black, and
      // seat 2 gets the other group.
      if (c.target != Open) {
        const int32_t own = c.target == OnBlack ? Spots : c.target;
        g.Players[1].Group = own;
        g.Players[1].TargetGroup = c.target;
        g.Players[2].Group = g.Players[2].TargetGroup = own == Spots ? Stripes : Spots;
      }
      // FreeBall set means seat 1 starts on the first of two visits after the opponent's foul.
      g.FreeBall = c.freeBall;
    };
    lay();
    PlayOut(1, c.vx, c.vy, c.follow);
    const PoolRuling r = g.RulePoolShot();
    ExpectNothingOutward();
    EXPECT_EQ(r.Foul, c.foul);
    EXPECT_EQ(r.Groups[1], c.group1);
    EXPECT_EQ(r.Groups[2], c.group2);
    EXPECT_EQ(r.TargetGroups[1], c.target1);
    EXPECT_EQ(r.Winner, c.winner);
    EXPECT_EQ(r.NextPlayer, c.next);
    EXPECT_EQ(r.FreeBall, c.freeBallAfter);
    // No pool case here rules any respot.
    EXPECT_EQ(r.Respots, std::vector<Respot>{});

    lay();
    Strike(c.vx, c.vy, c.follow);
    EXPECT_EQ(g.Shot.Foul, r.Foul);
    for (int16_t seat = 1; seat <= 2; ++seat) {
      EXPECT_EQ(g.Players[seat].Group, r.Groups[seat]);
      EXPECT_EQ(g.Players[seat].TargetGroup, r.TargetGroups[seat]);
    }
    // A nonzero winner halts the game; 0 lets it go on.
    EXPECT_EQ(g.GameHalted, r.Winner != 0);
    EXPECT_EQ(g.CurrentPlayer, r.NextPlayer);
    EXPECT_EQ(g.FreeBall, r.FreeBall);
  }
}

// Nine-ball rulings, including who decides a pushout and who is offered one after the break-off,
// checked against the refereed shot.
TEST_F(RefereeRuling, NineBall) {
  using Decider = NineBallRuling::Decider;
  using Offer = NineBallRuling::Offer;
  // Nine-ball: balls 2 to 9 are the one- to eight-ball, ball 10 the nine.
  constexpr int16_t OneBall = 2, ThreeBall = 4, Nine = 10;
  enum Seat2 { Human, Computer, Peer, LocalHuman };   // seat 1 is at this computer but for Peer
  struct Case {
    const char* what;
    std::vector<At> balls;   // empty: the rack, the cue ball on the break-off spot
    int32_t vx, vy;
    uint8_t foulsBefore;
    bool pushout;
    Seat2 seat2;
    bool foul;
    uint8_t foulsAfter;
    bool turnPasses;
    Decider decider;
    Offer offer;
    bool nineBack;
  };
  const At nineAside{Nine, 80000, 40000}, oneOnLine{OneBall, HitX, HitY}, oneAside{OneBall, 20000, 40000};
  const int32_t breakVX = -299082, breakVY = 23457;
  // Deciders by seat 2: Human asks here, Computer and Peer wait for their turn, and LocalHuman
  // asks here and tells the peer. The break-off offer follows the same seats, except that a peer
  // is offered nothing here.
  const Case cases[] = {
      {"the lowest ball potted: the turn stays", {CueBelowPot, {OneBall, PotX, PotY}, nineAside}, PotVX, PotVY, 1,
       false, Human, false, 0, false, Decider::None, Offer::None, false},
      {"a higher ball first: a foul", {CueOnMiddle, {ThreeBall, HitX, HitY}, oneAside, nineAside}, HardVX, 0, 0,
       false, Human, true, 1, true, Decider::None, Offer::None, false},
      {"no ball to a cushion: the rail rule", {CueOnMiddle, oneOnLine, nineAside}, SoftVX, 0, 1, false, Human, true,
       2, true, Decider::None, Offer::None, false},
      {"the nine potted on a foul comes back", {CueBelowPot, {Nine, PotX, PotY}, oneAside}, PotVX, PotVY, 0, false,
       Human, true, 1, true, Decider::None, Offer::None, true},
      {"a pushout off line: asked here", {CueAlone, oneOnLine, nineAside}, 0, NudgeVY, 0, true, Human, false, 0,
       false, Decider::AskHere, Offer::None, false},
      {"a pushout, the nine potted: back, the computer decides", {CueBelowPot, {Nine, PotX, PotY}, oneAside}, PotVX,
       PotVY, 0, true, Computer, false, 0, false, Decider::AtTheirTurn, Offer::None, true},
      {"a pushout in a network game: the peer decides", {CueAlone, oneOnLine, nineAside}, 0, NudgeVY, 0, true, Peer,
       false, 0, false, Decider::AtTheirTurn, Offer::None, false},
      {"a pushout in a network game: decided here", {CueAlone, oneOnLine, nineAside}, 0, NudgeVY, 0, true,
       LocalHuman, false, 0, false, Decider::AskHereAndTellPeer, Offer::None, false},
      {"a fair break-off that pots nothing: offered here", {}, breakVX, breakVY, 0, false, Human, false, 0, true,
       Decider::None, Offer::AskHere, false},
      {"the same, the computer next", {}, breakVX, breakVY, 0, false, Computer, false, 0, true, Decider::None,
       Offer::Computer, false},
      {"the same, the peer next: its own claim", {}, breakVX, breakVY, 0, false, Peer, false, 0, true, Decider::None,
       Offer::None, false},
      {"the same in a network game, next here", {}, breakVX, breakVY, 0, false, LocalHuman, false, 0, true,
       Decider::None, Offer::AskHereAndTellPeer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lay = [&] {
      NineBallFrame(c.balls, c.foulsBefore, c.pushout);
      // Computer makes seat 2 the computer; Peer and LocalHuman make a network game with seat 1 or
      // seat 2 local; otherwise LocalPlayer is 0.
      g.Players[2].IsComputer = c.seat2 == Computer;
      g.NetworkGame = c.seat2 == Peer || c.seat2 == LocalHuman;
      g.LocalPlayer = c.seat2 == Peer ? 1 : c.seat2 == LocalHuman ? 2 : 0;
    };
    lay();
    PlayOut(1, c.vx, c.vy, 0);
    const NineBallRuling r = g.RuleNineBallShot();
    ExpectNothingOutward();
    EXPECT_EQ(r.Foul, c.foul);
    EXPECT_EQ(r.FoulsInARow, c.foulsAfter);
    EXPECT_EQ(r.TurnPasses, c.turnPasses);
    EXPECT_EQ(r.PushoutDecider, c.decider);
    // In every case a foul gives cue ball in hand and a fair shot does not.
    EXPECT_EQ(r.CueBallInHand, c.foul);
    EXPECT_EQ(r.PushoutOffer, c.offer);
    ExpectRespots(r.Respots, c.nineBack ? std::vector<std::pair<int16_t, int16_t>>{{Nine, Nine}}
                                        : std::vector<std::pair<int16_t, int16_t>>{});

    // The same shot refereed (every question answered no) comes to that ruling.
    lay();
    Strike(c.vx, c.vy);
    EXPECT_EQ(g.Shot.Foul, r.Foul);
    EXPECT_EQ(g.Players[1].FoulsInARow, r.FoulsInARow);
    EXPECT_EQ(g.table.Balls[1].NeedsRespot, r.CueBallInHand);
    // The next seat is compared only when no pushout decision is pending, since that decision may
    // still move the turn.
    if (r.PushoutDecider == Decider::None) {
      EXPECT_EQ(g.CurrentPlayer, r.TurnPasses ? 2 : 1);
    }
    // AfterPushout remains after the refereed shot only when the decision waits for the other
    // seat's turn.
    EXPECT_EQ(g.AfterPushout, r.PushoutDecider == Decider::AtTheirTurn);
    // Questions asked here are answered no, so PushoutAllowed is set only when the offer goes to
    // the computer.
    EXPECT_EQ(g.PushoutAllowed, r.PushoutOffer == Offer::Computer);
    ExpectRespotted(r.Respots);
  }
}

}  // namespace
