// Presenting the table view: marked tiles copied from the back buffer to the window.
#include <vector>

#include "graphics/table_view.h"
#include "table/numeric.h"

void TableView::CopyDirtyTiles() {
  // A run of marked tiles in a row goes as one rectangle, and a run that has the same
  // columns as one in the row above joins it: fewer and larger copies of the same pixels.
  struct Run {
    int c0, c1;
    int32_t left, top, right, bottom;
  };
  std::vector<Run> above, here;
  auto copy = [this](const Run& run) {
    if (TableBackBuffer)
      TableBackBuffer->Draw2(*Table, run.left, run.top, run.right - run.left, run.bottom - run.top);
  };
  for (int r = 0; r < TileGrid::Rows; ++r) {
    here.clear();
    for (int c = 0; c < TileGrid::Cols; ++c) {
      Tile& t = Tiles.At(r, c);
      if (!t.Dirty) continue;
      t.Dirty = false;
      const int32_t right = t.Left + t.Width, bottom = t.Top + t.Height;
      if (!here.empty() && here.back().c1 == c - 1) {
        here.back().c1 = c;
        here.back().right = std::max(here.back().right, right);
      } else {
        here.push_back({c, c, t.Left, t.Top, right, bottom});
      }
    }
    for (Run& run : here)
      for (Run& up : above)
        if (up.c0 == run.c0 && up.c1 == run.c1) {
          run.top = up.top;
          up.c0 = -1;   // carried on by this row's run
        }
    for (const Run& up : above)
      if (up.c0 >= 0) copy(up);
    std::swap(above, here);
  }
  for (const Run& up : above) copy(up);
}

void TableView::PresentDirtyTiles() {
  CopyDirtyTiles();
  // Shown now, without events: this runs inside the shot loop.
  Table->Flush();
}

void TableView::Table_Paint() {
  int32_t x1 = 0, y1 = 0, x2 = Table->width(), y2 = Table->height();
  Tiles.DirtyTilesInRect(x1, y1, x2, y2);
  PresentDirtyTiles();
}
