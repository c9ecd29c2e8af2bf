// What a shot did, printed alike by the shot and play commands of plimberstone-sim.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/game.h"

struct StepTotals {
  int steps = 0;
  int32_t result = 0;   // the first outcome of a step that was not ResultNone
  int64_t cueCushions = 0, objectCushions = 0, contacts = 0;
};

// Runs the motion already given to the balls to rest, step by step as the shot loop does,
// unpaced; throws std::runtime_error when it does not come to rest.
StepTotals RunStepsToRest(Game& g);

nlohmann::ordered_json CountersJson(const StepTotals& t);

// Every ball as it lies, with what a ball at rest carries into the next shot: the flag of a
// contact not yet damped by friction and the spin not yet used up.
nlohmann::ordered_json BallsJson(const Game& g);

// The state file of --state read and applied to the racked table; a bad one is BadArguments.
void ApplyStateFile(Game& g, const std::string& path);
