// The foul sign, painted into the table back buffer at the middle of the table picture.
#include "graphics/table_view.h"
#include "table/numeric.h"

void TableView::PaintFoulSign() {
  if (!FoulSign || !TableBackBuffer) return;
  const int32_t w = FoulSign->width, h = FoulSign->height;
  const int32_t left = numeric::RoundI32(Table->width() / 2.0 - w / 2.0);
  const int32_t top = numeric::RoundI32(Table->height() / 2.0 - h / 2.0);
  PaintSurfaceToBackBuffer(TableBackBuffer->BackBuffer.get(), FoulSign->Surface.get(), left, top,
                           w, h, 0, 0, w, h, true);
}
