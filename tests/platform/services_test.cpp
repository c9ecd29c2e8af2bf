// The platform's services: the settings store, scripted and real dialogs, letting events run
// with timers, the clocks, and the account's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QTreeView>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QFileDialog>
#include <QScreen>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/program.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "platform/timer.h"

using platform::Answer;
using platform::Box;

namespace {

TEST(Settings, ValuesAreTextBySectionAndKeyInTheUsersConfigFolder) {
  const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  ASSERT_FALSE(config.isEmpty());
  EXPECT_NE(config, QDir::homePath() + "/.config");   // tests never touch the user's own

  platform::Settings s;
  EXPECT_EQ(s.GetSetting("Scores", "Wins", ""), "");
  EXPECT_EQ(s.GetSetting("Menus", "GameType", "1"), "1");
  s.SaveSetting("Scores", "Wins", "12");
  s.SaveSetting("AboutMe", "MyName", "Ann ^ O'Neil");
  platform::Settings again;
  EXPECT_EQ(again.GetSetting("Scores", "Wins", ""), "12");
  EXPECT_EQ(again.GetSetting("AboutMe", "MyName", ""), "Ann ^ O'Neil");
  EXPECT_EQ(again.GetSetting("scores", "wins", "none"), "none");   // keys are case-sensitive
  EXPECT_TRUE(QFile::exists(config + "/Plimberstone/Plimberstone.ini"));
}

TEST(Settings, OnlyValuesThatChangedAreWrittenAndSeveralGoInOneWrite) {
  const std::string file =
      QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")).toStdString() + "/Plimberstone/Plimberstone.ini";
  // Each write replaces the file, so a new file means a write.
  auto fileId = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  platform::Settings s;
  s.SaveSettings("Window", {{"Left", "15"}, {"Top", "30"}});
  const ino_t first = fileId();
  ASSERT_NE(first, ino_t(0));
  s.SaveSetting("Window", "Left", "15");
  s.SaveSettings("Window", {{"Left", "15"}, {"Top", "30"}});
  EXPECT_EQ(fileId(), first);
  s.SaveSettings("Window", {{"Left", "15"}, {"Top", "45"}});
  EXPECT_NE(fileId(), first);
  platform::Settings again;
  EXPECT_EQ(again.GetSetting("Window", "Left", ""), "15");
  EXPECT_EQ(again.GetSetting("Window", "Top", ""), "45");
}

TEST(ScriptedDialogs, AnswerFromTheScriptAndRecordWhatWasAsked) {
  platform::ScopedDialogs d;
  d.Script.AnswerByTitle["Abort"] = Answer::Yes;
  d.Script.InputAnswers = {"7"};
  platform::DialogService& dialogs = platform::Dialogs();
  EXPECT_EQ(dialogs.MsgBox("Do you want to abort this game?", "Abort", Box::YesNoQuestion), Answer::Yes);
  EXPECT_EQ(dialogs.MsgBox("Sure?", "Other", Box::YesNoQuestion), Answer::No);
  EXPECT_EQ(dialogs.MsgBox("Game over", "", Box::Ok), Answer::Ok);
  EXPECT_EQ(dialogs.InputBox("How many legs should be played?", "Best of", "5"), "7");
  EXPECT_EQ(dialogs.InputBox("How many legs should be played?", "Best of", "5"), "5");
  EXPECT_EQ(dialogs.OpenFile("hex.tdf", "*.tdf|*.tdf"), "hex.tdf");
  ASSERT_EQ(d.Script.Boxes.size(), 3u);
  EXPECT_EQ(d.Script.Boxes[2].Title, "Plimberstone");   // no title of its own
}

// The real input box, answered once it shows: its title may hold the only instruction, so
// the box is wide enough for all of it and the title bar's buttons.
TEST(QtDialogs, AnInputBoxIsWideEnoughForItsWholeTitle) {
  const QString title = "Direct Challenge - Enter an IP address or HostName";
  int width = 0, titleText = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    width = box->width();
    titleText = box->fontMetrics().horizontalAdvance(title);
    box->setTextValue("10.0.0.7");
    box->accept();
  });
  answer.start(10);
  platform::QtDialogs dialogs;
  EXPECT_EQ(dialogs.InputBox("Whom do you want to challenge:", title.toStdString(), ""), "10.0.0.7");
  EXPECT_GE(width, titleText + 100);
}

// Every real dialog belongs to the window that asks and opens over it, away from the middle
// of the screen; a message box is as wide as its whole title.
TEST(QtDialogs, EveryDialogIsOwnedByItsWindowAndOpensOverIt) {
  QWidget window;
  window.setGeometry(20, 20, 360, 300);
  window.show();
  ASSERT_TRUE(platform::PumpUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5.0));
  const QRect over = window.frameGeometry();
  ASSERT_FALSE(over.contains(window.screen()->availableGeometry().center()));
  platform::QtDialogs dialogs(&window);

  const char* title = "Same shooter after pushout";
  const struct {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"message box", [&] { dialogs.MsgBox("Should P 2 shoot again?", title, Box::YesNoQuestion); }},
      {"input box", [&] { dialogs.InputBox("How many legs should be played?", "Best of", "5"); }},
      {"file dialog", [&] { dialogs.OpenFile("", "*.tdf|*.tdf"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWindow* owner = nullptr;
    QRect box;
    int width = 0, titleText = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || !shown->isVisible()) return;
      owner = shown->windowHandle()->transientParent();
      box = shown->frameGeometry();
      width = shown->width();
      QFont bold = shown->font();
      bold.setBold(true);
      titleText = QFontMetrics(bold).horizontalAdvance(shown->windowTitle());
      qobject_cast<QDialog*>(shown)->reject();
    });
    answer.start(10);
    c.ask();
    EXPECT_EQ(owner, window.windowHandle());
    EXPECT_TRUE(over.contains(box.center())) << box.center().x() << "," << box.center().y();
    EXPECT_GE(width, titleText + 100);
  }
}

// A box asked to keep clear of an area (the table, whose balls the question is about) opens
// beside it, on the screen, wherever the area lies.
TEST(QtDialogs, AMessageBoxKeptClearOfAnAreaOpensBesideIt) {
  QWidget window;
  window.setGeometry(20, 20, 500, 400);
  window.show();
  ASSERT_TRUE(platform::PumpUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5.0));
  const QRect screen = window.screen()->availableGeometry();
  platform::QtDialogs dialogs(&window);
  const QRect areas[] = {
      QRect(screen.center() - QPoint(150, 100), QSize(300, 200)),             // the middle
      QRect(screen.left(), screen.top(), screen.width(), screen.height() / 2),  // the top half
      QRect(screen.left(), screen.center().y(), screen.width(), screen.height() / 2),   // the bottom half
      QRect(screen.left(), screen.top(), screen.width() / 2, screen.height()),          // the left half
  };
  for (const QRect& area : areas) {
    SCOPED_TRACE(testing::Message() << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
    QRect box;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || !shown->isVisible()) return;
      box = shown->geometry();
      qobject_cast<QDialog*>(shown)->done(QMessageBox::Yes);
    });
    answer.start(10);
    EXPECT_EQ(dialogs.MsgBoxClearOf("Do you wish to claim a pushout?", "Can Take Pushout", Box::YesNoQuestion, area),
              platform::Answer::Yes);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_FALSE(box.intersects(area)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(screen.contains(box));
  }
}

// The open dialog's details show each file's size whole beside its name.
TEST(QtDialogs, TheOpenDialogShowsTheSizeOfEveryFileWhole) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath("hexagon.tdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(838, 'x'));
  file.close();
  int sizeColumn = 0, sizeText = 0, ticks = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* details = box ? box->findChild<QTreeView*>("treeView") : nullptr;
    if (!details || !details->isVisible() || details->model()->rowCount(details->rootIndex()) == 0) return;
    if (++ticks < 10) return;   // the sizes come in as the folder is read
    // The text with the margins an item is drawn with on either side.
    const QModelIndex size = details->model()->index(0, 1, details->rootIndex());
    const int margin = details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1;
    sizeText = details->fontMetrics().horizontalAdvance(size.data().toString()) + 2 * margin;
    sizeColumn = details->header()->sectionSize(1);
    box->reject();
  });
  answer.start(10);
  platform::QtDialogs dialogs;
  dialogs.OpenFile(folder.filePath("hexagon.tdf").toStdString(), "*.tdf|*.tdf");
  ASSERT_GT(sizeText, 0);
  EXPECT_GE(sizeColumn, sizeText);
}

// A notice waits for nobody: it returns at once with its box up over the window, a second
// replaces the first, and the box closes itself.
TEST(QtDialogs, ANoticeReturnsAtOnceAndClosesItself) {
  QWidget window;
  window.setGeometry(20, 20, 400, 300);
  window.show();
  ASSERT_TRUE(platform::PumpUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5.0));
  platform::QtDialogs dialogs(&window);
  auto shown = [&] {
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) boxes.push_back(b);
    return boxes;
  };
  dialogs.Notice("C1 is claiming a pushout", "Computer pushout");
  dialogs.Notice("C2 would like C1 to take the next shot", "Take Next Shot");
  ASSERT_TRUE(platform::PumpUntil([&] { return shown().size() == 1; }, 2.0));
  EXPECT_EQ(shown()[0]->text().toStdString(), "C2 would like C1 to take the next shot");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(platform::PumpUntil([&] { return shown().empty(); }, platform::QtDialogs::kNoticeMilliseconds / 1000.0 + 5));
}

TEST(Events, PumpingRunsTimersUntilTheConditionHolds) {
  platform::Timer t;
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  t.SetInterval(5);
  t.SetEnabled(true);
  EXPECT_TRUE(platform::PumpUntil([&] { return ticks >= 3; }));
  t.SetEnabled(false);
  const int stopped = ticks;
  EXPECT_FALSE(platform::PumpUntil([] { return false; }, 0.05));   // a bounded wait gives up
  EXPECT_EQ(ticks, stopped);

  int posted = 0;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++posted; }, Qt::QueuedConnection);
  platform::DoEvents();
  EXPECT_EQ(posted, 1);
}

// Work put off until a widget has painted runs once, after that paint, and never for a
// widget that went without painting.
TEST(Events, WorkAfterTheNextPaintRunsOnceThePaintIsDone) {
  struct Counted : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  };
  Counted w;
  w.resize(40, 30);
  int runs = 0, paintsAtRun = -1;
  platform::AfterNextPaint(&w, [&] {
    ++runs;
    paintsAtRun = w.paints;
  });
  EXPECT_FALSE(platform::PumpUntil([&] { return runs > 0; }, 0.05));   // hidden: no paint yet

  w.show();
  w.repaint();
  EXPECT_TRUE(platform::PumpUntil([&] { return runs > 0; }, 5.0));
  EXPECT_GE(paintsAtRun, 1);
  w.repaint();
  platform::PumpUntil([] { return false; }, 0.05);
  EXPECT_EQ(runs, 1);

  bool ranForGone = false;
  {
    Counted gone;
    gone.resize(40, 30);
    gone.show();
    platform::AfterNextPaint(&gone, [&] { ranForGone = true; });
  }
  platform::PumpUntil([] { return false; }, 0.05);
  EXPECT_FALSE(ranForGone);
}

TEST(Clocks, TheSystemClockMovesOnAndTheManualOneOnlyWhenTold) {
  platform::Clock c;
  EXPECT_TRUE(c.HaveCounter());
  const int64_t a = c.Counter();
  c.Sleep(0.002);
  EXPECT_GE(c.Counter() - a, c.CounterFrequency() / 1000);
  EXPECT_GE(c.TimeOfDay(), 0.0f);
  EXPECT_LT(c.TimeOfDay(), 86400.0f);

  platform::ManualClock m;
  m.Now = 86399.5;
  m.Sleep(1.0);
  EXPECT_FLOAT_EQ(m.TimeOfDay(), 0.5f);   // past midnight
  EXPECT_EQ(m.Counter(), 86400500000);
}

// The account's full name is the first field of the user database's comment field; without
// one, the login name.
TEST(AccountName, TheFullNameElseTheLoginName) {
  const struct {
    const char *gecos, *login, *expected;
  } cases[] = {
      {"Ann Lee,Room 4,555-1234,,", "ann", "Ann Lee"},
      {"Zed Fisher", "zed", "Zed Fisher"},
      {"  Cy Moss  ,", "cy", "Cy Moss"},
      {",,,", "bob", "bob"},
      {"", "dee", "dee"},
      {nullptr, "eve", "eve"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gecos ? c.gecos : "(none)");
    EXPECT_EQ(platform::AccountNameFrom(c.gecos, c.login), c.expected);
  }
  EXPECT_FALSE(platform::AccountName().empty());   // every account has a login name
}

}  // namespace
