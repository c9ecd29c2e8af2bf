// The real program as a person uses it, on an X display of its own (Xvfb): started on the
// project's data folder, the cue ball pressed, the mouse dragged back and released with
// xdotool, and screenshots that show the balls moved and the score panel changed; and an
// aim broken off by Esc, after which the pointer is free and a click strikes nothing.
//
// Screenshots are taken by this same test program run again on the display in the role
// of a grabber.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "xvfb_session.h"

namespace {

using xvfbtest::DifferingPixels;
using xvfbtest::kGrabTo;

// The cue ball on a screenshot, above the given height (the cue-ball picture of the spin
// pane lies below it).
QPoint WhiteBallAt(const QImage& img, int above) {
  return xvfbtest::WhiteBallIn(img, QRect(0, 0, img.width(), above));
}

// The game on a display of its own, started on the project's data folder in a window that
// takes the whole screen, with xdotool to drive it and screenshots of the screen.
class XvfbGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsSet(kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
    display = xvfbtest::Display::Start("1280x1024x24");
    if (!display)
      GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool): the "
                      "end-to-end test of the game window did not run";
    const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
    ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();
    // The window takes the whole screen: a settings store of its own says so.
    ASSERT_TRUE(xvfbtest::WriteSettings(home.path(), "[Window]\nLeft=0\nTop=0\nWidth=19200\nHeight=15360\nState=0\n"));
    QProcessEnvironment env = display->Env();
    env.insert("XDG_CONFIG_HOME", home.path());
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
    ASSERT_TRUE(player.waitForStarted());
    window = display->WaitForWindow("^Plimberstone$");
    ASSERT_NE(window, 0u) << "no game window: " << xvfbtest::OutputOf(player);
  }

  // The first frame, with the cue ball drawn on the table.
  QImage Before() {
    return display->GrabWhen("before.png", [](const QImage& shot) {
      return !shot.isNull() && WhiteBallAt(shot, shot.height() * 62 / 100).x() >= 0 &&
             !xvfbtest::AreaOfColour(shot, shot.rect(), xvfbtest::kPanelBand).isEmpty();
    });
  }
  QImage Grab(const QString& name) { return display->Grab(name); }
  QString Xdo(const QStringList& args) { return display->Xdo(args); }
  QPoint Pointer() {
    QPoint p;
    for (const QString& line : Xdo({"getmouselocation", "--shell"}).split('\n')) {
      if (line.startsWith("X=")) p.setX(line.mid(2).toInt());
      if (line.startsWith("Y=")) p.setY(line.mid(2).toInt());
    }
    return p;
  }
  // Presses on the point and drags the mouse sideways in small steps (to the right unless
  // dx is negative), the button held.
  void PressAndPull(QPoint at, int steps = 16, int dx = 40) {
    Xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
    QThread::msleep(300);
    Xdo({"mousedown", "1"});
    QThread::msleep(300);
    for (int i = 0; i < steps; ++i) {
      Xdo({"mousemove_relative", "--", QString::number(dx), "0"});
      QThread::msleep(60);
    }
  }

  std::unique_ptr<xvfbtest::Display> display;
  QTemporaryDir home;
  QProcess player;
  const xvfbtest::Stopped playerStops{player};
  qulonglong window = 0;
};

TEST_F(XvfbGame, AStrikeWithTheMouseMovesTheBallsAndTheScorePanelFollows) {
  const QImage before = Before();
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";

  // Press on the cue ball, pull the cue back towards the baulk cushion, release.
  PressAndPull(cue);
  const QRect table(0, 0, before.width(), tableBottom);
  const QImage aiming = display->GrabWhen("aiming.png", [&](const QImage& shot) {
    return DifferingPixels(before, shot, table) > 50;   // the cue drawn
  });
  Xdo({"mouseup", "1"});
  // The shot played out, its calls made and the panel redrawn: the panel changes once the
  // balls have stopped, and the screen comes to rest.
  const QRect panel(before.width() / 4, tableBottom + 40, before.width() / 2, before.height() - tableBottom - 60);
  display->GrabWhen("played.png", [&](const QImage& shot) { return DifferingPixels(before, shot, panel) > 50; }, 30000);
  const QImage after = display->GrabAtRest("after.png");
  ASSERT_FALSE(after.isNull());

  const QPoint moved = WhiteBallAt(after, tableBottom);
  EXPECT_GT(std::hypot(moved.x() - cue.x(), moved.y() - cue.y()), 30.0)
      << "cue ball at " << cue.x() << "," << cue.y() << " then " << moved.x() << "," << moved.y();
  // Something along the cue ball's line was hit: more of the table changed than the cue
  // ball's two places.
  EXPECT_GT(DifferingPixels(before, after, table), 4 * 400);
  // The score panel under the table names the next player (or a score).
  EXPECT_GT(DifferingPixels(before, after, panel), 50);
  EXPECT_GT(DifferingPixels(before, aiming, table), 50) << "no cue drawn while aiming";
}

TEST_F(XvfbGame, EscWhileAimingEndsTheAimSoThePointerIsFreeAndAClickStrikesNothing) {
  const QImage before = Before();
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";
  const QRect table(0, 0, before.width(), tableBottom);

  display->Focus(window);
  PressAndPull(cue);
  Xdo({"key", "Escape"});   // the Abort box
  const qulonglong box = display->WaitForWindow("^Abort$");
  ASSERT_NE(box, 0u) << "no box";
  const QImage asking = display->GrabWhen("asking.png", [&](const QImage& shot) {
    return DifferingPixels(before, shot, shot.rect()) > 1000;   // the box drawn
  });
  // The pointer sent off the table, until it gets there or the time is up; where it is.
  const QPoint corner(5, before.height() - 5);
  auto sendPointerOff = [&] {
    xvfbtest::WaitUntil([&] {
      Xdo({"mousemove", QString::number(corner.x()), QString::number(corner.y())});
      return Pointer() == corner;
    }, 5000);
    return Pointer();
  };
  // The box has the pointer: it goes where it is sent, off the table, while the box is open.
  EXPECT_EQ(sendPointerOff(), corner) << "the pointer is held while the box is open";
  Xdo({"key", "Escape"});   // "No": the game goes on
  EXPECT_TRUE(display->WaitUntilGone(box)) << "the box stayed";
  Xdo({"mouseup", "1"});

  // The pointer stays free, and the cue drawn behind the box has gone from the table.
  EXPECT_EQ(sendPointerOff(), corner) << "the pointer is still confined to the table";
  const QImage answered = display->GrabWhen("answered.png", [&](const QImage& shot) {
    return DifferingPixels(before, shot, table) < 50;   // the table redrawn without the box
  });
  EXPECT_LT(DifferingPixels(before, answered, table), 50) << "the aim is still drawn";
  EXPECT_GT(DifferingPixels(before, asking, QRect(QPoint(0, 0), before.size())), 1000) << "no box was shown";

  // A click on the cue ball without a new pull strikes nothing.
  Xdo({"mousemove", QString::number(cue.x()), QString::number(cue.y())});
  Xdo({"click", "1"});
  QThread::msleep(3000);
  const QImage clicked = Grab("clicked.png");
  const QPoint still = WhiteBallAt(clicked, tableBottom);
  EXPECT_LT(std::hypot(still.x() - cue.x(), still.y() - cue.y()), 3.0)
      << "cue ball at " << cue.x() << "," << cue.y() << " then " << still.x() << "," << still.y();
  EXPECT_LT(DifferingPixels(before, clicked, table), 50) << "a shot was played";
}

// A foul's question is asked in front of the ruling: the panel names the player now at the
// table with the penalty scored, and the foul sign has left the table. Answering it (the
// offender does not play on) changes neither.
TEST_F(XvfbGame, AFoulQuestionIsAskedInFrontOfTheRuling) {
  const QImage before = Before();
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";

  // A short pull away from the baulk cushion: the cue ball rolls towards it and touches no ball.
  PressAndPull(cue, 4, -20);
  Xdo({"mouseup", "1"});
  const qulonglong question = display->WaitForWindow("^Message for P 2$");
  ASSERT_NE(question, 0u) << "no foul question came";
  // The box is moved into the top left corner, away from the middle of the table, and the
  // table where it stood is drawn again.
  const QRect stood = display->Geometry(question);
  ASSERT_FALSE(stood.isEmpty());
  const QImage shown = Grab("shown.png");
  Xdo({"windowmove", "--sync", QString::number(question), "0", "0"});
  display->GrabWhen("moved.png", [&](const QImage& shot) {
    return DifferingPixels(shown, shot, stood) > stood.width() * stood.height() / 2;
  });
  const QImage asking = display->GrabAtRest("asking.png");
  const QRect boxArea(0, 0, stood.width() + 40, stood.height() + 60);
  Xdo({"key", "alt+n"});   // No: the player now at the table plays
  ASSERT_TRUE(display->WaitUntilGone(question)) << "the question is still open";
  const QImage answered = display->GrabAtRest("answered.png");
  ASSERT_FALSE(answered.isNull());

  // Beside the box, the screen of the question is the screen after the answer.
  const QRect table(0, 0, before.width(), tableBottom);
  const QRect panel(before.width() / 4, tableBottom + 40, before.width() / 2, before.height() - tableBottom - 60);
  auto differing = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        n += !boxArea.contains(x, y) && asking.pixel(x, y) != answered.pixel(x, y);
    return n;
  };
  EXPECT_LT(differing(table), 50) << "the table changed after the answer: the foul sign was on it";
  EXPECT_LT(differing(panel), 50) << "the panel changed after the answer: it was not the ruling";
  EXPECT_GT(DifferingPixels(before, answered, panel), 50) << "the panel shows no change of turn";
}

// The grabber's role, run by the test above on its display.
TEST(XvfbGameGrab, Screen) {
  const QString to = QString::fromLocal8Bit(qgetenv(kGrabTo));
  if (to.isEmpty()) GTEST_SKIP() << "runs only on the game's display, started by XvfbGame";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_TRUE(screen.save(to));
}

}  // namespace
