/*
 * Splits a picture of PW by PH pixels into a fixed Rows by Cols grid of tiles, each carrying a
 * dirty mark. Rebuild lays out the tiles and marks them all. Callers then mark the tiles that a
 * rectangle or a line touches. The presenting code copies the marked tiles and clears their marks.
 */
#include "graphics/tile_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "table/numeric.h"

using numeric::RoundI32;

void TileGrid::Rebuild(int32_t PW, int32_t PH) {
  w_ = PW;
  h_ = PH;
  const double cw = static_cast<double>(PW) / Cols, rh = static_cast<double>(PH) / Rows;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) {
      Tile& t = tiles_[r][c];
      t.Left = RoundI32(cw * c);
      t.Top = RoundI32(rh * r);
      // Each tile is one pixel wider and taller than the pitch, so that neighbours overlap and
      // rounding leaves no gap. For example, PW 800 over 10 columns puts the lefts at 0, 80, 160
      // and so on, each tile 81 wide.
      t.Width = RoundI32(cw + 1);
      t.Height = RoundI32(rh + 1);
      t.Dirty = true;
    }
}

int TileGrid::RowOf(double y) const {
  // Dividing by h_ + 1 keeps y = h_ inside the last row: with h_ 599 and 6 rows, floor(599 / 600 *
  // 6) is 5. The clamp folds points that fall off the picture onto the edge rows.
  const double r = std::floor(y / (h_ + 1.0) * Rows);
  return static_cast<int>(std::clamp(r, 0.0, double(Rows - 1)));
}

int TileGrid::ColOf(double x) const {
  const double c = std::floor(x / (w_ + 1.0) * Cols);
  return static_cast<int>(std::clamp(c, 0.0, double(Cols - 1)));
}

void TileGrid::DirtyTilesInRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  // The swaps are written back through the references, so the caller's corners come back ordered.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int r0 = RowOf(y1), r1 = RowOf(y2), c0 = ColOf(x1), c1 = ColOf(x2);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) tiles_[r][c].Dirty = true;
}

void TileGrid::MarkAll() {
  for (auto& row : tiles_)
    for (Tile& t : row) t.Dirty = true;
}

// Where the straight line through the two points crosses the lines of the tile's edges:
// left, right, bottom, top, each within the margin of the tile's side.
bool TileGrid::LineCrossesTile(const Tile& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t m) const {
  // dx and dy must both be nonzero here; DirtyTilesAlongLine calls this only after ruling out
  // horizontal and vertical lines.
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  auto yAt = [&](int32_t x) {
    return RoundI32(static_cast<double>((int64_t(x) - x1) * dy) / static_cast<double>(dx) + y1);
  };
  auto xAt = [&](int32_t y) {
    return RoundI32(static_cast<double>((int64_t(y) - y1) * dx) / static_cast<double>(dy) + x1);
  };
  auto within = [&](int64_t v, int32_t side) { return -m <= v && v <= int64_t(side) + m; };
  return within(int64_t(yAt(t.Left)) - t.Top, t.Height) ||
         within(int64_t(yAt(t.Left + t.Width)) - t.Top, t.Height) ||
         within(int64_t(xAt(t.Top + t.Height)) - t.Left, t.Width) ||
         within(int64_t(xAt(t.Top)) - t.Left, t.Width);
}

void TileGrid::DirtyTilesAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t margin) {
  // The line's bounding box is widened by the margin on every side before it is mapped to rows and
  // columns.
  const int64_t bx1 = int64_t(std::min(x1, x2)) - margin, bx2 = int64_t(std::max(x1, x2)) + margin;
  const int64_t by1 = int64_t(std::min(y1, y2)) - margin, by2 = int64_t(std::max(y1, y2)) + margin;
  const int r0 = RowOf(double(by1)), r1 = RowOf(double(by2));
  const int c0 = ColOf(double(bx1)), c1 = ColOf(double(bx2));
  if (r0 == r1 && c0 == c1) {
    tiles_[r0][c0].Dirty = true;
    return;
  }
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) {
      Tile& t = tiles_[r][c];
      if (t.Dirty) continue;
      // A horizontal or vertical line fills its thin bounding box, so every tile in the box is
      // marked without the crossing test.
      if (x1 == x2 || y1 == y2 || LineCrossesTile(t, x1, y1, x2, y2, margin)) t.Dirty = true;
    }
}

int TileGrid::DirtyCount() const {
  int n = 0;
  for (const auto& row : tiles_)
    for (const Tile& t : row) n += t.Dirty;
  return n;
}
