// Whether a cue ball in hand may be put down at a point, by the rules of a local placement.
#pragma once

#include <cstdint>

#include "table/game.h"

namespace net {

// On the cloth clear of the cushions, clear of every other ball, and inside the D in
// snooker and pool (beyond the baulk line for a nine-ball break-off). The one check the
// peer's "POSITIONWHITE" is judged by.
bool CueBallPlacementLegal(const Game& g, int32_t x, int32_t y);

}  // namespace net
