// The nine-ball computer player: pots on the lowest ball, safeties on the one-ball, the
// pushout (handing the table back, or claiming one), a sweep at full power or a random shot,
// the skill's error and the strike.
#include "rules/single_counter.h"
#include "rules/game.h"
#include "table/numeric.h"

using numeric::RoundI32;

bool Game::FindNineBallShot(uint32_t frame, NineBallSearch& search) {
  auto frameChanged = [&] { return FrameSerial != frame; };
  int16_t targets = 0;
  int16_t bestScore = 0;

  // Pots on the lowest ball, at 31 contacts from one side of it to the other.
  int16_t target = 0;
  for (int16_t i = 2; i <= table.BallCount && target == 0; ++i)
    if (table.Balls[i].OnTable) target = i;
  if (target != 0) {
    static const std::vector<float> offsets =
        SingleCounterValues(-1.86f, static_cast<float>(1.86 / 15), 1.86f);
    for (const float k : offsets) {
      for (int32_t s = 1; s <= 4; ++s) {
        const int32_t speed = s * 300000 / 5;
        float direction = 0;
        if (!AimBesideBall(target, k, direction)) continue;
        // The skill limits how many contacts a trial may follow before it is judged.
        const Skill skill = ChosenSkill;
        const int16_t contacts = skill == Skill::Easy ? 6 : skill == Skill::Normal ? 12 : 25;
        const int32_t outcome = SimulateShotAndCountSnookers(direction, speed, 3, 1, contacts, targets);
        if (frameChanged()) return false;
        if (outcome == ResultCueBallPotted) break;
        if (Shot.Foul) continue;
        // An equal score replaces the kept shot: a later trial that pots nothing still
        // stands while nothing better has been seen.
        if (Shot.ShotScore >= bestScore) {
          bestScore = numeric::SaturateI16(Shot.ShotScore);
          search.Kept = {direction, speed};
        }
        if (Shot.ShotScore >= 10 || targets > 0) break;
      }
      if (bestScore >= 10) break;  // the nine went down
    }
    search.Found = bestScore > 0;
  }

  // Safeties on the one-ball: the cue ball left where the lowest ball cannot be hit directly.
  if (!search.Found && table.Balls[2].OnTable) {
    static const std::vector<float> offsets =
        SingleCounterValues(-1.86f, static_cast<float>(1.86 / 8), 1.86f);
    search.BestTargets = 100;
    for (const float k : offsets) {
      for (int32_t s = 6; s >= 2; --s) {
        const int32_t speed = s * 300000 / 8;
        float direction = 0;
        if (!AimBesideBall(2, k, direction)) continue;
        const int32_t outcome = SimulateShotAndCountSnookers(direction, speed, 2, 2, 6, targets);
        if (frameChanged()) return false;
        if (outcome == ResultCueHitNothing) break;
        if (Shot.Foul || targets >= search.BestTargets) continue;
        search.BestTargets = targets;
        search.Kept = {direction, speed};
        if (targets == 0) {
          search.Found = true;
          return true;
        }
      }
    }
  }
  return true;
}

void Game::ComputerTurnNineBall() {
  const uint32_t frame = FrameSerial;
  View.ShowThinkingPane();
  table.SetSimulationSteps(100);
  NineBallSearch search;
  if (!FindNineBallShot(frame, search)) {
    EndComputerTurnWithoutShot();
    return;
  }

  // After the opponent's pushout only a pot or a full hide is worth playing: otherwise the
  // table goes back to the player who pushed out.
  if (!search.Found && search.BestTargets > 0 && AfterPushout) {
    if (NobodyPlaysHere())
      Dialogs.Notice(Players[CurrentPlayer].Name + " would like " + Players[OtherPlayer()].Name +
                         " to take the next shot", "Take Next Shot");
    else
      Dialogs.MsgBox("The computer would like you to take the next shot", "Take Next Shot", Box::Ok);
    if (FrameSerial == frame) {
      // The decision is made: the player who pushed out must now shoot, and may not hand
      // the table back in turn.
      ShotHandedBackAfterPushout();
    }
    EndComputerTurnWithoutShot();
    return;
  }

  ComputerShot shot = search.Kept;
  bool found = search.Found || search.BestTargets < 100;
  if (!found) {
    if (PushoutAllowed) {
      if (NobodyPlaysHere())
        Dialogs.Notice(Players[CurrentPlayer].Name + " is claiming a pushout", "Computer pushout");
      else
        Dialogs.MsgBox("The computer is claiming a pushout", "Computer pushout", Box::Ok);
      if (FrameSerial != frame) {
        EndComputerTurnWithoutShot();
        return;
      }
      PushoutClaimed = true;
    }
    const float base = Rnd() * numeric::TwoPi;
    float direction = 0;
    if (SweepForLegalContact(base, 300000, false, frame, direction)) shot = {direction, 300000};
    if (FrameSerial != frame) {
      EndComputerTurnWithoutShot();
      return;
    }
  }

  if (shot.Speed == 0) {
    const float r1 = Rnd(), r2 = Rnd();
    shot = {r2 * numeric::TwoPi, RoundI32(r1 * 300000.0 / 2 + 300000.0 / 4)};
  }

  ApplySkillError(shot, 10000, 1, 5000, 1);

  if (!Players[CurrentPlayer].IsComputer) {
    EndComputerTurnWithoutShot();
    return;
  }
  StrikeAndPlayShot(shot);
}
