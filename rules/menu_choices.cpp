// The game, the skill and the player mode as chosen, and the menu check marks that show them.
#include "rules/game.h"

#include <utility>

namespace {

// Checks the one item of a group that shows the choice, and unchecks the others.
template <class Choice, size_t N>
void ShowChoice(IMenus& menus, const std::pair<MenuItem, Choice> (&items)[N], Choice chosen) {
  // Every item of the group is set each time, so a choice that matches none of the listed values
  // (such as GameChoice::None) leaves the whole group unchecked.
  for (const auto& [item, value] : items) menus.SetChecked(item, value == chosen);
}

}  // namespace

// Any GameChoice is accepted; None is stored as well and clears all four game marks.
void Game::SetChosenGame(GameChoice game) {
  ChosenGame = game;
  // Static, so the pairs are built once and shared by every call.
  static const std::pair<MenuItem, GameChoice> items[] = {{MenuItem::ShortSnooker, GameChoice::ShortSnooker},
                                                          {MenuItem::FullSnooker, GameChoice::FullSnooker},
                                                          {MenuItem::Pool, GameChoice::Pool},
                                                          {MenuItem::NineBall, GameChoice::NineBall}};
  ShowChoice(Menus, items, game);
}

void Game::SetChosenSkill(Skill skill) {
  ChosenSkill = skill;
  static const std::pair<MenuItem, Skill> items[] = {
      {MenuItem::Easy, Skill::Easy}, {MenuItem::Normal, Skill::Normal}, {MenuItem::Hard, Skill::Hard}};
  ShowChoice(Menus, items, skill);
}

void Game::SetChosenPlayers(PlayerMode mode) {
  ChosenPlayers = mode;
  static const std::pair<MenuItem, PlayerMode> items[] = {{MenuItem::P1VComputer, PlayerMode::P1VComputer},
                                                          {MenuItem::P2VComputer, PlayerMode::P2VComputer},
                                                          {MenuItem::ComputerVComputer, PlayerMode::ComputerVComputer},
                                                          {MenuItem::p_2LocalPlayers, PlayerMode::TwoLocalPlayers}};
  ShowChoice(Menus, items, mode);
}

// Snooker is told apart only by a count of 10 or 15 reds; any other count, say 12, gives None and
// so leaves no game item checked.
Game::GameChoice Game::GameChoiceOf(int32_t family, int16_t reds) {
  if (family == FamilyPool) return GameChoice::Pool;
  if (family == FamilyNineBall) return GameChoice::NineBall;
  if (family == FamilySnooker && reds == 10) return GameChoice::ShortSnooker;
  if (family == FamilySnooker && reds == 15) return GameChoice::FullSnooker;
  return GameChoice::None;
}

// Together with RedsOf this undoes GameChoiceOf: ShortSnooker gives FamilySnooker and 10 reds,
// which GameChoiceOf maps back to ShortSnooker.
int32_t Game::FamilyOf(GameChoice game) {
  switch (game) {
    case GameChoice::ShortSnooker:
    case GameChoice::FullSnooker: return FamilySnooker;
    case GameChoice::Pool: return FamilyPool;
    case GameChoice::NineBall: return FamilyNineBall;
    case GameChoice::None: break;
  }
  // Reached for None, and for any value outside the named cases; the result is then 0.
  return 0;
}

int16_t Game::RedsOf(GameChoice game) {
  if (game == GameChoice::ShortSnooker) return 10;
  if (game == GameChoice::FullSnooker) return 15;
  // Pool, nine-ball and None carry no red count, so they give 0.
  return 0;
}
