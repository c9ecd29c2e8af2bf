// The snooker computer player: a pause, a concession when hopelessly behind, a search for a
// pot, a safety, a sweep or a random shot, the skill's error, the cue drawn back, the strike.
#include <cmath>
#include <string>

#include "rules/single_counter.h"
#include "rules/game.h"
#include "table/numeric.h"

using numeric::RoundI32;

bool Game::TooFarBehind() const {
  const int16_t deficit = numeric::SaturateI16(
      int64_t(Players[OtherPlayer()].Score) -
      numeric::SaturateI16(int64_t(Players[CurrentPlayer].Score) + CurrentBreak));
  return PointsRemaining() + 20 < deficit;
}

bool Game::FindSnookerShot(uint32_t frame, ComputerShot& shot) {
  bool found = false;
  int16_t bestScore = -1;
  int16_t targets = 0;
  auto frameChanged = [&] { return FrameSerial != frame; };

  // Whether a trial potted exactly what the ball on asks for.
  auto potsTheBallOn = [&] {
    const int16_t on = BallOn[CurrentPlayer];
    if (on == AnyRed) return Shot.ShotScore == 1;
    if (on == AnyColour) return Shot.ShotScore > 0;
    return on >= 1 && on <= table.BallCount && Shot.ShotScore == table.Balls[on].Value;
  };

  // Pots: from the last ball down, so the black comes first among the colours; the first
  // trial that pots what the ball on asks for is played. False when the frame changed.
  auto findPot = [&] {
    for (int16_t i = table.BallCount; i >= 2; --i) {
      if (!IsBallOn(i)) continue;
      for (const float direction : PotDirections(i)) {
        for (int32_t s = 1; s <= 4; ++s) {
          const int32_t speed = s * 300000 / 5;
          const int32_t outcome = SimulateShotAndCountSnookers(direction, speed, 3, 1, 25, targets);
          if (frameChanged()) return false;
          if (outcome == ResultWrongFirstContact) break;
          if (Shot.Foul || Shot.ShotScore <= bestScore) continue;
          // A trial that scores more than asked (two reds) still raises the bar.
          bestScore = numeric::SaturateI16(Shot.ShotScore);
          if (potsTheBallOn()) {
            shot = {direction, speed};
            found = true;
            return true;
          }
        }
      }
    }
    return true;
  };
  // Needing snookers, only a player on a colour looks for a pot.
  if (!(NeedSnookers() && BallOn[CurrentPlayer] != AnyColour) && !findPot()) return false;

  // The skill sets how thin a safety may be; read here whether or not safeties follow.
  const Skill skill = ChosenSkill;
  const float widest = skill == Skill::Easy ? 1.8f : skill == Skill::Normal ? 1.92f : 1.96f;

  // Safeties: the fewest balls on left directly hittable for the opponent.
  if (!found) {
    const std::vector<float> offsets = SingleCounterValues(
        -widest, static_cast<float>(2.0 * static_cast<double>(widest) / 5.0), widest);
    int16_t bestTargets = 100;
    ComputerShot kept;
    if (!SearchSafeties(BreakOffPending ? 4 : 1, offsets, frame, bestTargets, kept)) return false;
    if (bestTargets < 100) {
      found = true;
      shot = kept;
    }
  }

  // Any legal contact at a medium pace.
  if (!found) {
    float direction = 0;
    found = SweepForLegalContact(0.0f, 150000, true, frame, direction);
    if (frameChanged()) return false;
    if (found) shot = {direction, 150000};
  }

  if (!found) shot = {Rnd() * numeric::TwoPi, 225000};
  return true;
}

void Game::ChooseSnookerShot() {
  const uint32_t frame = FrameSerial;
  PauseSeconds(1.0f);

  if (TooFarBehind()) {
    Tell(Players[CurrentPlayer].Name + " concedes", "Too far behind");
    // A frame started while the box was open is not the one conceded.
    if (FrameSerial == frame) Halt(HaltReason::ComputerConceded);
    return;
  }

  table.SetSimulationSteps(100);
  View.ShowThinkingPane();
  ComputerShot shot;
  if (!FindSnookerShot(frame, shot)) {
    EndComputerTurnWithoutShot();
    return;
  }

  ApplySkillError(shot, 300000, 20, 300000, 40);

  // The players may have been changed while the search let events run.
  if (!Players[CurrentPlayer].IsComputer) {
    EndComputerTurnWithoutShot();
    return;
  }

  StrikeCueBall(shot.Direction, shot.Speed);
  DontDraw = false;
  View.HideThinkingPane();

  // The cue drawn back behind the cue ball over half a second, then held for another half;
  // the balls do not move meanwhile and no events run. The view keeps the aiming display's
  // cue from what it is given here.
  const Ball& cue = table.Balls[1];
  const double back = static_cast<float>(shot.Direction + numeric::Pi);
  for (int j = 1; j <= 50; ++j) {
    const Point cueVector{RoundI32(std::sin(back) * 200 * j * shot.Speed / 300000),
                          RoundI32(std::cos(back) * 200 * j * shot.Speed / 300000)};
    const Point start{cue.X, cue.Y};
    const Point tip{start.X + cueVector.X, start.Y + cueVector.Y};
    const Point trajEnd{start.X - 8 * cueVector.X, start.Y - 8 * cueVector.Y};
    View.DrawCueOnTable(start, tip, trajEnd, cue.Colour);
    Host.BlockFor(0.01);
    if (j == 50) Host.BlockFor(0.5);
    View.EraseCueFromTable(start, tip, trajEnd);
  }

  Sound.PlayWave("strike.wav");
  table.SetSimulationSteps(200);
  PlayShot();
}
