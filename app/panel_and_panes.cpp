// The score panel, the three side panes and the table view's line and shape controls, as the
// window makes them before anything is laid out or drawn, with their events connected.
#include <QCursor>
#include <chrono>

#include "app/holder.h"
#include "table/numeric.h"

using numeric::RGB;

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

  panes.CreatePanes(client);

  // Controls of the table view: geometry only, except the cue-ball outline.
  aim.Traj.Visible = aim.SecTraj.Visible = aim.CloseFrame.Visible = false;
  WhiteCursor.Visible = false;
  WhiteCursor.Shape = platform::ShapeControl::Circle;

  view.Table->MouseMove = [this](int b, int s, float x, float y) { Table_MouseMove(b, s, x, y); };
  SetCursorPos = [](Point p) { QCursor::setPos(p.X, p.Y); };

  // The meter's own generator, apart from the computer players' one.
  meter.MeterRng.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  meter.InitThinkingMeter(25);
}

void Holder::HideCloseUpPane() {
  panes.HideCloseUpPane();
  aim.CloseFrame.Visible = aim.SecTraj.Visible = false;
  // The next aim shows the pane from its first move, at whatever target, on a picture of
  // the balls as they then lie.
  LastPredictedTarget = 0;
}

void Holder::ThinkingMeterTick() {
  meter.Tick(*panes.Thinking);
  if (panes.Thinking->Visible()) panes.RefreshPane(*panes.Thinking);
}
