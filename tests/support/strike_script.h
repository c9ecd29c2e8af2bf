// Scripts of human strikes and cue-ball placements, one a line, for tests and the headless
// driver: "VX VY [SIDE FOLLOW [BALL]]" strikes (ball 1 unless given), "place X Y" puts a cue
// ball in hand down. Blank lines and lines starting with "#" are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/game.h"

// Limits that keep every coordinate and spin of a scripted shot well inside 32 bits; a
// strike's velocity components lie within kMaxStrikeSpeed, as the game's strongest.
inline constexpr int64_t kMaxStrikeSpin = 1000;
inline constexpr int64_t kMaxCoordinate = 1000000;

struct ScriptLine {
  int line = 0;          // in the file, from 1
  bool place = false;
  int32_t vx = 0, vy = 0;
  int16_t side = 0, follow = 0, ball = 1;
  int32_t x = 0, y = 0;  // place
};

// A script line that cannot be read or played, with a message naming the line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole script; throws ScriptError at the first malformed line.
std::vector<ScriptLine> ReadStrikeScript(std::istream& in);

// Plays one line: a placement of the cue ball in hand, or a strike through PlayShot. Throws
// ScriptError when the line does not fit the game (the frame over, the cue ball in hand or
// not, a ball that is not on the table, a placement off the cloth or on another ball).
void PlayScriptLine(Game& g, const ScriptLine& s);
