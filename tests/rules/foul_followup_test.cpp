// The snooker foul follow-up: who is asked, what each answer does to the turn and the balls,
// and the questions put to the peer in a network game.
#include <gtest/gtest.h>

#include "bare_table.h"

namespace {

constexpr const char* kPlayOn = "Ann has fouled - would you like them to take the next shot ?";
constexpr const char* kRetake = "Ann has fouled again, would you like him to take the shot again ?";
constexpr const char* kSnookeredBox =
    "Shoot again|You have fouled and left the computer snookered - please take the next shot.";

// Ann (seat 1) has just fouled; the referee has passed the turn to Bob (seat 2).
struct FoulFollowUp : ::testing::Test {
  BareTable t;
  Game& g = t.G;
  HeadlessPorts& ports = t.Ports;

  void SetUp() override {
    g.Players[1].Name = "Ann";
    g.Players[2].Name = "Bob";
    g.CurrentPlayer = 2;
    g.Shot.Foul = true;
    g.OffenderPlayingAgain = false;
    // The only red straight ahead of the cue ball; the black can hide it.
    t.ClearTable();
    t.Put(1, 76000, 25000);
    t.Put(2, 10000, 25000);
    g.table.Balls[1].VX = 0;
  }
  void HideTheRed() { t.Put(g.BlackBall, 40000, 25000); }
  // The offender's shot leaves the balls somewhere else.
  void BallsMove() {
    g.table.Balls[1].X -= 5000;
    g.table.Balls[2].Y += 3000;
    g.table.Balls[1].VX = 17;
  }
  // The offender has been made to play on from the position saved then, and has just fouled
  // again from there.
  Point MadeToPlayOnThenFouledAgain() {
    const Point start{g.table.Balls[1].X, g.table.Balls[1].Y};
    g.SaveBallsTmp();
    g.OffenderPlayingAgain = true;
    BallsMove();
    return start;
  }
  Point Cue() const { return {g.table.Balls[1].X, g.table.Balls[1].Y}; }
  // Peer answers, one for each pump of the wait ("" leaves the reply untouched).
  void PeerAnswers(std::vector<std::string> replies) {
    ports.OnPump = [this, replies, n = size_t(0)]() mutable {
      if (n < replies.size() && !replies[n].empty()) g.RetakeReply = replies[n];
      ++n;
    };
  }
};

TEST_F(FoulFollowUp, FirstFoulWhoIsAskedAndWhetherTheOffenderPlaysOn) {
  struct Case {
    const char* what;
    bool bobIsComputer, annIsComputer, snookered, cueBallInHand;
    Answer bobSays;
    std::vector<std::string> boxes;
    bool annPlaysOn;
  };
  const std::string asked = std::string("Message for Bob|") + kPlayOn;
  const Case cases[] = {
      {"two humans, Yes", false, false, false, false, Answer::Yes, {asked}, true},
      {"two humans, No", false, false, false, false, Answer::No, {asked}, false},
      {"cue ball in hand asks nothing", false, false, true, true, Answer::Yes, {}, false},
      {"computer left snookered", true, false, true, false, Answer::No, {kSnookeredBox}, true},
      {"computer not snookered", true, false, false, false, Answer::Yes, {}, false},
      {"computer snookered, cue ball in hand", true, false, true, true, Answer::Yes, {}, false},
      {"computer offender leaves computer snookered", true, true, true, false, Answer::No, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.OffenderPlayingAgain = false;
    g.BallSnapshot.clear();
    ports.BoxesShown.clear();
    ports.ClearCalls();
    g.Players[2].IsComputer = c.bobIsComputer;
    g.Players[1].IsComputer = c.annIsComputer;
    if (c.snookered) HideTheRed();
    g.table.Balls[1].NeedsRespot = c.cueBallInHand;
    ports.AnswerByTitle["Message for Bob"] = c.bobSays;
    const Point lie = Cue();

    g.OfferReplayAfterFoul();

    EXPECT_EQ(ports.BoxesShown, c.boxes);
    EXPECT_EQ(g.OffenderPlayingAgain, c.annPlaysOn);
    EXPECT_EQ(g.CurrentPlayer, c.annPlaysOn ? 1 : 2);
    EXPECT_EQ(Cue(), lie);  // play on is from where the balls lie
    // Playing on saves that position for a retake; nothing else writes the snapshot.
    EXPECT_EQ(g.BallSnapshot.empty(), !c.annPlaysOn);
    // The ruling before a box, and the turn back with the offender.
    EXPECT_EQ(ports.CountOf("PaintPanel"), int(c.boxes.size()) + (c.annPlaysOn ? 1 : 0));
  }
}

TEST_F(FoulFollowUp, NoFoulEndsPlayingOnAndAsksNothing) {
  g.Shot.Foul = false;
  g.OffenderPlayingAgain = true;
  g.OfferReplayAfterFoul();
  EXPECT_FALSE(g.OffenderPlayingAgain);
  EXPECT_TRUE(ports.BoxesShown.empty());
  EXPECT_EQ(g.CurrentPlayer, 2);
}

TEST_F(FoulFollowUp, RepeatedFoulRetakeFromTheSavedPosition) {
  struct Case {
    const char* what;
    bool bobIsComputer, annIsComputer;
    Answer bobSays;
    bool asked, retaken;
  };
  const Case cases[] = {
      {"Bob says Yes", false, false, Answer::Yes, true, true},
      {"Bob says No", false, false, Answer::No, true, false},
      {"the computer is never asked", true, false, Answer::Yes, false, false},
      {"the computer fouled again: the human is asked", false, true, Answer::Yes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ports.BoxesShown.clear();
    g.Players[2].IsComputer = c.bobIsComputer;
    g.Players[1].IsComputer = c.annIsComputer;
    ports.AnswerByTitle["Message for Bob"] = c.bobSays;
    const Point start = MadeToPlayOnThenFouledAgain();
    const Point lie = Cue();
    ports.ClearCalls();

    g.OfferReplayAfterFoul();

    const std::vector<std::string> asked{std::string("Message for Bob|") + kRetake};
    EXPECT_EQ(ports.BoxesShown, c.asked ? asked : std::vector<std::string>{});
    EXPECT_EQ(g.OffenderPlayingAgain, c.retaken);
    EXPECT_EQ(g.CurrentPlayer, c.retaken ? 1 : 2);
    EXPECT_EQ(Cue(), c.retaken ? start : lie);
    if (c.retaken) {
      EXPECT_EQ(g.table.Balls[1].VX, 0);
      // The ruling in front of the question, then the position of the shot to retake.
      EXPECT_EQ(ports.Calls, (std::vector<std::string>{"DrawTableBase", "DrawBalls", "PresentDirtyTiles", "PaintPanel",
                                                       "DrawTableBase", "DrawBalls", "PresentDirtyTiles", "PaintPanel"}));
    }
  }
}

TEST_F(FoulFollowUp, TwoLocalPlayersPlayOnThenRetakeThenRefuse) {
  ports.AnswerByTitle["Message for Bob"] = Answer::Yes;
  const Point lie = Cue();
  g.OfferReplayAfterFoul();                 // Ann plays on from where the balls lie
  ASSERT_EQ(g.CurrentPlayer, 1);

  BallsMove();                              // Ann's next shot is a foul too
  g.NextPlayer();
  g.OfferReplayAfterFoul();                 // Bob has it retaken
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(Cue(), lie);

  BallsMove();                              // and again: this time Bob takes the table
  const Point left = Cue();
  g.NextPlayer();
  ports.AnswerByTitle["Message for Bob"] = Answer::No;
  g.OfferReplayAfterFoul();
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_EQ(Cue(), left);
  EXPECT_FALSE(g.OffenderPlayingAgain);
  EXPECT_EQ(ports.BoxesShown.size(), 3u);
}

TEST_F(FoulFollowUp, PeerIsAskedAndTheWaitEndsOnlyOnAnAnswerOrALostLink) {
  struct Case {
    const char* what;
    bool repeat;
    std::vector<std::string> replies;
    bool linkDrops;
    bool yes;
  };
  const Case cases[] = {
      {"play on: YES", false, {"", "", "YES"}, false, true},
      {"play on: NO", false, {"NO"}, false, false},
      {"any other text keeps it waiting", false, {"MAYBE", "", "YES"}, false, true},
      {"the link drops while waiting", false, {}, true, false},
      {"retake: YES", true, {"", "YES"}, false, true},
      {"retake: NO", true, {"NO"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.NetworkGame = true;
    g.LocalPlayer = 1;                      // Ann shot here; Bob decides at the other computer
    ports.Sent.clear();
    ports.BoxesShown.clear();
    const Point start = c.repeat ? MadeToPlayOnThenFouledAgain() : Cue();
    PeerAnswers(c.replies);
    int pumps = 0;
    ports.OnPump = [&, answers = ports.OnPump] {
      ++pumps;
      answers();
      if (c.linkDrops && pumps == 3) g.NetworkGame = false;
    };

    g.OfferReplayAfterFoul();

    EXPECT_EQ(ports.Sent, std::vector<std::string>{c.repeat ? "REPLAYRETAKENSHOTQUESTION^]" : "RETAKESHOTQUESTION^]"});
    EXPECT_TRUE(ports.BoxesShown.empty());
    EXPECT_EQ(pumps, c.linkDrops ? 3 : static_cast<int>(c.replies.size()));
    EXPECT_EQ(g.CurrentPlayer, c.yes ? 1 : 2);
    EXPECT_EQ(g.OffenderPlayingAgain, c.yes);
    if (c.repeat && c.yes) {
      EXPECT_EQ(Cue(), start);
    }
    EXPECT_TRUE(g.RetakeReply.empty());
  }
}

TEST_F(FoulFollowUp, HaltedNetworkFrameAsksNobody) {
  g.NetworkGame = true;
  g.LocalPlayer = 1;
  g.GameHalted = true;
  g.OfferReplayAfterFoul();
  EXPECT_TRUE(ports.Sent.empty());
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_FALSE(g.OffenderPlayingAgain);
}

TEST_F(FoulFollowUp, PeersQuestionIsAnsweredByTheLocalSeatAboutTheOther) {
  // At Bob's computer (seat 2) the peer's questions are asked locally.
  g.NetworkGame = true;
  g.LocalPlayer = 2;
  ports.AnswerByTitle["Message for Bob"] = Answer::Yes;
  EXPECT_TRUE(g.AskTakeNextShotAfterFoul(false));
  EXPECT_TRUE(g.AskRetakeAfterRepeatFoul(false));
  EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{std::string("Message for Bob|") + kPlayOn,
                                                        std::string("Message for Bob|") + kRetake}));
  EXPECT_TRUE(ports.Sent.empty());
}

TEST_F(FoulFollowUp, NewFrameForgetsTheOffenderPlayingOn) {
  g.OffenderPlayingAgain = true;
  g.ResetFrame();
  EXPECT_FALSE(g.OffenderPlayingAgain);
}

}  // namespace
