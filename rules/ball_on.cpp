// Whether a ball is a legal first target for the player at the table.
#include "rules/game.h"

bool Game::IsBallOn(int16_t ball) const {
  switch (GameFamily) {
    case FamilySnooker: {
      const int16_t on = BallOn[CurrentPlayer];
      const bool red = ball <= RedCount + 1;
      const bool candidate = on == ball || (on == AnyColour && !red) || (on == AnyRed && red);
      return candidate && table.Balls[ball].OnTable;
    }
    case FamilyPool: {
      const int32_t target = Players[CurrentPlayer].TargetGroup;
      const int32_t group = table.Balls[ball].Group;
      if (group == target) return true;
      return (group == GroupSpots || group == GroupStripes) && target == 0;
    }
    case FamilyNineBall:
      // Balls 1 and 2 always; others only as the lowest-numbered object ball left.
      for (int k = 2; k < ball; ++k)
        if (table.Balls[k].OnTable) return false;
      return true;
    default:
      return false;
  }
}
