// A main window for tests of its commands and input: scripted dialogs, an empty settings
// store, shots played unpaced on a clock of the test's own, and the program's end caught.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTimer>
#include <functional>

#include "platform/clock.h"
#include "platform/program.h"
#include "tests/graphics/view_fixture.h"

namespace apptest {

// Shots run step after step without pacing; time moves on as the program yields.
struct UnpacedClock : platform::ManualClock {
  bool HaveCounter() override { return false; }
  void YieldTimeSlice() override { Advance(0.02); }
};

inline void ClearSettings() {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, "Plimberstone", "Plimberstone");
  s.clear();
  s.sync();
}

// Window is the main window's class: Holder, or a test's own kind of it.
template <class Window>
struct BasicAppFixture : viewtest::BasicViewFixture<Window> {
  using viewtest::BasicViewFixture<Window>::h;
  using viewtest::BasicViewFixture<Window>::dialogs;
  using viewtest::BasicViewFixture<Window>::Layout;
  platform::ScriptedDialogs& script = dialogs.Script;
  int programEnds = 0;

  BasicAppFixture() {
    ClearSettings();
    h.UseClock(std::make_unique<UnpacedClock>());
    platform::SetProgramEnd([this] { ++programEnds; });
  }
  ~BasicAppFixture() override {
    platform::SetProgramEnd(nullptr);
    ClearSettings();
  }

  std::string Setting(const char* section, const char* key) {
    return h.GetSetting(section, key, "<none>");
  }

  // Runs what may leave the cue ball in hand (a nine-ball break-off), with a player who
  // places it, beyond the baulk line and inside the D, as soon as the game waits for it.
  template <class W>
  static void PlacingTheCueBall(W& w, const std::function<void()>& run) {
    QTimer placer;
    QObject::connect(&placer, &QTimer::timeout, [&w] {
      if (w.game.PositioningWhite)
        w.Table_MouseDown(1, 0, static_cast<float>(w.game.table.BaulkX + 4000), static_cast<float>(w.game.table.DCentre.Y + 1000));
    });
    placer.start(5);
    run();
  }

  // A new frame of the family, two players at this computer, the window laid out.
  void NewFrame(int32_t family, bool fullSnooker = false) {
    h.game.GameFamily = family;
    h.game.SetChosenGame(fullSnooker ? Game::GameChoice::FullSnooker : Game::GameChoice::ShortSnooker);
    PlacingTheCueBall(h, [this] { h.game.StartNewFrame(false, false); });
    Layout(1000, 700);
  }
};

using AppFixture = BasicAppFixture<Holder>;

// The game, skill and player items are checked exactly where they name the engine's choices.
inline void ExpectItemsShowTheChoices(Holder& w) {
  using G = Game::GameChoice;
  using S = Game::Skill;
  using P = Game::PlayerMode;
  const std::pair<MenuItem, bool> shown[] = {
      {MenuItem::ShortSnooker, w.game.ChosenGame == G::ShortSnooker},
      {MenuItem::FullSnooker, w.game.ChosenGame == G::FullSnooker},
      {MenuItem::Pool, w.game.ChosenGame == G::Pool},
      {MenuItem::NineBall, w.game.ChosenGame == G::NineBall},
      {MenuItem::Easy, w.game.ChosenSkill == S::Easy},
      {MenuItem::Normal, w.game.ChosenSkill == S::Normal},
      {MenuItem::Hard, w.game.ChosenSkill == S::Hard},
      {MenuItem::P1VComputer, w.game.ChosenPlayers == P::P1VComputer},
      {MenuItem::P2VComputer, w.game.ChosenPlayers == P::P2VComputer},
      {MenuItem::ComputerVComputer, w.game.ChosenPlayers == P::ComputerVComputer},
      {MenuItem::p_2LocalPlayers, w.game.ChosenPlayers == P::TwoLocalPlayers},
  };
  for (const auto& [item, checked] : shown) EXPECT_EQ(w.Checked(item), checked) << static_cast<int>(item);
}

}  // namespace apptest
