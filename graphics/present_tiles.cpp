// Presenting the table view: marked tiles copied from the back buffer to the window.
#include "app/holder.h"
#include "table/numeric.h"

void Holder::PresentDirtyTiles() {
  for (int r = 0; r < TileGrid::Rows; ++r)
    for (int c = 0; c < TileGrid::Cols; ++c) {
      Tile& t = Tiles.At(r, c);
      if (!t.Dirty) continue;
      if (TableBackBuffer) TableBackBuffer->Draw2(*Table, t.Left, t.Top, t.Width, t.Height);
      t.Dirty = false;
    }
  // Shown now, without events: this runs inside the shot loop.
  Table->Flush();
}

void Holder::Table_Paint() {
  int32_t x1 = 0, y1 = 0, x2 = Table->width(), y2 = Table->height();
  Tiles.DirtyTilesInRect(x1, y1, x2, y2);
  PresentDirtyTiles();
}

void Holder::EraseCueFromTable(Point start, Point tip, Point trajEnd) {
  MarkAimingLines(start, tip, trajEnd);
  PresentDirtyTiles();
}
