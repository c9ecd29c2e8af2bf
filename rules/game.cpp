/*
 * Wires the game to its outward operations and table step events, and reseeds its random numbers
 * from the time of day's float bits.
 */
#include "rules/game.h"

#include <cstring>

Game::Game(const Outward& o)
    : View(*o.View), Sound(*o.Sound), Host(*o.Host), Dialogs(*o.Dialogs), Menus(*o.Menus),
      Peer(*o.Peer), Settings(*o.Settings), Files(*o.Files) {
  table.Listener = &Events;
}

void Game::Randomize() {
  const float t = Host.TimeOfDay();
  uint32_t bits = 0;
  std::memcpy(&bits, &t, sizeof bits);
  Rng.Seed(bits);
}
