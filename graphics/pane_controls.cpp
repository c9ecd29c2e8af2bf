// The score panel, the three side panes and the line and shape controls they hold, as the
// window holds them before anything is laid out or drawn.
#include <QCursor>
#include <chrono>

#include "app/holder.h"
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

}  // namespace

void Holder::CreatePanelAndPanes() {
  platform::PictureBox& client = Client();

  // The panel draws straight to the screen and is drawn again by its paint event.
  scorePanel.Panel = new platform::PictureBox(&client);
  scorePanel.Panel->BackColor = 0;
  scorePanel.Panel->Paint = [this] { Panel_Paint(); };
  scorePanel.Panel->MouseMove = [this](int b, int s, float x, float y) { Panel_MouseMove(b, s, x, y); };

  scorePanel.ScoreBack = new platform::PictureBox(&client);
  scorePanel.ScoreBack->AutoRedraw = true;
  scorePanel.ScoreBack->AutoSize = true;
  scorePanel.ScoreBack->BackColor = RGB(240, 240, 240);
  scorePanel.ScoreBack->SetSize(100, 30);
  scorePanel.ScoreBack->Cls();
  scorePanel.ScoreBack->hide();

  scorePanel.NextBallPB = new platform::PictureBox(&client);
  scorePanel.NextBallPB->BackColor = 0;
  scorePanel.NextBallPB->hide();

  // 135 twips high.
  scorePanel.Championshipupdate = new platform::PictureBox(&client);
  const int dpi = client.logicalDpiY() > 0 ? client.logicalDpiY() : 96;
  scorePanel.Championshipupdate->SetSize(10, numeric::RoundI32(135.0 * dpi / 1440.0));
  scorePanel.Championshipupdate->hide();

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

  // Controls of the table view: geometry only, except the cue-ball outline.
  Traj.Visible = SecTraj.Visible = CloseFrame.Visible = false;
  WhiteCursor.Visible = false;
  WhiteCursor.Shape = platform::ShapeControl::Circle;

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

  view.Table->MouseMove = [this](int b, int s, float x, float y) { Table_MouseMove(b, s, x, y); };
  SetCursorPos = [](Point p) { QCursor::setPos(p.X, p.Y); };

  // The meter's own generator, apart from the computer players' one.
  meter.MeterRng.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  meter.InitThinkingMeter(25);
}

void Holder::RefreshPane(platform::PictureBox& pane, bool now) {
  if (&pane == CloseUp) CloseUpControls.Compose(pane, now);
  else if (&pane == Thinking) ThinkingControls.Compose(pane, now);
  else if (&pane == WhiteBall) WhiteBallControls.Compose(pane, now);
}
