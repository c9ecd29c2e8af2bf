// Outcome codes of a table step, a trial shot and a pot (32-bit).
#pragma once

#include <cstdint>

enum ShotResult : int32_t {
  ResultNone = 0,                     // nothing to report
  ResultCueHitNothing = 1,            // the cue ball touched no ball (trial shot)
  ResultCueCushionLimit = 2,          // the cue ball touched more cushions than allowed
  ResultObjectCushionLimit = 3,       // the first object ball touched more cushions than allowed
  ResultContactLimit = 4,             // more ball-to-ball contacts than allowed
  ResultWrongFirstContact = 5,        // the cue ball's first contact is not a legal target
  ResultCueBallPotted = 6,            // pot codes from here on
  ResultBallNotOnPotted = 7,          // snooker
  ResultBallOnAfterWrongContact = 8,  // snooker: the ball on dropped after a wrong first contact
  ResultNineBallRailFoul = 9,         // trial shot
  ResultOpponentGroupPotted = 20,     // pool
  ResultBlackTooEarly = 21,           // pool: the black before the own group was cleared
};
