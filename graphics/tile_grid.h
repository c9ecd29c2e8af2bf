// The repaint tiles of the table view: a fixed grid of 16 rows by 32 columns over the
// table picture. Drawing marks the tiles it touched; presenting copies only those.
#pragma once

#include <array>
#include <cstdint>

struct Tile {
  bool Dirty = false;               // to be copied to the window at the next present
  int32_t Left = 0, Top = 0;        // pixels of the table picture
  int32_t Width = 0, Height = 0;    // one pixel more than the exact share: neighbours overlap
};

class TileGrid {
 public:
  static constexpr int Rows = 16;
  static constexpr int Cols = 32;

  // Lays the grid over a picture of PW by PH pixels, every tile marked.
  void Rebuild(int32_t PW, int32_t PH);

  // Marks every tile the rectangle overlaps; puts the corners in order in the caller's
  // variables (the smaller x in x1, the smaller y in y1).
  void DirtyTilesInRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
  // Marks the tiles the line passes through, widened by margin pixels.
  void DirtyTilesAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t margin);
  void MarkAll();

  Tile& At(int row, int col) { return tiles_[row][col]; }
  const Tile& At(int row, int col) const { return tiles_[row][col]; }
  int DirtyCount() const;
  int32_t PictureWidth() const { return w_; }
  int32_t PictureHeight() const { return h_; }

 private:
  int RowOf(double y) const;
  int ColOf(double x) const;
  bool LineCrossesTile(const Tile& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t margin) const;

  std::array<std::array<Tile, Cols>, Rows> tiles_{};
  int32_t w_ = 0, h_ = 0;   // the picture's size, as the grid was laid out for it
};
