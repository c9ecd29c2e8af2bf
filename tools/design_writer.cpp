/*
 * Turns a line-based text description of a table design into the bytes of a design file.
 * ReadDesignDescription strips '#' remarks, splits each line into words and fills a
 * DesignFileParts by the first word. Some directives build parts from what is already read: rack
 * uses the D and table size, corner-pockets uses the outline, and rails uses the outline and the
 * pockets, so those lines must come first. EncodeDesignFile then writes the parts as little-endian
 * integers through DesignBytes. Any bad line throws a DescriptionError carrying its line number.
 */
#include "design_writer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Packs red into the lowest byte, e.g. (1, 2, 3) gives 1 + 512 + 196608 = 197121.
int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
// Uses std::lround, so halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

struct Reader {
  int line = 0;
  [[noreturn]] void Fail(const std::string& what) const {
    throw DescriptionError("line " + std::to_string(line) + ": " + what);
  }
  // std::stoll must consume the whole word, so "12x" fails through the length check. Out-of-range
  // values fail through the caught exception.
  int64_t Int(const std::string& s) const {
    size_t used = 0;
    long long v = 0;
    try {
      v = std::stoll(s, &used);
    } catch (const std::exception&) {
      Fail("\"" + s + "\" is not a number");
    }
    if (used != s.size()) Fail("\"" + s + "\" is not a number");
    return v;
  }
  // Splits at the first comma only, so "3,4,5" leaves "4,5" for Y, and Int rejects it.
  Point Pair(const std::string& s) const {
    const size_t comma = s.find(',');
    if (comma == std::string::npos) Fail("\"" + s + "\" is not X,Y");
    return {static_cast<int32_t>(Int(s.substr(0, comma))), static_cast<int32_t>(Int(s.substr(comma + 1)))};
  }
  // Needs exactly three comma-separated numbers, so "1,2" and "1,2,3,4" both fail.
  int32_t Colour(const std::string& s) const {
    std::vector<int64_t> c;
    std::stringstream parts(s);
    for (std::string p; std::getline(parts, p, ',');) c.push_back(Int(p));
    if (c.size() != 3) Fail("\"" + s + "\" is not RED,GREEN,BLUE");
    return Rgb(int(c[0]), int(c[1]), int(c[2]));
  }
};

// The nine-ball diamond and the pool triangle by row and place, ball numbers 1 up.
struct RackPlace {
  // The row counts back from the apex. The place counts half-spacings from the centre line, so -2
  // is one full spacing to one side.
  int row, place;
};
// Ball n takes entry n - 1; for example ball 8 is at row 2, place 0, the middle of the third row.
constexpr RackPlace kPoolPlaces[15] = {{0, 0}, {2, -2}, {2, 2}, {3, 1}, {4, -4}, {4, 0}, {4, 4}, {2, 0},
                                       {1, -1}, {1, 1}, {3, -3}, {3, -1}, {3, 3}, {4, -2}, {4, 2}};
constexpr RackPlace kNinePlaces[9] = {{0, 0}, {1, -1}, {1, 1}, {2, -2}, {3, -1}, {3, 1}, {4, 0}, {2, 2}, {2, 0}};
// Colours cycle every eight balls, so ball 9 shares ball 1's colour and becomes its stripe.
constexpr int32_t kPoolColours[8][3] = {{220, 180, 0}, {0, 20, 200}, {200, 0, 0}, {150, 20, 250},
                                        {255, 100, 20}, {0, 180, 50}, {100, 50, 20}, {20, 20, 20}};

void Rack(Reader& r, DesignFileParts& d, const std::string& kind, int reds, double x0, double y0, int32_t radius) {
  auto add = [&](double x, double y, int32_t colour, int16_t value, std::string name) {
    d.balls.push_back({Round(x), Round(y), radius, colour, std::move(name), value});
  };
  if (kind == "pool" || kind == "nineball") {
    const bool nine = kind == "nineball";
    // With radius 1000, balls are s = 2100 apart across a row and rows p = 1827 apart. Pool ball 2
    // (row 2, place -2) therefore lands at x0 - 3654, y0 - 2100. The reds count is ignored here.
    const double s = 2.1 * radius, p = s * 0.87;   // balls just apart in their rows
    const int count = nine ? 9 : 15;
    for (int n = 1; n <= count; ++n) {
      const RackPlace q = nine ? kNinePlaces[n - 1] : kPoolPlaces[n - 1];
      const int32_t* c = kPoolColours[(n - 1) % 8];
      add(x0 - q.row * p, y0 + q.place * s / 2, Rgb(c[0], c[1], c[2]), 1,
          std::string(n > 8 ? "Stripe " : "Spot ") + std::to_string(n));
    }
    return;
  }
  if (kind != "snooker") r.Fail("unknown rack \"" + kind + "\"");
  if (reds < 1) r.Fail("a snooker rack needs at least one red");
  const double s = 2.04 * radius, p = s * 0.87;
  // Whole rows of the triangle, and what is left over in the next row, centred on it: a
  // block in the middle, or an even number split about a middle place left open.
  int placed = 0;
  // Row r has r + 1 places. fromMiddle2 is |2j - r|, and left is the number of reds still to go.
  // Row 2 with one left takes only its middle, where fromMiddle2 is 0. Row 2 with two left takes
  // both ends and leaves the middle open. Row 3 with two left takes its two middle places.
  for (int row = 0; placed < reds; ++row) {
    const int places = row + 1, left = std::min(places, reds - placed);
    for (int j = 0; j < places; ++j) {
      const int fromMiddle2 = std::abs(2 * j - row);   // twice the places from the middle
      const bool take = (places - left) % 2 == 0 ? fromMiddle2 < left
                                                 : fromMiddle2 > 0 && fromMiddle2 <= left;
      // Also stops mid-row once every red is placed. With three reds left in a four-place row, all
      // four places qualify, and only the first three are taken.
      if (!take || placed == reds) continue;
      // Each row steps back p from x0 and is centred on y0. Row 2, place 0 is at y0 - s.
      add(x0 - row * p, y0 + (j - row / 2.0) * s, Rgb(200, 0, 20), 1, "Red " + std::to_string(placed + 1));
      ++placed;
    }
  }
  // The colours: yellow, green and brown on the D, blue in the middle, pink before the apex,
  // black near the top cushion.
  const double dx = d.dCentre.X, dy = d.dCentre.Y, dr = d.dRadius;
  add(dx, dy - dr, Rgb(220, 220, 20), 2, "Yellow");
  add(dx, dy + dr, Rgb(0, 80, 20), 3, "Green");
  add(dx, dy, Rgb(100, 60, 10), 4, "Brown");
  add(d.length / 2.0, d.width / 2.0, Rgb(0, 0, 110), 5, "Blue");
  // The pink sits 2.02 radii in front of the apex, just clear of the first red.
  add(x0 + 2.02 * radius, y0, Rgb(255, 128, 128), 6, "Pink");
  add(0.15 * d.length, d.width / 2.0, Rgb(10, 10, 10), 7, "Black");
}

// Cushions along each outline edge, leaving open the parts of it within reach of a pocket
// (0.85 of its radius), so that a ball crossing a mouth is always over its pocket.
void Rails(DesignFileParts& d) {
  // Outline entry 0 is a placeholder, so edge k runs from point k to point k + 1, and the last
  // edge closes back to point 1.
  const int n = static_cast<int>(d.outline.size()) - 1;
  for (int k = 1; k <= n; ++k) {
    const Point a = d.outline[k], b = d.outline[k == n ? 1 : k + 1];
    const double len = std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
    if (len <= 0) continue;
    const double ux = (b.X - a.X) / len, uy = (b.Y - a.Y) / len;
    std::vector<std::pair<double, double>> open;
    for (const auto& p : d.pockets) {
      const double reach = 0.85 * p.radius;
      // t is the pocket's distance along the edge and off its distance from the edge's line. A
      // pocket of radius 2000 has reach 1700; at off 800 it opens the edge 1500 either side of t.
      const double t = (p.x - a.X) * ux + (p.y - a.Y) * uy;
      const double off = std::abs((p.x - a.X) * uy - (p.y - a.Y) * ux);
      if (off >= reach) continue;
      const double half = std::sqrt(reach * reach - off * off);
      open.push_back({t - half, t + half});
    }
    std::sort(open.begin(), open.end());
    double from = 0;
    auto cushion = [&](double t0, double t1) {
      // Drops pieces shorter than one unit. These include a gap overlapping the last, where the
      // start would pass the end.
      if (t1 - t0 < 1) return;
      d.cushions.push_back({0, 1, {Point{Round(a.X + ux * t0), Round(a.Y + uy * t0)},
                                   Point{Round(a.X + ux * t1), Round(a.Y + uy * t1)}}});
    };
    // The gaps are sorted by start, and from only moves forward, so overlapping gaps merge.
    for (const auto& [o0, o1] : open) {
      cushion(from, std::min(o0, len));
      from = std::max(from, o1);
    }
    cushion(from, len);
  }
}

// Adds one pocket at each outline corner, inset along the bisector of its two edges. Each pocket
// aims at its own centre.
void CornerPockets(DesignFileParts& d, int32_t radius, double inset) {
  const int n = static_cast<int>(d.outline.size()) - 1;
  for (int k = 1; k <= n; ++k) {
    const Point v = d.outline[k], prev = d.outline[k == 1 ? n : k - 1], next = d.outline[k == n ? 1 : k + 1];
    const double ax = prev.X - v.X, ay = prev.Y - v.Y, bx = next.X - v.X, by = next.Y - v.Y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // The sum of the unit vectors towards both neighbours points between the two edges. At a
    // rectangle's corner (0, 0) with neighbours on each axis it is (1, 1)/√2, so an inset of 1000
    // gives (707, 707).
    double cx = ax / la + bx / lb, cy = ay / la + by / lb;
    const double lc = std::hypot(cx, cy);
    cx /= lc;
    cy /= lc;
    const int32_t x = Round(v.X + cx * inset), y = Round(v.Y + cy * inset);
    d.pockets.push_back({x, y, radius, x, y});
  }
}

}  // namespace

DesignBytes& DesignBytes::U8(uint8_t v) {
  bytes.push_back(v);
  return *this;
}
// Writes the low byte first, so -2 becomes FE FF.
DesignBytes& DesignBytes::I16(int16_t v) {
  for (int k = 0; k < 2; ++k) bytes.push_back(static_cast<uint8_t>(uint16_t(v) >> (8 * k)));
  return *this;
}
DesignBytes& DesignBytes::I32(int32_t v) {
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * k)));
  return *this;
}
// Writes the bytes alone; callers write the length before them.
DesignBytes& DesignBytes::Text(const std::string& s) {
  bytes.insert(bytes.end(), s.begin(), s.end());
  return *this;
}

// The file holds the balls with a length-prefixed name each, then the cushions, then the pockets,
// then the table's size, game and D, and last the outline. The sections are separated by fixed
// zero words, and each is preceded by its count.
std::vector<uint8_t> EncodeDesignFile(const DesignFileParts& d) {
  DesignBytes w;
  w.U8(0).I32(0).I16(static_cast<int16_t>(d.balls.size()));
  for (const auto& b : d.balls)
    w.I32(b.x).I32(b.y).I32(b.radius).I32(b.colour).I16(static_cast<int16_t>(b.name.size())).Text(b.name).I16(b.value);
  w.I16(0).I16(static_cast<int16_t>(d.cushions.size()));
  for (const auto& c : d.cushions) {
    w.I32(c.reserved).I16(1).I32(static_cast<int32_t>(c.points.size())).I32(c.lowerBound);
    for (const Point& p : c.points) w.I32(p.X).I32(p.Y);
  }
  w.I16(0).I16(0).I16(static_cast<int16_t>(d.pockets.size()));
  for (const auto& p : d.pockets) w.I32(p.x).I32(p.y).I32(p.radius).I32(p.aimX).I32(p.aimY);
  w.I16(0).I32(d.length).I32(d.width).I32(d.game).I32(d.dCentre.X).I32(d.dCentre.Y).I32(d.dRadius);
  // Counts the outline without its placeholder entry 0. The loop writes every entry, entry 0
  // first.
  w.I32(static_cast<int32_t>(d.outline.size()) - 1);
  for (const Point& p : d.outline) w.I32(p.X).I32(p.Y);
  return w.bytes;
}

DesignFileParts ReadDesignDescription(std::istream& in) {
  DesignFileParts d;
  Reader r;
  for (std::string text; std::getline(in, text);) {
    ++r.line;
    // Cuts the line at the first '#', including any inside a ball's name.
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::stringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string& key = w[0];
    // Requires exactly n values after the directive. A bare "rack" falls to the non-snooker branch
    // and fails as wanting 4 values.
    auto want = [&](size_t n) {
      if (w.size() != n + 1) r.Fail(key + " wants " + std::to_string(n) + " values");
    };
    auto num = [&](size_t i) { return static_cast<int32_t>(r.Int(w[i])); };
    if (key == "game") {
      want(1);
      // Other words must be numbers, so an unknown game name fails as not a number.
      d.game = w[1] == "pool" ? FamilyPool : w[1] == "snooker" ? FamilySnooker
               : w[1] == "nineball" ? FamilyNineBall : num(1);
    } else if (key == "size") {
      want(2);
      d.length = num(1);
      d.width = num(2);
    } else if (key == "d") {
      want(3);
      d.dCentre = {num(1), num(2)};
      d.dRadius = num(3);
    } else if (key == "outline") {
      // Each outline line replaces any earlier outline and restores the placeholder entry 0.
      d.outline.assign(1, Point{});
      for (size_t i = 1; i < w.size(); ++i) d.outline.push_back(r.Pair(w[i]));
    } else if (key == "pocket") {
      want(3);
      // A pocket read here aims at its own centre.
      d.pockets.push_back({num(1), num(2), num(3), num(1), num(2)});
    } else if (key == "corner-pockets") {
      want(2);
      CornerPockets(d, num(1), num(2));
    } else if (key == "cushion") {
      DesignFileParts::CushionRecord c;
      for (size_t i = 1; i < w.size(); ++i) c.points.push_back(r.Pair(w[i]));
      d.cushions.push_back(c);
    } else if (key == "rails") {
      want(0);
      Rails(d);
    } else if (key == "cue") {
      want(3);
      d.balls.push_back({num(1), num(2), num(3), Rgb(240, 240, 200), "White", -4});
    } else if (key == "ball") {
      if (w.size() < 6) r.Fail("ball wants X Y R RED,GREEN,BLUE VALUE NAME");
      std::string name;
      // Words 6 onward are joined with single spaces, so runs of spaces in a name collapse.
      for (size_t i = 6; i < w.size(); ++i) name += (i > 6 ? " " : "") + w[i];
      d.balls.push_back({num(1), num(2), num(3), r.Colour(w[4]), name, static_cast<int16_t>(num(5))});
    } else if (key == "rack") {
      // Only a snooker rack takes a red count before X, Y and radius. Other kinds pass 0 reds.
      if (w.size() >= 2 && w[1] == "snooker") {
        want(5);
        Rack(r, d, w[1], num(2), num(3), num(4), num(5));
      } else {
        want(4);
        Rack(r, d, w[1], 0, num(2), num(3), num(4));
      }
    } else {
      r.Fail("unknown directive \"" + key + "\"");
    }
  }
  return d;
}
