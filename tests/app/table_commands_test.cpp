// "&Load Table" and "&Regular Table" in the window: the design chosen, drawn as wood under
// its cloth polygon, and the way back to the standard table.
#include <QDir>
#include <QFile>

#include "app_fixture.h"
#include "table/numeric.h"

namespace {

using numeric::RGB;

struct TableCommands : apptest::AppFixture {
  void SetUp() override {
    Save("table.jpg", viewtest::Solid(40, 20, RGB(120, 70, 20)), "PNG");
    for (const char* name : {"hex.tdf", "snooker12.tdf"})
      ASSERT_TRUE(QFile::copy(QString(PLIMBERSTONE_DATA_DIR) + name, QString::fromStdString(h.DataFolder) + name));
    NewFrame(FamilySnooker, true);
  }
  int32_t Bg(double tx, double ty) {
    return platform::FromQRgb(h.view.TableImage->Surface->Image().pixel(h.view.TableXToPicture(int32_t(tx)),
                                                                   h.view.TableYToPicture(int32_t(ty))));
  }
};

TEST_F(TableCommands, LoadTableThroughTheDialogThenBackToTheRegularTable) {
  script.FileAnswers.push_back(h.DataFolder + "hex.tdf");
  h.MenuTree.mnuLoadTable->Click();
  ASSERT_TRUE(h.game.DesignedTableInUse);
  EXPECT_EQ(h.game.LoadedDesignFile, h.DataFolder + "hex.tdf");
  EXPECT_FALSE(h.MenuTree.mnuRegularTable->Checked());
  EXPECT_TRUE(h.MenuTree.Pool->Checked());
  EXPECT_FALSE(h.MenuTree.FullSnooker->Checked());
  EXPECT_EQ(h.game.table.TableWidth, 86603);
  // Wood outside the six sides, the pool cloth inside them.
  EXPECT_EQ(Bg(1000, 1000), RGB(120, 70, 20));
  EXPECT_EQ(Bg(40000, 30000), RGB(16, 8, 160));
  // The game items do nothing while a design is loaded.
  h.MenuTree.NineBall->Click();
  EXPECT_EQ(h.game.GameFamily, FamilyPool);

  h.MenuTree.mnuRegularTable->Click();
  EXPECT_FALSE(h.game.DesignedTableInUse);
  EXPECT_TRUE(h.game.LoadedDesignFile.empty());
  EXPECT_TRUE(h.MenuTree.mnuRegularTable->Checked());
  EXPECT_EQ(h.game.table.TableLength, 100000);
  EXPECT_EQ(h.game.table.TableWidth, 50000);
  EXPECT_EQ(h.game.table.PocketCount, 6);
}

// The file dialog opens on the design in play; else where the last design was chosen; else
// in the data folder, never in the folder the game was started from.
TEST_F(TableCommands, TheDialogOpensOnTheDesignElseWhereTheLastOneWasChosenElseInTheDataFolder) {
  const std::string mine = h.DataFolder + "mine/";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mine)));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(h.DataFolder + "hex.tdf"), QString::fromStdString(mine + "hex.tdf")));

  h.MenuTree.mnuLoadTable->Click();   // closed without a choice: nothing happens
  EXPECT_FALSE(h.game.DesignedTableInUse);
  EXPECT_TRUE(script.Boxes.empty());
  script.FileAnswers.push_back(mine + "hex.tdf");
  h.MenuTree.mnuLoadTable->Click();
  ASSERT_TRUE(h.game.DesignedTableInUse);
  h.MenuTree.mnuLoadTable->Click();   // closed: the design in play is loaded again
  EXPECT_TRUE(h.game.DesignedTableInUse);
  h.MenuTree.mnuRegularTable->Click();
  h.MenuTree.mnuLoadTable->Click();   // closed on the regular table: it stays
  EXPECT_FALSE(h.game.DesignedTableInUse);
  EXPECT_TRUE(script.Boxes.empty());
  EXPECT_EQ(script.FileStarts, (std::vector<std::string>{h.DataFolder, h.DataFolder, mine + "hex.tdf", mine}));
}

TEST_F(TableCommands, WithoutTheDialogTheNameIsTypedInTheDataFolder) {
  script.FileDialog = false;
  script.InputAnswers.push_back("snooker12.tdf");
  h.MenuTree.mnuLoadTable->Click();
  ASSERT_EQ(script.Prompts.size(), 1u);
  EXPECT_EQ(script.Prompts[0], "Enter the name of the table file (including the extension)");
  ASSERT_TRUE(h.game.DesignedTableInUse);
  EXPECT_EQ(h.game.RedCount, 12);
  EXPECT_FALSE(h.MenuTree.FullSnooker->Checked());
  EXPECT_FALSE(h.MenuTree.ShortSnooker->Checked());

  // A name that is no design: a box says why, and the design stays in play.
  script.InputAnswers.push_back("nothing.tdf");
  h.MenuTree.mnuLoadTable->Click();
  EXPECT_EQ(script.CountTitled("Load Table"), 1);
  EXPECT_EQ(h.game.RedCount, 12);
  EXPECT_TRUE(h.game.DesignedTableInUse);
}

}  // namespace
