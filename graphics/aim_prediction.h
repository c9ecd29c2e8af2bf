// The aim prediction: which ball a ball moving along the aiming line would meet first.
#pragma once

#include <cstdint>

#include "rules/game.h"

// The first ball of the game's that a ball moving along the segment would meet (0 none),
// skipping the moving ball, with the segment's point nearest it (written only when one is
// found).
void FirstBallOnPath(const Game& game, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                     int16_t skip, int32_t& contactX, int32_t& contactY, int16_t& index);
