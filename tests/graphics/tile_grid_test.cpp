// The repaint tiles: which tiles a rectangle or a line marks, and that the grid covers the
// whole picture so that nothing drawn is left unpresented.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "graphics/tile_grid.h"

namespace {

using Cells = std::set<std::pair<int, int>>;   // (row, column)

Cells Marked(const TileGrid& g) {
  Cells s;
  for (int r = 0; r < TileGrid::Rows; ++r)
    for (int c = 0; c < TileGrid::Cols; ++c)
      if (g.At(r, c).Dirty) s.insert({r, c});
  return s;
}

Cells Box(int r0, int r1, int c0, int c1) {
  Cells s;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) s.insert({r, c});
  return s;
}

// A grid over a 900 x 450 picture (tiles of about 28 x 28 pixels, 29 with the overlap),
// with no tile marked.
TileGrid Cleared() {
  TileGrid g;
  g.Rebuild(900, 450);
  for (int r = 0; r < TileGrid::Rows; ++r)
    for (int c = 0; c < TileGrid::Cols; ++c) g.At(r, c).Dirty = false;
  return g;
}

TEST(TileGridLayout, RebuildMarksEveryTileAndSizesThemWithOverlap) {
  TileGrid g;
  g.Rebuild(900, 450);
  EXPECT_EQ(g.DirtyCount(), 512);
  const Tile& t = g.At(3, 5);
  EXPECT_EQ(t.Left, 141);    // 900 / 32 x 5 = 140.625
  EXPECT_EQ(t.Top, 84);      // 450 / 16 x 3 = 84.375
  EXPECT_EQ(t.Width, 29);    // 28.125 + 1
  EXPECT_EQ(t.Height, 29);
}

// A blit marks (x, y, x + w, y + h): one past its last pixel. Every pixel it paints must
// then lie in a marked tile, or it would never reach the window.
TEST(TileGridLayout, EveryPixelOfABlitLiesInATileItMarks) {
  for (auto [W, H] : {std::pair{900, 450}, {1008, 504}, {1512, 756}, {333, 167}, {31, 15}}) {
    TileGrid g;
    g.Rebuild(W, H);
    auto covered = [&](bool alongX, int from, int len) {
      for (int r = 0; r < TileGrid::Rows; ++r)
        for (int c = 0; c < TileGrid::Cols; ++c) g.At(r, c).Dirty = false;
      int32_t x1 = alongX ? from : 0, y1 = alongX ? 0 : from;
      int32_t x2 = alongX ? from + len : 1, y2 = alongX ? 1 : from + len;
      g.DirtyTilesInRect(x1, y1, x2, y2);
      for (int p = from; p < from + len; ++p) {
        bool in = false;
        for (auto [r, c] : Marked(g)) {
          const Tile& t = g.At(r, c);
          in |= alongX ? (p >= t.Left && p < t.Left + t.Width) : (p >= t.Top && p < t.Top + t.Height);
        }
        if (!in) return false;
      }
      return true;
    };
    for (int len : {1, 2, 3, 10, 22, 36}) {
      for (int x = 0; x + len <= W; ++x) ASSERT_TRUE(covered(true, x, len)) << W << " x " << x << "+" << len;
      for (int y = 0; y + len <= H; ++y) ASSERT_TRUE(covered(false, y, len)) << H << " y " << y << "+" << len;
    }
  }
}

TEST(TileGrid, RectanglesMarkTheTilesTheyOverlapClampedToTheGrid) {
  struct Case {
    int32_t x1, y1, x2, y2;
    Cells expected;
  };
  const Case cases[] = {
      {0, 0, 10, 10, Box(0, 0, 0, 0)},
      {40, 20, 100, 60, Box(0, 2, 1, 3)},
      {100, 60, 40, 20, Box(0, 2, 1, 3)},              // corners in reverse order
      {-50, -50, -10, -10, Box(0, 0, 0, 0)},           // wholly left of and above the picture
      {1000, 500, 1100, 600, Box(15, 15, 31, 31)},     // wholly right of and below it
      {-100, 200, 2000, 210, Box(7, 7, 0, 31)},
  };
  for (const Case& c : cases) {
    TileGrid g = Cleared();
    int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    g.DirtyTilesInRect(x1, y1, x2, y2);
    EXPECT_EQ(Marked(g), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_LE(x1, x2);
    EXPECT_LE(y1, y2);
    EXPECT_EQ(std::min(c.x1, c.x2), x1);
    EXPECT_EQ(std::min(c.y1, c.y2), y1);
  }
}

TEST(TileGrid, LinesMarkOnlyTheTilesTheyCross) {
  // Within one tile: exactly that tile.
  TileGrid g = Cleared();
  g.DirtyTilesAlongLine(5, 5, 10, 8, 2);
  EXPECT_EQ(Marked(g), Box(0, 0, 0, 0));

  // Horizontal and vertical lines mark their whole widened box.
  TileGrid h = Cleared();
  h.DirtyTilesAlongLine(10, 100, 800, 100, 4);
  EXPECT_EQ(Marked(h), Box(3, 3, 0, 28));
  TileGrid v = Cleared();
  v.DirtyTilesAlongLine(300, 10, 300, 400, 4);
  EXPECT_EQ(Marked(v), Box(0, 14, 10, 10));

  // A long diagonal marks the tiles along it, not the far corners of its box.
  TileGrid d = Cleared();
  d.DirtyTilesAlongLine(0, 0, 899, 449, 2);
  const Cells m = Marked(d);
  EXPECT_TRUE(m.count({0, 0}) && m.count({15, 31}) && m.count({8, 16}));
  EXPECT_FALSE(m.count({15, 0}));
  EXPECT_FALSE(m.count({0, 31}));
  EXPECT_LT(m.size(), 80u);
  for (auto [r, c] : m) EXPECT_LE(std::abs(2 * r - c), 3) << r << "," << c;

  // A tile already marked stays marked and nothing else changes.
  TileGrid e = Cleared();
  e.At(15, 0).Dirty = true;
  e.DirtyTilesAlongLine(0, 0, 899, 449, 2);
  Cells withCorner = m;
  withCorner.insert({15, 0});
  EXPECT_EQ(Marked(e), withCorner);
}

}  // namespace
