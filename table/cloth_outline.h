// The cloth of a table as a polygon: the test of a point against it, and the outline of a
// designed table, which follows from its cushions.
#pragma once

#include <cstdint>
#include <vector>

#include "table/records.h"

// Whether (x, y) lies inside the polygon of points 1 to the last (slot 0 spare), by the
// crossings of a ray toward larger x; exact for any 32-bit point.
bool InsidePolygon(const std::vector<Point>& poly, int64_t x, int64_t y);

// The cloth outline of a designed table (slot 0 spare, then its corners): the cushion
// polylines (points 1 to n of each cushion with at least one face) joined into one loop,
// each next cushion being the one whose nearer end lies nearest the loop's end so far (the
// lower index, then its first point, on a tie); repeated points are dropped. A loop of fewer
// than three points, or of no area, gives no outline (slot 0 alone). A design text carries
// no outline, so both computers of a network game derive it from the cushions alike.
std::vector<Point> ClothOutlineOfCushions(const std::vector<Cushion>& cushions);
