// What the computer players' turns share: the skill, aiming toward a point or a pocket, the
// sweep for a legal contact, the strike and the end of a turn without one.
#include <cmath>

#include "rules/single_counter.h"
#include "rules/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;
using numeric::TwoPi;

// Scales GetAngle's value by TwoPi, so a direction of 0 sends the cue ball toward larger Y; sin
// gives its X part and cos its Y part, as in GhostPoint.
float Game::DirectionToward(int32_t x, int32_t y) const {
  return TwoPi * GetAngle(x, y, table.Balls[1].X, table.Balls[1].Y);
}

// Finds the point two cue-ball radii beyond the object ball, on the side away from the pocket's
// aim point, where the cue ball's centre must be at contact to send the ball toward that pocket.
Point Game::GhostPoint(int16_t ball, int16_t pocket) const {
  const Ball& b = table.Balls[ball];
  const Pocket& p = table.Pockets[pocket];
  const float toPocket = TwoPi * GetAngle(b.X, b.Y, p.AimX, p.AimY);
  const double twoRadii = 2.0 * table.Balls[1].Radius;
  return {RoundI32(b.X + twoRadii * std::sin(static_cast<double>(toPocket))),
          RoundI32(b.Y + twoRadii * std::cos(static_cast<double>(toPocket)))};
}

// With firstOnly set, returns the first non-foul direction. Otherwise each pass stops at its first
// legal direction and later passes overwrite it, so the result comes from the last pass that found
// one. Returns false when the frame changes, even after a direction has been written.
bool Game::SweepForLegalContact(float base, int32_t speed, bool firstOnly, uint32_t frame,
                                float& direction) {
  // Eleven passes from start angles 0 to 10 degrees, each of 37 directions ten degrees apart.
  const float lastStart = static_cast<float>(static_cast<double>(TwoPi) / 36.0);
  const float startStep = static_cast<float>(static_cast<double>(TwoPi) / 36.0 / 10.0);
  const float turnStep = static_cast<float>(static_cast<double>(TwoPi) / 36.0);
  bool found = false;
  for (const float a : SingleCounterValues(0.0f, startStep, lastStart)) {
    for (const float d : SingleCounterValues(a, turnStep, static_cast<float>(a + TwoPi))) {
      // Not wrapped, so it can exceed TwoPi.
      const float tried = base + d;
      int16_t targets = 0;
      SimulateShotAndCountSnookers(tried, speed, 1, 1, 3, targets);
      if (FrameSerial != frame) return false;
      if (Shot.Foul) continue;
      direction = tried;
      found = true;
      if (firstOnly) return true;
      break;
    }
  }
  return found;
}

// Puts back the 200 simulation steps that the turns lower to 100 while they search.
void Game::EndComputerTurnWithoutShot() {
  table.SetSimulationSteps(200);
  View.HideThinkingPane();
}

// Skips candidate entry 0. Returns nothing when no best pocket is found, and keeps only the
// pockets whose ghost point the cue ball can reach by a clear path.
std::vector<float> Game::PotDirections(int16_t ball) {
  std::vector<float> directions;
  std::vector<CostEntry> candidates;
  int16_t bestPocket = 0;
  BestPocketForBall(ball, candidates, bestPocket);
  if (bestPocket == 0) return directions;
  for (size_t c = 1; c < candidates.size(); ++c) {
    const Point ghost = GhostPoint(ball, candidates[c].Item);
    if (IsCuePathClear(ghost.X, ghost.Y, ball))
      directions.push_back(DirectionToward(ghost.X, ghost.Y));
  }
  return directions;
}

// The offset is in cue-ball radii: with a radius of 50, an offset of -1.86 becomes -93 units
// beside the ball.
bool Game::AimBesideBall(int16_t ball, float offset, float& direction) {
  const Ball& cue = table.Balls[1];
  const Ball& b = table.Balls[ball];
  Point aim;
  OffsetAimPoint(cue.X, cue.Y, b.X, b.Y, RoundI32(static_cast<double>(offset) * cue.Radius), aim.X,
                 aim.Y);
  if (!IsCuePathClear(aim.X, aim.Y, ball)) return false;
  direction = DirectionToward(aim.X, aim.Y);
  return true;
}

// BestTargets of 100 means no safety has been found. Kept changes only when a result improves on
// it, and the search stops at the first shot that leaves zero targets. Speeds run from firstStep
// to 6 eighths of 300000, for example 3 gives 112500.
bool Game::SearchSafeties(int32_t firstStep, const std::vector<float>& offsets, uint32_t frame,
                          int16_t& BestTargets, ComputerShot& kept) {
  BestTargets = 100;
  int16_t targets = 0;
  for (int16_t i = 2; i <= table.BallCount; ++i) {
    if (!IsBallOn(i)) continue;
    for (int32_t s = firstStep; s <= 6; ++s) {
      const int32_t speed = s * 300000 / 8;
      for (const float k : offsets) {
        float direction = 0;
        if (!AimBesideBall(i, k, direction)) continue;
        const int32_t outcome = SimulateShotAndCountSnookers(direction, speed, 2, 2, 6, targets);
        if (FrameSerial != frame) return false;
        if (outcome == ResultCueHitNothing) break;  // thinner only misses more: a faster pace
        if (Shot.Foul || targets >= BestTargets) continue;
        BestTargets = targets;
        kept = {direction, speed};
        if (targets == 0) return true;
      }
    }
  }
  return true;
}

// Snooker passes 300000 and 20, so on Easy r2 = 0.9 adds 0.5 × 15000 = 7500 to the speed. Hard
// leaves the shot unchanged.
void Game::ApplySkillError(ComputerShot& shot, double easy, double easyDivisor, double normal,
                           double normalDivisor) {
  switch (ChosenSkill) {
    case Skill::Easy: {
      const float r1 = Rnd(), r2 = Rnd();
      shot.Direction = static_cast<float>(shot.Direction + (r1 - 0.5) * 0.01);
      shot.Speed = RoundI32((r2 - 0.4) * easy / easyDivisor + shot.Speed);
      break;
    }
    case Skill::Normal: {
      const float r1 = Rnd(), r2 = Rnd();
      shot.Direction = static_cast<float>(shot.Direction + (r1 - 0.5) * 0.005);
      shot.Speed = RoundI32((r2 - 0.2) * normal / normalDivisor + shot.Speed);
      break;
    }
    case Skill::Hard:
      break;
  }
}

// Restores the steps and hides the pane before PlayShot, as EndComputerTurnWithoutShot does.
void Game::StrikeAndPlayShot(const ComputerShot& shot) {
  StrikeCueBall(shot.Direction, shot.Speed);
  Sound.PlayWave("strike.wav");
  DontDraw = false;
  table.SetSimulationSteps(200);
  View.HideThinkingPane();
  PlayShot();
}
