// Screenshots of the window in the middle of an aim, in snooker, pool and nine-ball, with
// the real pictures of the data folder, for a person to look at. Runs only when asked:
//
//   PLIMBERSTONE_SCREENSHOTS=/tmp/shots xvfb-run -a -s "-screen 0 1280x900x24"
//     env QT_QPA_PLATFORM=xcb build/bin/qt_tests --gtest_filter='AimingScreenshot.*'
//   (one command line)
//
// PLIMBERSTONE_DATA names the data folder (default: data/ of the source tree beside build/).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "aim_fixture.h"
#include "platform/events.h"
#include "platform/files.h"

namespace {

struct AimingScreenshot : viewtest::AimFixture {
  QString folder = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_SCREENSHOTS"));

  void SetUp() override {
    if (folder.isEmpty()) GTEST_SKIP() << "screenshots are made only when asked for";
    QString dataDir = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_DATA"));
    if (dataDir.isEmpty()) dataDir = QCoreApplication::applicationDirPath() + "/../../data";
    h.DataFolder = QDir(dataDir).absolutePath().toStdString() + "/";
    h.scorePanel.ScoreBack->SetPicture(platform::LoadPicture(h.DataFolder + "Panel.jpg"));
    for (MenuItem m : {MenuItem::TargetCloseup, MenuItem::CueBallImpact, MenuItem::TargetExit})
      h.SetChecked(m, true);
    h.game.Players[1].Name = "Ann";
    h.game.Players[2].Name = "Bob";
    h.resize(1200, 850);
    h.show();
    platform::PumpUntil([&] { return h.windowHandle() && h.windowHandle()->isExposed(); }, 10.0);
  }

  void Shoot(const char* name) {
    h.LayoutTable();
    platform::PumpUntil([] { return false; }, 0.3);
    Grab(1);
    // Two moves: the pull, then a little more across it, so the erase runs as well.
    Pull(pull);
    Move(400, -300);
    platform::PumpUntil([] { return false; }, 0.3);
    const QImage screen = h.screen()->grabWindow(0).toImage();
    ASSERT_TRUE(screen.save(folder + "/" + name + ".png"));
  }

  Point pull;
};

TEST_F(AimingScreenshot, Snooker) {
  SetUpGame(FamilySnooker);
  h.game.Players[1].Score = 23;
  h.game.Players[2].Score = 8;
  h.game.CurrentBreak = 7;
  h.game.BallOn[1] = h.game.AnyColour;
  Place(1, 80000, 20000);
  // The cue ball aimed a little to the side of the blue.
  pull = {11800, -2300};
  Shoot("snooker");
}

TEST_F(AimingScreenshot, Pool) {
  SetUpGame(FamilyPool);
  h.game.Players[1].Group = h.game.Players[1].TargetGroup = GroupSpots;
  h.game.Players[2].Group = h.game.Players[2].TargetGroup = GroupStripes;
  for (int i : {3, 5, 12}) h.game.table.Balls[i].OnTable = false;
  Place(1, 85000, 30000);
  pull = {9000, 1500};
  Shoot("pool");
}

TEST_F(AimingScreenshot, NineBall) {
  SetUpGame(FamilyNineBall);
  h.game.Players[1].Score = 2;
  h.game.Players[2].Score = 1;
  h.game.table.Balls[2].OnTable = false;
  Place(1, 85000, 15000);
  pull = {13000, -2300};
  Shoot("nineball");
}

// The computer thinking: the meter's figure after 45 trial shots.
TEST_F(AimingScreenshot, ThinkingMeter) {
  SetUpGame(FamilySnooker);
  h.LayoutTable();
  h.ShowThinkingPane();
  for (int i = 0; i < 45; ++i) h.ThinkingMeterTick();
  platform::PumpUntil([] { return false; }, 0.3);
  ASSERT_TRUE(h.screen()->grabWindow(0).toImage().save(folder + "/thinking.png"));
}

}  // namespace
