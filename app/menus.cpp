// The menu bar: its items with their captions, shortcuts and states, and the game-type,
// skill, player, aid, help and About commands. The game, skill and player items show the
// engine's choices, set through it; the aids' check marks are the window's own.
#include <QFileInfo>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>

#include "app/holder.h"
#include "app/splash_screen.h"
#include "platform/program.h"

using platform::AddCommand;
using platform::MenuCommand;

void Holder::BuildMenus() {
  MainMenus& m = MenuTree;
  QMenuBar* bar = menuBar();
  auto on = [this](MenuCommand* c, void (Holder::*handler)()) {
    c->Click = [this, handler] { (this->*handler)(); };
    return c;
  };

  m.File = platform::AddMenu(bar, "&File");
  m.NewGame = on(AddCommand(m.File, "&New Game", QKeySequence(Qt::CTRL | Qt::Key_N)),
                 &Holder::NewGame_Click);
  m.mnuRegularTable = on(AddCommand(m.File, "&Regular Table"), &Holder::mnuRegularTable_Click);
  m.mnuLoadTable = on(AddCommand(m.File, "&Load Table"), &Holder::mnuLoadTable_Click);
  m.exit = on(AddCommand(m.File, "E&xit"), &Holder::exit_Click);

  m.Game = platform::AddMenu(bar, "&Game");
  m.ShortSnooker = on(AddCommand(m.Game, "&Short Snooker (10 Reds)"), &Holder::ShortSnooker_Click);
  m.FullSnooker = on(AddCommand(m.Game, "&Full Snooker"), &Holder::FullSnooker_Click);
  m.Pool = on(AddCommand(m.Game, "&Pool"), &Holder::Pool_Click);
  m.NineBall = on(AddCommand(m.Game, "&9 Ball"), &Holder::NineBall_Click);

  m.Aids = platform::AddMenu(bar, "&Aids");
  m.TargetCloseup = on(AddCommand(m.Aids, "Target &Close up"), &Holder::TargetCloseup_Click);
  m.CueBallImpact = on(AddCommand(m.Aids, "Cueball &Impact Circle"), &Holder::CueBallImpact_Click);
  m.TargetExit = on(AddCommand(m.Aids, "Target &Exit Trajectory"), &Holder::TargetExit_Click);
  m.BallTrails = on(AddCommand(m.Aids, "Ball &Trails"), &Holder::BallTrails_Click);

  m.Network = platform::AddMenu(bar, "&NetworkPlay");
  m.I_am = on(AddCommand(m.Network, "&Set My Details"), &Holder::I_am_Click);
  m.challenge = AddCommand(m.Network, "LAN &Challenge");
  m.Listen = AddCommand(m.Network, "LAN &Listen");
  m.WaitingRoom = on(AddCommand(m.Network, "&Internet Waiting Room"), &Holder::WaitingRoom_Click);
  m.Disconnect = AddCommand(m.Network, "&Disconnect");

  m.playersmenu = platform::AddMenu(bar, "&Players");
  m.Skill = platform::AddSubMenu(m.playersmenu, "Computer &Skill Level");
  m.Easy = on(AddCommand(m.Skill, "Easy"), &Holder::Easy_Click);
  m.Normal = on(AddCommand(m.Skill, "Normal"), &Holder::Normal_Click);
  m.Hard = on(AddCommand(m.Skill, "Hard"), &Holder::Hard_Click);
  m.playersmenu->addSeparator();   // mnuPlayersBreak
  m.P1VComputer = on(AddCommand(m.playersmenu, "Player &1 Versus Computer (you break)"),
                     &Holder::P1VComputer_Click);
  m.P2VComputer = on(AddCommand(m.playersmenu, "Player &2 versus Computer (he breaks)"),
                     &Holder::P2VComputer_Click);
  m.ComputerVComputer = on(AddCommand(m.playersmenu, "&Computer V Computer"),
                           &Holder::ComputerVComputer_Click);
  m.p_2LocalPlayers = on(AddCommand(m.playersmenu, "2 &Players on this PC"),
                         &Holder::p_2LocalPlayers_Click);

  m.Website = on(platform::AddBarCommand(bar, "&Website"), &Holder::Website_Click);

  m.Help = platform::AddMenu(bar, "&Help");
  m.HelpContents = on(AddCommand(m.Help, "&Contents and Index", QKeySequence(Qt::Key_F1)),
                      &Holder::HelpContents_Click);
  m.HelpContents->SetVisible(false);
  m.OnLineHelp = on(AddCommand(m.Help, "&On-Line Help"), &Holder::OnLineHelp_Click);
  m.About = on(AddCommand(m.Help, "&About"), &Holder::About_Click);

  for (MenuCommand* c : {m.mnuRegularTable, m.TargetCloseup, m.TargetExit}) c->SetChecked(true);
  game.SetChosenSkill(game.ChosenSkill);
  game.SetChosenPlayers(game.ChosenPlayers);
  m.CueBallImpact->SetEnabled(m.TargetCloseup->Checked());
  m.Disconnect->SetEnabled(false);
}

MenuCommand* Holder::MenuCommandFor(MenuItem item) {
  const MainMenus& m = MenuTree;
  switch (item) {
    case MenuItem::ShortSnooker: return m.ShortSnooker;
    case MenuItem::FullSnooker: return m.FullSnooker;
    case MenuItem::Pool: return m.Pool;
    case MenuItem::NineBall: return m.NineBall;
    case MenuItem::mnuRegularTable: return m.mnuRegularTable;
    case MenuItem::Easy: return m.Easy;
    case MenuItem::Normal: return m.Normal;
    case MenuItem::Hard: return m.Hard;
    case MenuItem::P1VComputer: return m.P1VComputer;
    case MenuItem::P2VComputer: return m.P2VComputer;
    case MenuItem::ComputerVComputer: return m.ComputerVComputer;
    case MenuItem::p_2LocalPlayers: return m.p_2LocalPlayers;
    case MenuItem::TargetCloseup: return m.TargetCloseup;
    case MenuItem::CueBallImpact: return m.CueBallImpact;
    case MenuItem::TargetExit: return m.TargetExit;
    case MenuItem::BallTrails: return m.BallTrails;
  }
  return nullptr;
}

bool Holder::Checked(MenuItem item) {
  const MenuCommand* c = MenuCommandFor(item);
  return c && c->Checked();
}

void Holder::SetChecked(MenuItem item, bool checked) {
  if (MenuCommand* c = MenuCommandFor(item)) c->SetChecked(checked);
}

// ---- Game type ----------------------------------------------------------------------------

void Holder::ChooseGameType(Game::GameChoice choice) {
  if (game.ChosenGame == choice || !game.LoadedDesignFile.empty()) return;
  const int32_t previousFamily = game.GameFamily;
  const Game::GameChoice previousGame = game.ChosenGame;

  // In a network game the choice waits for the peer's answer.
  const bool network = game.NetworkGame;
  if (!network) game.SetChosenGame(choice);
  game.SetGameFamily(game.FamilyOf(choice));
  const uint32_t frame = game.FrameSerial;
  const bool started = game.RequestNewGame(true, game.RedsOf(choice));
  if (!started && game.FrameSerial == frame) {
    // Refused legs: the table still holds the old game, so its family and its choice come
    // back; the next start then opens the game that was on the table.
    game.SetGameFamily(previousFamily);
    game.SetChosenGame(previousGame);
  }
  // A request made to the peer (even one the link lost) stores the game proposed. Otherwise
  // what is stored is the game checked now: another choice made while this frame's break-off
  // waited for its cue ball, or a frame the peer began while the boxes were open, is the game
  // on the table, not this one.
  const bool proposed = started && network && game.FrameSerial == frame;
  SaveSetting("Menus", "GameType", proposed ? std::to_string(static_cast<int>(choice)) : GameTypeOnTable());
}

std::string Holder::GameTypeOnTable() {
  // No game chosen: whatever was stored stays.
  if (game.ChosenGame == Game::GameChoice::None) return GetSetting("Menus", "GameType", "1");
  return std::to_string(static_cast<int>(game.ChosenGame));
}

void Holder::ShortSnooker_Click() { ChooseGameType(Game::GameChoice::ShortSnooker); }
void Holder::FullSnooker_Click() { ChooseGameType(Game::GameChoice::FullSnooker); }
void Holder::Pool_Click() { ChooseGameType(Game::GameChoice::Pool); }
void Holder::NineBall_Click() { ChooseGameType(Game::GameChoice::NineBall); }

// ---- Skill and players: read at the next computer turn and the next frame -----------------

void Holder::Easy_Click() { game.SetChosenSkill(Game::Skill::Easy); }
void Holder::Normal_Click() { game.SetChosenSkill(Game::Skill::Normal); }
void Holder::Hard_Click() { game.SetChosenSkill(Game::Skill::Hard); }

void Holder::P1VComputer_Click() { game.SetChosenPlayers(Game::PlayerMode::P1VComputer); }
void Holder::P2VComputer_Click() { game.SetChosenPlayers(Game::PlayerMode::P2VComputer); }
void Holder::ComputerVComputer_Click() { game.SetChosenPlayers(Game::PlayerMode::ComputerVComputer); }
void Holder::p_2LocalPlayers_Click() { game.SetChosenPlayers(Game::PlayerMode::TwoLocalPlayers); }

// ---- Aids: they take effect at the next change of the aimed-at ball -----------------------

void Holder::TargetCloseup_Click() {
  MenuTree.TargetCloseup->SetChecked(!MenuTree.TargetCloseup->Checked());
  MenuTree.CueBallImpact->SetEnabled(MenuTree.TargetCloseup->Checked());
}

void Holder::CueBallImpact_Click() {
  MenuTree.CueBallImpact->SetChecked(!MenuTree.CueBallImpact->Checked());
}

void Holder::TargetExit_Click() {
  MenuTree.TargetExit->SetChecked(!MenuTree.TargetExit->Checked());
}

void Holder::BallTrails_Click() {
  MenuTree.BallTrails->SetChecked(!MenuTree.BallTrails->Checked());
}

// ---- Help, web site and About -------------------------------------------------------------

// No viewer for the old help format exists here; the item stays hidden and does nothing.
void Holder::HelpContents_Click() {}

void Holder::OnLineHelp_Click() { OpenHelpPage(); }

void Holder::Website_Click() { OpenHelpPage(); }

std::string Holder::HelpPagePath() const { return DataFolder + HelpPageName; }

// There is no maker's site: help and web both lead to the page shipped in the data folder,
// in a browser, else in a window of the game's own.
void Holder::OpenHelpPage() {
  const std::string page = HelpPagePath();
  const bool present = QFileInfo(QString::fromStdString(page)).isFile();
  if (present && platform::OpenLocalFile(page)) return;
  if (present) {
    ShowHelpWindow(page);
    return;
  }
  MsgBox("No web browser could be started to show the help page. Open this file in one:\r\n" + page,
         "Help", Box::OkExclamation);
}

void Holder::ShowHelpWindow(const std::string& page) {
  if (!HelpWindow) {
    HelpWindow = new QTextBrowser(this);
    HelpWindow->setWindowFlag(Qt::Window);
    HelpWindow->setOpenExternalLinks(true);
    HelpWindow->resize(720, 760);
  }
  HelpWindow->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
  const QString title = HelpWindow->documentTitle();
  HelpWindow->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
  HelpWindow->show();
  HelpWindow->raise();
  HelpWindow->activateWindow();
}

void Holder::About_Click() {
  if (!AboutWindow) {
    AboutWindow = new SplashScreen(HelpPagePath(), [this] { OpenHelpPage(); });
    connect(AboutWindow, &QObject::destroyed, this, [this] { AboutWindow = nullptr; });
  }
  AboutWindow->Show();
}
