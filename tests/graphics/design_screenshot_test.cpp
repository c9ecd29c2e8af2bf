// Screenshots of the window on each sample design, with the real pictures of the data
// folder, for a person to look at. Runs only when asked:
//
//   PLIMBERSTONE_SCREENSHOTS=/tmp/shots xvfb-run -a -s "-screen 0 1280x900x24"
//     env QT_QPA_PLATFORM=xcb build/bin/qt_tests --gtest_filter='DesignScreenshot.*'
//   (one command line)
//
// PLIMBERSTONE_DATA names the data folder (default: data/ of the source tree beside build/).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QWindow>

#include "platform/events.h"
#include "platform/files.h"
#include "view_fixture.h"

namespace {

struct DesignScreenshot : viewtest::ViewFixture {
  QString folder = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_SCREENSHOTS"));

  void SetUp() override {
    if (folder.isEmpty()) GTEST_SKIP() << "screenshots are made only when asked for";
    QString dataDir = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_DATA"));
    if (dataDir.isEmpty()) dataDir = QCoreApplication::applicationDirPath() + "/../../data";
    h.DataFolder = QDir(dataDir).absolutePath().toStdString() + "/";
    h.scorePanel.ScoreBack->SetPicture(platform::LoadPicture(h.DataFolder + "Panel.jpg"));
    h.resize(1200, 850);
    h.show();
    platform::PumpUntil([&] { return h.windowHandle() && h.windowHandle()->isExposed(); }, 10.0);
    SetUpGame(FamilySnooker);
    h.LayoutTable();
  }

  void Shoot(const std::string& design) {
    dialogs.Script.FileAnswers.push_back(h.DataFolder + design);
    h.mnuLoadTable_Click();
    ASSERT_TRUE(h.game.DesignedTableInUse) << design;
    h.game.Players[1].Name = "Ann";
    h.game.Players[2].Name = "Bob";
    h.PaintPanel();
    platform::PumpUntil([] { return false; }, 0.3);
    const QImage screen = h.screen()->grabWindow(0).toImage();
    ASSERT_TRUE(screen.save(folder + "/" + QString::fromStdString(design) + ".png"));
  }
};

TEST_F(DesignScreenshot, Hex) { Shoot("hex.tdf"); }
TEST_F(DesignScreenshot, SmallPool) { Shoot("small_pool.tdf"); }
TEST_F(DesignScreenshot, Snooker12) { Shoot("snooker12.tdf"); }
TEST_F(DesignScreenshot, NineCentre) { Shoot("nine_centre.tdf"); }

}  // namespace
