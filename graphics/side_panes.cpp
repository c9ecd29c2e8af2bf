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

}  // namespace

void Holder::LayoutThinkingPane() {
  Thinking->Move(Table->x(), Panel->y(), Panel->height(), Panel->height());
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
  CloseUp->Move(IncomingMessage->x(), Panel->y(), Panel->height(), Panel->height());
}

void Holder::LayoutWhiteBallPane() {
  WhiteBall->Move(OutgoingMessage->x() + OutgoingMessage->width() - Panel->height(), Panel->y(),
                  Panel->height(), Panel->height());
  WhiteBall->Scale(0, 0, 1000, 1000);
  Spinind.Left = 150;
  Spinind.Top = 200;
  Spinind.Width = 700;
  Spinind.Height = 700;
  // The cue ball's picture, rendered at the size it is shown, its rim blended into the pane.
  const int side = std::max(2, numeric::RoundI32(WhiteBall->LengthXToPixels(700)));
  BallGen->SetScalePixels();
  BallGen->SetSize(side, side);
  BallGen->AutoRedraw = true;
  BallGen->BackColor = WhiteBall->BackColor;
  BallGen->Cls();
  Render1ball(*BallGen, RGB(255, 255, 255), WhiteBall->BackColor, false);
  Spinind.Picture = BallGen->Image().copy();
  BallGen->BackColor = 0;

  WhiteBall->Cls();
  LayOutPaneTitle(*WhiteBall, WhiteBallFrame, nullptr, WhiteBallTitle, WhiteBallTitleFrame);
  WhiteBallControls.ZOrder(ChalkSpotInner);
  WhiteBallControls.ZOrder(ChalkSpotOuter);
  RefreshPane(*WhiteBall);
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
