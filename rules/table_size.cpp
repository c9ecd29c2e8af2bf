// The standard table's dimensions.
#include "rules/game.h"
#include "table/numeric.h"

using numeric::RoundI32;

void Game::SetStandardTableFields() {
  TableLength = 100000;
  TableWidth = 50000;
  BorderWidth = RoundI32(50000.0 / 20);
  BaulkX = RoundI32(0.75 * TableLength);
  DRadius = RoundI32(0.16 * TableWidth);
  DCentre.X = RoundI32(0.75 * TableLength);
  DCentre.Y = RoundI32(0.5 * TableWidth);
}

void Game::SetTableSize() {
  SetStandardTableFields();
  View.SetClothColourAndDrawTable();
}
