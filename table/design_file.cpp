// The reader of design files: little-endian binary, every count checked against the bytes
// that are left before anything is allocated.
#include <algorithm>
#include <cstring>
#include <string>

#include "table/ansi.h"
#include "table/design.h"

namespace {

// Reads fields from the front of the file; a read past the end marks the file as cut short.
class FileFields {
 public:
  explicit FileFields(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int64_t Left() const { return static_cast<int64_t>(bytes_.size() - pos_); }
  bool Short() const { return short_; }
  // Whether `count` records of at least `size` bytes each can still follow.
  bool Room(int64_t count, int64_t size) {
    if (count * size <= Left()) return true;
    short_ = true;
    return false;
  }

  uint32_t U(int n) {
    if (Left() < n) {
      short_ = true;
      pos_ = bytes_.size();
      return 0;
    }
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v |= uint32_t(bytes_[pos_ + k]) << (8 * k);
    pos_ += n;
    return v;
  }
  int16_t I16() { return static_cast<int16_t>(U(2)); }
  int32_t I32() { return static_cast<int32_t>(U(4)); }
  std::string Text(int64_t n) {
    if (!Room(n, 1)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool short_ = false;
};

constexpr int64_t BallRecordBytes = 20;     // without its name
constexpr int64_t CushionRecordBytes = 14;  // reserved, dimensions, count, lower bound
constexpr int64_t PocketRecordBytes = 20;
constexpr int64_t PointBytes = 8;

DesignReading Unusable(std::string why) { return {std::nullopt, std::move(why)}; }

DesignReading ReadDesignFields(std::span<const uint8_t> bytes);

}  // namespace

DesignReading ReadTableDesignFile(std::span<const uint8_t> bytes) {
  DesignReading r = ReadDesignFields(bytes);
  // Every design holds small counts whose high bytes are zero: a file without a zero byte
  // (a text file, say) is no design at all, whatever its first bytes would count.
  if (!r.Design && !bytes.empty() && std::find(bytes.begin(), bytes.end(), uint8_t{0}) == bytes.end())
    r.Why = "it is not a table design file";
  return r;
}

namespace {

DesignReading ReadDesignFields(std::span<const uint8_t> bytes) {
  FileFields f(bytes);
  TableDesign d;
  const char* cutShort = "the file ends early";
  f.U(1);
  f.U(4);

  const int16_t n = f.I16();
  if (f.Short()) return Unusable(cutShort);
  if (n < 0) return Unusable("it has a negative ball count");
  if (n == 0) return Unusable("it has no ball");
  if (n > design_limits::MaxBalls)
    return Unusable("it has more than " + std::to_string(design_limits::MaxBalls) + " balls");
  if (!f.Room(n, BallRecordBytes)) return Unusable(cutShort);
  d.Balls.assign(n + 1, Ball{});
  for (int i = 1; i <= n; ++i) {
    Ball& b = d.Balls[i];
    b.X = b.SpotX = f.I32();
    b.Y = b.SpotY = f.I32();
    b.Radius = f.I32();
    b.Colour = f.I32();
    const int16_t len = f.I16();
    if (len < 0) return Unusable("ball " + std::to_string(i) + " has a name of negative length");
    b.Name = FromAnsi(f.Text(len));
    b.Value = f.I16();
    b.OnTable = true;
    if (f.Short()) return Unusable(cutShort);
  }

  f.I16();
  const int16_t c = f.I16();
  if (f.Short()) return Unusable(cutShort);
  if (c < 0) return Unusable("it has a negative cushion count");
  if (!f.Room(c, CushionRecordBytes)) return Unusable(cutShort);
  d.Cushions.assign(c + 1, Cushion{});
  d.Cushions[0].Points.assign(1, Point{});
  for (int k = 1; k <= c; ++k) {
    Cushion& cu = d.Cushions[k];
    cu.Reserved = f.I32();
    f.I16();  // dimensions: always one
    const int32_t m = f.I32();
    const int32_t lb = f.I32();
    if (f.Short()) return Unusable(cutShort);
    if (m < 0) return Unusable("cushion " + std::to_string(k) + " has a negative point count");
    if (lb > 1) return Unusable("cushion " + std::to_string(k) + " has no point 1");
    if (!f.Room(m, PointBytes)) return Unusable(cutShort);
    // Points lb .. lb + m - 1; those below slot 0 have no place and are dropped.
    const int64_t upper = int64_t(lb) + m - 1;
    cu.Points.assign(static_cast<size_t>(std::max<int64_t>(upper, 0) + 1), Point{});
    for (int64_t idx = lb; idx <= upper; ++idx) {
      const Point p{f.I32(), f.I32()};
      if (idx >= 0) cu.Points[static_cast<size_t>(idx)] = p;
    }
  }

  f.I16();
  f.I16();
  const int16_t p = f.I16();
  if (f.Short()) return Unusable(cutShort);
  if (p < 0) return Unusable("it has a negative pocket count");
  if (!f.Room(p, PocketRecordBytes)) return Unusable(cutShort);
  d.Pockets.assign(p + 1, Pocket{});
  for (int k = 1; k <= p; ++k) {
    Pocket& pk = d.Pockets[k];
    pk.X = f.I32();
    pk.Y = f.I32();
    pk.Radius = f.I32();
    f.I32();  // the aim point is the centre on every designed table
    f.I32();
    pk.AimX = pk.X;
    pk.AimY = pk.Y;
  }

  f.I16();
  d.TableLength = f.I32();
  d.TableWidth = f.I32();
  d.GameFamily = f.I32();
  d.DCentre.X = f.I32();
  d.DCentre.Y = f.I32();
  d.DRadius = f.I32();
  const int32_t u = f.I32();
  if (f.Short()) return Unusable(cutShort);
  if (u < 0) return Unusable("its cloth outline has a negative point count");
  if (!f.Room(int64_t(u) + 1, PointBytes)) return Unusable(cutShort);
  std::vector<Point> outline(static_cast<size_t>(u) + 1);
  for (Point& q : outline) q = {f.I32(), f.I32()};
  d.ClothOutline = std::move(outline);
  if (f.Short()) return Unusable(cutShort);

  std::string why = CheckTableDesign(d);
  if (!why.empty()) return Unusable(std::move(why));
  return {std::move(d), {}};
}

}  // namespace
