// The cue ball's first contact of a shot: recorded, and judged by the rules of the game.
#include <algorithm>

#include "rules/game.h"

int32_t Game::JudgeFirstContact(int16_t j) {
  Shot.FirstHit = j;
  auto foul = [&](int16_t value) {
    Shot.Foul = true;
    Shot.FoulValue = value;
    return ResultWrongFirstContact;
  };
  switch (GameFamily) {
    case FamilySnooker: {
      const int16_t on = BallOn[CurrentPlayer];
      const bool red = j >= 2 && j <= RedCount + 1;
      // A foul's penalty is the contacted ball's value but never below 4: a blue of value 5 struck
      // instead of a red costs 5.
      const int16_t penalty = std::max<int16_t>(table.Balls[j].Value, 4);
      if (on == AnyRed) return red ? ResultNone : foul(penalty);
      if (on == AnyColour) {
        // On a colour, any colour is a good contact; a red is a foul of 4, and the seat goes back
        // on any red.
        if (!red) return ResultNone;
        BallOn[CurrentPlayer] = AnyRed;
        return foul(4);
      }
      return j == on ? ResultNone : foul(penalty);
    }
    case FamilyPool: {
      const int32_t target = Players[CurrentPlayer].TargetGroup;
      // Target 0, no group taken yet, accepts any first contact; pool and nine-ball fouls here
      // leave FoulValue as it stood.
      if (target != 0 && table.Balls[j].Group != target) {
        Shot.Foul = true;
        return ResultWrongFirstContact;
      }
      return ResultNone;
    }
    case FamilyNineBall:
      if (!IsBallOn(j)) {
        Shot.Foul = true;
        return ResultWrongFirstContact;
      }
      return ResultNone;
    default:
      return ResultNone;
  }
}
