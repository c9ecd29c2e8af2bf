// The end of a cue-ball placement, shared by every way the cue ball in hand is put down.
#include "rules/game.h"

void Game::SettleCueBallAt(int32_t x, int32_t y) {
  Ball& cue = table.Balls[1];
  cue.X = x;
  cue.Y = y;
  cue.VX = cue.VY = 0;
  cue.OnTable = true;
  cue.NeedsRespot = false;
  PositioningWhite = false;
}

void Game::AcceptCueBallPlacement(int32_t x, int32_t y) {
  table.Balls[1].X = x;
  table.Balls[1].Y = y;
  PositioningWhite = false;
}
