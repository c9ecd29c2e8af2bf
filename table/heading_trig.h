// The sine and cosine of a ball's heading for its friction, remembered for the headings last
// seen: a heading changes only at a contact, while friction takes both at every step.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

struct HeadingSinCos {
  double Sin = 0, Cos = 0;
};

// Exactly std::sin and std::cos of the heading as a double: a remembered answer is the one
// computed before for the same bits.
inline HeadingSinCos SinCosOfHeading(float heading) {
  struct Entry {
    uint32_t Bits = 0;
    bool Known = false;
    HeadingSinCos Value;
  };
  thread_local std::array<Entry, 256> memo{};
  const auto bits = std::bit_cast<uint32_t>(heading);
  Entry& e = memo[(bits * 2654435761u) >> 24];
  if (!e.Known || e.Bits != bits) {
    const double h = heading;
    e.Value = {std::sin(h), std::cos(h)};
    e.Bits = bits;
    e.Known = true;
  }
  return e.Value;
}
