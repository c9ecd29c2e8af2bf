// The broad phase of the step: cheap tests that pass over only the exact tests that cannot
// find a contact, so that skipping them changes no result, no tie and no rounding.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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

// Whether two balls are too far apart on either axis to touch: the first test of the exact
// ball contact, taken before it is called.
inline bool BallsOutOfReach(const Ball& a, const Ball& b) {
  const int64_t reach = int64_t(a.Radius) + b.Radius;
  return std::llabs(int64_t(a.X) - b.X) > reach || std::llabs(int64_t(a.Y) - b.Y) > reach;
}

// The balls' centres and radii for the pair test of a step, as doubles, in which every
// difference and sum of the 32-bit fields is exact. A ball off the table, and the padding
// that makes the slots an even number, have a radius of minus infinity: in no ball's reach.
// Slots 1..n, slot 0 spare.
struct BallPlaces {
  std::vector<double> X, Y, R;
  // Takes the places of balls 1..n.
  void Gather(const std::vector<Ball>& balls, int n);
  // Takes the place of ball i again after it moved.
  void Renew(const Ball& b, int i) {
    X[i] = b.X;
    Y[i] = b.Y;
    R[i] = b.OnTable ? double(b.Radius) : -std::numeric_limits<double>::infinity();
  }
  // Of balls first..first+63 (up to last), those within reach of a ball of radius r at
  // (x, y) on both axes, as bits from the lowest: the balls on the table for which
  // BallsOutOfReach is false. The ball itself is among them.
  uint64_t InReach(int first, int last, double x, double y, double r) const;
};
