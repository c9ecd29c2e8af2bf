// Stands in for the legal-first-target test until the engine has its own: the engine's
// searches call it, and the test binary must link. It knows only snooker, enough for the
// positions the tests set up, and stops loudly on anything else.
// Delete this file once the engine defines Game::IsBallOn.
#include <cstdio>
#include <cstdlib>

#include "table/game.h"

bool Game::IsBallOn(int16_t ball) const {
  if (GameFamily != FamilySnooker || ball < 1 || ball > BallCount) {
    std::fprintf(stderr, "IsBallOn stand-in asked outside snooker: delete %s\n", __FILE__);
    std::abort();
  }
  const int16_t on = BallOn[CurrentPlayer];
  const bool red = ball <= RedCount + 1;
  const bool candidate = on == ball || (on == AnyColour && !red) || (on == AnyRed && red);
  return candidate && Balls[ball].OnTable;
}
