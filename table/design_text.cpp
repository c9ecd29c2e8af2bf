// The design text: the table as fixed-width decimal fields, as it travels to the peer.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "table/design.h"

// The number is widened to 64 bits so negating it cannot overflow. -42 with 4 digits gives
// "-0042". A number wider than Digits is written whole, so 12345 with 2 digits gives "12345".
void AppendFixedNumber(std::string& Buffer, int32_t Number, int16_t Digits) {
  const int64_t v = Number;
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (Digits > 0 && digits.size() < size_t(Digits)) digits.insert(0, size_t(Digits) - digits.size(), '0');
  if (v < 0) Buffer += '-';
  Buffer += digits;
}

// The width counts the sign: "-0042" with 4 digits takes 5 characters and reads -42. On a
// non-digit, false is returned with Buffer left where it was and Number at 0.
bool TakeFixedNumber(std::string_view& Buffer, int16_t Digits, int32_t& Number) {
  size_t w = static_cast<size_t>(std::max<int16_t>(Digits, 0));
  const bool negative = !Buffer.empty() && Buffer.front() == '-';
  if (negative) ++w;
  Number = 0;
  // A cut-short field still returns true. All later fields then read 0 too, and the design checks
  // are left to judge them.
  if (Buffer.size() < w) {
    Buffer = {};
    return true;
  }
  int64_t v = 0;
  for (size_t k = negative ? 1 : 0; k < w; ++k) {
    const char ch = Buffer[k];
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');   // at most nine digits: no overflow
  }
  Number = static_cast<int32_t>(negative ? -v : v);
  Buffer.remove_prefix(w);
  return true;
}

namespace {

// The largest value a field of the width holds.
int64_t FieldMax(int16_t digits) {
  // The result is 10^digits - 1, so 2 digits give 99.
  int64_t m = 1;
  for (int k = 0; k < digits; ++k) m *= 10;
  return m - 1;
}

// The writer keeps the first field that does not fit. Every later field is skipped, so Why names
// that first field and no partial text is returned.
class TextWriter {
 public:
  void Field(int64_t v, int16_t digits, const char* what) {
    if (!why_.empty()) return;
    // A negative value gets its digits plus a sign, so -99 fits 2 digits as "-99", and the reader
    // takes the extra character.
    if (v > FieldMax(digits) || v < -FieldMax(digits)) {
      why_ = std::string(what) + " " + std::to_string(v) + " does not fit " + std::to_string(digits) +
             " digits";
      return;
    }
    AppendFixedNumber(text_, static_cast<int32_t>(v), digits);
  }
  // A field nobody reads: written whole, whatever its width.
  void Unchecked(int64_t v, int16_t digits) {
    // A value wider than its width makes the text longer. It is used only for the last field, so
    // no later field is shifted.
    if (why_.empty()) AppendFixedNumber(text_, static_cast<int32_t>(v), digits);
  }
  std::string& Text() { return text_; }
  const std::string& Why() const { return why_; }

 private:
  std::string text_, why_;
};

}  // namespace

DesignText WriteDesignText(const DesignTextSource& s) {
  TextWriter w;
  // Two digits cap the count at 99 in this text, although a design file may hold more balls.
  w.Field(s.BallCount, 2, "the ball count");
  for (int i = 1; i <= s.BallCount && i <= UpperBound(s.Balls); ++i) {
    const Ball& b = s.Balls[i];
    w.Field(b.SpotX, 6, "a ball's x");
    w.Field(b.SpotY, 6, "a ball's y");
    w.Field(b.Radius, 6, "a ball's radius");
    w.Field(b.Colour, 8, "a ball's colour");
    w.Field(b.Value, 2, "a ball's value");
  }
  // The cushion count comes from the vector's upper bound, while ball and pocket counts come from
  // the source.
  const int cushions = UpperBound(s.Cushions);
  w.Field(cushions, 2, "the cushion count");
  for (int c = 1; c <= cushions; ++c) {
    const std::vector<Point>& pts = s.Cushions[c].Points;
    const int n = UpperBound(pts);
    w.Field(n, 2, "a cushion's point count");
    for (int k = 1; k <= n; ++k) {
      w.Field(pts[k].X, 6, "a cushion point's x");
      w.Field(pts[k].Y, 6, "a cushion point's y");
    }
  }
  w.Field(s.PocketCount, 2, "the pocket count");
  for (int k = 1; k <= s.PocketCount && k <= UpperBound(s.Pockets); ++k) {
    w.Field(s.Pockets[k].X, 6, "a pocket's x");
    w.Field(s.Pockets[k].Y, 6, "a pocket's y");
    w.Field(s.Pockets[k].Radius, 5, "a pocket's radius");
  }
  w.Field(s.TableLength, 6, "the table length");
  w.Field(s.TableWidth, 6, "the table width");
  w.Field(s.GameFamily, 1, "the game type");
  w.Field(s.DCentre.X, 6, "the D's x");
  w.Field(s.DCentre.Y, 6, "the D's y");
  w.Field(s.DRadius, 6, "the D's radius");
  // Only a nine-ball design's receiver reads the match length: another design is never
  // refused for it.
  if (s.GameFamily == FamilyNineBall) w.Field(s.BestOf, 3, "the match length");
  else w.Unchecked(s.BestOf, 3);
  if (!w.Why().empty()) return {std::nullopt, w.Why()};
  // The length counts the text plus the 14 characters of the message wrapper that carries it.
  const size_t message = w.Text().size() + std::string_view("TABLEDESIGN^^]").size();
  if (message > MaxPeerMessageLength)
    return {std::nullopt, "its text is " + std::to_string(message) + " characters long, more than " +
                              std::to_string(MaxPeerMessageLength)};
  // The text is moved out, which leaves the writer's copy empty; the writer is not used again.
  return {std::move(w.Text()), {}};
}

// Fields are read in the writer's order and widths. wellFormed is looked at after each count and
// at the end, so a count that is read has not failed. A count has at most two digits, so each
// count read is at most 99 and the allocations stay small.
DesignReading ReadTableDesignText(std::string_view text) {
  std::string_view rest = text;
  bool wellFormed = true;
  auto take = [&](int16_t digits) {
    int32_t v = 0;
    if (!TakeFixedNumber(rest, digits, v)) wellFormed = false;
    return v;
  };
  auto unusable = [](std::string why) { return DesignReading{std::nullopt, std::move(why)}; };
  const char* notDigits = "a field holds something other than digits";

  TableDesign d;
  const int32_t n = take(2);
  if (!wellFormed) return unusable(notDigits);
  if (n < 0) return unusable("it has a negative ball count");
  // No MaxBalls or per-game minimum is applied here; CheckTableDesign applies those at the end.
  d.Balls.assign(static_cast<size_t>(n) + 1, Ball{});
  for (int i = 1; i <= n; ++i) {
    Ball& b = d.Balls[i];
    b.X = b.SpotX = take(6);
    b.Y = b.SpotY = take(6);
    b.Radius = take(6);
    b.Colour = take(8);
    b.Value = static_cast<int16_t>(take(2));
    b.OnTable = true;
    // The text carries no names, so each ball gets "Ball " and its number.
    b.Name = "Ball " + std::to_string(i);
  }
  const int32_t c = take(2);
  if (!wellFormed) return unusable(notDigits);
  if (c < 0) return unusable("it has a negative cushion count");
  d.Cushions.assign(static_cast<size_t>(c) + 1, Cushion{});
  d.Cushions[0].Points.assign(1, Point{});
  for (int k = 1; k <= c; ++k) {
    const int32_t m = take(2);
    if (!wellFormed) return unusable(notDigits);
    if (m < 0) return unusable("cushion " + std::to_string(k) + " has a negative point count");
    std::vector<Point>& pts = d.Cushions[k].Points;
    pts.assign(static_cast<size_t>(m) + 1, Point{});
    for (int q = 1; q <= m; ++q) {
      pts[q].X = take(6);
      pts[q].Y = take(6);
    }
  }
  const int32_t p = take(2);
  if (!wellFormed) return unusable(notDigits);
  if (p < 0) return unusable("it has a negative pocket count");
  d.Pockets.assign(static_cast<size_t>(p) + 1, Pocket{});
  for (int k = 1; k <= p; ++k) {
    Pocket& pk = d.Pockets[k];
    // As in the file reader, the aim point is the pocket's centre.
    pk.X = pk.AimX = take(6);
    pk.Y = pk.AimY = take(6);
    pk.Radius = take(5);
  }
  d.TableLength = take(6);
  d.TableWidth = take(6);
  d.GameFamily = take(1);
  d.DCentre.X = take(6);
  d.DCentre.Y = take(6);
  d.DRadius = take(6);
  // The match length is read only for nine-ball, matching the writer. For any other family, the
  // trailing field the writer adds is left unread.
  if (d.GameFamily == FamilyNineBall) d.BestOf = static_cast<int16_t>(take(3));
  // A bad field inside the ball, cushion-point or pocket records reads 0, along with every field
  // after it. Such a field is refused here or at the next count.
  if (!wellFormed) return unusable(notDigits);

  std::string why = CheckTableDesign(d);
  if (!why.empty()) return unusable(std::move(why));
  return {std::move(d), {}};
}
