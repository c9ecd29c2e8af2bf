// The real program's first layout on an X display of its own (Xvfb), with a window manager
// when one is installed (openbox), which frames the window and so resizes it just after it
// is shown: whatever game the settings start with, the table and the panel fit the window,
// and a resize while the break-off's cue ball waits to be placed lays the view out again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "xvfb_session.h"

namespace {

using xvfbtest::Display;

constexpr QRgb kBackground = 0x000064;   // the window behind the table
constexpr QRgb kBand = xvfbtest::kPanelBand;

// What a screenshot shows of the window's layout.
struct Layout {
  QRect client;            // the window's area under its menu
  int leftMargin = -1, rightMargin = -1;   // background beside the table, on a row across it
  int blackOnTable = 0;    // black pixels on that row of the table
  bool bandUnderPanel = false;   // the band shows under the middle of the panel
};

Layout Measure(const QImage& shot) {
  Layout l;
  const QRect back = xvfbtest::AreaOfColour(shot, shot.rect(), kBackground);
  const QRect band = xvfbtest::AreaOfColour(shot, shot.rect(), kBand);
  if (back.isEmpty() || band.isEmpty()) return l;
  l.client = QRect(QPoint(back.left(), back.top()), QPoint(back.right(), band.bottom()));
  const int y = l.client.top() + l.client.height() * 15 / 100;
  auto background = [&](int x) { return (shot.pixel(x, y) & 0xFFFFFF) == kBackground; };
  int x = l.client.left();
  while (x <= l.client.right() && background(x)) ++x;
  l.leftMargin = x - l.client.left();
  int r = l.client.right();
  while (r >= x && background(r)) --r;
  l.rightMargin = l.client.right() - r;
  l.blackOnTable = xvfbtest::CountOfColour(shot, QRect(x, y, r - x + 1, 1), 0x000000);
  l.bandUnderPanel = (shot.pixel(l.client.center().x(), l.client.bottom()) & 0xFFFFFF) == kBand;
  return l;
}

// What ExpectLaidOut checks, as one answer: for waiting on it.
bool LaidOut(const Layout& l) {
  return !l.client.isEmpty() && std::abs(l.leftMargin - l.rightMargin) <= 2 && l.rightMargin > 0 &&
         l.blackOnTable < l.client.width() / 10 && l.bandUnderPanel;
}

void ExpectLaidOut(const Layout& l) {
  ASSERT_FALSE(l.client.isEmpty()) << "no window on the screen";
  EXPECT_NEAR(l.leftMargin, l.rightMargin, 2) << "the table is not centred in its window " << l.client.width();
  EXPECT_GT(l.rightMargin, 0) << "the table runs off the window's right edge";
  EXPECT_LT(l.blackOnTable, l.client.width() / 10) << "the table is not drawn";
  EXPECT_TRUE(l.bandUnderPanel) << "the panel runs off the window's bottom edge";
}

TEST(XvfbLayout, EveryGameTheSettingsStartWithIsLaidOutForItsWindowAndAResizeDuringThePlacementLaysItOutAgain) {
  if (qEnvironmentVariableIsSet(xvfbtest::kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
  const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
  ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();
  auto display = Display::Start("1280x1024x24");
  if (!display) GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool)";

  QProcess manager;
  const xvfbtest::Stopped managerStops{manager};
  const QString openbox = QStandardPaths::findExecutable("openbox");
  if (!openbox.isEmpty()) {
    manager.setProcessEnvironment(display->Env());
    manager.start(openbox, {});
    ASSERT_TRUE(manager.waitForStarted());
    // The manager is up once it has set its desktops on the screen.
    ASSERT_TRUE(xvfbtest::WaitUntil([&] {
      return xvfbtest::RunProgram(QStandardPaths::findExecutable("xdotool"), {"get_num_desktops"}, display->Env());
    })) << "the window manager did not start";
  }

  const struct { const char* type; bool legs; } games[] = {
      {"1", false}, {"2", false}, {"3", false}, {"4", true}};
  for (const auto& g : games) {
    SCOPED_TRACE(std::string("GameType=") + g.type);
    QTemporaryDir home;
    ASSERT_TRUE(xvfbtest::WriteSettings(home.path(), QByteArray("[Menus]\nGameType=") + g.type + "\n"));
    QProcessEnvironment env = display->Env();
    env.insert("XDG_CONFIG_HOME", home.path());
    QProcess player;
    const xvfbtest::Stopped playerStops{player};
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
    ASSERT_TRUE(player.waitForStarted());
    if (g.legs) {
      const qulonglong legs = display->WaitForWindow("^Best of$");
      ASSERT_NE(legs, 0u) << "no legs question: " << xvfbtest::OutputOf(player);
      display->Focus(legs);
      display->Xdo({"type", "5"});
      display->Xdo({"key", "Return"});
    }
    const qulonglong window = display->WaitForWindow("^Plimberstone$");
    ASSERT_NE(window, 0u) << "no game window: " << xvfbtest::OutputOf(player);
    // Laid out, and what the screen shows once it has come to rest after that (a window
    // manager may still be resizing the window).
    const QString start = QString("start%1.png").arg(g.type);
    display->GrabWhen(start, [&](const QImage& shot) { return LaidOut(Measure(shot)); });
    const Layout first = Measure(display->GrabAtRest(start));
    {
      SCOPED_TRACE("first layout");
      ExpectLaidOut(first);
    }

    // Nine-ball's break-off is placed by hand: the window is resized while it waits.
    if (g.legs) {
      display->Xdo({"windowsize", QString::number(window), "1000", "760"});
      display->GrabWhen("resized.png", [&](const QImage& shot) {
        const Layout l = Measure(shot);
        return l.client != first.client && LaidOut(l);
      });
      const Layout resized = Measure(display->GrabAtRest("resized.png"));
      SCOPED_TRACE("after a resize during the placement");
      ExpectLaidOut(resized);
    }
  }
}

}  // namespace
