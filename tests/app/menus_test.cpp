// The menu tree with its states at start-up, and the game-type, skill, player, aid, help and
// About commands as the menus dispatch them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "app/splash_screen.h"
#include "app_fixture.h"
#include "table/numeric.h"

namespace {

using apptest::AppFixture;
using numeric::RGB;

// Each test drives the fixture's window h. The constructor swaps in a URL opener that only records
// addresses in opened, so no browser ever starts. The destructor passes nullptr so the recording
// lambda, which captures this, is never called after the fixture is gone.
struct Menus : AppFixture {
  // Every address the window asked to open, in order. The help test expects this to stay empty
  // through all its cases.
  std::vector<std::string> opened;
  Menus() { platform::SetUrlOpener([this](const std::string& url) { opened.push_back(url); }); }
  ~Menus() override { platform::SetUrlOpener(nullptr); }
  // A choice from the menu: the command runs from the event loop once the menu is closed.
  void Choose(platform::MenuCommand* c) {
    c->trigger();
    // The command is only run when the event loop turns, so Choose pumps it once. Checks right
    // after Choose then see the command's effects.
    QApplication::processEvents();
  }
  // Reads the item's own check state, not the engine's choice, so the tests see the mark the user
  // sees.
  bool Marked(platform::MenuCommand* c) { return c->Checked(); }
};

// One line per item: caption, then "+checked", "-disabled", "(hidden)", the shortcut.
std::vector<std::string> Describe(QMenu* menu) {
  // Walks the actions in menu order and recurses into submenus. A submenu's items land inside
  // braces on its parent's line, e.g. "Computer &Skill Level { Easy +checked; Normal; Hard; }".
  std::vector<std::string> lines;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      lines.push_back("-");
      continue;
    }
    std::string line = a->text().toStdString();
    if (a->isChecked()) line += " +checked";
    // A hidden item gets only "(hidden)", never "-disabled" as well. The expected strings
    // therefore don't depend on the enabled state of items nobody can see.
    if (!a->isEnabled() && a->isVisible()) line += " -disabled";
    if (!a->isVisible()) line += " (hidden)";
    // The key sequence prints in its portable text form, giving "Ctrl+N" for New Game and "F1" for
    // the hidden Contents item.
    if (!a->shortcut().isEmpty()) line += " " + a->shortcut().toString().toStdString();
    if (a->menu()) {
      line += " {";
      for (const std::string& sub : Describe(a->menu())) line += " " + sub + ";";
      line += " }";
    }
    lines.push_back(line);
  }
  return lines;
}

TEST_F(Menus, TheTreeAndItsStatesAtStartUp) {
  // The fixture's data folder is set as the command line before Form_Load builds the menus and
  // their start-up marks.
  h.CommandLine = data.path().toStdString();
  h.Form_Load();
  std::vector<std::string> bar;
  // Only the top-level captions, in bar order. Each menu's items are checked one by one below.
  for (QAction* a : h.menuBar()->actions()) bar.push_back(a->text().toStdString());
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Game", "&Aids", "&NetworkPlay", "&Players",
                                           "&Website", "&Help"}));
  EXPECT_EQ(Describe(h.MenuTree.File),
            (std::vector<std::string>{"&New Game Ctrl+N", "&Regular Table +checked", "&Load Table", "E&xit"}));
  EXPECT_EQ(Describe(h.MenuTree.Game),
            (std::vector<std::string>{"&Short Snooker (10 Reds) +checked", "&Full Snooker", "&Pool", "&9 Ball"}));
  EXPECT_EQ(Describe(h.MenuTree.Aids),
            (std::vector<std::string>{"Target &Close up +checked", "Cueball &Impact Circle",
                                      "Target &Exit Trajectory +checked", "Ball &Trails"}));
  EXPECT_EQ(Describe(h.MenuTree.Network),
            (std::vector<std::string>{"&Set My Details", "LAN &Challenge", "LAN &Listen",
                                      "&Internet Waiting Room", "&Disconnect -disabled"}));
  EXPECT_EQ(Describe(h.MenuTree.playersmenu),
            (std::vector<std::string>{"Computer &Skill Level { Easy +checked; Normal; Hard; }", "-",
                                      "Player &1 Versus Computer (you break)",
                                      "Player &2 versus Computer (he breaks)", "&Computer V Computer",
                                      "2 &Players on this PC +checked"}));
  // The menu as a whole is enabled, which Describe cannot show since it reports only the menu's
  // actions.
  EXPECT_TRUE(platform::MenuEnabled(h.MenuTree.playersmenu));
  EXPECT_EQ(Describe(h.MenuTree.Help),
            (std::vector<std::string>{"&Contents and Index (hidden) F1", "&On-Line Help", "&About"}));
  // The window answers for the marks from the items themselves.
  EXPECT_TRUE(h.Checked(MenuItem::Easy));
  h.MenuTree.Easy->SetChecked(false);
  EXPECT_FALSE(h.Checked(MenuItem::Easy));
  h.SetChecked(MenuItem::Hard, true);
  EXPECT_TRUE(h.MenuTree.Hard->Checked());
}

// The choices are the engine's, and the items show them after every way of making them: at
// start-up, by the menu, and from the stored game at loading.
TEST_F(Menus, TheGameSkillAndPlayerItemsShowTheEnginesChoices) {
  using G = Game::GameChoice;
  using S = Game::Skill;
  using P = Game::PlayerMode;
  // Checked before any choice, so the start-up marks already agree with the engine's start-up
  // choices.
  apptest::ExpectItemsShowTheChoices(h);
  NewFrame(FamilySnooker);
  // The clicks accumulate: each row is the whole state after that click. Skill and player rows
  // keep FullSnooker from the earlier row, and choosing the game leaves skill and players as they
  // were.
  const struct {
    platform::MenuCommand* item;
    G game;
    S skill;
    P players;
  } clicks[] = {
      {h.MenuTree.Pool, G::Pool, S::Easy, P::TwoLocalPlayers},
      {h.MenuTree.FullSnooker, G::FullSnooker, S::Easy, P::TwoLocalPlayers},
      {h.MenuTree.Hard, G::FullSnooker, S::Hard, P::TwoLocalPlayers},
      {h.MenuTree.Normal, G::FullSnooker, S::Normal, P::TwoLocalPlayers},
      {h.MenuTree.P1VComputer, G::FullSnooker, S::Normal, P::P1VComputer},
      {h.MenuTree.P2VComputer, G::FullSnooker, S::Normal, P::P2VComputer},
      {h.MenuTree.ComputerVComputer, G::FullSnooker, S::Normal, P::ComputerVComputer},
      {h.MenuTree.p_2LocalPlayers, G::FullSnooker, S::Normal, P::TwoLocalPlayers},
  };
  for (const auto& c : clicks) {
    // Names the failing item's caption in any failure inside this iteration.
    SCOPED_TRACE(c.item->Caption());
    Choose(c.item);
    EXPECT_EQ(h.game.ChosenGame, c.game);
    EXPECT_EQ(h.game.ChosenSkill, c.skill);
    EXPECT_EQ(h.game.ChosenPlayers, c.players);
    apptest::ExpectItemsShowTheChoices(h);
  }

  // A stored "3" loads as Pool. A "7" matches none of the codes this file stores (1 to 4) and
  // loads as None, and the items must still agree with it.
  for (const auto& [type, game] : {std::pair{"3", G::Pool}, std::pair{"7", G::None}}) {
    SCOPED_TRACE(type);
    // A fresh window for each stored value, because the setting is written before Form_Load reads
    // it. The clock and PlacementRestored are set on this window before loading, as h is not used
    // here.
    Holder w;
    w.UseClock(std::make_unique<apptest::UnpacedClock>());
    w.PlacementRestored = true;
    w.CommandLine = data.path().toStdString();
    w.SaveSetting("Menus", "GameType", type);
    PlacingTheCueBall(w, [&] { w.Form_Load(); });
    EXPECT_EQ(w.game.ChosenGame, game);
    apptest::ExpectItemsShowTheChoices(w);
  }
}

TEST_F(Menus, ChoosingAGameChecksItStoresItAndStartsANewGame) {
  NewFrame(FamilySnooker);
  // FrameSerial counts started frames; each new game below raises it by exactly one.
  const uint32_t frame = h.game.FrameSerial;
  Choose(h.MenuTree.ShortSnooker);   // already checked: nothing, not even a new game
  EXPECT_EQ(h.game.FrameSerial, frame);
  EXPECT_EQ(Setting("Menus", "GameType"), "<none>");

  Choose(h.MenuTree.Pool);
  EXPECT_TRUE(Marked(h.MenuTree.Pool));
  EXPECT_FALSE(Marked(h.MenuTree.ShortSnooker));
  EXPECT_EQ(h.game.GameFamily, FamilyPool);
  // BallCount follows the family: 16 balls for pool, 22 for full snooker.
  EXPECT_EQ(h.game.table.BallCount, 16);
  EXPECT_EQ(h.game.FrameSerial, frame + 1);
  EXPECT_EQ(Setting("Menus", "GameType"), "3");

  Choose(h.MenuTree.FullSnooker);
  EXPECT_EQ(h.game.table.BallCount, 22);
  EXPECT_EQ(Setting("Menus", "GameType"), "2");

  // Nine-ball asks for the number of legs. The answer "7" becomes BestOf 7, and the command then
  // waits inside for its break-off cue ball, hence PlacingTheCueBall.
  script.InputAnswers = {"7"};
  PlacingTheCueBall(h, [this] { Choose(h.MenuTree.NineBall); });
  EXPECT_EQ(h.game.GameFamily, FamilyNineBall);
  EXPECT_EQ(h.game.BestOf, 7);
  EXPECT_EQ(Setting("Menus", "GameType"), "4");

  // With a designed table in use no game item does anything.
  h.game.LoadedDesignFile = "hex.tdf";
  Choose(h.MenuTree.Pool);
  EXPECT_EQ(h.game.GameFamily, FamilyNineBall);
  EXPECT_EQ(Setting("Menus", "GameType"), "4");
}

// A wrong number of legs is asked again; a cancelled question leaves the old game in place.
TEST_F(Menus, ACancelledLegsQuestionKeepsTheGameOnTheTableWithItsMarkAndItsSetting) {
  // Every answer list ends with an empty answer, the cancel. Each answer, the empty one included,
  // brings one prompt and one "Bad Frames" box. For Pool: "4" then "" gives 2 prompts and 2 boxes.
  const struct {
    int32_t family;
    bool fullSnooker;
    platform::MenuCommand* item;
    const char* stored;
    std::deque<std::string> answers;
  } cases[] = {
      {FamilyPool, false, h.MenuTree.Pool, "3", {"4", ""}},
      {FamilySnooker, true, h.MenuTree.FullSnooker, "2", {""}},
      {FamilySnooker, false, h.MenuTree.ShortSnooker, "1", {"-3", "0", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    NewFrame(c.family, c.fullSnooker);
    // Puts the menu mark on the game now on the table; 15 reds for full snooker, 10 for short.
    h.game.SetChosenGame(Game::GameChoiceOf(c.family, c.fullSnooker ? 15 : 10));
    const uint32_t frame = h.game.FrameSerial;
    // Cleared so the prompt and box counts are per case.
    script.Boxes.clear();
    script.Prompts.clear();
    script.InputAnswers = c.answers;
    Choose(h.MenuTree.NineBall);
    EXPECT_EQ(script.Prompts.size(), c.answers.size());   // asked again after each wrong number
    EXPECT_EQ(script.CountTitled("Bad Frames"), static_cast<int>(c.answers.size()));
    EXPECT_EQ(h.game.FrameSerial, frame);
    EXPECT_EQ(h.game.GameFamily, c.family);   // the rack on the table is still the old game's
    EXPECT_TRUE(Marked(c.item));
    EXPECT_FALSE(Marked(h.MenuTree.NineBall));
    // The next start opens the game on the table, not nine-ball.
    EXPECT_EQ(Setting("Menus", "GameType"), c.stored);
  }
}

// "4" is even and refused with one "Bad Frames" box; "3" is taken, so there are 2 prompts and the
// match is best of 3.
TEST_F(Menus, AnEvenNumberOfLegsIsAskedAgainAndTheNextAnswerStartsTheMatch) {
  NewFrame(FamilyPool);
  h.game.SetChosenGame(Game::GameChoice::Pool);
  script.InputAnswers = {"4", "3"};
  PlacingTheCueBall(h, [this] { Choose(h.MenuTree.NineBall); });
  EXPECT_EQ(script.Prompts.size(), 2u);
  ASSERT_EQ(script.CountTitled("Bad Frames"), 1);
  EXPECT_EQ(h.game.GameFamily, FamilyNineBall);
  EXPECT_EQ(h.game.BestOf, 3);
  EXPECT_TRUE(Marked(h.MenuTree.NineBall));
  EXPECT_EQ(Setting("Menus", "GameType"), "4");
}

// The nine-ball break-off waits for its cue ball inside the command; another game chosen
// meanwhile is the one played, checked and stored.
TEST_F(Menus, AGameChosenWhileTheNineBallBreakOffWaitsIsTheOneStored) {
  // Pool and short snooker each interrupt the waiting nine-ball break-off once. Each iteration
  // starts a fresh full-snooker frame.
  for (platform::MenuCommand* next : {h.MenuTree.Pool, h.MenuTree.ShortSnooker}) {
    NewFrame(FamilySnooker, true);
    h.game.SetChosenGame(Game::GameChoice::FullSnooker);
    script.InputAnswers = {"5"};
    bool chosen = false;
    // The timer ticks from the event loop that runs while the nine-ball command waits. The first
    // tick that finds nine-ball's cue ball being placed chooses next. Later ticks place next's
    // break-off ball, so both nested commands can return.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
      if (!h.game.PositioningWhite) return;
      if (!chosen && h.game.GameFamily == FamilyNineBall) {
        chosen = true;
        Choose(next);
      } else if (chosen) {   // the new game's break-off ball, placed
        // On the D centre's row, 4000 table units past BaulkX.
        h.Table_MouseDown(1, 0, static_cast<float>(h.game.table.BaulkX + 4000), static_cast<float>(h.game.table.DCentre.Y));
      }
    });
    chooser.start(5);
    Choose(h.MenuTree.NineBall);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(Marked(next));
    EXPECT_FALSE(Marked(h.MenuTree.NineBall));
    // Pool stores "3", short snooker "1".
    EXPECT_EQ(Setting("Menus", "GameType"), next == h.MenuTree.Pool ? "3" : "1");
  }
}

TEST_F(Menus, AGameCommandShowsItsTableWhileTheBreakOffBallIsPlaced) {
  NewFrame(FamilySnooker);
  // The picture pixel of table point (60000, 10000). The assert below checks it shows the snooker
  // cloth before the test relies on it.
  const int16_t px = h.view.TableXToPicture(60000), py = h.view.TableYToPicture(10000);   // bare cloth
  ASSERT_EQ(Screen(px, py), RGB(32, 104, 16));
  // Stays -1 if the timer never saw a placement, which fails the equality below.
  int32_t seenWhilePlacing = -1;
  QTimer placer;
  QObject::connect(&placer, &QTimer::timeout, [&] {
    if (!h.game.PositioningWhite) return;
    // Sampled while the command still waits, before the press lets it go on.
    seenWhilePlacing = Screen(px, py);
    h.Table_MouseDown(1, 0, static_cast<float>(h.game.table.BaulkX + 4000), static_cast<float>(h.game.table.DCentre.Y));
  });
  placer.start(5);
  script.InputAnswers = {"5"};
  Choose(h.MenuTree.NineBall);
  EXPECT_EQ(h.game.GameFamily, FamilyNineBall);
  EXPECT_EQ(seenWhilePlacing, RGB(160, 8, 16)) << "the cloth shown is not nine-ball's";
  EXPECT_EQ(Screen(px, py), RGB(160, 8, 16));
}

TEST_F(Menus, InANetworkGameTheMarksWaitForThePeer) {
  NewFrame(FamilySnooker);
  // A network game with no connected link.
  h.game.NetworkGame = true;
  const uint32_t frame = h.game.FrameSerial;
  Choose(h.MenuTree.Pool);
  EXPECT_TRUE(Marked(h.MenuTree.ShortSnooker));
  EXPECT_FALSE(Marked(h.MenuTree.Pool));
  // The game in play is refereed on until the peer agrees. No peer is connected here: the
  // request cannot be sent, and its proposal goes with the link (the tests of network play
  // show the proposal waiting for a real peer).
  EXPECT_EQ(h.game.GameFamily, FamilySnooker);
  EXPECT_FALSE(h.game.PendingNewGame);
  EXPECT_EQ(h.game.FrameSerial, frame);       // the frame starts when the peer agrees
  // The choice is stored at once, although the marks and the table wait for the peer.
  EXPECT_EQ(Setting("Menus", "GameType"), "3");
}

TEST_F(Menus, SkillAndPlayerItemsAreGroupsOfOneAndChangeNoRunningGame) {
  NewFrame(FamilySnooker);
  const uint32_t frame = h.game.FrameSerial;
  // Each chosen item with the whole group it belongs to; after the double choice only it may be
  // marked.
  const struct {
    platform::MenuCommand* chosen;
    std::vector<platform::MenuCommand*> group;
  } cases[] = {
      {h.MenuTree.Hard, {h.MenuTree.Easy, h.MenuTree.Normal, h.MenuTree.Hard}},
      {h.MenuTree.Normal, {h.MenuTree.Easy, h.MenuTree.Normal, h.MenuTree.Hard}},
      {h.MenuTree.P2VComputer, {h.MenuTree.P1VComputer, h.MenuTree.P2VComputer,
                                h.MenuTree.ComputerVComputer, h.MenuTree.p_2LocalPlayers}},
      {h.MenuTree.ComputerVComputer, {h.MenuTree.P1VComputer, h.MenuTree.P2VComputer,
                                      h.MenuTree.ComputerVComputer, h.MenuTree.p_2LocalPlayers}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen->Caption());
    Choose(c.chosen);
    Choose(c.chosen);   // choosing it again keeps it checked
    for (platform::MenuCommand* m : c.group) EXPECT_EQ(Marked(m), m == c.chosen) << m->Caption();
  }
  // Choosing a mode involving the computer only records it. No new frame starts, and neither
  // player of the running frame (indexed 1 and 2) becomes a computer.
  EXPECT_EQ(h.game.FrameSerial, frame);
  EXPECT_FALSE(h.game.Players[1].IsComputer);
  EXPECT_FALSE(h.game.Players[2].IsComputer);
}

TEST_F(Menus, TheImpactCircleCanBeChosenOnlyWhileTheCloseUpIsOn) {
  // The close-up is checked at start-up, so the impact circle is enabled here and its choice marks
  // it.
  Choose(h.MenuTree.CueBallImpact);
  EXPECT_TRUE(Marked(h.MenuTree.CueBallImpact));
  Choose(h.MenuTree.TargetCloseup);
  EXPECT_FALSE(Marked(h.MenuTree.TargetCloseup));
  EXPECT_FALSE(h.MenuTree.CueBallImpact->Enabled());
  EXPECT_TRUE(Marked(h.MenuTree.CueBallImpact));   // keeps its mark
  Choose(h.MenuTree.CueBallImpact);                // disabled: nothing happens
  EXPECT_TRUE(Marked(h.MenuTree.CueBallImpact));
  Choose(h.MenuTree.TargetCloseup);
  EXPECT_TRUE(h.MenuTree.CueBallImpact->Enabled());

  // The exit trajectory starts checked, so one choice clears it; trails start unchecked, so one
  // choice marks them.
  Choose(h.MenuTree.TargetExit);
  EXPECT_FALSE(Marked(h.MenuTree.TargetExit));
  Choose(h.MenuTree.BallTrails);
  EXPECT_TRUE(Marked(h.MenuTree.BallTrails));
}

TEST_F(Menus, HelpTheWebSiteAndTheAboutLinkOpenTheShippedHelpPageOrNameItInABox) {
  std::vector<std::string> pages;
  // What the file opener returns: whether a browser started.
  bool browserStarts = true;
  platform::SetFileOpener([&](const std::string& path) {
    pages.push_back(path);
    return browserStarts;
  });
  const std::string page = h.DataFolder + "help.html";
  Save("help.html", QImage(1, 1, QImage::Format_RGB32), "PNG");   // any file will do
  const struct {
    const char* what;
    bool browser, present;
  } cases[] = {{"a browser", true, true}, {"no browser", false, true}, {"no page", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    browserStarts = c.browser;
    if (!c.present) QFile::remove(QString::fromStdString(page));
    pages.clear();
    script.Boxes.clear();
    Choose(h.MenuTree.OnLineHelp);
    Choose(h.MenuTree.Website);
    Choose(h.MenuTree.About);
    // The About window's website link is the third route that opens the page. Choosing About
    // itself only shows the window, so three pages are expected, not four.
    h.AboutWindow->Website_Click();
    EXPECT_EQ(pages.size(), c.present ? 3u : 0u);
    for (const std::string& p : pages) EXPECT_EQ(p, page);
    // Without a browser the page opens in the game's own help window.
    const bool helpWindow = !c.browser && c.present;
    // Checked for both existence and visibility, since a window from an earlier case may still
    // exist. It is closed after each case.
    EXPECT_EQ(h.HelpWindow && h.HelpWindow->isVisible(), helpWindow);
    if (h.HelpWindow) {
      EXPECT_EQ(h.HelpWindow->source().toLocalFile().toStdString(), page);
      h.HelpWindow->close();
    }
    // With the page missing, each of the three routes shows one box naming the page's path, and
    // the opener is never called.
    ASSERT_EQ(script.Boxes.size(), c.present ? 0u : 3u);
    for (const auto& b : script.Boxes) EXPECT_NE(b.Text.find(page), std::string::npos) << b.Text;
  }
  // Across all cases no route went to the URL opener.
  EXPECT_TRUE(opened.empty());   // nothing goes to a web address
  pages.clear();
  script.Boxes.clear();
  // The hidden Contents item still runs when triggered, but shows nothing and opens nothing.
  Choose(h.MenuTree.HelpContents);   // no help viewer here: nothing
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(script.Boxes.empty());
  // The opener lambda captures pages and browserStarts by reference, so it is removed before those
  // locals go out of scope.
  platform::SetFileOpener(nullptr);
}

// Only http and https addresses with something after the colon open, the scheme in any case.
// OpenUrl returns whether the address went to the opener.
TEST(OpenUrl, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://kestrelune.example/help.htm", true},
      {"HTTP://kestrelune.example/", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://kestrelune.example/", false},
      {"https:", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::OpenUrl(c.address), c.opens) << c.address;
  // Exactly the two rows marked true reached the opener.
  EXPECT_EQ(opened.size(), 2u);
  platform::SetUrlOpener(nullptr);
}

TEST_F(Menus, TheAboutWindowShowsTheVersionAndPlayClosesIt) {
  Choose(h.MenuTree.About);
  SplashScreen* about = h.AboutWindow;
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(about->lblProductName->text(), "Plimberstone");
  EXPECT_EQ(about->lblCompanyProduct->text(), "Kestrelune");
  EXPECT_EQ(about->LblVersion->text(), "Version:6.1.10");
  EXPECT_EQ(about->PlayButton->text(), "Play");
  EXPECT_TRUE(about->PlayButton->isEnabled());

  // Whatever PlatformName returns, the label holds no text containing "Win".
  EXPECT_EQ(about->lblPlatform->text(), SplashScreen::PlatformName());
  EXPECT_FALSE(about->lblPlatform->text().contains("Win"));
  about->PlayButton->click();
  // Play closes the window for deferred deletion. Only once that delete is delivered does
  // AboutWindow read nullptr.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(h.AboutWindow, nullptr);
}

// Esc closes the About window, wherever its focus is.
TEST_F(Menus, EscClosesTheAboutWindow) {
  Choose(h.MenuTree.About);
  ASSERT_NE(h.AboutWindow, nullptr);
  SplashScreen* about = h.AboutWindow;
  ASSERT_TRUE(about->isVisible());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once, so the window's visibility can be checked on the next line without
  // pumping.
  QApplication::sendEvent(about->PlayButton, &esc);
  EXPECT_FALSE(about->isVisible());
}

}  // namespace
