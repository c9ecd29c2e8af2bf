// A table design held apart from the table in play: what a design file or a received design
// text describes, with the checks that make it usable, before it becomes the table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/records.h"

struct TableDesign {
  std::vector<Ball> Balls = std::vector<Ball>(1);          // slots 0..N, on their spots
  std::vector<Cushion> Cushions = std::vector<Cushion>(1);  // every cushion has a slot 0
  std::vector<Pocket> Pockets = std::vector<Pocket>(1);     // aim points = centres
  int32_t TableLength = 0;
  int32_t TableWidth = 0;
  int32_t GameFamily = 0;
  Point DCentre;
  int32_t DRadius = 0;
  // The cloth outline of a design file, slots 0..U; a design text carries none. The table in
  // play takes its outline from the cushions instead (ClothOutlineOfCushions).
  std::optional<std::vector<Point>> ClothOutline;
  // The legs of a nine-ball match; only a design text of a nine-ball table carries them.
  std::optional<int16_t> BestOf;
};

// Bounds of a usable design: what keeps its work and its numbers within the engine's means.
namespace design_limits {
inline constexpr int32_t MaxBalls = 1000;
inline constexpr int32_t MinBallRadius = 10;
inline constexpr int32_t MaxBallRadius = 23170;   // 4 r^2 fits 32 bits
inline constexpr int32_t MaxCoordinate = 999999;  // every position, length and radius
// The fewest balls each game reads: snooker's six colours, pool's black (ball 9), the nine
// (ball 10).
int32_t MinBallsFor(int32_t family);
}  // namespace design_limits

// A design read, or why it cannot be used.
struct DesignReading {
  std::optional<TableDesign> Design;
  std::string Why;   // empty when Design is set
};

// Reads the bytes of a design file and checks the design.
DesignReading ReadTableDesignFile(std::span<const uint8_t> bytes);

// Reads a design text as it travels to the peer and checks the design.
DesignReading ReadTableDesignText(std::string_view text);

// Why a design cannot be played; empty when it can.
std::string CheckTableDesign(const TableDesign& d);

// The fields of the design text, one call per field in order, from the table's own records:
// the same writer serves the table in play and a design held apart.
struct DesignTextSource {
  const std::vector<Ball>& Balls;
  int32_t BallCount;
  const std::vector<Cushion>& Cushions;
  const std::vector<Pocket>& Pockets;
  int32_t PocketCount;
  int32_t TableLength, TableWidth, GameFamily;
  Point DCentre;
  int32_t DRadius;
  int32_t BestOf;
};

// The design text of a table. Every field must fit its width (the match length only in a
// nine-ball design, the one whose receiver reads it) and the whole "TABLEDESIGN" message must
// be at most 32767 characters: otherwise nothing is written and Why says what does not fit
// (a too-wide field would shift every later field at the peer).
struct DesignText {
  std::optional<std::string> Text;
  std::string Why;
};
DesignText WriteDesignText(const DesignTextSource& source);

// The longest message the peer link carries.
inline constexpr size_t MaxPeerMessageLength = 32767;

// One fixed-width field: at least `Digits` digits with leading zeros, a "-" in front of a
// negative number.
void AppendFixedNumber(std::string& Buffer, int32_t Number, int16_t Digits);

// Takes one field from the front of Buffer: `Digits` characters, one more when the first is
// "-". A field cut short reads 0 and empties Buffer. False when the field holds anything but
// digits after its sign.
bool TakeFixedNumber(std::string_view& Buffer, int16_t Digits, int32_t& Number);
