// Clocks and blocking waits: a high-resolution counter for pacing, the time of day in
// seconds since midnight, elapsed seconds, sleeps and yields. Tests may drive their own.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual bool HaveCounter() { return true; }
  virtual int64_t Counter();                 // ticks of a monotonic counter
  virtual int64_t CounterFrequency();        // ticks a second
  virtual float TimeOfDay();                 // seconds since midnight, local time
  virtual double Elapsed();                  // monotonic seconds from an arbitrary start
  virtual void Sleep(double seconds);        // blocks; no events run
  virtual void YieldTimeSlice();
};

// A clock that only moves when told to, or when something sleeps on it.
class ManualClock : public Clock {
 public:
  double Now = 12 * 3600.0;                  // seconds since midnight
  void Advance(double seconds) { Now += seconds; }

  bool HaveCounter() override { return true; }
  int64_t Counter() override { return static_cast<int64_t>(Now * 1e6); }
  int64_t CounterFrequency() override { return 1000000; }
  float TimeOfDay() override;
  double Elapsed() override { return Now; }
  void Sleep(double seconds) override { Now += seconds; }
  void YieldTimeSlice() override {}
};

}  // namespace platform
