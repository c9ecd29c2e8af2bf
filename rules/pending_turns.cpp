// Stand-ins for operations that later work fills in, so that frames can be set up and
// refereed before designed tables exist.
#include "table/game.h"

// The table-design work fills this in; until then every frame is racked on the regular table.
bool Game::SetUpDesignedFrame(bool) { return false; }


// The table-design work fills these in; until then no design is sent, and a received one is
// refused (the link then closes: the two tables could not match).
std::string Game::TableDesignForPeer() { return ""; }
bool Game::UsePeerTableDesign(std::string_view) { return false; }
