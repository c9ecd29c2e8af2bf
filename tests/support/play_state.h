// A position in play for the headless driver: a JSON object with any of the keys that a line
// of `plimberstone-sim play` prints about the state of the frame, applied to a racked table.
//   shooter         the seat to play the next shot, 1 or 2
//   scores          [seat 1, seat 2]: snooker points, nine-ball legs won
//   currentBreak    the break of the player at the table
//   ballOn          snooker: [seat 1, seat 2], a colour's index or the codes the driver prints
//   groups, targetGroups   pool: [seat 1, seat 2]
//   freeBall        pool: the player at the table has a second visit to come
//   foulsInARow     nine-ball: [seat 1, seat 2]
//   cueBallInHand, pushoutAllowed, pushoutClaimed, afterPushout, breakOff   flags
//   off             balls already off the table
//   balls           [{"i": I, "x", "y", "onTable", "vx", "vy", "justCollided", "sideSpin",
//                   "followSpin"}...]: what a ball at rest carries into the next shot
#pragma once

#include <stdexcept>
#include <string_view>

#include "rules/game.h"

// The longest state text read.
inline constexpr size_t kMaxStateBytes = 1 << 20;

// A state that cannot be read or cannot happen in the game, with a one-line message.
struct StateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the state and applies it to g; nothing is applied when it throws StateError. A
// snooker state that changes the balls without giving the ball on takes it from the balls
// left, and pool groups given without targets take the groups as targets.
void ApplyPlayState(Game& g, std::string_view text);
