// What a pot means, ball by ball as the balls drop: the pot rules of snooker, pool and
// nine-ball, and the group tests of pool.
#include "rules/game.h"

namespace {

// Raises v to at least floor.
void Raise(int16_t& v, int16_t floor) {
  if (v < floor) v = floor;
}

}  // namespace

// Drops the ball, records it in the 1-based Shot.Potted list, applies the family's rules and
// returns a result code. ShotScore and FoulValue build up across the shot's pots.
int32_t Game::PotBall(int16_t ball, int16_t pocket) {
  Ball& b = table.Balls[ball];
  table.DropIntoPocket(ball, pocket);
  PlayShotSound("pot.wav");
  // The list is grown so that slot PottedCount + 1 exists before the pre-increment writes it.
  if (static_cast<int>(Shot.Potted.size()) <= Shot.PottedCount + 1) Shot.Potted.resize(Shot.PottedCount + 2);
  Shot.Potted[++Shot.PottedCount] = ball;

  int32_t code = ResultNone;
  if (GameFamily == FamilySnooker) {
    const int16_t on = BallOn[CurrentPlayer];
    const bool red = ball >= 2 && ball <= RedCount + 1;
    // A potted cue ball is worth at least 4, or the value of the ball first hit, and adds nothing
    // to the score.
    if (ball == 1) {
      Shot.Foul = true;
      Raise(Shot.FoulValue, 4);
      if (Shot.FirstHit != 0) Raise(Shot.FoulValue, table.Balls[Shot.FirstHit].Value);
      b.NeedsRespot = true;
      return ResultCueBallPotted;
    }
    if (on == AnyRed) {
      if (red) {
        Shot.RedPotted = true;
      } else {
        Shot.Foul = true;
        Raise(Shot.FoulValue, b.Value);
        Raise(Shot.FoulValue, 4);
        b.NeedsRespot = true;
        code = ResultBallNotOnPotted;
      }
    } else if (on == AnyColour) {
      if (red) {
        Shot.Foul = true;
        Raise(Shot.FoulValue, 4);
        code = ResultBallNotOnPotted;
      } else {
        // Colours potted after a red always come back.
        b.NeedsRespot = true;
        Raise(Shot.FoulValue, b.Value);
        Raise(Shot.FoulValue, table.Balls[Shot.FirstHit].Value);
        // Potting a colour other than the one first hit is a foul. Pink potted after contact on
        // blue is worth at least 6.
        if (Shot.FirstHit != ball) {
          Shot.Foul = true;
          Raise(Shot.FoulValue, 4);
          code = ResultBallOnAfterWrongContact;
        }
      }
    } else if (ball == on && Shot.FirstHit == on) {
      // The ball on, legally: it stays down.
    } else {
      // A specific colour is on and this pot is not a legal one: it is a foul, and the ball is
      // respotted.
      Shot.Foul = true;
      Raise(Shot.FoulValue, 4);
      b.NeedsRespot = true;
      code = ball == on ? ResultBallOnAfterWrongContact : ResultBallNotOnPotted;
    }
    // A ball potted once the shot has fouled scores nothing and counts toward the penalty.
    if (!Shot.Foul) Shot.ShotScore += b.Value;
    else Raise(Shot.FoulValue, b.Value);
    return code;
  }

  if (GameFamily == FamilyPool) {
    const int32_t target = Players[CurrentPlayer].TargetGroup;
    if (ball == 1) {
      Shot.Foul = true;
      b.NeedsRespot = true;
      return ResultCueBallPotted;
    }
    if ((b.Group == GroupSpots && target == GroupStripes) ||
        (b.Group == GroupStripes && target == GroupSpots)) {
      Shot.Foul = true;
      return ResultOpponentGroupPotted;
    }
    if (b.Group == GroupSpots || b.Group == GroupStripes) {
      ++Shot.ShotScore;
    } else if (b.Group == GroupBlack && !TargetGroupCleared()) {
      Shot.Foul = true;
      return ResultBlackTooEarly;
    }
    return ResultNone;
  }

  if (GameFamily == FamilyNineBall) {
    if (ball == 1) {
      Shot.Foul = true;
      b.NeedsRespot = true;
      return ResultCueBallPotted;
    }
    // Ball 10 is the nine (index = number + 1): potting it sets the score to 10 instead of adding
    // 1.
    if (ball == 10) Shot.ShotScore = 10;
    else ++Shot.ShotScore;
  }
  return code;
}

bool Game::TargetGroupCleared() const {
  const int32_t target = Players[CurrentPlayer].TargetGroup;
  return target != 0 && CountOnTable(target) == 0;
}

int16_t Game::CountGroupOnTable(int16_t seat) const {
  if (seat < 0 || seat > UpperBound(Players)) return 0;
  return CountOnTable(Players[seat].TargetGroup);
}

int16_t Game::CountOnTable(int32_t group) const {
  int16_t n = 0;
  for (int i = 1; i <= table.BallCount; ++i)
    if (table.Balls[i].OnTable && table.Balls[i].Group == group) ++n;
  return n;
}
