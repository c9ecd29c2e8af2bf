// The table view's place in the window, its scale, and what is rebuilt with it.
#include <algorithm>
#include <cmath>

#include "app/holder.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// A side of the table picture: whole pixels, at least one, never more than a surface may be.
int32_t PictureSide(double v) {
  if (!std::isfinite(v)) return 1;
  return std::clamp(RoundI32(v), 1, platform::MaxSurfaceSide);
}

}  // namespace

void Holder::LayoutTable() {
  if (WindowState() == platform::WindowMinimised) return;
  const int SW = ScaleWidth(), SH = ScaleHeight();
  IncomingMessage->SetVisible(ShownGame().NetworkGame);
  OutgoingMessage->SetVisible(ShownGame().NetworkGame);
  const int32_t H = RoundI32(ShownGame().NetworkGame ? 0.63 * SH : 0.7 * SH);
  const int32_t W = RoundI32(0.9 * SW);

  // Keep the table's proportions: full height when the space is relatively wider.
  double pw, ph;
  if (int64_t(W) * ShownGame().TableWidth > int64_t(H) * ShownGame().TableLength) {
    ph = H;
    pw = ph * ShownGame().TableLength / ShownGame().TableWidth;
  } else {
    pw = W;
    ph = pw * ShownGame().TableWidth / ShownGame().TableLength;
  }
  const int32_t PW = PictureSide(pw), PH = PictureSide(ph);
  view.Table->Move(SW / 2.0 - PW / 2.0, 0.03 * SH, PW, PH);

  view.TableBackBuffer = std::make_unique<Backbuff>();
  view.Table->SetScalePixels();
  view.TableBackBuffer->CreatebackBuffer(*view.Table);
  view.Tiles.Rebuild(view.Table->width(), view.Table->height());
  view.Table->Scale(0, 0, ShownGame().TableLength, ShownGame().TableWidth);

  view.DrawTableBackground();
  // Once the set-up has shown its frame (it waits for the break-off placement), a layout
  // must show at once what it laid out.
  if (FirstFrameSetUp && ViewFrameSerial != ShownGame().FrameSerial) ViewRebuildOwed = true;
  else RebuildTableView();
}

void Holder::SetClothColourAndDrawTable() {
  view.SetClothColour();
  // Before the window is first shown its table has no size yet: the first layout draws it.
  if (PlacementRestored) view.DrawTableBackground();
}

void Holder::PaintPanel() {
  if (WindowState() != platform::WindowMinimised) scorePanel.PaintPanel();
}

void Holder::RebuildTableView() {
  ViewRebuildOwed = false;
  ViewFrameSerial = ShownGame().FrameSerial;
  const int SW = ScaleWidth(), SH = ScaleHeight();
  const double top = view.Table->y() + view.Table->height() + 0.01 * SH;
  IncomingMessage->Move(0.05 * SW, top, 0.4 * SW, 0.06 * SH);
  OutgoingMessage->Move(0.55 * SW, top, 0.4 * SW, 0.06 * SH);

  view.DrawTableBase(*view.TableBackBuffer);
  CreateBallSprites();
  scorePanel.PositionPanel();
  LayoutCloseUpPane();
  LayoutThinkingPane();
  LayoutWhiteBallPane();
  view.DrawBalls(*view.TableBackBuffer);
  view.FoulSign->CreateSurface(DataFolder + "foul.bmp");
  ShowWhiteBallPane();
  PaintPanel();
  scorePanel.PaintChampionshipBand();
  Refresh();
  PresentDirtyTiles();
}

int16_t TableView::TableXToPicture(int32_t x) const {
  if (game.TableLength == 0) return 0;
  return numeric::SaturateI16(numeric::RoundTo<int64_t>(double(Table->width()) * x) / game.TableLength);
}

int16_t TableView::TableYToPicture(int32_t y) const {
  if (game.TableWidth == 0) return 0;
  return numeric::SaturateI16(numeric::RoundTo<int64_t>(double(Table->height()) * y) / game.TableWidth);
}
