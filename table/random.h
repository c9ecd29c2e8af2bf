// The engine's own random generator: uniform single-precision numbers in [0, 1).
// Deterministic for a given seed on every machine; drawing never draws from it.
#pragma once

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed) {
    // splitmix64 spreads any seed (even 0) over the whole state.
    state_ = seed + 0x9E3779B97F4A7C15ull;
    Next64();
  }

  // Uniform in [0, 1): the top 24 bits of the next value, exactly representable as a float.
  float Next() { return static_cast<float>(Next64() >> 40) * (1.0f / 16777216.0f); }

 private:
  uint64_t Next64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_ = 0;
};
