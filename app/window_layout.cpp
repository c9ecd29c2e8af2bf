// The window's layout: the room the table view gets, the chat boxes under it, and what is
// rebuilt with them.
#include "app/holder.h"
#include "table/numeric.h"

using numeric::RoundI32;

void Holder::LayoutTable() {
  if (WindowState() == platform::WindowMinimised) return;
  const int SW = ScaleWidth(), SH = ScaleHeight();
  IncomingMessage->SetVisible(ShownGame().NetworkGame);
  OutgoingMessage->SetVisible(ShownGame().NetworkGame);
  const int32_t H = RoundI32(ShownGame().NetworkGame ? 0.63 * SH : 0.7 * SH);
  const int32_t W = RoundI32(0.9 * SW);

  view.FitTable(SW, SH, W, H);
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
  panes.LayoutCloseUpPane(IncomingMessage->x(), *scorePanel.Panel);
  panes.LayoutThinkingPane(view.Table->x(), *scorePanel.Panel);
  panes.LayoutWhiteBallPane(OutgoingMessage->x() + OutgoingMessage->width(), *scorePanel.Panel,
                            ScaleWidth());
  view.DrawBalls(*view.TableBackBuffer);
  view.FoulSign->CreateSurface(DataFolder + "foul.bmp");
  panes.ShowWhiteBallPane();
  PaintPanel();
  scorePanel.PaintChampionshipBand();
  Refresh();
  PresentDirtyTiles();
}
