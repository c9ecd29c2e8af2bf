// The one blit into a back buffer, marking the repaint tiles of the table view.
#include "graphics/table_view.h"
#include "table/numeric.h"

TableView::TableView(Game& drawn, const std::string& dataFolder)
    : game(drawn), DataFolder(dataFolder), SetDrawnPlace([&drawn](int i) { drawn.table.SetDrawnPlace(i); }) {}

void TableView::PaintSurfaceToBackBuffer(platform::Surface* target, const platform::Surface* source,
                                         int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                         int32_t sy, int32_t sw, int32_t sh, bool BlackTransparent) {
  // The tiles are marked for the rectangle as given, whether or not anything is copied.
  if (TableBackBuffer && target == TableBackBuffer->BackBuffer.get()) {
    int32_t x1 = x, y1 = y;
    int32_t x2 = numeric::SaturateI32(int64_t(x) + w), y2 = numeric::SaturateI32(int64_t(y) + h);
    Tiles.DirtyTilesInRect(x1, y1, x2, y2);
  }
  if (sw <= 0 || sh <= 0 || !target || !source) return;
  target->Blt(QRect(x, y, w, h), *source, QRect(sx, sy, sw, sh), BlackTransparent);
}
