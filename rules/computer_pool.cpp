// The pool computer player: pots at four speeds, safeties, pots struck at full power, the
// best safety, a sweep. The same at every skill level, and without random numbers.
#include "rules/single_counter.h"
#include "rules/game.h"

bool Game::FindPoolShot(uint32_t frame, ComputerShot& shot) {
  auto frameChanged = [&] { return FrameSerial != frame; };
  int16_t targets = 0;

  // Pots, in the order ball, pocket (nearest first), speed: the first legal pot is played.
  for (int16_t i = 2; i <= table.BallCount; ++i) {
    if (!IsBallOn(i)) continue;
    for (const float direction : PotDirections(i)) {
      for (int32_t s = 1; s <= 4; ++s) {
        const int32_t speed = s * 300000 / 5;
        const int32_t outcome = SimulateShotAndCountSnookers(direction, speed, 3, 1, 25, targets);
        if (frameChanged()) return false;
        if (outcome == ResultCueHitNothing) break;
        if (!Shot.Foul && Shot.ShotScore != 0) {
          shot = {direction, speed};
          return true;
        }
      }
    }
  }

  // Safeties: the fewest balls of the own group left in view; one that hides them all is
  // played at once.
  static const std::vector<float> offsets =
      SingleCounterValues(-1.86f, static_cast<float>(3.72 / 5), 1.86f);
  int16_t bestTargets = 100;
  ComputerShot kept;
  if (!SearchSafeties(3, offsets, frame, bestTargets, kept)) return false;
  if (bestTargets == 0) {
    shot = kept;
    return true;
  }

  // Pots struck straight at a ball at full power.
  for (int16_t i = 2; i <= table.BallCount; ++i) {
    if (!IsBallOn(i) || !IsCuePathClear(table.Balls[i].X, table.Balls[i].Y, i)) continue;
    const float direction = DirectionToward(table.Balls[i].X, table.Balls[i].Y);
    SimulateShotAndCountSnookers(direction, 300000, 3, 1, 50, targets);
    if (frameChanged()) return false;
    if (!Shot.Foul && Shot.ShotScore != 0) {
      shot = {direction, 300000};
      return true;
    }
  }

  if (bestTargets < 100) {
    shot = kept;
    return true;
  }

  // Any legal contact; when there is none the cue ball goes straight toward larger Y.
  shot = {0.0f, 150000};
  SweepForLegalContact(0.0f, 150000, false, frame, shot.Direction);
  return !frameChanged();
}

void Game::ComputerTurnPool() {
  const uint32_t frame = FrameSerial;
  View.ShowThinkingPane();
  table.SetSimulationSteps(100);
  ComputerShot shot;
  // A frame started during the search, or the players changed, ends the turn unplayed.
  if (!FindPoolShot(frame, shot) || !Players[CurrentPlayer].IsComputer) {
    EndComputerTurnWithoutShot();
    return;
  }
  StrikeAndPlayShot(shot);
}
