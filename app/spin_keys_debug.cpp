// The spin picture (the chosen spin, its spot and the hover ring), the window's keys, and
// the debug output.
#include <QTextCursor>
#include <string>

#include "app/debug_form.h"
#include "app/holder.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// Centres a mark on a point of the cue-ball picture.
void CentreOn(platform::ShapeControl& mark, double x, double y) {
  mark.Left = x - mark.Width / 2;
  mark.Top = y - mark.Height / 2;
}

}  // namespace

void Holder::NotYourGo() {
  // On a line of its own: the peer's typing goes on below it.
  const std::string& text = IncomingMessage->Text();
  const bool lineStart = text.empty() || text.back() == '\n';
  IncomingMessage->SetText(text + (lineStart ? "" : "\r\n") + "It's not your go!\r\n");
  IncomingMessage->moveCursor(QTextCursor::End);
  KeepChatTail(*IncomingMessage);
}

void Holder::WhiteBall_MouseDown(int, int, float X, float Y) {
  if (game.NetworkGame && game.CurrentPlayer != game.LocalPlayer) return NotYourGo();
  if (game.Players[game.CurrentPlayer].IsComputer) return;
  // The spin of a shot being played is spent; the next one is chosen once it is over and,
  // in a network game, once the peer has played it too.
  if (game.ShotInProgress || game.AwaitingPeerAck) return;
  SpinOffset = Point{RoundI32(double(X) - 500.0), RoundI32(550.0 - double(Y))};
  // Both marks centre on the rounded point; the spot takes the ring's place.
  CentreOn(panes.ChalkSpotOuter, SpinOffset.X + 500, 550 - SpinOffset.Y);
  CentreOn(panes.ChalkSpotInner, SpinOffset.X + 500, 550 - SpinOffset.Y);
  panes.RefreshPane(*panes.WhiteBall);
  if (game.NetworkGame)
    SendSpin(SpinOffset);
}

void Holder::WhiteBall_MouseMove(int, int, float X, float Y) {
  if (game.Players[game.CurrentPlayer].IsComputer || (game.NetworkGame && game.CurrentPlayer != game.LocalPlayer)) return;
  const bool over = Distance(RoundI32(X), RoundI32(Y), 500, 500) < 400;
  if (over) CentreOn(panes.ChalkSpotOuter, X, Y);
  panes.ChalkSpotOuter.Visible = over;
  panes.RefreshPane(*panes.WhiteBall);
}

void Holder::ResetSpinMarker() {
  CentreOn(panes.ChalkSpotInner, 500, 550);
  // The ring marks where the pointer hovers: after the shot it is wherever the pointer went.
  panes.ChalkSpotOuter.Visible = false;
  panes.RefreshPane(*panes.WhiteBall);
  SpinOffset = Point{0, 0};
}

// A new frame shows no spin, so it has none either.
void Holder::CentreSpinMarker() { ResetSpinMarker(); }

void Holder::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  // Esc is the window's own key; the control with the focus does not get it.
  KeyAscii = 0;
  // Our concession waits for its answer: the frame is being left already.
  if (Link->ConcessionWaits()) return;
  // The box ends any aim, here and in the peer's picture of it.
  TellPeerAimGivenUp(0);
  if (MsgBox("Do you want to abort this game?", "Abort", Box::YesNoQuestion) != Answer::Yes ||
      !ConfirmLeaveFrame())
    return;
  game.Halt(Game::HaltReason::Aborted);
  PaintPanel();   // the panel says the game was abandoned
  // Halting one side of a network game would leave the peer playing on: the game ends on both.
  if (game.NetworkGame) Link->LeaveNetworkGame();
}

void Holder::dbug(std::string_view text) {
  if (!DebugOn) return;
  if (!DebugWindow) DebugWindow = new DebugForm(this);
  DebugWindow->Append(text);
}
