// The ball snapshot: the moving state of every ball, saved before a shot that may have to
// be retaken and around each trial shot, in its little-endian byte layout.
#include <algorithm>
#include <bit>
#include <cstddef>

#include "rules/game.h"
#include "table/numeric.h"

namespace {

// Writers at a cursor into a buffer already sized for what they write.
void PutU16(uint8_t*& out, uint16_t v) {
  *out++ = static_cast<uint8_t>(v & 0xFF);
  *out++ = static_cast<uint8_t>(v >> 8);
}
void PutI16(uint8_t*& out, int16_t v) { PutU16(out, static_cast<uint16_t>(v)); }
void PutI32(uint8_t*& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  PutU16(out, static_cast<uint16_t>(u & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(u >> 16));
}
void PutSingle(uint8_t*& out, float v) { PutI32(out, std::bit_cast<int32_t>(v)); }
void PutFlag(uint8_t*& out, bool v) { PutI16(out, numeric::FlagValue(v)); }

// Reads fields in order from a buffer whose length the caller has checked.
class Fields {
 public:
  Fields(const std::vector<uint8_t>& bytes, size_t at) : b_(bytes), at_(at) {}
  int16_t I16() {
    const auto v = static_cast<uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
    at_ += 2;
    return static_cast<int16_t>(v);
  }
  int32_t I32() {
    const auto lo = static_cast<uint16_t>(I16());
    const auto hi = static_cast<uint16_t>(I16());
    return static_cast<int32_t>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
  }
  float Single() { return std::bit_cast<float>(I32()); }
  bool Flag() { return I16() != 0; }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_;
};

}  // namespace

void Game::SaveBallsTmp() {
  // Replaced as a whole (a snapshot of fewer balls leaves no stale records behind); the
  // buffer is reused, since every trial shot of the computer writes it.
  const auto count = static_cast<int16_t>(std::clamp<int>(table.BallCount, 0, UpperBound(table.Balls)));
  BallSnapshot.resize(2 + size_t(count) * BallSnapshotRecordSize);
  uint8_t* out = BallSnapshot.data();
  PutI16(out, count);
  for (int i = 1; i <= count; ++i) {
    const Ball& b = table.Balls[i];
    PutFlag(out, b.OnTable);
    PutSingle(out, b.Heading);
    PutFlag(out, b.JustCollided);
    PutI32(out, b.VX);
    PutI32(out, b.VY);
    PutI32(out, b.DrawnX);
    PutI32(out, b.DrawnY);
    PutFlag(out, b.NeedsRespot);
    PutI16(out, b.SideSpin);
    PutI16(out, b.FollowSpin);
    PutI32(out, b.Speed);
    PutI32(out, b.X);
    PutI32(out, b.Y);
    PutSingle(out, b.MarkX);
    PutSingle(out, b.MarkY);
  }
}

bool Game::LoadBallsTmp() {
  if (BallSnapshot.size() < 2) return false;
  Fields f(BallSnapshot, 0);
  const int16_t count = f.I16();
  // The saved count becomes the ball count, and that many records go into the balls in
  // place (a snapshot from a frame of fewer balls, saved before a new game, is put back as
  // the peer puts it back). The array is never read or written beyond its end: a larger
  // count, like a malformed snapshot, changes nothing.
  if (count < 0 || count > UpperBound(table.Balls)) return false;
  if (BallSnapshot.size() != 2 + size_t(count) * BallSnapshotRecordSize) return false;
  table.BallCount = count;
  for (int i = 1; i <= count; ++i) {
    Ball& b = table.Balls[i];
    b.OnTable = f.Flag();
    b.Heading = f.Single();
    b.JustCollided = f.Flag();
    b.VX = f.I32();
    b.VY = f.I32();
    b.DrawnX = f.I32();
    b.DrawnY = f.I32();
    b.NeedsRespot = f.Flag();
    b.SideSpin = f.I16();
    b.FollowSpin = f.I16();
    b.Speed = f.I32();
    b.X = f.I32();
    b.Y = f.I32();
    b.MarkX = f.Single();
    b.MarkY = f.Single();
  }
  return true;
}
