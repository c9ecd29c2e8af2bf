// The shot loop: steps of all balls until they rest, each step paced by the
// high-resolution counter so that a shot takes the same real time on every machine.
#include "table/game.h"

namespace {

// How long before a step's due time the loop stops sleeping and reads the counter instead:
// a sleep may end late (on a busy machine by a few milliseconds), a read is exact.
constexpr double kSpinSeconds = 0.003;

}  // namespace

void Game::RunShotAnimation() {
  const bool paced = Host.HaveCounter();
  const double frequency = paced ? static_cast<double>(Host.CounterFrequency()) : 0.0;
  const double stepSeconds = (100.0 / SimulationSteps) / 50;
  // Step k is due k step times after the shot's start: a late step does not put off the
  // ones after it. Most of the wait is spent asleep, so that the scheduler has no reason to
  // preempt the loop at the moment a step is due; the last part is read off the counter.
  const int64_t shotStart = paced ? Host.Counter() : 0;
  int64_t step = 0;
  do {
    int16_t cueCushions = 0, objectCushions = 0, contacts = 0;
    StepBalls(cueCushions, objectCushions, contacts);
    if (paced) {
      const double due = static_cast<double>(++step) * stepSeconds;
      // A counter that ran backward ends the wait.
      for (;;) {
        const double elapsed = static_cast<double>(Host.Counter() - shotStart) / frequency;
        if (elapsed < 0 || elapsed > due) break;
        if (due - elapsed > 2 * kSpinSeconds) Host.BlockFor(due - elapsed - kSpinSeconds);
      }
    }
    Host.YieldTimeSlice();
  } while (!(AllBallsStopped() || Closing || GameHalted));
}
