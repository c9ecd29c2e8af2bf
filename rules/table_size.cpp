// The standard table's dimensions, with the table picture composed again.
#include "rules/game.h"

void Game::SetTableSize() {
  table.SetStandardTableFields();
  View.SetClothColourAndDrawTable();
}
