// The main window's commands of the waiting room and the player's details, and the win
// report offered at the end of a network snooker frame.
#include "app/holder.h"
#include "app/my_details.h"
#include "app/waiting.h"
#include "net/score_report.h"
#include "platform/winsock.h"

void Holder::WaitingRoom_Click() {
  if (RoomListen && !RoomListen()) return;
  if (!WaitingWindow) WaitingWindow = new Waiting(*this);
  else if (!WaitingWindow->Loaded()) WaitingWindow->Form_Load();
  // A window closed while it connected stays closed.
  if (WaitingWindow->Connect() && WaitingWindow->Loaded()) {
    WaitingWindow->show();
    WaitingWindow->raise();
  }
}

void Holder::CloseWaitingWindow() {
  if (WaitingWindow && WaitingWindow->Loaded()) WaitingWindow->close();
}

void Holder::I_am_Click() { ShowMyDetails(); }

void Holder::ShowMyDetails() {
  if (!MyDetailsWindow) MyDetailsWindow = new MyDetails(*this);
  // Closed without saving, the window loads afresh: the edits are gone.
  if (!MyDetailsWindow->isVisible()) MyDetailsWindow->Form_Load();
  MyDetailsWindow->show();
  MyDetailsWindow->raise();
}

void Holder::ScoreReport() {
  if (!ScoreSocket) ScoreSocket = new platform::Winsock(this);
  net::ScoreReporter reporter(*ScoreSocket, *this, *this);
  reporter.Port = RoomServerPort;
  reporter.Elapsed = [this] { return GetClock().Elapsed(); };
  reporter.Sleep = [this](double seconds) { GetClock().Sleep(seconds); };
  const int16_t other = game.LocalPlayer == 1 ? 2 : 1;
  net::WinReport report;
  report.OwnToken = RoomToken ? RoomToken() : std::string();
  report.OpponentSerial = OpponentSerialForReport ? OpponentSerialForReport() : std::string();
  report.OwnScore = game.Players[game.LocalPlayer].Score;
  report.OpponentScore = game.Players[other].Score;
  reporter.ScoreReport(report, net::RoomServerHost(*this));
}
