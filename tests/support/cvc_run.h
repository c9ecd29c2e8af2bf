// Whole frames (pool games, nine-ball matches) computer against computer on the headless
// double, with what each frame ends with and a fingerprint of every shot: for the tests, the
// headless driver and the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless_ports.h"

// The deepest two balls may rest inside one another, in table units: a ball is parted from
// the one it struck in moves of 10 units, and the last move may take it that far into a
// third ball, with a unit for the rounding of its place.
inline constexpr int32_t kRestingOverlapAllowed = 11;

struct CvcSetup {
  int32_t family = FamilySnooker;
  bool shortSnooker = false;
  Game::Skill skill = Game::Skill::Easy;
  int16_t legs = 5;           // of a nine-ball match
  uint64_t seed = 1;          // the second of the day at which the clock starts
  int maxShots = 3000;        // a frame still going after this many shots is stopped
  // The bytes of a design file to play on (its game replaces family); empty: the standard table.
  std::vector<uint8_t> design;
  // When set, receives every outward call of the frames, in order (the double's CallSink).
  std::function<void(std::string_view)> callLog;
};

struct CvcFrame {
  bool ended = false;         // ran to its end within the bound on shots
  int16_t winner = 0;         // 1 or 2; 0 for a draw, or a frame that did not end
  int16_t score[3] = {0, 0, 0};
  int shots = 0;
  int fouls = 0;
  // Snooker: the highest break in points; pool and nine-ball: the most balls potted in a
  // row without a miss or a foul.
  int highestBreak = 0;
  uint64_t hash = 0;          // of every ball's position after every shot
  double ms = 0;              // wall time of the frame
  // Broken bookkeeping (snooker points that do not add up, no winner of a pool game or
  // nine-ball match) and balls overlapping or off the table at rest, as they were seen.
  std::vector<std::string> faults;
  int offTheCloth = 0;          // balls seen at rest outside the cushions' faces
  int32_t deepestOverlap = 0;   // the most two balls at rest ever overlapped, in table units
  // Wall time of each computer turn's search: its trials up to the strike, or the whole
  // turn when it struck nothing.
  std::vector<double> searchSeconds;
};

class CvcRun {
 public:
  explicit CvcRun(const CvcSetup& setup);
  ~CvcRun();
  CvcFrame PlayFrame();
  Game& G();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
