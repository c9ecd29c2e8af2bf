// The shot record: what happened while the balls of one shot moved, read by the referee (or
// the computer player's scoring of a trial) once they rest.
#pragma once

#include <cstdint>
#include <vector>

struct ShotRecord {
  bool Foul = false;
  int16_t FirstHit = 0;             // first ball the cue ball touched; 0 none
  int16_t FoulValue = 0;            // snooker penalty, at least 4 once a foul is recorded
  int32_t ShotScore = 0;
  bool RedPotted = false;
  std::vector<int16_t> Potted = std::vector<int16_t>(1);  // entries 1..PottedCount
  int16_t PottedCount = 0;
  // Set by the strike's wrong-ball foul, used up by the next shown shot's start.
  bool WrongBallFoulRecorded = false;

  // A shown shot's fresh record. A wrong-ball foul recorded by this shot's strike survives
  // it; the flag is used up, so whatever a trial left in the record is gone.
  void StartShown() {
    const bool keepStrikeFoul = WrongBallFoulRecorded;
    WrongBallFoulRecorded = false;
    ShotScore = 0;
    Foul = keepStrikeFoul && Foul;
    if (!Foul) FoulValue = 0;
    FirstHit = 0;
    RedPotted = false;
    PottedCount = 0;
    Potted.assign(1, 0);
  }
  // A new frame's record: no score and no foul.
  void ClearScoreAndFoul() {
    ShotScore = 0;
    Foul = false;
    FirstHit = 0;
    FoulValue = 0;
  }
  // A trial shot's fresh record. The pot list keeps its storage: trials run by the thousand.
  void StartTrial() {
    ShotScore = 0;
    FoulValue = 0;
    FirstHit = 0;
    RedPotted = false;
    Foul = false;
    PottedCount = 0;
  }
};
