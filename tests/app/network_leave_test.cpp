// Leaving a network frame through the window, against a peer of the test's own: one
// concession per frame whatever way out is taken again while it waits, and what the window
// says while it waits (for the concession's answer, for the answer to an offer of a new game).
#include <gtest/gtest.h>

#include <functional>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include "network_fixture.h"

namespace {

using apptest::NetworkFixture;

size_t Occurrences(const std::string& in, const std::string& what) {
  size_t n = 0;
  for (size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
  return n;
}

struct NetworkLeave : NetworkFixture {
  std::string Caption() { return h.windowTitle().toStdString(); }
  int BoxesStarting(const std::string& text) {
    int n = 0;
    for (const auto& b : script.Boxes) n += b.Text.rfind(text, 0) == 0;
    return n;
  }
  // Runs `step` from the window's events each time the peer has received `text`, once.
  void WhenReceived(QTimer& t, const std::string& text, std::function<void()> step) {
    QObject::connect(&t, &QTimer::timeout, [this, &t, text, step] {
      if (peer.received.find(text) == std::string::npos) return;
      t.stop();
      step();
    });
    t.start(5);
  }
  void AnotherWayOutWhileConceding(const std::string& how, bool closes);
  void CloseBoxPressedAgainWhileConceding(bool closeNow);
  // The window manager's close box: a close event that comes to the window from outside.
  void PressCloseBox() {
    QCloseEvent press;
    QCoreApplication::sendEvent(h.windowHandle(), &press);
  }
  bool WindowShown() { return h.isVisible() && h.windowHandle() && h.windowHandle()->isVisible(); }
};

// Ann concedes with "&Disconnect"; while her concession waits for its answer she tries
// another way out. Nothing more is asked or sent; she is told the answer once, and a close
// asked for meanwhile closes the window once the answer has come.
void NetworkLeave::AnotherWayOutWhileConceding(const std::string& how, bool closes) {
  SCOPED_TRACE(how);
  ChallengeAccepted(FamilySnooker);
  script.Boxes.clear();
  peer.received.clear();
  programEnds = 0;
  script.AnswerByTitle["Concede frame ?"] = platform::Answer::Yes;
  script.AnswerByTitle["Abort"] = platform::Answer::Yes;
  std::string waitingCaption;
  QTimer again;
  WhenReceived(again, "CONCEDEFRAME]", [&] {
    waitingCaption = Caption();
    // The other player reads the question a while, then accepts.
    QTimer::singleShot(100, [this] { peer.Send("CONCESSIONACCEPTED]"); });
    if (how == "close box") h.close();
    else if (how == "exit") h.exit_Click();
    else if (how == "disconnect") h.Disconnect_Click();
    else {
      int esc = 27;
      h.Form_KeyPress(esc);
    }
  });
  h.Disconnect_Click();
  EXPECT_EQ(waitingCaption,
            "Plimberstone - Connected - You are player 1: You are playing against Bob - Waiting for "
            "the other player to answer your concession");
  EXPECT_TRUE(platform::PumpUntil([&] { return peer.closed; }, 5.0));
  platform::PumpUntil([&] { return programEnds > 0; }, closes ? 5.0 : 0.3);
  EXPECT_EQ(script.CountTitled("Concede frame ?"), 1);
  EXPECT_EQ(script.CountTitled("Abort"), 0);
  EXPECT_EQ(BoxesStarting("Your opponet accepts your concession"), 1);
  EXPECT_EQ(Occurrences(peer.received, "CONCEDEFRAME]"), 1u) << peer.received;
  EXPECT_EQ(programEnds, closes ? 1 : 0);
  EXPECT_EQ(Setting("Scores", "Losses"), "1");
  EXPECT_FALSE(h.game.NetworkGame);
  EXPECT_EQ(Caption(), "Plimberstone");
}

// Ann presses the close box in a frame she is not leading and concedes; while her concession
// waits for its answer she presses the close box again. The window stays on the screen and
// asks whether to close now: on Yes the game ends at once, its link with it, as a lost link
// would; on No it ends once the answer has come, which she is shown first.
void NetworkLeave::CloseBoxPressedAgainWhileConceding(bool closeNow) {
  ChallengeAccepted(FamilySnooker);
  script.Boxes.clear();
  peer.received.clear();
  programEnds = 0;
  script.AnswerByTitle["Concede frame ?"] = platform::Answer::Yes;
  script.AnswerByTitle["Close now ?"] = closeNow ? platform::Answer::Yes : platform::Answer::No;
  ASSERT_TRUE(WindowShown());
  bool shownAfterSecondPress = false;
  int endsAtSecondPress = -1;
  QTimer again;
  // The other player accepts; where the game is to close at once, only after it has gone.
  // The timer goes with the test.
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [this] {
    if (!peer.closed) peer.Send("CONCESSIONACCEPTED]");
  });
  WhenReceived(again, "CONCEDEFRAME]", [&] {
    PressCloseBox();
    shownAfterSecondPress = WindowShown();
    endsAtSecondPress = programEnds;
    answer.start(closeNow ? 500 : 100);
  });
  PressCloseBox();
  EXPECT_EQ(script.CountTitled("Concede frame ?"), 1);
  EXPECT_EQ(script.CountTitled("Close now ?"), 1);
  EXPECT_EQ(endsAtSecondPress, closeNow ? 1 : 0);
  EXPECT_TRUE(closeNow || shownAfterSecondPress) << "the window went while the program waited on";
  EXPECT_TRUE(platform::PumpUntil([&] { return peer.closed; }, 5.0));
  platform::PumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(BoxesStarting("Your opponet accepts your concession"), closeNow ? 0 : 1);
  EXPECT_EQ(Setting("Scores", "Losses"), closeNow ? "<none>" : "1");
  EXPECT_EQ(Occurrences(peer.received, "CONCEDEFRAME]"), 1u) << peer.received;
}

TEST_F(NetworkLeave, TheCloseBoxPressedAgainWhileAConcessionWaitsCanCloseNow) {
  CloseBoxPressedAgainWhileConceding(true);
}

TEST_F(NetworkLeave, TheCloseBoxPressedAgainWhileAConcessionWaitsKeepsTheWindowShownUntilTheAnswer) {
  CloseBoxPressedAgainWhileConceding(false);
}

TEST_F(NetworkLeave, WhileAConcessionWaitsDisconnectAsksAndSendsNothing) {
  AnotherWayOutWhileConceding("disconnect", false);
}

TEST_F(NetworkLeave, WhileAConcessionWaitsEscAsksAndSendsNothing) {
  AnotherWayOutWhileConceding("esc", false);
}

TEST_F(NetworkLeave, WhileAConcessionWaitsTheCloseBoxClosesOnceItIsAnswered) {
  AnotherWayOutWhileConceding("close box", true);
}

TEST_F(NetworkLeave, WhileAConcessionWaitsTheExitEndsOnceItIsAnswered) {
  AnotherWayOutWhileConceding("exit", true);
}

// A second concession of the frame, from a peer that asks again, is passed over: the first
// one's answer serves, and the tables stay in step.
TEST_F(NetworkLeave, ASecondConcessionOfTheFrameIsPassedOver) {
  const struct {
    const char* how;
    bool whileAsked;   // the second comes while the question about the first is open
  } cases[] = {{"after the answer", false}, {"while asked", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ChallengeAccepted(FamilySnooker);
    script.Boxes.clear();
    peer.received.clear();
    script.AnswerByTitle["Gentlemen"] = platform::Answer::Yes;
    bool sent = false;
    script.WhileOpen = [&] {
      if (!c.whileAsked || sent || script.Boxes.empty() || script.Boxes.back().Title != "Gentlemen") return;
      sent = true;
      peer.Send("CONCEDEFRAME]");
      platform::PumpUntil([] { return false; }, 0.2);
    };
    peer.Send(c.whileAsked ? "CONCEDEFRAME]" : "CONCEDEFRAME]CONCEDEFRAME]");
    ASSERT_TRUE(peer.Expect("CONCESSIONACCEPTED]")) << peer.received;
    platform::PumpUntil([] { return false; }, 0.3);
    script.WhileOpen = nullptr;
    EXPECT_EQ(h.Link->LastRefusal(), "");
    EXPECT_FALSE(peer.closed);
    EXPECT_TRUE(h.game.NetworkGame);
    EXPECT_EQ(script.CountTitled("Gentlemen"), 1);
    EXPECT_EQ(peer.received.find("CONCESSION"), std::string::npos) << peer.received;
    EXPECT_EQ(Setting("Scores", "Wins"), "1");
    h.SaveSetting("Scores", "Wins", "");
    h.GameSocket->Close();
    peer.socket.Close();
    h.game.NetworkGame = false;
    h.game.GameHalted = false;
  }
}

// An offer of a new game says in the proposer's caption that it waits for the other player
// (who may be placing the cue ball, with the offer held until the placement), until answered.
TEST_F(NetworkLeave, AnOfferOfANewGameSaysItWaitsForTheOtherPlayer) {
  ChallengeAccepted(FamilyPool);
  const std::string connected = "Plimberstone - Connected - You are player 1: You are playing against Bob";
  ASSERT_EQ(Caption(), connected);
  h.ShortSnooker_Click();
  ASSERT_TRUE(peer.Expect("NEWGAMEREQUEST^10REDS]")) << peer.received;
  EXPECT_EQ(Caption(), connected + " - Your offer of a new game waits for the other player");
  peer.Send("NEWGAMENO^]");
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.PendingNewGame; }, 5.0));
  EXPECT_EQ(Caption(), connected);
}

// "It's not your go!" stands on a line of its own: the peer's typing goes on below it.
TEST_F(NetworkLeave, NotYourGoStandsOnALineOfItsOwn) {
  ChallengeAccepted(FamilySnooker);
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"", "It's not your go!\r\nHi"},
               {"Thanks", "Thanks\r\nIt's not your go!\r\nHi"},
               {"Thanks\r\n", "Thanks\r\nIt's not your go!\r\nHi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    h.IncomingMessage->SetText(c.before);
    h.game.CurrentPlayer = 2;
    h.NotYourGo();
    peer.Send("M^72]M^105]");
    EXPECT_TRUE(platform::PumpUntil([&] { return h.IncomingMessage->Text() == c.after; }, 5.0))
        << h.IncomingMessage->Text();
  }
}

}  // namespace
