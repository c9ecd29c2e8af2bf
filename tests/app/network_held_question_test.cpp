// The window's cue ball in hand after the peer's snooker foul, when the peer's computer waits
// inside that shot for our answer to its retake question: the peer acknowledges the shot only
// after the answer, and the question is answered here only once the placement is made. And
// the cue ball in hand that our nine-ball pushout left, once the peer hands the table back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

#include "network_fixture.h"

namespace {

using apptest::NetworkFixture;

struct HeldQuestion : NetworkFixture {
  static std::string At(Point p) { return std::to_string(p.X) + "^" + std::to_string(p.Y); }
  // The peer's strike of the cue ball, as its mouse sends it.
  void PeerStrikes(Point tip) {
    const Point cue{h.game.table.Balls[1].X, h.game.table.Balls[1].Y};
    peer.Send("CUEBALL^1]CUE1^1^" + At(cue) + "]CUE2^1^" + At(tip) + "]SHOOT^1^" + At(tip) + "]");
  }
  // A pull that sends the cue ball straight into its nearest pocket.
  Point InOffTip() const {
    const Ball& cue = h.game.table.Balls[1];
    const Pocket* near = &h.game.table.Pockets[1];
    for (size_t k = 2; k < h.game.table.Pockets.size(); ++k) {
      const Pocket& p = h.game.table.Pockets[k];
      if (std::hypot(p.X - cue.X, p.Y - cue.Y) < std::hypot(near->X - cue.X, near->Y - cue.Y)) near = &p;
    }
    const double dx = near->X - cue.X, dy = near->Y - cue.Y, len = std::hypot(dx, dy);
    return Point{cue.X - int32_t(dx / len * 6000), cue.Y - int32_t(dy / len * 6000)};
  }
};

// Bob fouls, Ann has him play on; he fouls again and pots the cue ball: Ann has it in hand
// and is asked whether Bob should retake his shot. Her press in the D puts it down although
// Bob's acknowledgement has not come (it cannot come before her answer), then she answers.
TEST_F(HeldQuestion, ThePlacementGoesWhileThePeerWaitsForTheAnswerToItsRetakeQuestion) {
  Challenged("10REDS");
  script.AnswerByTitle["Message for Ann"] = platform::Answer::Yes;
  PeerStrikes(Point{h.game.table.Balls[1].X, h.game.table.Balls[1].Y});   // touches nothing: a foul
  peer.Send("RETAKESHOTQUESTION^]");
  // The question may come before or after the shot has been played out here.
  ASSERT_TRUE(platform::PumpUntil([&] {
    return peer.received.find("RETAKEANSWER^YES]") != std::string::npos &&
           peer.received.find("ACKNOWLEDGESHOT]") != std::string::npos;
  }, 5.0)) << peer.received;
  peer.received.clear();
  peer.Send("ACKNOWLEDGESHOT]");
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.AwaitingPeerAck; }, 5.0));

  script.AnswerByTitle["Message for Ann"] = platform::Answer::No;
  const Point place{h.game.table.BaulkX + 4000, h.game.table.DCentre.Y + 1000};
  // Ann presses while the game waits for her placement. A press refused for as long as a
  // player would try is the hang: the test then lifts the wait for the acknowledgement itself.
  bool gaveUp = false;
  QElapsedTimer since;
  since.start();
  QTimer presser;
  // On a slow machine the question may be taken before the placement waits; then it is not
  // held, and the placement may wait for the acknowledgement as usual. After a long wait the
  // press goes anyway, so that the test ends on its checks instead of waiting for ever.
  bool questionNotHeld = false;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!h.game.PositioningWhite) return;
    if (!h.Link->PeerQuestionHeld()) {
      if (since.elapsed() < 8000) return;
      questionNotHeld = true;
      h.game.AwaitingPeerAck = false;
    } else if (since.elapsed() > 3000 && !gaveUp) {
      gaveUp = true;
      h.game.AwaitingPeerAck = false;
    }
    h.Table_MouseDown(1, 0, static_cast<float>(place.X), static_cast<float>(place.Y));
  });
  presser.start(20);
  PeerStrikes(InOffTip());
  peer.Send("REPLAYRETAKENSHOTQUESTION^]");
  ASSERT_TRUE(peer.Expect("POSITIONWHITE^1^" + At(place) + "]", 10.0)) << peer.received;
  EXPECT_FALSE(gaveUp) << "the placement waited for an acknowledgement that our answer holds back";
  if (questionNotHeld) GTEST_SKIP() << "the question was taken before the placement waited";
  EXPECT_EQ(script.CountTitled("Too quick"), 0);
  EXPECT_TRUE(peer.Expect("RETAKEANSWER^NO]")) << peer.received;
  EXPECT_TRUE(peer.Expect("ACKNOWLEDGESHOT]")) << peer.received;
  peer.Send("ACKNOWLEDGESHOT]");
  EXPECT_TRUE(platform::PumpUntil([&] { return !h.game.AwaitingPeerAck; }, 5.0));
  EXPECT_TRUE(h.game.NetworkGame);
  EXPECT_EQ(h.game.CurrentPlayer, h.game.LocalPlayer);
  EXPECT_EQ(h.game.table.Balls[1].X, place.X);
}

// The same two fouls with this side as the offender: its retake question goes from inside
// its shot, and the peer puts its cue ball in hand down before it answers. On "NO" the peer
// plays from there; on "YES" both put back the balls saved for the retake, and the placement,
// made before the answer, is passed over.
struct OurRetakeQuestion : HeldQuestion, testing::WithParamInterface<const char*> {};

TEST_P(OurRetakeQuestion, ThePeersPlacementBeforeItsAnswerIsTaken) {
  const std::string answer = GetParam();
  const bool yes = answer == "YES";
  ChallengeAccepted(FamilySnooker);
  const Point place{h.game.table.BaulkX + 4000, h.game.table.DCentre.Y + 1000};
  const std::string questions[] = {"RETAKESHOTQUESTION^]", "REPLAYRETAKENSHOTQUESTION^]"};
  const std::string replies[] = {"RETAKEANSWER^YES]ACKNOWLEDGESHOT]",
                                 "POSITIONWHITE^1^" + At(place) + "]RETAKEANSWER^" + answer + "]ACKNOWLEDGESHOT]"};
  size_t asked = 0;
  // The peer's player answers each question as it comes.
  QTimer replier;
  QObject::connect(&replier, &QTimer::timeout, [&] {
    if (asked == 2 || peer.received.find(questions[asked]) == std::string::npos) return;
    peer.received.clear();
    peer.Send(replies[asked++]);
  });
  replier.start(5);
  const Point lie{h.game.table.Balls[1].X, h.game.table.Balls[1].Y};
  h.Link->PlayLocalStrike(1, lie, Point{});   // touches nothing: a foul
  ASSERT_EQ(asked, 1u);
  ASSERT_EQ(h.game.CurrentPlayer, h.game.LocalPlayer);
  h.Link->PlayLocalStrike(1, InOffTip(), Point{});
  ASSERT_EQ(asked, 2u);
  EXPECT_TRUE(platform::PumpUntil([&] { return !h.game.AwaitingPeerAck; }, 5.0));
  platform::PumpUntil([] { return false; }, 0.2);
  EXPECT_TRUE(h.game.NetworkGame);
  EXPECT_EQ(h.Link->LastRefusal(), "");
  EXPECT_EQ(h.game.CurrentPlayer, yes ? h.game.LocalPlayer : h.game.OtherPlayerOf(h.game.LocalPlayer));
  EXPECT_TRUE(h.game.table.Balls[1].OnTable);
  EXPECT_EQ(h.game.table.Balls[1].X, yes ? lie.X : place.X);
}

INSTANTIATE_TEST_SUITE_P(Answers, OurRetakeQuestion, testing::Values("NO", "YES"));

// Ann pushes out after Bob's break-off and pots the cue ball: no foul, but the ball is in
// hand. Bob decides and hands the table back: the window waits for Ann's placement, as after
// a foul, and sends it before she shoots.
TEST_F(HeldQuestion, OurPushoutThatPotsTheCueBallIsPlacedOnceThePeerHandsTheTableBack) {
  Challenged("9BALL5");
  ASSERT_EQ(h.game.GameFamily, FamilyNineBall);
  // Bob has broken off fairly, and Ann has claimed her pushout.
  h.game.CurrentPlayer = h.game.LocalPlayer;
  h.game.BreakOffPending = false;
  h.game.PushoutClaimed = true;
  h.game.SettleCueBallAt(h.game.table.TableLength - 10000, 10000);
  h.Link->PlayLocalStrike(1, InOffTip(), Point{});
  ASSERT_TRUE(peer.Expect("ACKNOWLEDGESHOT]")) << peer.received;
  ASSERT_TRUE(h.game.table.Balls[1].NeedsRespot);
  ASSERT_FALSE(h.game.table.Balls[1].OnTable);
  ASSERT_EQ(h.game.CurrentPlayer, h.game.OtherPlayerOf(h.game.LocalPlayer));   // Bob decides

  const Point place{h.game.table.BaulkX + 4000, h.game.table.DCentre.Y + 1000};
  bool waited = false;
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!h.game.PositioningWhite) return;
    waited = true;
    h.Table_MouseDown(1, 0, static_cast<float>(place.X), static_cast<float>(place.Y));
  });
  presser.start(20);
  peer.Send("ACKNOWLEDGESHOT]SHOOTAGAIN]");
  EXPECT_TRUE(peer.Expect("POSITIONWHITE^1^" + At(place) + "]")) << peer.received;
  EXPECT_TRUE(waited);
  EXPECT_EQ(h.game.CurrentPlayer, h.game.LocalPlayer);
  EXPECT_TRUE(h.game.table.Balls[1].OnTable);
  EXPECT_FALSE(h.game.table.Balls[1].NeedsRespot);
  EXPECT_EQ(h.Link->LastRefusal(), "");
  EXPECT_EQ(script.CountTitled("Too quick"), 0);
}

}  // namespace
