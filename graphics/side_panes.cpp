// The three panes in the row of the score panel: the thinking meter, the target close-up
// and the cue-ball picture; where they sit, their frames and titles, showing and hiding.
#include <algorithm>

#include "app/holder.h"
#include "table/numeric.h"

using numeric::RGB;

namespace {

// Frame, title band and title inside a pane, in the pane's scale: the title centred in
// the top sixth. The label keeps its height in pixels.
void LayOutPaneTitle(platform::PictureBox& pane, platform::ShapeControl& frame,
                     platform::ShapeControl* band, platform::LabelControl& title,
                     platform::ShapeControl& titleFrame) {
  const double SL = pane.ScaleLeft(), ST = pane.ScaleTop();
  const double SW = pane.ScaleWidth(), SH = pane.ScaleHeight();
  const double px = pane.PixelsToLengthY(1);
  frame.Left = SL;
  frame.Top = ST;
  frame.Width = SW;
  frame.Height = SH;
  if (band) {
    band->Left = SL;
    band->Top = ST + px;
    band->Width = SW;
    band->Height = SH / 6 - px;
  }
  title.Height = pane.PixelsToLengthY(title.CaptionPixelHeight(pane));
  title.Left = SL;
  title.Top = ST + SH / 12 - title.Height / 2;
  title.Width = SW;
  titleFrame.Left = SL;
  titleFrame.Top = ST;
  titleFrame.Width = SW;
  titleFrame.Height = SH / 6;
}

// A square pane beside the score panel never reaches over it. Its side is the panel's
// height; where the room between the pane's edge and the panel is less (a tall window), the
// pane moves toward the window's edge if the window leaves room for it there, and otherwise
// shrinks to the room. edge is the pane's outer edge: its left edge for a pane left of the
// panel, its right edge for one on the right; limit the window's edge on that side.
struct PanePlace {
  int left, side;
};
PanePlace BesideThePanel(int edge, int panelEdge, int panelHeight, int limit, bool leftOfPanel) {
  const int dir = leftOfPanel ? 1 : -1;   // from the pane's outer edge toward the panel
  int room = dir * (panelEdge - edge);
  if (room < panelHeight && dir * (panelEdge - limit) >= panelHeight) {
    edge = panelEdge - dir * panelHeight;
    room = panelHeight;
  }
  const int side = std::max(1, std::min(panelHeight, room));
  return {leftOfPanel ? edge : edge - side, side};
}

}  // namespace

void Holder::LayoutThinkingPane() {
  const PanePlace p =
      BesideThePanel(view.Table->x(), scorePanel.Panel->x(), scorePanel.Panel->height(), 0, true);
  Thinking->Move(p.left, scorePanel.Panel->y(), p.side, p.side);
  Thinking->SetScalePixels();
  LayOutPaneTitle(*Thinking, ThinkingFrame, &ThinkingTitleBackground, ThinkingTitle,
                  ThinkingTitleFrame);
  for (platform::Control* c : {static_cast<platform::Control*>(&ThinkingFrame),
                               static_cast<platform::Control*>(&ThinkingTitle),
                               static_cast<platform::Control*>(&ThinkingTitleFrame)}) {
    ThinkingControls.ZOrder(*c);
    c->Visible = true;
  }
  RefreshPane(*Thinking);
}

void Holder::LayoutCloseUpPane() {
  const PanePlace p =
      BesideThePanel(IncomingMessage->x(), scorePanel.Panel->x(), scorePanel.Panel->height(), 0, true);
  CloseUp->Move(p.left, scorePanel.Panel->y(), p.side, p.side);
}

void Holder::LayoutWhiteBallPane() {
  const PanePlace p = BesideThePanel(OutgoingMessage->x() + OutgoingMessage->width(),
                                     scorePanel.Panel->x() + scorePanel.Panel->width(),
                                     scorePanel.Panel->height(), ScaleWidth(), false);
  WhiteBall->Move(p.left, scorePanel.Panel->y(), p.side, p.side);
  WhiteBall->Scale(0, 0, 1000, 1000);
  Spinind.Left = 150;
  Spinind.Top = 200;
  Spinind.Width = 700;
  Spinind.Height = 700;
  // The cue ball's picture, rendered at the size it is shown, its rim blended into the pane.
  const int side = std::max(2, numeric::RoundI32(WhiteBall->LengthXToPixels(700)));
  // Rendered again only when its size or the pane's colour changed: a new frame keeps it.
  const bool same = Spinind.Picture.width() == side && Spinind.Picture.height() == side &&
                    SpinindBackColour == WhiteBall->BackColor;
  if (!same) RenderSpinPicture(side);

  WhiteBall->Cls();
  LayOutPaneTitle(*WhiteBall, WhiteBallFrame, nullptr, WhiteBallTitle, WhiteBallTitleFrame);
  WhiteBallControls.ZOrder(ChalkSpotInner);
  WhiteBallControls.ZOrder(ChalkSpotOuter);
  RefreshPane(*WhiteBall);
}

void Holder::RenderSpinPicture(int side) {
  view.BallGen->SetScalePixels();
  view.BallGen->SetSize(side, side);
  view.BallGen->AutoRedraw = true;
  view.BallGen->BackColor = WhiteBall->BackColor;
  view.BallGen->Cls();
  view.Render1ball(*view.BallGen, RGB(255, 255, 255), WhiteBall->BackColor, false);
  Spinind.Picture = view.BallGen->Image().copy();
  view.BallGen->BackColor = 0;
  SpinindBackColour = WhiteBall->BackColor;
}

void Holder::ShowCloseUpPane() {
  CloseUp->show();
  CloseTraj.Visible = true;
  LayOutPaneTitle(*CloseUp, CloseUpFrame, &CloseupTitleBackground, CloseupTitle, CloseUpTitleFrame);
  CloseUpControls.ZOrder(CloseUpFrame);
  CloseUpControls.ZOrder(CloseupTitle);
  CloseUpControls.ZOrder(CloseUpTitleFrame);
  RefreshPane(*CloseUp);
}

void Holder::HideCloseUpPane() {
  CloseUp->hide();
  CloseTraj.Visible = CloseFrame.Visible = SecTraj.Visible = CloseSecTraj.Visible = false;
  // The next aim shows the pane from its first move, at whatever target, on a picture of
  // the balls as they then lie.
  LastPredictedTarget = 0;
}

void Holder::ThinkingMeterTick() {
  meter.Tick(*Thinking);
  if (Thinking->Visible()) RefreshPane(*Thinking);
}

void Holder::ShowThinkingPane() {
  Thinking->show();
  ThinkingFrame.Visible = ThinkingTitle.Visible = ThinkingTitleFrame.Visible = true;
  RefreshPane(*Thinking);
}

void Holder::HideThinkingPane() {
  Thinking->hide();
  ThinkingFrame.Visible = ThinkingTitle.Visible = ThinkingTitleFrame.Visible = false;
}

void Holder::ShowWhiteBallPane() {
  WhiteBall->show();
  WhiteBallFrame.Visible = true;
  RefreshPane(*WhiteBall);
}
