// The main window's start-up and end: the data folder, loading the player's details, the
// game menu and the first game, the placement kept in "Window", the exit and the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScreen>

#include "app/my_details.h"
#include "app_fixture.h"
#include "platform/events.h"
#include "platform/program.h"
#include "table/numeric.h"

namespace {

using apptest::AppFixture;

TEST(DataFolder, TheCommandLineTextElseTheProgramsFolderEndingInASlash) {
  const struct {
    const char* commandLine;
    const char* folder;
  } cases[] = {
      {"", "/opt/plimberstone/"},
      {"/home/ann/data", "/home/ann/data/"},
      {"/home/ann/data/", "/home/ann/data/"},
      {"my tables", "my tables/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Holder::DataFolderFor(c.commandLine, "/opt/plimberstone"), c.folder) << c.commandLine;
}

// Without an argument the data is looked for beside the program, in the installed folder
// relative to it, then in the XDG data folders; an argument is the one folder looked at.
TEST(DataFolder, TheFirstFolderHoldingTheDataInOrderElseABoxListingThoseTried) {
  QTemporaryDir root;
  const std::string r = root.path().toStdString();
  const std::string bin = r + "/usr/bin/", share = r + "/usr/share/plimberstone/",
                    home = r + "/home/plimberstone/", dir1 = r + "/xdg1/plimberstone/",
                    dir2 = r + "/xdg2/plimberstone/", given = r + "/given/", missing = r + "/missing/";
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(r + "/home"));
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(r + "/xdg1:" + r + "/xdg2"));
  const std::vector<std::string> everywhere = {bin, share, home, dir1, dir2};
  const struct {
    std::vector<std::string> holding;
    std::string commandLine, folder;
    bool found;
    std::vector<std::string> tried;
  } cases[] = {
      {{bin, share}, "", bin, true, {bin}},
      {{share, dir1}, "", share, true, {bin, share}},
      {{dir2}, "", dir2, true, everywhere},
      {{home, dir1}, "", home, true, {bin, share, home}},
      {{}, "", bin, false, everywhere},
      {{given, bin}, r + "/given", given, true, {given}},
      {{bin, share}, r + "/missing", missing, false, {missing}},
      {{bin, share}, r + "/xdg1", r + "/xdg1/", false, {r + "/xdg1/"}},   // a folder without the data
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + " from \"" + c.commandLine + "\"");
    QDir(root.path()).removeRecursively();
    QDir().mkpath(root.path());
    for (const std::string& folder : c.holding) {
      QDir().mkpath(QString::fromStdString(folder));
      QFile(QString::fromStdString(folder + "snookertable.jpg")).open(QIODevice::WriteOnly);
    }
    const Holder::DataSearch found = Holder::FindDataFolder(c.commandLine, r + "/usr/bin");
    EXPECT_EQ(found.Folder, c.folder);
    EXPECT_EQ(found.Found, c.found);
    EXPECT_EQ(found.Tried, c.tried);
  }
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_DATA_DIRS");
}

struct LifeCycle : AppFixture {
  LifeCycle() { h.PlacementRestored = false; }
  // Twips of the offscreen screen: 15 a pixel at its 96 DPI.
  QRect Frame() { return h.frameGeometry(); }
  void Store(const char* left, const char* top, const char* width, const char* height,
             const char* state) {
    h.SaveSetting("Window", "Left", left);
    h.SaveSetting("Window", "Top", top);
    h.SaveSetting("Window", "Width", width);
    h.SaveSetting("Window", "Height", height);
    if (state) h.SaveSetting("Window", "State", state);
  }
  // The layout and the placement that a burst of resizes waits for.
  void Settle() { platform::PumpUntil([this] { return !h.ResizeLayoutPending; }, 5.0); }
};

// What happens when nobody plays at this computer is told in a box that waits for nobody;
// with a person at a seat the box waits for them.
TEST_F(LifeCycle, WithTheComputerOnBothSeatsNoBoxWaitsForAPerson) {
  NewFrame(FamilyPool);
  for (bool human : {true, false}) {
    SCOPED_TRACE(human);
    h.game.Players[1].IsComputer = !human;
    h.game.Players[2].IsComputer = true;
    script.Boxes.clear();
    script.Notices.clear();
    h.game.Tell("Game over C1 wins", Game::AppTitle);
    EXPECT_EQ(script.Boxes.size(), human ? 1u : 0u);
    EXPECT_EQ(script.Notices.size(), human ? 0u : 1u);
  }
}

TEST_F(LifeCycle, WithoutAStoredPlacementTheWindowTakesThreeQuartersOfTheScreen) {
  ASSERT_DOUBLE_EQ(h.TwipsPerPixelX(), 15.0);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  h.ShowMainWindow();
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.WindowState(), platform::WindowNormal);
  EXPECT_EQ(Frame(), QRect(screen.width() / 8, screen.height() / 8, screen.width() * 3 / 4,
                           screen.height() * 3 / 4));
  EXPECT_EQ(Setting("Window", "State"), "0");
  EXPECT_EQ(Setting("Window", "Left"), std::to_string(screen.width() / 8 * 15));
  EXPECT_EQ(Setting("Window", "Width"), std::to_string(screen.width() * 3 / 4 * 15));
}

TEST_F(LifeCycle, AStoredPlacementIsRestoredAndEveryResizeWritesItAgain) {
  Store("3000", "1500", "6000", "4500", "0");
  h.ShowMainWindow();
  EXPECT_EQ(Frame(), QRect(200, 100, 400, 300));
  // The inside made larger: the outer rectangle, frame and all, is what is written.
  const QSize frame = Frame().size() - h.size();
  h.resize(500, 320);
  Settle();
  EXPECT_EQ(Setting("Window", "Width"), std::to_string((500 + frame.width()) * 15));
  EXPECT_EQ(Setting("Window", "Height"), std::to_string((320 + frame.height()) * 15));
  EXPECT_EQ(Setting("Window", "Left"), "3000");
}

TEST_F(LifeCycle, AMaximisedWindowStoresOnlyItsStateAndComesBackMaximisedOverItsRectangle) {
  Store("3000", "1500", "6000", "4500", "2");
  h.ShowMainWindow();
  EXPECT_EQ(h.WindowState(), platform::WindowMaximised);
  EXPECT_EQ(Setting("Window", "State"), "2");
  EXPECT_EQ(Setting("Window", "Width"), "6000");   // the last normal rectangle stays

  // Back to normal: the rectangle restored under the maximised window is written.
  h.SetWindowState(platform::WindowNormal);
  QApplication::processEvents();
  Settle();
  EXPECT_EQ(Setting("Window", "State"), "0");
  EXPECT_EQ(Setting("Window", "Left"), "3000");
  EXPECT_EQ(Setting("Window", "Width"), "6000");
}

TEST_F(LifeCycle, ABurstOfResizesIsLaidOutOnceAtItsEndAndTheLastSizeIsStored) {
  NewFrame(FamilySnooker);
  h.ShowMainWindow();
  Settle();
  const Backbuff* before = h.view.TableBackBuffer.get();
  for (int w = 700; w <= 900; w += 20) h.resize(w, 500);
  EXPECT_EQ(h.view.TableBackBuffer.get(), before) << "a resize of the burst was laid out on its own";
  Settle();
  EXPECT_NE(h.view.TableBackBuffer.get(), before);
  const QRect settled = h.view.Table->geometry();
  h.LayoutTable();   // laid out for the last size already: the same place
  EXPECT_EQ(h.view.Table->geometry(), settled);
  EXPECT_EQ(Setting("Window", "Width"), std::to_string(Frame().width() * 15));

  // Ending the program meanwhile still stores the last size.
  h.resize(960, 500);
  h.Form_Unload();
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(Setting("Window", "Width"), std::to_string(Frame().width() * 15));
}

TEST_F(LifeCycle, MinimisingWritesNothing) {
  h.ShowMainWindow();
  apptest::ClearSettings();
  h.SetWindowState(platform::WindowMinimised);
  QApplication::processEvents();
  EXPECT_EQ(Setting("Window", "State"), "<none>");
  EXPECT_EQ(Setting("Window", "Left"), "<none>");
}

TEST_F(LifeCycle, AStoredPlacementOffTheScreenIsBroughtBackOntoIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char *left, *top, *width, *height;
    QRect expected;
  } cases[] = {
      {"-90000", "99999", "6000", "4500", QRect(area.left(), area.bottom() + 1 - 300, 400, 300)},
      {"0", "0", "900000", "30", QRect(area.left(), area.top(), area.width(), 240)},
      {"left", "", "wide", "4500", QRect(area.left(), area.height() / 8, 320, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Store(c.left, c.top, c.width, c.height, "0");
    if (!*c.top) h.SaveSetting("Window", "Top", "");
    h.PlacementRestored = false;
    h.hide();
    h.ShowMainWindow();
    EXPECT_EQ(Frame(), c.expected);
  }
}

TEST_F(LifeCycle, LoadingReadsThePlayersDetailsThePanelPictureAndTheGameType) {
  h.SaveSetting("AboutMe", "MyName", "Ann");
  h.SaveSetting("AboutMe", "MyTown", "Leeds");
  h.SaveSetting("AboutMe", "MyComments", "Hello");
  h.SaveSetting("AboutMe", "MyPreferredGame", "Pool");
  h.SaveSetting("AboutMe", "MyEmail", "ann@example.org");
  Save("Panel.jpg", viewtest::Solid(64, 16, numeric::RGB(20, 40, 60)), "PNG");
  h.CommandLine = data.path().toStdString();

  h.Form_Load();

  EXPECT_EQ(h.DataFolder, data.path().toStdString() + "/");
  EXPECT_EQ(h.game.Iam, "Ann");
  EXPECT_EQ(h.Town, "Leeds");
  EXPECT_EQ(h.Comments, "Hello");
  EXPECT_EQ(h.PreferredGame, "Pool");
  EXPECT_EQ(h.email, "ann@example.org");   // before the details window ever opens
  EXPECT_EQ(h.scorePanel.ScoreBack->Picture().size(), QSize(64, 16));
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.game.table.BallCount, 17);   // short snooker by default
  EXPECT_TRUE(h.Checked(MenuItem::ShortSnooker));
  EXPECT_FALSE(h.MenuTree.Disconnect->Enabled());
  EXPECT_TRUE(h.MenuTree.NewGame->Enabled());
}

// A folder without the data: one box names it and says how to give one, and the game starts.
TEST_F(LifeCycle, WithoutTheDataABoxSaysWhereItLookedAndTheGameStarts) {
  h.CommandLine = data.path().toStdString() + "/nowhere";
  h.Form_Load();
  ASSERT_EQ(script.CountTitled("Data not found"), 1);
  const std::string text = script.Boxes.front().Text;
  EXPECT_NE(text.find(h.CommandLine + "/"), std::string::npos) << text;
  EXPECT_NE(text.find("as its argument"), std::string::npos) << text;
  EXPECT_EQ(h.DataFolder, h.CommandLine + "/");
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.game.table.BallCount, 17);
}

// Without a stored name the player is not nameless: the account's name is seated and
// travels, and the details window shows it.
TEST_F(LifeCycle, WithoutAStoredNameThePlayerGoesByTheAccountsName) {
  const std::string account = platform::AccountName();
  ASSERT_FALSE(account.empty());
  h.P1VComputer_Click();
  h.Form_Load();
  EXPECT_EQ(h.game.Iam, account);
  EXPECT_EQ(h.game.Players[1].Name, account);
  h.ShowMyDetails();
  EXPECT_EQ(h.MyDetailsWindow->MyName->text().toStdString(), account);
  EXPECT_EQ(Setting("AboutMe", "MyName"), "<none>");   // nothing stored until saved
}

TEST_F(LifeCycle, TheStoredGameTypeChecksItsItemAndSetsTheFamily) {
  const struct {
    const char* type;
    MenuItem checked;   // Hard stands for none of the four
    int32_t family;
    int16_t balls;
  } cases[] = {
      {"1", MenuItem::ShortSnooker, FamilySnooker, 17},
      {"2", MenuItem::FullSnooker, FamilySnooker, 22},
      {"3", MenuItem::Pool, FamilyPool, 16},
      {"4", MenuItem::NineBall, FamilyNineBall, 10},
      {"7", MenuItem::Hard, FamilySnooker, 22},   // the red count as it stood
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Holder w;
    w.UseClock(std::make_unique<apptest::UnpacedClock>());
    w.PlacementRestored = true;
    w.CommandLine = data.path().toStdString();
    w.SaveSetting("Menus", "GameType", c.type);
    bool hiddenWhileAsked = false;
    script.WhileOpen = [&] { hiddenWhileAsked = !w.isVisible(); };
    script.Prompts.clear();
    PlacingTheCueBall(w, [&] { w.Form_Load(); });
    for (MenuItem m : {MenuItem::ShortSnooker, MenuItem::FullSnooker, MenuItem::Pool, MenuItem::NineBall})
      EXPECT_EQ(w.Checked(m), m == c.checked);
    EXPECT_EQ(w.game.GameFamily, c.family);
    EXPECT_EQ(w.game.table.BallCount, c.balls);
    // In nine-ball the legs question comes before the window is first shown.
    EXPECT_EQ(script.Prompts.size(), c.family == FamilyNineBall ? 1u : 0u);
    if (c.family == FamilyNineBall) {
      EXPECT_TRUE(hiddenWhileAsked);
    }
  }
}

TEST_F(LifeCycle, ACancelledLegsQuestionAtStartUpStillStartsTheFirstFrame) {
  h.SaveSetting("Menus", "GameType", "4");
  h.CommandLine = data.path().toStdString();
  script.InputAnswers = {""};
  PlacingTheCueBall(h, [this] { h.Form_Load(); });
  EXPECT_EQ(script.CountTitled("Bad Frames"), 1);
  EXPECT_EQ(h.game.BestOf, 5);
  EXPECT_EQ(h.game.table.BallCount, 10);
  EXPECT_TRUE(h.isVisible());
}

TEST_F(LifeCycle, ExitHaltsTheGameStopsTheTimersAndEndsTheProgram) {
  NewFrame(FamilySnooker);
  h.About_Click();
  QApplication::processEvents();
  ASSERT_NE(h.AboutWindow, nullptr);
  h.exit_Click();
  EXPECT_TRUE(h.game.GameHalted);
  EXPECT_TRUE(h.game.Closing);
  EXPECT_FALSE(h.WavQueTimer->Enabled());
  EXPECT_EQ(programEnds, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(h.AboutWindow, nullptr);   // the other windows are unloaded
}

// Off line the close box asks nothing, as the exit; in a network frame it asks as the exit
// does (the network tests).
TEST_F(LifeCycle, TheCloseBoxGoesTheWayOfTheExit) {
  NewFrame(FamilySnooker);
  h.close();
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(h.game.Closing);
  EXPECT_TRUE(h.game.GameHalted);
  EXPECT_TRUE(script.Boxes.empty());
}

}  // namespace
