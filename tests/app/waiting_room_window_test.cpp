// The waiting-room window and the details window on real main windows: two players meet in
// a room served by the server tool on 127.0.0.1, post notices and leave; the details are
// kept in the settings; a win is reported to the server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <sstream>

#include "app/my_details.h"
#include "app/waiting.h"
#include "app_fixture.h"
#include "platform/events.h"
#include "tools/plimberstone_room_server.h"

namespace {

using apptest::AppFixture;

// A key pressed and released on a control, as the keyboard sends it.
void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

struct RoomWindows : AppFixture {
  std::ostringstream reports;
  room::RoomServer server{reports};
  QTimer poller;

  RoomWindows() {
    setenv("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1", 1);
    std::string error;
    EXPECT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
    QObject::connect(&poller, &QTimer::timeout, [this] { server.Poll(0); });
    poller.start(1);
  }
  // A main window's waiting room, made ahead so that it reaches the test's server.
  Waiting& RoomOf(Holder& w) {
    if (!w.WaitingWindow) {
      w.WaitingWindow = new Waiting(w);
      w.WaitingWindow->Room.Port = server.Port();
      // Entering the room listens for challenges: on a free port, never the game's own.
      w.Link->Port = 0;
    }
    return *w.WaitingWindow;
  }
  void Enter(Holder& w, const char* name) {
    w.game.Iam = name;
    RoomOf(w);
    script.InputAnswers.push_back("127.0.0.1");
    w.WaitingRoom_Click();
  }
  static bool PumpFor(const std::function<bool()>& done) { return platform::PumpUntil(done, 5.0); }
  static std::vector<std::string> Column0(Waiting& r) {
    std::vector<std::string> names;
    for (int row = 1; row < r.Grid->Rows(); ++row) names.push_back(r.Grid->TextMatrix(row, 0));
    return names;
  }
};

TEST_F(RoomWindows, TwoPlayersMeetPostAndLeave) {
  Holder other;
  other.PlacementRestored = true;
  h.SaveSetting("LeaderBoard", "Version", "2");
  Enter(h, "Ann");
  Waiting& ann = *h.WaitingWindow;
  ASSERT_TRUE(ann.isVisible());
  EXPECT_TRUE(ann.NoOneLabel->isVisible());
  EXPECT_TRUE(ann.MyMessage->isVisible());
  EXPECT_FALSE(ann.ChallengeButton->isEnabled());
  EXPECT_TRUE(PumpFor([&] { return ann.NoticeBoard->Text().find("Welcome") != std::string::npos; }));

  other.RoomToken = [] { return std::string("11424242"); };
  Enter(other, "Bob");
  Waiting& bob = *other.WaitingWindow;
  EXPECT_TRUE(PumpFor([&] { return ann.Grid->Rows() == 2 && bob.Grid->Rows() == 2; }));
  EXPECT_EQ(Column0(ann), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(Column0(bob), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(ann.Grid->TextMatrix(0, 5), "Quits(L)");
  EXPECT_EQ(ann.Grid->Row(), 1);
  EXPECT_TRUE(ann.ChallengeButton->isEnabled());
  EXPECT_FALSE(ann.NoOneLabel->isVisible());

  // A blank post is refused; a notice reaches both boards and empties the box.
  ann.MyMessage->SetText("  ");
  ann.PostMessage_Click();
  EXPECT_EQ(script.CountTitled("Plimberstone"), 1);
  bob.MyMessage->SetText("Fancy a frame?");
  bob.PostMessage_Click();
  EXPECT_TRUE(bob.MyMessage->toPlainText().isEmpty());
  auto onBoard = [](Waiting& w) { return w.NoticeBoard->Text().find("Fancy a frame? ") != std::string::npos; };
  EXPECT_TRUE(PumpFor([&] { return onBoard(ann) && onBoard(bob); }));
  EXPECT_NE(ann.NoticeBoard->Text().find("MESSAGE:-From Bob"), std::string::npos);
  // The welcome stands apart from the first notice: a blank line between them.
  const QString shown = ann.NoticeBoard->toPlainText();
  EXPECT_TRUE(shown.contains("waiting room.\n\nMESSAGE:-From Bob")) << shown.toStdString();

  // Ann challenges Bob from the list: her room closes, the challenge goes to his address
  // with his token as received, and Bob sees her leave.
  std::vector<std::string> challenged;
  h.RoomChallenge = [&](const std::string& address, const std::string& serial) {
    challenged = {address, serial};
  };
  ann.Grid_DblClick();
  EXPECT_FALSE(ann.Loaded());
  EXPECT_FALSE(ann.isVisible());
  EXPECT_EQ(challenged, (std::vector<std::string>{"127.0.0.1", "11424242"}));
  EXPECT_TRUE(PumpFor([&] { return bob.Grid->Rows() == 1; }));
  EXPECT_FALSE(bob.ChallengeButton->isEnabled());
}

// A challenge from the list goes over the peer link to the player chosen, who is asked;
// on his yes both windows are in one network game, and his room has closed.
TEST_F(RoomWindows, AChallengeFromTheListReachesThePlayerChosen) {
  Holder other;
  other.PlacementRestored = true;
  h.SaveSetting("LeaderBoard", "Version", "2");
  Enter(h, "Ann");
  Waiting& ann = *h.WaitingWindow;
  Enter(other, "Bob");
  Waiting& bob = *other.WaitingWindow;
  ASSERT_TRUE(PumpFor([&] { return ann.Grid->Rows() == 2 && bob.Grid->Rows() == 2; }));
  // Bob listens since he entered the room, on a port of the test's.
  h.Link->Port = other.GameSocket->LocalPort();
  script.AnswerByTitle["Incoming Challenge"] = platform::Answer::Yes;
  ann.Grid_DblClick();
  EXPECT_TRUE(PumpFor([&] { return script.CountTitled("Your break") == 1; }));
  EXPECT_EQ(script.CountTitled("Incoming Challenge"), 1);
  EXPECT_FALSE(ann.isVisible());
  EXPECT_FALSE(bob.isVisible());
  EXPECT_TRUE(h.game.NetworkGame);
  EXPECT_TRUE(other.game.NetworkGame);
  EXPECT_EQ(h.game.LocalPlayer, 1);
  EXPECT_EQ(other.game.LocalPlayer, 2);
  EXPECT_EQ(other.game.OpponentName, "Ann");
}

TEST_F(RoomWindows, TheWindowIsLaidOutInTwips) {
  Waiting& r = RoomOf(h);
  r.show();
  r.resize(760, 573);
  QApplication::processEvents();
  const double W = r.Width(), H = r.Height(), tx = r.TwipsPerPixelX(), ty = r.TwipsPerPixelY();
  auto px = [](double twips, double per) { return static_cast<int>(std::lround(twips / per)); };
  EXPECT_EQ(r.Grid->geometry(), QRect(px(0.025 * W, tx), px(400, ty), px(0.65 * W, tx), px(H - 1400, ty)));
  // Every heading can be read: each column is as wide as its heading needs, and all of them
  // fit in the grid; the name, town and comments share what is left as 0.2 : 0.15 : 0.3.
  int total = 0;
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(r.Grid->TextMatrix(0, c));
    EXPECT_GE(r.Grid->columnWidth(c), r.Grid->horizontalHeader()->sectionSizeHint(c));
    total += r.Grid->columnWidth(c);
  }
  EXPECT_LE(total, r.Grid->width() - 2 * r.Grid->frameWidth() - r.Grid->verticalScrollBar()->sizeHint().width());
  EXPECT_NEAR(r.Grid->columnWidth(7) * 2.0 / 3.0, r.Grid->columnWidth(0), 2);
  EXPECT_EQ(r.NoticeBoard->x(), px(0.7 * W, tx));
  EXPECT_EQ(r.MyMessage->y(), r.NoticeBoard->geometry().bottom() + 1 + px(300, ty));
  EXPECT_NEAR(r.ChallengeButton->geometry().center().x(), r.Grid->geometry().center().x(), 1);
  EXPECT_NEAR(r.PostMessage->geometry().center().x(), r.MyMessage->geometry().center().x(), 1);
  EXPECT_EQ(r.windowTitle().toStdString(), "Internet Play Waiting Room");
}

// Tab goes from the message box to its "Post" button (Ctrl+Tab types a tab there).
TEST_F(RoomWindows, TabReachesThePostButton) {
  Waiting& r = RoomOf(h);
  r.ShowPostingControls();
  r.show();
  QApplication::processEvents();
  r.MyMessage->setFocus();
  ASSERT_EQ(r.focusWidget(), r.MyMessage);
  r.MyMessage->SetText("");
  PressKey(r.MyMessage, Qt::Key_Tab, Qt::ControlModifier, "\t");
  EXPECT_EQ(r.MyMessage->toPlainText().toStdString(), "\t");
  EXPECT_EQ(r.focusWidget(), r.MyMessage);
  PressKey(r.MyMessage, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(r.focusWidget(), r.PostMessage);
  EXPECT_EQ(r.MyMessage->toPlainText().toStdString(), "\t");
}

// The server going away is noticed: the player is told as a lost peer link tells it, and
// the room closes, so that nothing is posted into a dead connection.
TEST_F(RoomWindows, AServerThatGoesAwayIsShownAndTheRoomCloses) {
  QTcpServer gone;
  ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
  QTcpSocket* client = nullptr;
  QObject::connect(&gone, &QTcpServer::newConnection, [&] { client = gone.nextPendingConnection(); });
  h.SaveSetting("LeaderBoard", "Version", "2");
  Waiting& r = RoomOf(h);
  r.Room.Port = gone.serverPort();
  script.InputAnswers.push_back("127.0.0.1");
  h.WaitingRoom_Click();
  ASSERT_TRUE(r.isVisible());
  ASSERT_TRUE(PumpFor([&] { return client && client->bytesAvailable() > 0; }));   // INTRODUCE
  const size_t boxes = script.Boxes.size();
  client->disconnectFromHost();
  EXPECT_TRUE(PumpFor([&] { return !r.isVisible(); }));
  ASSERT_EQ(script.Boxes.size(), boxes + 1);
  EXPECT_EQ(script.Boxes.back().Text, "Your connection has been lost (or could not be made)");
  EXPECT_FALSE(r.Loaded());

  // Entering again asks for the server afresh.
  script.InputAnswers.push_back("127.0.0.1");
  r.Room.Port = server.Port();
  h.WaitingRoom_Click();
  EXPECT_TRUE(r.isVisible());
}

TEST_F(RoomWindows, ARoomThatCannotBeReachedIsNotShown) {
  Waiting& r = RoomOf(h);
  r.Room.Port = 1;   // nothing listens there
  script.InputAnswers.push_back("127.0.0.1");
  h.WaitingRoom_Click();
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(script.CountTitled("Could not connect"), 1);
}

TEST_F(RoomWindows, AWinIsReportedToTheServer) {
  h.game.LocalPlayer = 2;
  h.game.Players[1].Score = 40;
  h.game.Players[2].Score = 71;
  h.RoomToken = [] { return std::string("11424242"); };
  h.OpponentSerialForReport = [] { return std::string(" 11777 "); };
  h.RoomServerPort = server.Port();   // as PLIMBERSTONE_ROOM_PORT sets it
  script.AnswerByTitle["Plimberstone"] = platform::Answer::Yes;
  struct Case {
    const char* label;
    std::string answer;
    bool reported;
    int lostBoxes;
  };
  const Case cases[] = {
      {"host and port", "127.0.0.1:" + std::to_string(server.Port()), true, 0},
      {"a refused connection", "127.0.0.1:1", false, 1},
      {"a host alone: the room's port", "127.0.0.1", true, 0},
      {"a port that is not a number", "127.0.0.1:port", false, 0},
      {"no answer", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reports.str("");
    script.Boxes.clear();
    script.InputAnswers.push_back(c.answer);
    h.ScoreReport();
    EXPECT_EQ(script.Prompts.back(), "Report scores to:");
    PumpFor([&] { return !reports.str().empty() || !c.reported; });
    EXPECT_EQ(reports.str(), c.reported ? "REPORTWIN\t127.0.0.1\t11424242\t11777\t71\t40\n" : "");
    EXPECT_EQ(script.CountTitled("Plimberstone") - 1, c.lostBoxes);
    EXPECT_EQ(h.ScoreSocket->State(), net::sckClosed);
  }
  // Declining sends nothing and asks no more.
  script.AnswerByTitle["Plimberstone"] = platform::Answer::No;
  const size_t prompts = script.Prompts.size();
  h.ScoreReport();
  EXPECT_EQ(script.Prompts.size(), prompts);
}

// Screenshots of the two windows, for a look by eye: only when PLIMBERSTONE_ROOM_SHOTS names
// a folder (run under Xvfb with QT_QPA_PLATFORM=xcb).
TEST_F(RoomWindows, Screenshots) {
  const QString folder = qEnvironmentVariable("PLIMBERSTONE_ROOM_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set PLIMBERSTONE_ROOM_SHOTS to a folder to take the screenshots";
  h.SaveSetting("LeaderBoard", "Version", "2");
  Enter(h, "Ann");
  Waiting& ann = *h.WaitingWindow;
  const char* others[] = {
      "INTRODUCE^Bob Marsh^10.0.0.2^1177^ 31^ 12^ 87^True^1^0^York, England^Safety first^6.1.10^Full snooker^b@x]",
      "INTRODUCE^Cy^10.0.0.3^1188^ 4^ 9^ 22^True^3^2^Cork^Looking for a pool game^6.1.10^Pool^]",
      "INTRODUCE^Dee Quarry^10.0.0.4^1199^ 120^ 64^ 131^True^0^5^Perth^Nine-ball, best of five?^6.1.10^9 Ball^]"};
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (const char* intro : others) {
    sockets.push_back(std::make_unique<QTcpSocket>());
    sockets.back()->connectToHost("127.0.0.1", server.Port());
    ASSERT_TRUE(PumpFor([&] { return sockets.back()->state() == QAbstractSocket::ConnectedState; }));
    sockets.back()->write(intro);
    ASSERT_TRUE(PumpFor([&, n = sockets.size()] { return ann.Grid->Rows() == int(n) + 1; }));
  }
  sockets[0]->write("POSTMESSAGE^MESSAGE:-From Bob Marsh\r\nPosted:Wed 16 Dec 11:40\r\n----------------------------------------\r\nAnyone for a frame of full snooker? \r\n----------------------------------------]");
  ASSERT_TRUE(PumpFor([&] { return ann.NoticeBoard->Text().find("Anyone") != std::string::npos; }));
  ann.MyMessage->SetText("Your Message Here\r\n");
  platform::PumpUntil([] { return false; }, 0.5);   // settle for a moment
  ASSERT_TRUE(ann.grab().save(folder + "/waiting_room.png"));

  h.SaveSetting("AboutMe", "MyTown", "Leeds & district");
  h.SaveSetting("AboutMe", "MyComments", "Mostly short snooker, evenings");
  h.SaveSetting("AboutMe", "MyPreferredGame", "Short Snooker");
  h.SaveSetting("AboutMe", "MyName", "Ann");
  h.ShowMyDetails();
  platform::PumpUntil([] { return false; }, 0.5);
  ASSERT_TRUE(h.MyDetailsWindow->grab().save(folder + "/my_details.png"));
}

struct Details : AppFixture {
  MyDetails& Opened() {
    h.ShowMyDetails();
    QApplication::processEvents();
    return *h.MyDetailsWindow;
  }
  void WriteIam(const char* bytes) {
    QFile f(QString::fromStdString(h.DataFolder + "iam.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(Details, TheNameComesFromIamTxtWhenNoneIsStored) {
  WriteIam("Zed Fisher\r\nsecond line\r\n");
  h.ShowMyDetails();
  MyDetails& d = *h.MyDetailsWindow;
  EXPECT_EQ(d.MyName->text().toStdString(), "Zed Fisher");
  EXPECT_EQ(h.game.Iam, "Zed Fisher");
  EXPECT_EQ(d.windowTitle().toStdString(), "About Me");
  EXPECT_EQ(d.MyPreferredGame->count(), 5);
  EXPECT_EQ(d.MyPreferredGame->itemText(3).toStdString(), "9 Ball");
  EXPECT_NE(d.EmailNote->text().indexOf("is NOT shown to other players"), -1);
  d.close();

  // A stored name wins over the file.
  h.SaveSetting("AboutMe", "MyName", "Stored");
  h.ShowMyDetails();
  EXPECT_EQ(d.MyName->text().toStdString(), "Stored");
}

TEST_F(Details, SavingStoresTheDetailsAndAnEmptyNameSeatsHuman) {
  h.ShowMyDetails();
  MyDetails& d = *h.MyDetailsWindow;
  d.MyName->setText("");
  d.MyTown->setText("Hull");
  d.MyComments->setPlainText("Likes\nsafety play");
  d.MyPreferredGame->setCurrentIndex(3);
  d.MyEmail->setText("me@example.com");
  d.SaveButton_Click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(Setting("AboutMe", "MyName"), "");
  EXPECT_EQ(Setting("AboutMe", "MyTown"), "Hull");
  EXPECT_EQ(Setting("AboutMe", "MyComments"), "Likes\r\nsafety play");
  EXPECT_EQ(Setting("AboutMe", "MyPreferredGame"), "9 Ball");
  EXPECT_EQ(Setting("AboutMe", "MyEmail"), "me@example.com");
  EXPECT_EQ(h.PreferredGame, "9 Ball");
  EXPECT_EQ(h.email, "me@example.com");

  NewFrame(FamilySnooker);
  h.P1VComputer_Click();
  h.game.SetUpPlayers();
  EXPECT_EQ(h.game.Players[1].Name, "Human");

  // Edits closed without saving are gone at the next opening.
  h.ShowMyDetails();
  d.MyTown->setText("Elsewhere");
  d.close();
  h.ShowMyDetails();
  EXPECT_EQ(d.MyTown->text().toStdString(), "Hull");
}

// The desktop's keys: Tab moves on from the comments (Ctrl+Tab types a tab), Enter saves,
// Esc cancels.
TEST_F(Details, TabMovesOnEnterSavesAndEscCancels) {
  MyDetails& d = Opened();
  d.MyComments->setFocus();
  d.MyComments->SetText("");
  PressKey(d.MyComments, Qt::Key_Tab, Qt::ControlModifier, "\t");
  EXPECT_EQ(d.MyComments->toPlainText().toStdString(), "\t");
  PressKey(d.MyComments, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(d.MyComments->toPlainText().toStdString(), "\t");
  QWidget* next = d.focusWidget();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next == d.MyPreferredGame || next->parentWidget() == d.MyPreferredGame) << next->metaObject()->className();

  // Enter in a one-line box or the list's text is the "Save" button; in the comments a line break.
  for (QWidget* w : {static_cast<QWidget*>(d.MyTown), static_cast<QWidget*>(d.MyPreferredGame->lineEdit())}) {
    SCOPED_TRACE(w->metaObject()->className());
    MyDetails& again = Opened();
    again.MyTown->setText("Hull");
    PressKey(again.MyComments, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(again.isVisible());
    w->setFocus();
    PressKey(w, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(Setting("AboutMe", "MyTown"), "Hull");
    EXPECT_EQ(again.MyPreferredGame->count(), 5);
  }

  MyDetails& cancelled = Opened();
  cancelled.MyTown->setText("Elsewhere");
  PressKey(cancelled.MyTown, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(Setting("AboutMe", "MyTown"), "Hull");
}

}  // namespace

// A player's name and town are never cut short in the list: their columns take the room the
// comments can spare, at the window's first size and after it is made narrower.
TEST_F(RoomWindows, NamesAndTownsAreShownWhole) {
  Waiting& r = RoomOf(h);
  r.show();
  r.resize(760, 573);
  QApplication::processEvents();
  net::LobbyPlayer p;
  p.Name = "Bartholomew Higginbottom";
  p.Town = "Leeds, UK";
  p.Comments = "Any game, any time";
  r.RefreshPlayerGrid({p});
  for (const QSize size : {QSize(760, 573), QSize(600, 573)}) {
    SCOPED_TRACE(size.width());
    r.resize(size);
    QApplication::processEvents();
    for (int c : {0, 1}) {
      const QString text = QString::fromStdString(r.Grid->TextMatrix(1, c));
      EXPECT_GE(r.Grid->columnWidth(c), r.Grid->fontMetrics().horizontalAdvance(text) + 8) << text.toStdString();
    }
    EXPECT_GE(r.Grid->columnWidth(7), r.Grid->horizontalHeader()->sectionSizeHint(7));
  }
}
