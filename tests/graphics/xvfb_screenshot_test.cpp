// The presentation path on a real X display: a window on the table view, a few balls
// moved and presented without letting events run, then a screenshot of the X server.
//
// The test runs this same program again on an X server of its own (Xvfb) in the role of the
// window; that run draws, grabs the screen and writes the screenshot and the pixels it expects
// beside it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include "platform/colour.h"
#include "platform/events.h"
#include "table/numeric.h"
#include "view_fixture.h"
#include "../app/xvfb_session.h"

namespace {

constexpr const char* kShotFolder = "PLIMBERSTONE_XVFB_SHOT";

TEST(XvfbScreenshot, BallsDrawnOnARealWindowReachTheScreen) {
  if (qEnvironmentVariableIsSet(kShotFolder)) GTEST_SKIP() << "this run is the window's own";
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  if (xvfb.isEmpty())
    GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the screenshot test of the "
                    "presentation path did not run";
  QProcess server;
  const xvfbtest::Stopped serverStops{server};
  const QString display = xvfbtest::StartServer(server, xvfb, "1024x768x24");
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";

  QTemporaryDir shot;
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kShotFolder, shot.path());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", display);
  env.remove("WAYLAND_DISPLAY");
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=XvfbWindow.*"});
  ASSERT_TRUE(run.waitForFinished(120000)) << "the window's run did not end";
  const QString output = QString::fromLocal8Bit(run.readAll());
  ASSERT_EQ(run.exitCode(), 0) << output.toStdString();

  const QImage screen(shot.filePath("screen.png"));
  ASSERT_FALSE(screen.isNull()) << output.toStdString();
  QFile expect(shot.filePath("expect.txt"));
  ASSERT_TRUE(expect.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&expect);
  int checked = 0;
  while (!in.atEnd()) {
    QString what;
    int x = 0, y = 0;
    uint colour = 0;
    in >> x >> y >> colour >> what;
    if (what.isEmpty()) break;
    ASSERT_TRUE(screen.valid(x, y)) << what.toStdString();
    EXPECT_EQ(static_cast<uint>(platform::FromQRgb(screen.pixel(x, y))), colour)
        << what.toStdString() << " at " << x << "," << y;
    ++checked;
  }
  EXPECT_GE(checked, 5);
}

// The window's role, run only by the test above under Xvfb.
struct XvfbWindow : viewtest::ViewFixture {};

TEST_F(XvfbWindow, DrawBallsAndGrabTheScreen) {
  const QString folder = QString::fromLocal8Bit(qgetenv(kShotFolder));
  if (folder.isEmpty()) GTEST_SKIP() << "runs only under Xvfb, started by XvfbScreenshot";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  h.resize(800, 600);
  h.show();
  ASSERT_TRUE(platform::PumpUntil(
      [&] { return h.windowHandle() && h.windowHandle()->isExposed(); }, 10.0));
  SetUpGame(FamilySnooker);
  h.LayoutTable();
  // The first frame on the screen: the cloth and a pocket show what the back buffer holds.
  auto firstFrameShown = [&] {
    const QImage& back = h.view.TableBackBuffer->BackBuffer->Image();
    for (const Point& p : {Point{55000, 30000}, Point{h.game.table.Pockets[1].X, h.game.table.Pockets[1].Y}}) {
      const int px = h.view.TableXToPicture(p.X), py = h.view.TableYToPicture(p.Y);
      const QPoint g = h.view.Table->mapToGlobal(QPoint(px, py));
      const QImage shown = h.screen()->grabWindow(0, g.x(), g.y(), 1, 1).toImage();
      if (shown.isNull() || (shown.pixel(0, 0) & 0xFFFFFF) != (back.pixel(px, py) & 0xFFFFFF)) return false;
    }
    return true;
  };
  ASSERT_TRUE(platform::PumpUntil(firstFrameShown, 10.0)) << "the first frame never reached the screen";

  // Move three balls the way a step of a shot does, then present, with no events after.
  Ball& cue = h.game.table.Balls[1];
  const Point cueFrom{cue.X, cue.Y};
  const struct { int ball; int32_t x, y; } moves[] = {
      {1, 60000, 12000}, {h.game.BlueBall, 40000, 38000}, {h.game.BlackBall, 20000, 15000}};
  for (const auto& m : moves) {
    h.EraseBall(m.ball);
    h.game.table.Balls[m.ball].X = m.x;
    h.game.table.Balls[m.ball].Y = m.y;
    h.DrawBall(m.ball);
  }
  h.PresentDirtyTiles();
  const QImage screen = h.screen()->grabWindow(0).toImage();
  ASSERT_TRUE(screen.save(folder + "/screen.png"));

  // What each point must show: the back buffer's pixel, which is what was drawn.
  QFile expect(folder + "/expect.txt");
  ASSERT_TRUE(expect.open(QIODevice::WriteOnly | QIODevice::Text));
  QTextStream out(&expect);
  const QImage& back = h.view.TableBackBuffer->BackBuffer->Image();
  auto note = [&](int32_t tx, int32_t ty, const char* what) {
    const int px = h.view.TableXToPicture(tx), py = h.view.TableYToPicture(ty);
    const QPoint g = h.view.Table->mapToGlobal(QPoint(px, py));
    out << g.x() << ' ' << g.y() << ' ' << static_cast<uint>(platform::FromQRgb(back.pixel(px, py)))
        << ' ' << what << '\n';
  };
  for (const auto& m : moves) note(m.x, m.y, "moved-ball");
  note(cueFrom.X, cueFrom.Y, "where-the-cue-ball-was");
  note(h.game.table.Balls[2].X, h.game.table.Balls[2].Y, "a-red-that-stayed");
  note(h.game.table.Pockets[1].X, h.game.table.Pockets[1].Y, "a-pocket");
  note(55000, 30000, "cloth");
  // The moved balls and the vacated spot differ from the cloth, so a stale screen shows.
  EXPECT_NE(back.pixel(h.view.TableXToPicture(60000), h.view.TableYToPicture(12000)),
            back.pixel(h.view.TableXToPicture(cueFrom.X), h.view.TableYToPicture(cueFrom.Y)));
}

}  // namespace
