// Stand-ins for operations that later work fills in, so that frames can be set up and
// refereed before the computer player, cue-ball placement and designed tables exist.
#include "table/game.h"

// The snooker computer player fills this in; until then the computer cannot play and the
// game stops, so the turn loops end.
void Game::ChooseSnookerShot() { GameHalted = true; }

// The pool computer player fills this in; until then the game stops.
void Game::ComputerTurnPool() { GameHalted = true; }

// The nine-ball computer player fills this in; until then the game stops.
void Game::ComputerTurnNineBall() { GameHalted = true; }

// Cue-ball placement (human, computer, peer) fills this in; until then the ball stays in hand.
void Game::PositionWhite() {}

// The table-design work fills this in; until then every frame is racked on the regular table.
bool Game::SetUpDesignedFrame(bool) { return false; }

