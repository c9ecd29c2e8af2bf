// The computer player's trial shots: a shot played out unshown, with limits on the contacts
// it may make, on a copy of the table that is put back afterwards.
#include <cmath>

#include "rules/game.h"
#include "table/numeric.h"

int32_t Game::RunTrialShot(int16_t CueCushionLimit, int16_t ObjectCushionLimit,
                           int16_t ContactLimit) {
  DontDraw = true;
  TrialShot = true;
  Shot.StartTrial();
  ResetBallShotFlags();

  // The counters run over the whole trial.
  int16_t cueCushions = 0, objectCushions = 0, contacts = 0;
  int32_t outcome = table.StepBalls(cueCushions, objectCushions, contacts);
  while (!table.AllBallsStopped()) {
    // A break-off is never cut short by a limit: it must be seen to its end.
    if (objectCushions > ObjectCushionLimit) {
      if (!BreakOffPending) {
        outcome = ResultObjectCushionLimit;
        break;
      }
    } else if (cueCushions > CueCushionLimit) {
      if (!BreakOffPending) {
        outcome = ResultCueCushionLimit;
        break;
      }
    } else if (contacts > ContactLimit) {
      if (!BreakOffPending) {
        outcome = ResultContactLimit;
        break;
      }
    } else if (outcome == ResultWrongFirstContact) {
      break;
    }
    if (GameHalted) break;
    outcome = table.StepBalls(cueCushions, objectCushions, contacts);
  }

  View.ThinkingMeterTick();
  if (!Shot.Foul) {
    CheckNineBallRailRule();
    if (Shot.Foul) outcome = ResultNineBallRailFoul;
  }
  if (Shot.FirstHit == 0) {
    outcome = ResultCueHitNothing;
    Shot.Foul = true;
    if (Shot.FoulValue < 4) Shot.FoulValue = 4;
  }
  DontDraw = false;
  TrialShot = false;
  return outcome;
}

void Game::StrikeCueBall(float direction, int32_t speed) {
  Ball& cue = table.Balls[1];
  cue.VX = numeric::RoundI32(std::sin(static_cast<double>(direction)) * speed);
  cue.VY = numeric::RoundI32(std::cos(static_cast<double>(direction)) * speed);
  table.CalcHeading(1);
}

int32_t Game::SimulateShotAndCountSnookers(float Direction, int32_t Power, int16_t CueCushionLimit,
                                           int16_t ObjectCushionLimit, int16_t ContactLimit,
                                           int16_t& TargetsLeft) {
  SaveBallsTmp();
  StrikeCueBall(Direction, Power);  // the spin the cue ball's record holds stays

  // A first contact may change the ball on (a red hit when on a colour): put back below.
  const int16_t on = BallOn[CurrentPlayer];
  const int32_t outcome = RunTrialShot(CueCushionLimit, ObjectCushionLimit, ContactLimit);
  // The player coming to the table after a snooker shot is on a red, not on a colour.
  if (GameFamily == FamilySnooker && BallOn[CurrentPlayer] == AnyColour)
    BallOn[CurrentPlayer] = AnyRed;
  TargetsLeft = CountHittableTargets();
  BallOn[CurrentPlayer] = on;
  LoadBallsTmp();

  // The one point of a search at which events are handled.
  Host.DoEvents();
  return outcome;
}
