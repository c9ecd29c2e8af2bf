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

// The spin marks' size on the cue-ball picture's 1000 x 1000 scale.
constexpr double kChalkSpotSize = 90;

void SizeSpot(platform::Shape& spot) {
  if (spot.Width() != kChalkSpotSize || spot.Height() != kChalkSpotSize)
    spot.SetSize(kChalkSpotSize, kChalkSpotSize);
}

}  // namespace

void Holder::NotYourGo() {
  IncomingMessage->SetText(IncomingMessage->Text() + "\r\nIt's not your go!");
  IncomingMessage->moveCursor(QTextCursor::End);
}

void Holder::WhiteBall_MouseDown(int, int, float X, float Y) {
  if (NetworkGame && CurrentPlayer != LocalPlayer) return NotYourGo();
  if (Players[CurrentPlayer].IsComputer) return;
  // The spin of a shot being played is spent; the next one is chosen once it is over.
  if (ShotInProgress) return;
  SpinOffset = Point{RoundI32(double(X) - 500.0), RoundI32(550.0 - double(Y))};
  SizeSpot(*ChalkSpotOuter);
  SizeSpot(*ChalkSpotInner);
  ChalkSpotOuter->SetLeft(SpinOffset.X + 500 - ChalkSpotOuter->Width() / 2);
  ChalkSpotOuter->SetTop(550 - SpinOffset.Y - ChalkSpotOuter->Height() / 2);
  ChalkSpotInner->Move(ChalkSpotOuter->Left(), ChalkSpotOuter->Top(), ChalkSpotInner->Width(),
                       ChalkSpotInner->Height());
  if (NetworkGame)
    WSendData("SPIN^1^" + std::to_string(SpinOffset.X) + "^" + std::to_string(SpinOffset.Y) + "]");
}

void Holder::WhiteBall_MouseMove(int, int, float X, float Y) {
  if (Players[CurrentPlayer].IsComputer || (NetworkGame && CurrentPlayer != LocalPlayer)) return;
  if (Distance(RoundI32(X), RoundI32(Y), 500, 500) < 400) {
    SizeSpot(*ChalkSpotOuter);
    ChalkSpotOuter->Move(X - ChalkSpotOuter->Width() / 2, Y - ChalkSpotOuter->Height() / 2,
                         ChalkSpotOuter->Width(), ChalkSpotOuter->Height());
    ChalkSpotOuter->SetVisible(true);
  } else {
    ChalkSpotOuter->SetVisible(false);
  }
}

void Holder::ResetSpinMarker() {
  SizeSpot(*ChalkSpotInner);
  ChalkSpotInner->Move(500 - ChalkSpotInner->Width() / 2, 550 - ChalkSpotInner->Height() / 2,
                       ChalkSpotInner->Width(), ChalkSpotInner->Height());
  SpinOffset = Point{0, 0};
}

// A new frame shows no spin, so it has none either.
void Holder::CentreSpinMarker() { ResetSpinMarker(); }

void Holder::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  // Esc is the window's own key; the control with the focus does not get it.
  KeyAscii = 0;
  if (MsgBox("Do you want to abort this game?", "Abort", Box::YesNoQuestion) == Answer::Yes &&
      ConfirmLeaveFrame())
    GameHalted = true;
}

void Holder::dbug(std::string_view text) {
  if (!DebugOn) return;
  if (!DebugWindow) DebugWindow = new DebugForm(this);
  DebugWindow->Append(text);
}
