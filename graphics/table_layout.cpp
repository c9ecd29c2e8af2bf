// The table picture fitted into the room the window gives it, and its scale.
#include <algorithm>
#include <cmath>

#include "graphics/table_view.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// A side of the table picture: whole pixels, at least one, never more than a surface may be.
int32_t PictureSide(double v) {
  if (!std::isfinite(v)) return 1;
  return std::clamp(RoundI32(v), 1, platform::MaxSurfaceSide);
}

}  // namespace

void TableView::FitTable(int windowWidth, int windowHeight, int32_t W, int32_t H) {
  const QSize picture = FittedPicture(W, H, game.table.TableLength, game.table.TableWidth);
  StandardPicture = FittedPicture(W, H, StandardTableLength, StandardTableWidth);
  Table->Move(windowWidth / 2.0 - picture.width() / 2.0, 0.03 * windowHeight, picture.width(), picture.height());

  TableBackBuffer = std::make_unique<Backbuff>();
  Table->SetScalePixels();
  TableBackBuffer->CreatebackBuffer(*Table);
  Tiles.Rebuild(Table->width(), Table->height());
  Table->Scale(0, 0, game.table.TableLength, game.table.TableWidth);

  DrawTableBackground();
}

QSize TableView::FittedPicture(int32_t W, int32_t H, int32_t length, int32_t width) {
  // Keep the table's proportions: full height when the space is relatively wider.
  double pw, ph;
  if (int64_t(W) * width > int64_t(H) * length) {
    ph = H;
    pw = ph * length / width;
  } else {
    pw = W;
    ph = pw * width / length;
  }
  return {PictureSide(pw), PictureSide(ph)};
}

int16_t TableView::TableXToPicture(int32_t x) const {
  if (game.table.TableLength == 0) return 0;
  return numeric::SaturateI16(numeric::RoundTo<int64_t>(double(Table->width()) * x) / game.table.TableLength);
}

int16_t TableView::TableYToPicture(int32_t y) const {
  if (game.table.TableWidth == 0) return 0;
  return numeric::SaturateI16(numeric::RoundTo<int64_t>(double(Table->height()) * y) / game.table.TableWidth);
}
