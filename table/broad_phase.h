// The broad phase of the step: cheap tests that pass over only the exact tests that cannot
// find a contact, so that skipping them changes no result, no tie and no rounding.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "table/geometry.h"
#include "table/records.h"

// The box of a cushion's points 1..n. A cushion of fewer than two points has no segment.
struct CushionBox {
  int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool HasSegment = false;
};

// The boxes of cushions 1..n, slot 0 spare as in the cushion array.
std::vector<CushionBox> CushionBoxesOf(const std::vector<Cushion>& cushions);

// Whether the exact cushion test of a ball of `radius` at (x, y) finds no segment of the
// cushion. A centre outside the box grown by the radius lies outside every segment's grown
// box, where the segment test answers OutsideSegmentBox (or BeyondSegment for a segment of
// one point); those count as out of reach only for a radius below both, so a larger ball
// always gets the exact test.
inline bool CushionOutOfReach(const CushionBox& box, int32_t x, int32_t y, int32_t radius) {
  if (radius >= OutsideSegmentBox) return false;
  if (!box.HasSegment) return true;
  return int64_t(x) < int64_t(box.MinX) - radius || int64_t(x) > int64_t(box.MaxX) + radius ||
         int64_t(y) < int64_t(box.MinY) - radius || int64_t(y) > int64_t(box.MaxY) + radius;
}

// A rectangle of open cloth: a ball lying wholly inside it (its centre farther than its
// radius from every edge) is outside every box it was cut clear of, grown by the ball's
// radius. Empty when some box could not be cut away.
struct OpenArea {
  int64_t MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
  bool Any = false;
  // Cuts the rectangle clear of the box on the side that keeps more of it around (cx, cy),
  // the box's edge kept out; a box that covers the point on both axes leaves no area.
  void CutAway(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, double cx, double cy);
  bool Holds(int32_t x, int32_t y, int32_t radius) const {
    return Any & (radius >= 0) & (int64_t(x) - radius > MinX) & (int64_t(x) + radius < MaxX) &
           (int64_t(y) - radius > MinY) & (int64_t(y) + radius < MaxY);
  }
};

// The area clear of every cushion box that has a segment, cut around the middle of them all
// and within the box around them all.
OpenArea CushionAreaOf(const std::vector<CushionBox>& boxes);

// The area inside the table's outer rectangle (each edge kept out) and clear of the reach of
// pockets 1..n: where the pocket test finds nothing.
OpenArea PocketAreaOf(const std::vector<Pocket>& pockets, int n, int32_t length, int32_t width);

// Whether two balls are too far apart on either axis to touch: the first test of the exact
// ball contact, taken before it is called.
inline bool BallsOutOfReach(const Ball& a, const Ball& b) {
  const int64_t reach = int64_t(a.Radius) + b.Radius;
  return std::llabs(int64_t(a.X) - b.X) > reach || std::llabs(int64_t(a.Y) - b.Y) > reach;
}

// The balls' centres and radii for the pair test of a step, clamped so that the test runs
// in 32 bits and four balls at a time, and finds every pair in reach and perhaps some more,
// which the exact test then turns away. Clamping brings two centres no farther apart, and
// a radius cut down to RadiusCap still reaches farther than any two clamped centres lie
// apart. A ball off the table (and the padding after the last) has a radius of OffTable:
// no ball reaches it. Slots 1..n, slot 0 spare.
struct BallPlaces {
  static constexpr int32_t CoordinateCap = 1 << 28;
  static constexpr int32_t RadiusCap = 1 << 29;
  static constexpr int32_t OffTable = -(1 << 30);
  static int32_t Coordinate(int32_t v) {
    v = v < -CoordinateCap ? -CoordinateCap : v;
    return v > CoordinateCap ? CoordinateCap : v;
  }
  static int32_t Reach(int32_t radius) {
    radius = radius < 0 ? 0 : radius;
    return radius > RadiusCap ? RadiusCap : radius;
  }

  std::vector<int32_t> X, Y, R;
  // Takes the places of balls 1..n.
  void Gather(const std::vector<Ball>& balls, int n);
  // Takes the place of ball i again after it moved.
  void Renew(const Ball& b, int i) {
    X[i] = Coordinate(b.X);
    Y[i] = Coordinate(b.Y);
    R[i] = b.OnTable ? Reach(b.Radius) : OffTable;
  }
  // Of balls first..first+63 (up to last), as bits from the lowest, those that ball b may
  // reach: every ball on the table for which BallsOutOfReach is false (b itself among them),
  // perhaps others.
  uint64_t InReach(int first, int last, const Ball& b) const;
};
