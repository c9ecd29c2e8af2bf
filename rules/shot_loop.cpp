// The shot loop: steps of all balls until they rest, each step paced by the
// high-resolution counter so that a shot takes the same real time on every machine.
#include "rules/game.h"

namespace {

// How long before a step's due time the loop stops sleeping and reads the counter instead:
// a sleep may end a little late, a read is exact. Kept short, because a thread that spins
// is the one the scheduler preempts on a busy machine.
constexpr double kSpinSeconds = 0.001;

}  // namespace

void Game::RunShotAnimation() {
  const bool paced = Host.HaveCounter();
  const double frequency = paced ? static_cast<double>(Host.CounterFrequency()) : 0.0;
  const double stepSeconds = (100.0 / table.SimulationSteps) / 50;
  // Step k is due k step times after the shot's start: a late step does not put off the
  // ones after it. Most of the wait is spent asleep, so that the scheduler has no reason to
  // preempt the loop at the moment a step is due; the last part is read off the counter.
  const int64_t shotStart = paced ? Host.Counter() : 0;
  int64_t step = 0;
  do {
    int16_t cueCushions = 0, objectCushions = 0, contacts = 0;
    table.StepBalls(cueCushions, objectCushions, contacts);
    if (paced) {
      const double due = static_cast<double>(++step) * stepSeconds;
      // The time slice is given up once a step, at the start of the wait: given up once the
      // step is due, it could hand the processor to another program for milliseconds. A
      // counter that ran backward ends the wait.
      for (bool yielded = false;;) {
        const double elapsed = static_cast<double>(Host.Counter() - shotStart) / frequency;
        if (!yielded && elapsed <= due) {
          Host.YieldTimeSlice();
          yielded = true;
          if (elapsed >= 0) continue;
        }
        if (elapsed < 0 || elapsed > due) break;
        if (due - elapsed > 2 * kSpinSeconds) Host.BlockFor(due - elapsed - kSpinSeconds);
      }
    } else {
      Host.YieldTimeSlice();
    }
  } while (!(table.AllBallsStopped() || Closing || GameHalted));
}
