/*
 * Backs the clock with the steady clock for counting and waiting, and with local wall time for the
 * time of day; ManualClock wraps its own seconds into one day.
 */
#include "platform/clock.h"

#include <QTime>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

// Nanoseconds of the steady clock, which matches the billion ticks a second that CounterFrequency
// reports.
int64_t Clock::Counter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t Clock::CounterFrequency() { return 1000000000; }

float Clock::TimeOfDay() {
  // Dividing by 1000.0 keeps the fraction: 45296500 ms gives 45296.5 seconds.
  return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

double Clock::Elapsed() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Clock::Sleep(double seconds) {
  // A zero or negative wait returns at once.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Clock::YieldTimeSlice() { std::this_thread::yield(); }

// Wraps at a day's length: a Now of 90000 gives 3600.
float ManualClock::TimeOfDay() { return static_cast<float>(std::fmod(Now, 86400.0)); }

}  // namespace platform
