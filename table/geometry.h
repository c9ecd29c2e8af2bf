// Plane geometry on table coordinates. The rounding and the sentinel values are part of
// the contract: both computers of a network game must get the same answers.
#pragma once

#include <cstdint>

// Euclidean distance, not rounded.
double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Squared distance of single-precision points, in single precision.
float DistanceSquared(float x1, float y1, float x2, float y2);

// Direction from (x1, y1) to (x2, y2) as a fraction of a turn in [0, 1); the fraction a
// points along (-sin 2*pi*a, -cos 2*pi*a). Equal points give 0.25.
float GetAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Difference of two directions, 0 to 0.5.
float AngleDiff(float a, float b);

// True when x lies outside [min(a, b) - margin, max(a, b) + margin].
bool OutsideSpan(int32_t x, int32_t a, int32_t b, int32_t margin);

// Results of DistanceToSegment that mean "no contact".
inline constexpr int32_t OutsideSegmentBox = 10000;    // outside the segment's box grown by margin
inline constexpr int32_t BeyondSegment = 100000;       // degenerate segment, or foot beyond an end

// Distance from P to the segment A-B, writing the nearest point (the foot) except where a
// sentinel is returned before it is found.
int32_t DistanceToSegment(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py,
                          int32_t margin, int32_t& footX, int32_t& footY);
