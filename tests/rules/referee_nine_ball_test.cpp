// The nine-ball referee: the lowest ball first, the rail rule, fouls in a row, the nine back
// after a foul or a pushout, the pushout after the break-off and its decision, and the legs
// of the match.
#include <gtest/gtest.h>

#include <algorithm>

#include "referee_table.h"

namespace {

using namespace layout;

// Nine-ball: balls 2 to 9 are the one- to eight-ball, ball 10 the nine.
constexpr int16_t OneBall = 2, ThreeBall = 4, Nine = 10;
// Parks the nine well off the shot line so that it stays up and the leg goes on; every
// OneStrikeEach case checks that the nine is still on the table afterwards.
constexpr At NineAside{Nine, 80000, 40000};
// A full-power break-off from the cue spot at the front ball of the rack.
constexpr At BreakCue{1, 76000, 21000};
// Velocity pair struck from BreakCue; the break-off cases rely on this stroke being fair and
// potting nothing, since only such a break-off offers the pushout.
constexpr int32_t BreakVX = -299082, BreakVY = 23457;

// Fixture for nine-ball strikes; each table-driven case calls NewFrame again, so no referee flags
// or runs of fouls carry over from the case before.
struct NineBallReferee : RefereeTable {
  void SetUp() override { NewFrame(FamilyNineBall); }
  // A position in the middle of a leg: the break-off played, the cue ball out of hand.
  void MidLeg(std::initializer_list<At> balls) {
    Lay(balls);
    // Lay alone leaves BreakOffPending set, as the break-off test asserts, so clearing it here
    // makes the next strike an ordinary shot rather than a break-off that could offer a pushout.
    g.BreakOffPending = false;
  }
  // Registers the reply that a box with this title receives, so the referee's question is answered
  // without anyone at the table.
  void Answer(const char* title, ::Answer a) { H.Ports.AnswerByTitle[title] = a; }
};

// Each case lays one position for seat 1 and checks the foul, who shoots next, the run of fouls,
// cue ball in hand, the foul sign, the nine and the boxes shown.
TEST_F(NineBallReferee, OneStrikeEach) {
  struct Case {
    const char* what;
    std::vector<At> balls;
    int32_t vx, vy;
    uint8_t foulsBefore;
    bool foul;
    int16_t next;
    uint8_t foulsAfter;
    bool nineBack;                 // the nine potted and put back on its spot
    std::vector<std::string> boxes;
  };
  // The one-ball at the pot, on the line of a straight hit, or out of the way so that a higher
  // ball can be struck first.
  const At oneAtPot{OneBall, PotX, PotY}, oneOnLine{OneBall, HitX, HitY}, oneAside{OneBall, 20000, 40000};
  const Case cases[] = {
      {"the lowest ball potted: the turn stays", {CueBelowPot, oneAtPot, NineAside}, PotVX, PotVY, 1, false, 1, 0,
       false, {}},
      {"the lowest ball to a cushion: the turn passes", {CueOnMiddle, oneOnLine, NineAside}, HardVX, 0, 0, false, 2, 0,
       false, {}},
      {"a higher ball first: a foul", {CueOnMiddle, {ThreeBall, HitX, HitY}, oneAside, NineAside}, HardVX, 0, 0, true,
       2, 1, false, {}},
      {"no ball to a cushion: the rail rule", {CueOnMiddle, oneOnLine, NineAside}, SoftVX, 0, 0, true, 2, 1, false,
       {}},
      {"nothing touched", {CueAlone, oneOnLine, NineAside}, 0, NudgeVY, 0, true, 2, 1, false, {}},
      {"the nine potted on a foul comes back", {CueBelowPot, {Nine, PotX, PotY}, oneAside}, PotVX, PotVY, 0, true, 2,
       1, true, {}},
      {"a second foul in a row: a warning", {CueAlone, oneOnLine, NineAside}, 0, NudgeVY, 1, true, 2, 2, false,
       {"Danger of fouling out|P 1 has made 2 fouls in a row"}},
      {"a fair shot ends the run of fouls", {CueOnMiddle, oneOnLine, NineAside}, HardVX, 0, 2, false, 2, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyNineBall);
    // MidLeg with no balls clears the table and the break-off flag; the case's balls are then laid
    // one by one.
    MidLeg({});
    for (const At& a : c.balls) Lay1(a);
    // Seeds seat 1's run: from 1, one more foul gives 2 and the danger box; from 2, a fair shot
    // resets it to 0.
    g.Players[1].FoulsInARow = c.foulsBefore;
    Strike(c.vx, c.vy);

    EXPECT_EQ(g.Shot.Foul, c.foul);
    EXPECT_EQ(g.CurrentPlayer, c.next);
    EXPECT_EQ(g.Players[1].FoulsInARow, c.foulsAfter);
    EXPECT_EQ(g.table.Balls[1].NeedsRespot, c.foul);  // every foul gives the cue ball in hand
    EXPECT_EQ(H.Ports.CountOf("PaintFoulSign") > 0, c.foul);
    EXPECT_TRUE(g.table.Balls[Nine].OnTable);
    if (c.nineBack) {
      EXPECT_EQ(g.table.Balls[Nine].X, g.table.Balls[Nine].SpotX);
      EXPECT_EQ(g.table.Balls[Nine].Y, g.table.Balls[Nine].SpotY);
    }
    EXPECT_EQ(H.Ports.BoxesShown, c.boxes);
    // No shot in this table claims or is offered a pushout, so all three pushout flags must stay
    // clear.
    EXPECT_FALSE(g.PushoutAllowed || g.PushoutClaimed || g.AfterPushout);
  }
}

// With a pushout claimed, a shot that would otherwise foul is no foul, and seat 2 is asked whether
// seat 1 shoots again: Yes keeps seat 1, No gives the turn to seat 2.
TEST_F(NineBallReferee, APushoutIsNoFoulAndTheOtherPlayerDecides) {
  struct Case {
    const char* what;
    std::vector<At> balls;
    int32_t vx, vy;
    ::Answer answer;
    int16_t next;
  };
  const Case cases[] = {
      {"nothing touched, the opponent takes the shot", {CueAlone, {OneBall, HitX, HitY}, NineAside}, 0, NudgeVY,
       ::Answer::No, 2},
      {"nothing touched, the pusher shoots again", {CueAlone, {OneBall, HitX, HitY}, NineAside}, 0, NudgeVY,
       ::Answer::Yes, 1},
      {"the nine potted off a higher ball comes back", {CueBelowPot, {Nine, PotX, PotY}, {OneBall, 20000, 40000}},
       PotVX, PotVY, ::Answer::No, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyNineBall);
    MidLeg({});
    for (const At& a : c.balls) Lay1(a);
    g.PushoutClaimed = true;
    Answer("Same shooter after pushout", c.answer);
    Strike(c.vx, c.vy);

    EXPECT_FALSE(g.Shot.Foul);
    EXPECT_EQ(g.Players[1].FoulsInARow, 0);
    EXPECT_EQ(H.Ports.CountOf("PaintFoulSign"), 0);
    EXPECT_FALSE(g.table.Balls[1].NeedsRespot);
    EXPECT_TRUE(g.table.Balls[Nine].OnTable);
    const std::vector<int16_t> potted = Potted();
    // Only the third case pots the nine; even off a higher ball on a pushout it goes back to its
    // spot.
    if (std::find(potted.begin(), potted.end(), Nine) != potted.end()) {
      EXPECT_EQ(g.table.Balls[Nine].X, g.table.Balls[Nine].SpotX);
    }
    EXPECT_EQ(g.CurrentPlayer, c.next);
    EXPECT_EQ(H.Ports.BoxesShown, std::vector<std::string>{"Same shooter after pushout|Should P 1 shoot again?"});
    // Once the decision is made, every pushout flag is cleared and play goes on.
    EXPECT_FALSE(g.PushoutClaimed || g.AfterPushout || g.GameHalted);
  }
}

// When seat 2 is the computer or a remote peer nothing is asked here: AfterPushout stays set and
// seat 2 gets the turn to decide. When seat 2 is local in a network game, the box is asked and a
// Yes is sent as "SHOOTAGAIN]", returning the turn to seat 1.
TEST_F(NineBallReferee, ThePushoutDecisionOfTheComputerOrThePeerComesAtItsTurn) {
  struct Case {
    const char* what;
    bool network;
    int16_t localPlayer;
    bool computerDecides;
    bool afterPushout;
    int16_t next;
    std::vector<std::string> sent;
    bool asked;
  };
  const Case cases[] = {
      {"the computer decides", false, 1, true, true, 2, {}, false},
      {"the peer decides", true, 1, false, true, 2, {}, false},
      {"here, for the peer who pushed out: shoot again", true, 2, false, false, 1, {"SHOOTAGAIN]"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyNineBall);
    MidLeg({CueAlone, {OneBall, HitX, HitY}, NineAside});
    g.PushoutClaimed = true;
    g.NetworkGame = c.network;
    g.LocalPlayer = c.localPlayer;
    g.Players[2].IsComputer = c.computerDecides;
    // Only network cases start out waiting for the peer's acknowledgement; the pump hook below
    // ends that wait on its fifth call.
    g.AwaitingPeerAck = c.network;
    int pumps = 0;
    H.Ports.OnPump = [&] {
      if (++pumps == 5) g.AwaitingPeerAck = false;  // the peer's acknowledgement arrives
    };
    Answer("Same shooter after pushout", ::Answer::Yes);
    Strike(0, NudgeVY);

    EXPECT_EQ(g.AfterPushout, c.afterPushout);
    EXPECT_EQ(g.CurrentPlayer, c.next);
    EXPECT_EQ(H.Ports.Sent, c.sent);
    EXPECT_EQ(H.Ports.BoxesShown.size(), c.asked ? 1u : 0u);
    if (!c.sent.empty()) {
      EXPECT_GE(pumps, 5);  // sent only once acknowledged
    }
    // Reset the hook and the sent list so the next case starts with neither.
    H.Ports.OnPump = nullptr;
    H.Ports.Sent.clear();
  }
}

// If the network game ends during the wait for the acknowledgement, the wait stops there and the
// decision is never sent, while seat 1 still keeps the turn from the Yes.
TEST_F(NineBallReferee, AWaitForTheAcknowledgementEndsWhenTheConnectionIsLost) {
  MidLeg({CueAlone, {OneBall, HitX, HitY}, NineAside});
  g.PushoutClaimed = true;
  g.NetworkGame = true;
  g.LocalPlayer = 2;
  g.AwaitingPeerAck = true;
  int pumps = 0;
  H.Ports.OnPump = [&] {
    if (++pumps == 3) g.NetworkGame = false;  // the peer went away instead
  };
  Answer("Same shooter after pushout", ::Answer::Yes);
  Strike(0, NudgeVY);
  // Exactly three pumps: the wait stops on the pump that ended the network game.
  EXPECT_EQ(pumps, 3);
  EXPECT_TRUE(H.Ports.Sent.empty());
  EXPECT_EQ(g.CurrentPlayer, 1);
  H.Ports.OnPump = nullptr;
}

// A fair break-off that pots nothing lets the next seat claim a pushout: asked here if that seat
// is at this computer, left to the computer as PushoutAllowed, or left to a remote peer with
// nothing shown; a claim made here in a network game is sent as "PUSHOUT]".
TEST_F(NineBallReferee, AFairBreakOffThatPotsNothingOffersAPushout) {
  struct Case {
    const char* what;
    std::vector<At> balls;         // empty: the rack
    int32_t vx, vy;
    bool network, computerNext, localNext;
    ::Answer claim;
    bool offered, claimed, allowed;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"claimed at this computer", {}, BreakVX, BreakVY, false, false, false, ::Answer::Yes, true, true, false, {}},
      {"declined at this computer", {}, BreakVX, BreakVY, false, false, false, ::Answer::No, true, false, false, {}},
      {"the computer may claim it", {}, BreakVX, BreakVY, false, true, false, ::Answer::Yes, false, false, true, {}},
      {"claimed here, sent to the peer", {}, BreakVX, BreakVY, true, false, true, ::Answer::Yes, true, true, false,
       {"PUSHOUT]"}},
      {"declined here, nothing sent", {}, BreakVX, BreakVY, true, false, true, ::Answer::No, true, false, false, {}},
      {"the peer's to claim", {}, BreakVX, BreakVY, true, false, false, ::Answer::Yes, false, false, false, {}},
      {"a break-off that pots a ball", {CueBelowPot, {OneBall, PotX, PotY}, NineAside}, PotVX, PotVY, false, false,
       false, ::Answer::Yes, false, false, false, {}},
      {"a fouled break-off", {CueAlone, {OneBall, HitX, HitY}, NineAside}, 0, NudgeVY, false, false, false,
       ::Answer::Yes, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilyNineBall);
    // Empty balls keep the rack from NewFrame and only settle the cue ball on the break-off spot.
    if (c.balls.empty()) {
      g.SettleCueBallAt(BreakCue.x, BreakCue.y);
    } else {
      Lay({});
      for (const At& a : c.balls) Lay1(a);
    }
    // Lay leaves the break-off pending, so the laid cases are break-offs too.
    ASSERT_TRUE(g.BreakOffPending);
    g.NetworkGame = c.network;
    // Seat 2 is local when localNext; otherwise in a network game seat 1 is local, making seat 2
    // the peer, and offline LocalPlayer is 0. For example, "the peer's to claim" gives a network
    // game with LocalPlayer 1: no box, no claim, nothing sent.
    g.LocalPlayer = c.localNext ? 2 : (c.network ? 1 : 0);
    g.Players[2].IsComputer = c.computerNext;
    Answer("Can Take Pushout", c.claim);
    Strike(c.vx, c.vy);

    EXPECT_EQ(Shown("Can Take Pushout|Do you wish to claim a pushout?"), c.offered);
    EXPECT_EQ(g.PushoutClaimed, c.claimed);
    EXPECT_EQ(g.PushoutAllowed, c.allowed);
    EXPECT_EQ(H.Ports.Sent, c.sent);
    // Every break-off, whether a pushout was offered or not, clears the pending flag.
    EXPECT_FALSE(g.BreakOffPending);
    H.Ports.Sent.clear();
  }
}

// With best of 5, three legs win the match; the winner of each leg breaks the next, and a third
// foul in a row gives the leg away.
TEST_F(NineBallReferee, LegsCarryOverAndTheWinnerBreaksTheNext) {
  g.BestOf = 5;
  NewFrame(FamilyNineBall);
  // Seat 2 pots the nine: the first leg is theirs, and they break the second.
  g.CurrentPlayer = 2;
  MidLeg({CueBelowPot, {Nine, PotX, PotY}});
  Strike(PotVX, PotVY);
  EXPECT_EQ(H.Ports.BoxesShown, std::vector<std::string>{"Frame Over|P 2 wins this frame"});
  EXPECT_EQ(g.Players[1].Score, 0);
  EXPECT_EQ(g.Players[2].Score, 1);
  // The leg winner keeps the table for the new rack: the nine back up, the break-off pending, the
  // cue ball in hand.
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_TRUE(g.BreakOffPending);
  EXPECT_TRUE(g.table.Balls[Nine].OnTable);
  EXPECT_TRUE(g.table.Balls[1].NeedsRespot);  // the new rack's cue ball in hand
  EXPECT_FALSE(g.GameHalted);

  // Seat 2 fouls three times in a row: the leg goes to seat 1, who breaks the third.
  MidLeg({CueAlone, {OneBall, HitX, HitY}, NineAside});
  // Two fouls already in the run make this strike the third, fouling seat 2 out; the run is then
  // reset to 0 for the new leg.
  g.Players[2].FoulsInARow = 2;
  Strike(0, NudgeVY);
  EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{"Fouled out|P 2 has made 3 fouls in a row",
                                                          "Frame Over|P 1 wins this frame"}));
  EXPECT_EQ(g.Players[1].Score, 1);
  EXPECT_EQ(g.Players[2].Score, 1);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.Players[2].FoulsInARow, 0);

  // Two more legs to seat 1 end the match.
  for (int leg = 0; leg < 2; ++leg) {
    MidLeg({CueBelowPot, {Nine, PotX, PotY}});
    Strike(PotVX, PotVY);
  }
  // Seat 1 goes from 1 to 3, which reaches a majority of best of 5 and halts the game; the
  // expected list holds only the last leg's Frame Over box and then Match over.
  EXPECT_EQ(g.Players[1].Score, 3);
  EXPECT_TRUE(g.GameHalted);
  EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{"Frame Over|P 1 wins this frame",
                                                          "Match over|Game over - P 1 wins the match"}));
}

}  // namespace
