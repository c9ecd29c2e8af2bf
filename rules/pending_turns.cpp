// Stand-ins for operations that later work fills in, so that frames can be set up and
// refereed before designed tables exist.
#include "table/game.h"

// The table-design work fills this in; until then every frame is racked on the regular table.
bool Game::SetUpDesignedFrame(bool) { return false; }

