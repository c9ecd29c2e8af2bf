// The three panes in the row of the score panel: the thinking meter, the target close-up
// and the cue-ball picture; where they sit, their frames and titles, showing and hiding.
#include <algorithm>
#include <initializer_list>

#include "graphics/side_panes.h"
#include "table/numeric.h"

using numeric::RGB;

namespace {

constexpr int32_t White = RGB(255, 255, 255);
constexpr int32_t PaneBlue = RGB(0, 0, 100);

void TitleLabel(platform::LabelControl& label, const char* caption) {
  label.Caption = caption;
  label.ForeColor = White;
  label.BackColor = PaneBlue;
  label.FontName = "Arial";
  label.FontBold = true;
  label.FontSize = 8;
}

void WhiteFrame(platform::ShapeControl& frame) {
  frame.BorderColor = White;
  frame.BackOpaque = false;
}

// The solid band behind a pane's title.
void TitleBackground(platform::ShapeControl& band) {
  band.BackOpaque = true;
  band.BackColor = PaneBlue;
  band.BorderWidth = 0;
}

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

void SidePanes::LayoutThinkingPane(int edge, const platform::PictureBox& panel) {
  const PanePlace p = BesideThePanel(edge, panel.x(), panel.height(), 0, true);
  Thinking->Move(p.left, panel.y(), p.side, p.side);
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

void SidePanes::LayoutCloseUpPane(int edge, const platform::PictureBox& panel) {
  const PanePlace p = BesideThePanel(edge, panel.x(), panel.height(), 0, true);
  CloseUp->Move(p.left, panel.y(), p.side, p.side);
}

void SidePanes::LayoutWhiteBallPane(int edge, const platform::PictureBox& panel, int limit) {
  const PanePlace p = BesideThePanel(edge, panel.x() + panel.width(), panel.height(), limit, false);
  WhiteBall->Move(p.left, panel.y(), p.side, p.side);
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

void SidePanes::RenderSpinPicture(int side) {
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

void SidePanes::ShowCloseUpPane() {
  CloseUp->show();
  CloseTraj.Visible = true;
  LayOutPaneTitle(*CloseUp, CloseUpFrame, &CloseupTitleBackground, CloseupTitle, CloseUpTitleFrame);
  CloseUpControls.ZOrder(CloseUpFrame);
  CloseUpControls.ZOrder(CloseupTitle);
  CloseUpControls.ZOrder(CloseUpTitleFrame);
  RefreshPane(*CloseUp);
}

void SidePanes::HideCloseUpPane() {
  CloseUp->hide();
  CloseTraj.Visible = CloseSecTraj.Visible = false;
}

void SidePanes::ShowThinkingPane() {
  Thinking->show();
  ThinkingFrame.Visible = ThinkingTitle.Visible = ThinkingTitleFrame.Visible = true;
  RefreshPane(*Thinking);
}

void SidePanes::HideThinkingPane() {
  Thinking->hide();
  ThinkingFrame.Visible = ThinkingTitle.Visible = ThinkingTitleFrame.Visible = false;
}

void SidePanes::ShowWhiteBallPane() {
  WhiteBall->show();
  WhiteBallFrame.Visible = true;
  RefreshPane(*WhiteBall);
}

void SidePanes::CreatePanes(platform::PictureBox& client) {
  Thinking = new platform::PictureBox(&client);
  Thinking->AutoRedraw = true;
  Thinking->BackColor = 0;
  Thinking->hide();

  CloseUp = new platform::PictureBox(&client);
  CloseUp->AutoRedraw = true;
  CloseUp->BackColor = 0;
  CloseUp->ForeColor = White;
  CloseUp->hide();

  WhiteBall = new platform::PictureBox(&client);
  WhiteBall->AutoRedraw = true;
  WhiteBall->BackColor = PaneBlue;
  WhiteBall->hide();

  // The close-up: lines over the picture, the impact circle, then frame and title.
  CloseTraj.BorderColor = White;
  CloseTraj.Visible = false;
  CloseSecTraj.Visible = false;
  CloseStrike.Visible = false;
  CloseStrike.BorderColor = White;
  TitleBackground(CloseupTitleBackground);
  WhiteFrame(CloseUpFrame);
  WhiteFrame(CloseUpTitleFrame);
  TitleLabel(CloseupTitle, "Close Up");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &CloseTraj, &CloseSecTraj, &CloseStrike, &CloseupTitleBackground, &CloseUpFrame,
           &CloseupTitle, &CloseUpTitleFrame})
    CloseUpControls.Add(*c);

  TitleBackground(ThinkingTitleBackground);
  WhiteFrame(ThinkingFrame);
  WhiteFrame(ThinkingTitleFrame);
  TitleLabel(ThinkingTitle, "Think-O-Meter");
  ThinkingFrame.Visible = ThinkingTitle.Visible = ThinkingTitleFrame.Visible = false;
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &ThinkingTitleBackground, &ThinkingFrame, &ThinkingTitle, &ThinkingTitleFrame})
    ThinkingControls.Add(*c);

  // The cue-ball pane: the ball's picture, frame and title, the spin spot and hover ring.
  WhiteFrame(WhiteBallFrame);
  WhiteFrame(WhiteBallTitleFrame);
  WhiteBallFrame.Visible = false;
  TitleLabel(WhiteBallTitle, " Strike Cueball");
  ChalkSpotInner.Shape = platform::ShapeControl::Circle;
  ChalkSpotInner.Width = ChalkSpotInner.Height = 70;
  ChalkSpotInner.Left = 500 - ChalkSpotInner.Width / 2;
  ChalkSpotInner.Top = 550 - ChalkSpotInner.Height / 2;
  ChalkSpotInner.BorderColor = RGB(0, 60, 160);
  ChalkSpotInner.BackOpaque = true;
  ChalkSpotInner.BackColor = RGB(40, 110, 220);
  ChalkSpotOuter.Shape = platform::ShapeControl::Circle;
  ChalkSpotOuter.Width = ChalkSpotOuter.Height = 110;
  ChalkSpotOuter.BorderColor = RGB(40, 110, 220);
  ChalkSpotOuter.BorderWidth = 2;
  ChalkSpotOuter.Visible = false;
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Spinind, &WhiteBallFrame, &WhiteBallTitle, &WhiteBallTitleFrame, &ChalkSpotInner,
           &ChalkSpotOuter})
    WhiteBallControls.Add(*c);
}

void SidePanes::RefreshPane(platform::PictureBox& pane, bool now) {
  if (&pane == CloseUp) CloseUpControls.Compose(pane, now);
  else if (&pane == Thinking) ThinkingControls.Compose(pane, now);
  else if (&pane == WhiteBall) WhiteBallControls.Compose(pane, now);
}
