/*
 * Builds a designed table's cloth polygon and tests points against it. ClothOutlineOfCushions
 * chains the cushion polylines into one loop, each time taking the unused piece whose end lies
 * nearest the loop's end, and rejects a loop without area. InsidePolygon counts edge crossings
 * using exact 128-bit products. Both work on point lists with slot 0 spare.
 */
#include "table/cloth_outline.h"

#include <limits>

bool InsidePolygon(const std::vector<Point>& poly, int64_t x, int64_t y) {
  const int n = UpperBound(poly);
  bool inside = false;
  for (int i = 1, j = n; i <= n; j = i++) {
    const int64_t xi = poly[i].X, yi = poly[i].Y, xj = poly[j].X, yj = poly[j].Y;
    // Only edges that straddle the line through y count. The strict test counts a vertex on that
    // line once and leaves out horizontal edges, so yj - yi is never zero.
    if ((yi > y) == (yj > y)) continue;
    // x < xi + (y - yi) (xj - xi) / (yj - yi), without dividing, in 128 bits.
    const __int128 lhs = __int128(x - xi) * (yj - yi), rhs = __int128(y - yi) * (xj - xi);
    // Multiplying through by (yj - yi) flips the inequality when that difference is negative. For
    // edge (0,0)-(10,10) and point (2,5), 20 < 50, so the crossing at x = 5 lies right of 2 and
    // toggles.
    if (yj > yi ? lhs < rhs : lhs > rhs) inside = !inside;
  }
  return inside;
}

namespace {

int64_t SquaredDistance(const Point& a, const Point& b) {
  const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<Point> ClothOutlineOfCushions(const std::vector<Cushion>& cushions) {
  std::vector<const std::vector<Point>*> pieces;
  for (int c = 1; c <= UpperBound(cushions); ++c)
    if (UpperBound(cushions[c].Points) >= 2) pieces.push_back(&cushions[c].Points);

  std::vector<Point> outline(1);
  auto append = [&](const std::vector<Point>& pts, bool reversed) {
    const int m = UpperBound(pts);
    for (int k = 1; k <= m; ++k) {
      const Point& p = pts[reversed ? m + 1 - k : k];
      if (outline.size() == 1 || outline.back() != p) outline.push_back(p);
    }
  };
  std::vector<bool> used(pieces.size(), false);
  for (size_t joined = 0; joined < pieces.size(); ++joined) {
    size_t next = 0;
    bool reversed = false;
    if (joined > 0) {
      const Point end = outline.back();
      int64_t best = std::numeric_limits<int64_t>::max();
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (used[i]) continue;
        const std::vector<Point>& pts = *pieces[i];
        // Strict comparisons keep the earlier piece, and its first point, on a tie.
        const int64_t toFirst = SquaredDistance(end, pts[1]), toLast = SquaredDistance(end, pts.back());
        if (toFirst < best) best = toFirst, next = i, reversed = false;
        if (toLast < best) best = toLast, next = i, reversed = true;
      }
    }
    used[next] = true;
    append(*pieces[next], reversed);
  }
  // A closing point that repeats the first is dropped, since the loop closes itself.
  if (outline.size() > 2 && outline.back() == outline[1]) outline.pop_back();

  // Twice the signed area: a loop with none bounds no cloth.
  __int128 area = 0;
  const int n = UpperBound(outline);
  for (int i = 1, j = n; i <= n; j = i++)
    area += __int128(outline[j].X) * outline[i].Y - __int128(outline[i].X) * outline[j].Y;
  if (n < 3 || area == 0) return std::vector<Point>(1);
  return outline;
}
