// The window in a network game against a peer of the test's own over 127.0.0.1: the
// "&NetworkPlay" commands, captions and menu states, a strike and the peer's cue line, the
// game commands, and the ways out (Esc, "&Disconnect", the peer leaving, the exit).
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTimer>

#include "app/waiting.h"
#include "network_fixture.h"
#include "platform/menu.h"

namespace {

using apptest::NetworkFixture;

struct NetworkPlay : NetworkFixture {
  std::string Caption() { return h.windowTitle().toStdString(); }
  bool PlayersMenuEnabled() { return platform::MenuEnabled(h.MenuTree.playersmenu); }
  // The menu states outside a network game and in one.
  void ExpectIdleMenus() {
    EXPECT_TRUE(PlayersMenuEnabled());
    EXPECT_FALSE(h.MenuTree.Disconnect->Enabled());
    EXPECT_TRUE(h.MenuTree.Listen->Enabled());
    EXPECT_TRUE(h.MenuTree.challenge->Enabled());
    EXPECT_FALSE(h.OutgoingMessage->Visible());
    EXPECT_FALSE(h.IncomingMessage->Visible());
  }
  void ExpectGameMenus() {
    EXPECT_FALSE(PlayersMenuEnabled());
    EXPECT_TRUE(h.MenuTree.Disconnect->Enabled());
    EXPECT_FALSE(h.MenuTree.challenge->Enabled());
    EXPECT_TRUE(h.OutgoingMessage->Visible());
    EXPECT_TRUE(h.IncomingMessage->Visible());
  }
  void LeavingAsksAndCounts(const std::function<void()>& leave);
  int YellowPixels() {
    const QImage img = h.view.Table->ScreenImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
    return n;
  }
};

TEST_F(NetworkPlay, AChallengeByAddressAcceptedMakesThisSidePlayerOne) {
  ExpectIdleMenus();
  ChallengeAccepted(FamilyPool);
  EXPECT_EQ(script.Prompts.front(), "Whom do you want to challenge:");
  EXPECT_EQ(script.CountTitled("Your break"), 1);
  EXPECT_EQ(Caption(), "Plimberstone - Connected - You are player 1: You are playing against Bob");
  EXPECT_TRUE(h.game.NetworkGame);
  EXPECT_EQ(h.game.LocalPlayer, 1);
  ExpectGameMenus();
  EXPECT_FALSE(h.MenuTree.Listen->Enabled());
}

TEST_F(NetworkPlay, AListenerAcceptingAChallengeIsPlayerTwo) {
  NewFrame(FamilySnooker);
  h.Link->Port = 0;
  h.Listen_Click();
  EXPECT_EQ(Caption().rfind("Plimberstone - Listening for challenge on:", 0), 0u) << Caption();
  EXPECT_GT(Caption().size(), std::string("Plimberstone - Listening for challenge on:").size());

  Challenged("POOL");
  EXPECT_EQ(Caption(), "Plimberstone - You are Player 2: You are playing against Bob");
  EXPECT_EQ(h.game.LocalPlayer, 2);
  EXPECT_EQ(h.game.GameFamily, FamilyPool);
  ExpectGameMenus();
  // The chat boxes take room from the table.
  EXPECT_GT(h.OutgoingMessage->y(), h.view.Table->y() + h.view.Table->height());
}

TEST_F(NetworkPlay, AChallengeThatCannotConnectSaysSoAndOpensTheCommandsAgain) {
  NewFrame(FamilySnooker);
  h.Link->Port = 1;   // nobody listens there
  script.InputAnswers = {"127.0.0.1"};
  h.challenge_Click();
  EXPECT_EQ(script.CountTitled("Couldn't connect"), 1);
  EXPECT_FALSE(h.game.NetworkGame);
  EXPECT_TRUE(h.MenuTree.Listen->Enabled());
  EXPECT_TRUE(h.MenuTree.challenge->Enabled());
  EXPECT_EQ(Caption(), "Plimberstone");
}

// Esc confirmed and "&Disconnect" both end the game at both computers; a refused Esc
// changes nothing.
TEST_F(NetworkPlay, EscAndDisconnectEndTheGameOnBothSides) {
  const struct {
    const char* how;
    platform::Answer abort;
    bool ends;
  } cases[] = {{"Esc refused", platform::Answer::No, false},
               {"Esc", platform::Answer::Yes, true},
               {"Disconnect", platform::Answer::No, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ChallengeAccepted(FamilyPool);
    script.AnswerByTitle["Abort"] = c.abort;
    if (std::string(c.how) == "Disconnect") {
      h.MenuTree.Disconnect->Choose();
      QApplication::processEvents();
    } else {
      int esc = 27;
      h.Form_KeyPress(esc);
    }
    const bool closed = platform::PumpUntil([&] { return peer.closed; }, c.ends ? 5.0 : 0.3);
    EXPECT_EQ(closed, c.ends);
    EXPECT_EQ(h.game.NetworkGame, !c.ends);
    EXPECT_EQ(h.game.GameHalted, c.ends);
    if (c.ends) {
      EXPECT_EQ(Caption(), "Plimberstone");
      ExpectIdleMenus();
    }
    h.GameSocket->Close();
    peer.socket.Close();
    peer.closed = false;
    h.game.NetworkGame = false;
    h.game.GameHalted = false;
  }
}

TEST_F(NetworkPlay, ThePeerLeavingSaysSoAndOpensTheCommandsAgain) {
  ChallengeAccepted(FamilySnooker);
  peer.socket.Close();
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.NetworkGame; }, 5.0));
  ASSERT_FALSE(script.Boxes.empty());
  EXPECT_EQ(script.Boxes.back().Text.rfind("Bob has quit\r\n", 0), 0u);
  EXPECT_TRUE(h.game.GameHalted);
  EXPECT_EQ(Caption(), "Plimberstone");
  ExpectIdleMenus();
  EXPECT_TRUE(h.MenuTree.Listen->Enabled());
  EXPECT_TRUE(h.MenuTree.challenge->Enabled());
}

TEST_F(NetworkPlay, TheExitInANetworkSnookerFrameAsksToConcedeFirst) {
  ChallengeAccepted(FamilySnooker);
  script.AnswerByTitle["Concede frame ?"] = platform::Answer::No;
  h.exit_Click();
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(h.game.NetworkGame);

  script.AnswerByTitle["Concede frame ?"] = platform::Answer::Yes;
  // The peer's player answers when the concession comes; the window waits for the answer.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (peer.received.find("CONCEDEFRAME]") == std::string::npos) return;
    answer.stop();
    peer.Send("CONCESSIONREFUSED]");
  });
  answer.start(10);
  h.exit_Click();
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(script.CountTitled("Plimberstone"), 1);
  EXPECT_TRUE(peer.Expect("CONCEDEFRAME]"));
  EXPECT_TRUE(platform::PumpUntil([&] { return peer.closed; }, 5.0));
}

// The close box leaves a network snooker frame as the exit does: the same question, and on
// yes the same count and message to the peer.
void NetworkPlay::LeavingAsksAndCounts(const std::function<void()>& leave) {
  ChallengeAccepted(FamilySnooker);
  h.game.Players[h.game.LocalPlayer].Score = 12;   // leading: leaving is a quit while winning
  h.SaveSetting("Scores", "QuitsWinning", "3");
  script.AnswerByTitle["Quit this frame ?"] = platform::Answer::No;
  leave();
  EXPECT_EQ(script.CountTitled("Quit this frame ?"), 1);
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(h.game.NetworkGame);
  EXPECT_FALSE(h.game.GameHalted);

  script.AnswerByTitle["Quit this frame ?"] = platform::Answer::Yes;
  leave();
  EXPECT_EQ(script.CountTitled("Quit this frame ?"), 2);
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(h.game.GameHalted);
  EXPECT_EQ(Setting("Scores", "QuitsWinning"), "4");
  EXPECT_TRUE(peer.Expect("QUITWHILEAHEAD]"));
}

TEST_F(NetworkPlay, TheExitInANetworkFrameAsksAndCounts) {
  LeavingAsksAndCounts([this] { h.exit_Click(); });
}

TEST_F(NetworkPlay, TheCloseBoxInANetworkFrameAsksAndCountsAsTheExitDoes) {
  LeavingAsksAndCounts([this] { h.close(); });
}

// Listening that fails says why and where the README and the manual page tell the remedy; the waiting room,
// which listens for challenges, says that it cannot open and asks for no server.
TEST_F(NetworkPlay, AFailedListenSaysWhyAndTheWaitingRoomSaysItCannotOpen) {
  NewFrame(FamilySnooker);
  h.GameSocket->ListenAddress = "no such address";   // listening fails, as without privilege
  h.Link->Port = 1001;
  h.Listen_Click();
  ASSERT_EQ(script.CountTitled("Cannot listen"), 1);
  const std::string lan = script.Boxes.back().Text;
  EXPECT_EQ(lan.rfind("Sorry, there was an error trying to start listening. ", 0), 0u) << lan;
  EXPECT_NE(lan.find("listening on port 1001 needs permission"), std::string::npos) << lan;
  EXPECT_NE(lan.find("\"Listening on port 1001\" in the README"), std::string::npos) << lan;
  EXPECT_NE(lan.find("plimberstone(6) for the installed game"), std::string::npos) << lan;
  EXPECT_EQ(lan.find("waiting room"), std::string::npos) << lan;

  h.WaitingRoom_Click();
  ASSERT_EQ(script.CountTitled("Cannot listen"), 2);
  const std::string room = script.Boxes.back().Text;
  EXPECT_EQ(room.rfind(lan, 0), 0u) << room;
  EXPECT_NE(room.find("The waiting room cannot open while this game cannot listen"), std::string::npos) << room;
  EXPECT_TRUE(script.Prompts.empty());
  EXPECT_TRUE(h.WaitingWindow == nullptr || !h.WaitingWindow->isVisible());

  // A port of one's own that is taken names the port, not the permission.
  h.Link->Port = 41001;
  h.Listen_Click();
  EXPECT_NE(script.Boxes.back().Text.find("Another program may be listening on port 41001."), std::string::npos);
  EXPECT_NE(script.Boxes.back().Text.find("\"Two copies on one computer\" in the README"), std::string::npos);
}

TEST_F(NetworkPlay, AStrikeWithTheMouseSendsItsInputsAndWaitsForTheAcknowledgement) {
  ChallengeAccepted(FamilyPool);
  const Ball cue = h.game.table.Balls[1];
  h.SetCursorPos = [](Point) {};
  h.Table_MouseDown(1, 0, static_cast<float>(cue.X), static_cast<float>(cue.Y));
  ASSERT_TRUE(h.Aiming);
  h.Table_MouseMove(1, 0, static_cast<float>(cue.X + 4000), static_cast<float>(cue.Y));
  const Point tip = h.CueTip;
  h.Table_MouseUp(1, 0, 0, 0);
  const std::string start = std::to_string(cue.X) + "^" + std::to_string(cue.Y);
  const std::string at = std::to_string(tip.X) + "^" + std::to_string(tip.Y);
  EXPECT_TRUE(peer.Expect("CUEBALL^1]CUE1^1^" + start + "]CUE2^1^" + at + "]SHOOT^1^" + at +
                          "]ACKNOWLEDGESHOT]"))
      << peer.received;
  EXPECT_TRUE(h.game.AwaitingPeerAck);
  // A spin click waits for the peer to have played the shot too.
  const Point spin = h.SpinOffset;
  h.WhiteBall_MouseDown(1, 0, 700, 400);
  EXPECT_EQ(h.SpinOffset, spin);
  peer.Send("ACKNOWLEDGESHOT]");
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.AwaitingPeerAck; }, 5.0));
}

TEST_F(NetworkPlay, ThePeersCueLineIsDrawnInYellowAndWipedByTheNext) {
  Challenged("10REDS");
  const Ball cue = h.game.table.Balls[1];
  const std::string start = std::to_string(cue.X) + "^" + std::to_string(cue.Y);
  EXPECT_EQ(YellowPixels(), 0);
  peer.Send("CUEBALL^1]CUE1^1^" + start + "]CUE2^1^" + std::to_string(cue.X + 9000) + "^" +
            std::to_string(cue.Y) + "]");
  ASSERT_TRUE(platform::PumpUntil([&] { return YellowPixels() > 0; }, 5.0));
  const int one = YellowPixels();
  // A line of 9000 table units, 2 pixels wide.
  EXPECT_GT(one, h.view.Table->width() * 9000 / h.game.table.TableLength);
  peer.Send("CUE2^1^" + std::to_string(cue.X + 3000) + "^" + std::to_string(cue.Y + 3000) + "]");
  ASSERT_TRUE(platform::PumpUntil([&] { return YellowPixels() < one; }, 5.0));
  EXPECT_LT(YellowPixels(), one * 3 / 4) << "the first line is still there";
  // The peer's spin moves the marks: the ring centred on the point, the spot at its corner.
  peer.Send("SPIN^1^100^-200]");
  const platform::ShapeControl& ring = h.panes.ChalkSpotOuter;
  ASSERT_TRUE(platform::PumpUntil([&] { return ring.Left + ring.Width / 2 == 600; }, 5.0));
  EXPECT_EQ(ring.Top + ring.Height / 2, 750);
  EXPECT_EQ(h.panes.ChalkSpotInner.Left, ring.Left);
  EXPECT_EQ(h.panes.ChalkSpotInner.Top, ring.Top);
}

// The peer's aim is over at whatever it sends next, or at a cue tip back at the ball: its
// line goes at once.
TEST_F(NetworkPlay, ThePeersCueLineGoesWhenItsAimEnds) {
  Challenged("10REDS");
  const Ball cue = h.game.table.Balls[1];
  const std::string start = std::to_string(cue.X) + "^" + std::to_string(cue.Y);
  peer.Send("CUEBALL^1]CUE1^1^" + start + "]");
  for (const std::string& next : {"CUE2^0^" + start + "]", std::string("M^65]"), std::string("CUEBALL^1]")}) {
    SCOPED_TRACE(next);
    peer.Send("CUE2^1^" + std::to_string(cue.X + 9000) + "^" + std::to_string(cue.Y) + "]");
    ASSERT_TRUE(platform::PumpUntil([&] { return YellowPixels() > 0; }, 5.0));
    peer.Send(next);
    EXPECT_TRUE(platform::PumpUntil([&] { return YellowPixels() == 0; }, 5.0)) << YellowPixels();
  }
  EXPECT_TRUE(h.game.NetworkGame);
}

// An aim given up without a strike (the right button, or Esc and the abort box) sends the
// cue tip back at the ball, so that the peer's picture of the aim goes too.
TEST_F(NetworkPlay, AnAimGivenUpSendsTheCueTipBackAtTheBall) {
  ChallengeAccepted(FamilyPool);
  const Ball cue = h.game.table.Balls[1];
  const std::string start = std::to_string(cue.X) + "^" + std::to_string(cue.Y);
  h.SetCursorPos = [](Point) {};
  script.AnswerByTitle["Abort"] = platform::Answer::No;
  const struct {
    const char* how;
    std::function<void()> giveUp;
    const char* button;
  } cases[] = {{"right button", [&] { h.Table_MouseDown(2, 0, 0, 0); }, "2"},
               {"Esc", [&] { int esc = 27; h.Form_KeyPress(esc); }, "0"}};
  float pull = 4000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    h.Table_MouseDown(1, 0, static_cast<float>(cue.X), static_cast<float>(cue.Y));
    h.Table_MouseMove(1, 0, static_cast<float>(cue.X) + (pull += 1000), static_cast<float>(cue.Y));
    ASSERT_TRUE(peer.Expect("CUE2^1^")) << peer.received;
    c.giveUp();
    EXPECT_FALSE(h.Aiming);
    EXPECT_TRUE(peer.Expect(std::string("]CUE2^") + c.button + "^" + start + "]")) << peer.received;
  }
  EXPECT_TRUE(h.game.NetworkGame);
}

TEST_F(NetworkPlay, AGameCommandAsksThePeerAndChangesNothingBeforeItAgrees) {
  ChallengeAccepted(FamilyPool);
  const struct {
    std::function<void()> command;
    const char* request;
    const char* answer;
  } cases[] = {{[&] { h.ShortSnooker_Click(); }, "NEWGAMEREQUEST^10REDS]", "NEWGAMENO^]"},
               {[&] { h.FullSnooker_Click(); }, "NEWGAMEREQUEST^15REDS]", "NEWGAMEYES^]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    c.command();
    EXPECT_TRUE(peer.Expect(c.request)) << peer.received;
    EXPECT_TRUE(h.Checked(MenuItem::Pool));
    EXPECT_EQ(h.game.GameFamily, FamilyPool);
    ASSERT_TRUE(h.game.PendingNewGame);
    EXPECT_EQ(h.game.PendingNewGame->Family, FamilySnooker);
    peer.Send(c.answer);
    ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.PendingNewGame; }, 5.0));
  }
  EXPECT_TRUE(h.Checked(MenuItem::FullSnooker));
  EXPECT_FALSE(h.Checked(MenuItem::Pool));
  EXPECT_EQ(h.game.table.BallCount, 22);
}

// The games a network game brings are the engine's choice, shown by the game items: the one
// challenged for, the peer's new game agreed here, and our own agreed by the peer.
TEST_F(NetworkPlay, ThePeersGamesAreTheChoiceTheGameItemsShow) {
  using G = Game::GameChoice;
  Challenged("POOL");
  EXPECT_EQ(h.game.ChosenGame, G::Pool);
  apptest::ExpectItemsShowTheChoices(h);

  script.AnswerByTitle["New Game"] = platform::Answer::Yes;
  peer.Send("NEWGAMEREQUEST^15REDS]");
  ASSERT_TRUE(peer.Expect("NEWGAMEYES^]")) << peer.received;
  EXPECT_EQ(h.game.ChosenGame, G::FullSnooker);
  EXPECT_EQ(h.game.table.BallCount, 22);
  apptest::ExpectItemsShowTheChoices(h);

  h.ShortSnooker_Click();
  ASSERT_TRUE(peer.Expect("NEWGAMEREQUEST^10REDS]")) << peer.received;
  EXPECT_EQ(h.game.ChosenGame, G::FullSnooker);   // until the peer agrees
  apptest::ExpectItemsShowTheChoices(h);
  peer.Send("NEWGAMEYES^]");
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.PendingNewGame; }, 5.0));
  EXPECT_EQ(h.game.ChosenGame, G::ShortSnooker);
  EXPECT_EQ(h.game.table.BallCount, 17);
  apptest::ExpectItemsShowTheChoices(h);
}

// While our offer of a new game waits, the table takes no grab: a strike sent then could
// cross the agreement. Its answer lets play go on.
TEST_F(NetworkPlay, WhileOurOfferOfANewGameWaitsTheTableTakesNoStrike) {
  ChallengeAccepted(FamilyPool);
  const Ball cue = h.game.table.Balls[1];
  h.SetCursorPos = [](Point) {};
  h.ShortSnooker_Click();
  ASSERT_TRUE(peer.Expect("NEWGAMEREQUEST^10REDS]")) << peer.received;
  h.Table_MouseDown(1, 0, static_cast<float>(cue.X), static_cast<float>(cue.Y));
  EXPECT_FALSE(h.Aiming);
  EXPECT_EQ(script.CountTitled("New Game"), 1);
  peer.Send("NEWGAMENO^]");
  ASSERT_TRUE(platform::PumpUntil([&] { return !h.game.PendingNewGame; }, 5.0));
  h.Table_MouseDown(1, 0, static_cast<float>(cue.X), static_cast<float>(cue.Y));
  EXPECT_TRUE(h.Aiming);
  EXPECT_EQ(script.CountTitled("New Game"), 1);
  EXPECT_TRUE(peer.Expect("CUEBALL^1]")) << peer.received;
}

}  // namespace
