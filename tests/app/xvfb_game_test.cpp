// The real program as a person uses it, on an X display of its own (Xvfb): started on the
// project's data folder, the cue ball pressed, the mouse dragged back and released with
// xdotool, and screenshots that show the balls moved and the score panel changed; and an
// aim broken off by Esc, after which the pointer is free and a click strikes nothing.
//
// Screenshots are taken by this same test program run again on the display in the role
// of a grabber.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr const char* kGrabTo = "PLIMBERSTONE_GRAB_TO";

// Runs a program to its end; its output when it fails.
bool RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
         QString* output = nullptr, int ms = 30000) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  const bool ok = p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  if (p.state() != QProcess::NotRunning) p.kill(), p.waitForFinished();
  return ok;
}

// The cue ball on a screenshot: the centre of the densest patch of white pixels above the
// given height (the cue-ball picture of the spin pane lies below it; the other balls show
// only small white glints).
QPoint WhiteBallAt(const QImage& img, int above) {
  constexpr int kCell = 16;
  const int h = std::min(above, img.height());
  auto white = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
  std::map<std::pair<int, int>, int> cells;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (white(x, y)) ++cells[{x / kCell, y / kCell}];
  if (cells.empty()) return {-1, -1};
  const auto densest = std::max_element(cells.begin(), cells.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
  const QPointF near((densest->first.first + 0.5) * kCell, (densest->first.second + 0.5) * kCell);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (white(x, y) && std::hypot(x - near.x(), y - near.y()) < 24) sx += x, sy += y, ++n;
  return QPoint(int(sx / n), int(sy / n));
}

// Ends a program started for the test, however the test ends.
struct Stopped {
  QProcess& p;
  ~Stopped() {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished();
  }
};

int DifferingPixels(const QImage& a, const QImage& b, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// The game on a display of its own, started on the project's data folder in a window that
// takes the whole screen, with xdotool to drive it and screenshots of the screen.
class XvfbGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsSet(kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || xdotool.isEmpty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool): the "
                      "end-to-end test of the game window did not run";
    const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
    ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();

    // A display of its own; Xvfb writes its number once it is ready.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000)) number += server.readAllStandardOutput();
    ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb gave no display";

    env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", home.path());
    env.remove("WAYLAND_DISPLAY");
    // The window takes the whole screen: a settings store of its own says so.
    QDir(home.path()).mkpath("Plimberstone");
    {
      QFile ini(home.filePath("Plimberstone/Plimberstone.ini"));
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write("[Window]\nLeft=0\nTop=0\nWidth=19200\nHeight=15360\nState=0\n");
    }

    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
    ASSERT_TRUE(player.waitForStarted());
    QString out;
    ASSERT_TRUE(RunProgram(xdotool, {"search", "--sync", "--onlyvisible", "--name", "^Plimberstone$"}, env, &out))
        << out.toStdString();
    window = out.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
    QThread::msleep(1500);   // the first frame drawn
  }

  QImage Grab(const QString& name) {
    QProcessEnvironment e = env;
    e.insert(kGrabTo, home.filePath(name));
    QString log;
    EXPECT_TRUE(RunProgram(QCoreApplication::applicationFilePath(), {"--gtest_filter=XvfbGameGrab.*"}, e, &log))
        << log.toStdString();
    return QImage(home.filePath(name));
  }
  void Xdo(const QStringList& args, QString* out = nullptr) {
    QString log;
    EXPECT_TRUE(RunProgram(xdotool, args, env, &log)) << args.join(' ').toStdString() << log.toStdString();
    if (out) *out = log;
  }
  QPoint Pointer() {
    QString out;
    Xdo({"getmouselocation", "--shell"}, &out);
    QPoint p;
    for (const QString& line : out.split('\n')) {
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

  QString xdotool, window;
  QProcess server, player;
  const Stopped serverStops{server}, playerStops{player};
  QTemporaryDir home;
  QProcessEnvironment env;
};

TEST_F(XvfbGame, AStrikeWithTheMouseMovesTheBallsAndTheScorePanelFollows) {
  const QImage before = Grab("before.png");
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";

  // Press on the cue ball, pull the cue back towards the baulk cushion, release.
  PressAndPull(cue);
  const QImage aiming = Grab("aiming.png");
  Xdo({"mouseup", "1"});
  QThread::msleep(8000);   // the shot, its calls and the redraw
  const QImage after = Grab("after.png");
  ASSERT_FALSE(after.isNull());

  const QPoint moved = WhiteBallAt(after, tableBottom);
  EXPECT_GT(std::hypot(moved.x() - cue.x(), moved.y() - cue.y()), 30.0)
      << "cue ball at " << cue.x() << "," << cue.y() << " then " << moved.x() << "," << moved.y();
  // Something along the cue ball's line was hit: more of the table changed than the cue
  // ball's two places.
  const QRect table(0, 0, before.width(), tableBottom);
  EXPECT_GT(DifferingPixels(before, after, table), 4 * 400);
  // The score panel under the table names the next player (or a score).
  const QRect panel(before.width() / 4, tableBottom + 40, before.width() / 2, before.height() - tableBottom - 60);
  EXPECT_GT(DifferingPixels(before, after, panel), 50);
  EXPECT_GT(DifferingPixels(before, aiming, table), 50) << "no cue drawn while aiming";
}

TEST_F(XvfbGame, EscWhileAimingEndsTheAimSoThePointerIsFreeAndAClickStrikesNothing) {
  const QImage before = Grab("before.png");
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";
  const QRect table(0, 0, before.width(), tableBottom);

  Xdo({"windowfocus", window});
  PressAndPull(cue);
  Xdo({"key", "Escape"});   // the Abort box
  QThread::msleep(1500);
  const QImage asking = Grab("asking.png");
  // The box has the pointer: it goes where it is sent, off the table, while the box is open.
  Xdo({"mousemove", "5", QString::number(before.height() - 5)});
  EXPECT_EQ(Pointer(), QPoint(5, before.height() - 5)) << "the pointer is held while the box is open";
  Xdo({"key", "Escape"});   // "No": the game goes on
  QThread::msleep(1000);
  Xdo({"mouseup", "1"});
  QThread::msleep(500);

  // The pointer stays free, and the cue drawn behind the box has gone from the table.
  Xdo({"mousemove", "5", QString::number(before.height() - 5)});
  EXPECT_EQ(Pointer(), QPoint(5, before.height() - 5)) << "the pointer is still confined to the table";
  const QImage answered = Grab("answered.png");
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
  const QImage before = Grab("before.png");
  ASSERT_FALSE(before.isNull());
  const int tableBottom = before.height() * 62 / 100;
  const QPoint cue = WhiteBallAt(before, tableBottom);
  ASSERT_GE(cue.x(), 0) << "no cue ball on the screen";

  // A short pull away from the baulk cushion: the cue ball rolls towards it and touches no ball.
  PressAndPull(cue, 4, -20);
  Xdo({"mouseup", "1"});
  QString found;
  ASSERT_TRUE(RunProgram(xdotool, {"search", "--sync", "--onlyvisible", "--name", "^Message for P 2$"}, env, &found,
                         20000))
      << "no foul question came";
  const QString box = found.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
  // The box is moved into the top left corner, away from the middle of the table.
  Xdo({"windowmove", box, "0", "0"});
  QThread::msleep(1500);
  const QImage asking = Grab("asking.png");
  QString geometry;
  Xdo({"getwindowgeometry", "--shell", box}, &geometry);
  QRect boxArea;
  for (const QString& line : geometry.split('\n')) {
    if (line.startsWith("WIDTH=")) boxArea.setWidth(line.mid(6).toInt() + 40);
    if (line.startsWith("HEIGHT=")) boxArea.setHeight(line.mid(7).toInt() + 60);
  }
  ASSERT_FALSE(boxArea.isEmpty()) << geometry.toStdString();
  Xdo({"key", "alt+n"});   // No: the player now at the table plays
  QThread::msleep(2500);
  QString open;
  RunProgram(xdotool, {"search", "--onlyvisible", "--name", "^Message for P 2$"}, env, &open);
  ASSERT_TRUE(open.trimmed().isEmpty()) << "the question is still open";
  const QImage answered = Grab("answered.png");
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
