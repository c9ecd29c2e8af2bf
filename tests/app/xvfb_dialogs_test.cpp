// The real program's dialogs on an X display of its own (Xvfb): a box opens over the window
// that asks, wherever that window stands, and without a web browser the help page opens
// in a window of the game's own.
#include <gtest/gtest.h>

#include "xvfb_session.h"

namespace {

// The game in a window that stands off the middle of the screen, on the right.
struct XvfbDialogs : ::testing::Test {
  static constexpr int kScreenW = 1280, kScreenH = 1024;
  const QRect placed{700, 60, 560, 720};   // where the window is put, in pixels

  void Start(const QProcessEnvironment& extra = {}) {
    display = xvfbtest::Display::Start(QString("%1x%2x24").arg(kScreenW).arg(kScreenH));
    if (!display) GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool)";
    const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
    ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();
    const QString ini = QString("[Window]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\nState=0\n")
                            .arg(placed.left() * 15).arg(placed.top() * 15)
                            .arg(placed.width() * 15).arg(placed.height() * 15);
    ASSERT_TRUE(xvfbtest::WriteSettings(home.path(), ini.toLatin1()));
    QProcessEnvironment env = display->Env();
    env.insert("XDG_CONFIG_HOME", home.path());
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
    ASSERT_TRUE(player.waitForStarted());
    window = display->WaitForWindow("^Plimberstone$");
    ASSERT_NE(window, 0u) << "no game window: " << xvfbtest::OutputOf(player);
    display->GrabFirstFrame("first.png", placed);
    display->Focus(window);
  }

  QRect Geometry(qulonglong id) { return display->Geometry(id); }

  void SetUp() override {
    if (qEnvironmentVariableIsSet(xvfbtest::kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
  }

  std::unique_ptr<xvfbtest::Display> display;
  QTemporaryDir home;
  QProcess player;
  const xvfbtest::Stopped stops{player};
  qulonglong window = 0;
};

TEST_F(XvfbDialogs, ABoxOpensOverTheWindowThatAsks) {
  Start();
  if (HasFatalFailure() || IsSkipped()) return;
  const QRect main = Geometry(window);
  ASSERT_FALSE(main.contains(QPoint(kScreenW / 2, kScreenH / 2))) << "the window is in the middle";
  display->Xdo({"key", "Escape"});   // "Do you want to abort this game?"
  const qulonglong box = display->WaitForWindow("^Abort$");
  ASSERT_NE(box, 0u) << "no box";
  const QRect asked = Geometry(box);
  EXPECT_TRUE(main.contains(asked.center()))
      << "box at " << asked.x() << "," << asked.y() << " " << asked.width() << "x" << asked.height()
      << ", window at " << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
  display->Xdo({"key", "Escape"});   // "No": the game goes on
}

TEST_F(XvfbDialogs, WithoutABrowserTheHelpPageOpensInAWindowOfTheGamesOwn) {
  // No program on the path: no browser can be started.
  QTemporaryDir nothing;
  QProcessEnvironment noBrowser;
  noBrowser.insert("PATH", nothing.path());
  noBrowser.insert("BROWSER", "");
  Start(noBrowser);
  if (HasFatalFailure() || IsSkipped()) return;
  display->Menu("alt+h", "o");   // "&On-Line Help"
  const qulonglong help = display->WaitForWindow("how to play", 10000);
  EXPECT_NE(help, 0u) << "no help window";
  EXPECT_TRUE(display->WindowsNamed("^Help$").isEmpty()) << "a box instead of the page";
  if (help) {
    EXPECT_GT(Geometry(help).width(), 300);
  }
}

}  // namespace
