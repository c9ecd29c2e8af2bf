// The shot loop: steps of all balls until they rest, each step paced by the
// high-resolution counter so that a shot takes the same real time on every machine.
#include "table/game.h"

void Game::RunShotAnimation() {
  const bool paced = Host.HaveCounter();
  const double frequency = paced ? static_cast<double>(Host.CounterFrequency()) : 0.0;
  do {
    const int64_t start = paced ? Host.Counter() : 0;
    int16_t cueCushions = 0, objectCushions = 0, contacts = 0;
    StepBalls(cueCushions, objectCushions, contacts);
    if (paced) {
      // Busy wait: no sleeping and no events inside a shot. A counter that ran backward
      // ends the wait.
      const double stepSeconds = (100.0 / SimulationSteps) / 50;
      double elapsed;
      do {
        elapsed = static_cast<double>(Host.Counter() - start) / frequency;
      } while (elapsed >= 0 && elapsed <= stepSeconds);
    }
    Host.YieldTimeSlice();
  } while (!(AllBallsStopped() || Closing || GameHalted));
}
