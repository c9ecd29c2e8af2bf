// Grabbing a ball and striking it with the mouse on the table picture, and the placement
// press of a cue ball in hand.
#include <string>

#include "app/holder.h"
#include "platform/cursor.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

const char* const kTooQuick =
    "The opponent's computer is still running through that shot - please wait a few seconds "
    "and try again.";

}  // namespace

bool Holder::PointInBall(int16_t i, int32_t x, int32_t y) const {
  const Ball& b = game.table.Balls[i];
  return RoundI32(Distance(b.X, b.Y, x, y)) < b.Radius;
}

void Holder::ReleaseAim() {
  platform::ReleaseCursor();
  view.Table->unsetCursor();
}

void Holder::EndAim() {
  if (!Aiming) return;
  // No shot may follow without a new press: the grab, the pull and its power all go.
  Aiming = false;
  AimMoved = false;
  CueVector = Point{0, 0};
  CueTip = CueLineStart;
  aim.Traj.Visible = false;
  HideCloseUpPane();
  // The cue, its line and the power drawn on the table are covered from the back buffer.
  view.Tiles.MarkAll();
  PresentDirtyTiles();
  ReleaseAim();
}

void Holder::TellPeerAimGivenUp(int button) {
  if (!Aiming || !game.NetworkGame) return;
  SendCue2(button, CueLineStart);
}

void Holder::Table_MouseDown(int Button, int, float X, float Y) {
  if (!game.table.AllBallsStopped()) return;
  if (game.GameHalted) {
    // A halted table takes no shot: the player is told how to go on.
    if (!game.Closing)
      MsgBox("This game has ended. Choose New Game from the File menu (Ctrl+N) to start a new one.",
             Game::AppTitle, Box::Ok);
    return;
  }
  if (game.NetworkGame && game.CurrentPlayer != game.LocalPlayer) return NotYourGo();
  if (game.Players[game.CurrentPlayer].IsComputer) return;
  // While a shot is played out and refereed the table takes only the placement that the
  // shot's own cue ball in hand waits for.
  if (game.ShotInProgress && !game.PositioningWhite) return;

  if (Button == 2) {
    TellPeerAimGivenUp(Button);
    Aiming = false;
    AimMoved = false;
    CueVector = Point{0, 0};
    PresentDirtyTiles();
    ReleaseAim();
    return;
  }

  // The placement goes while the peer waits inside its shot for our answer to its foul
  // question: the peer takes our offer only after that shot.
  if (!(game.PositioningWhite && game.ShotInProgress && Link->PeerQuestionHeld()) && game.OfferHoldsPlay()) return;
  // A placement press never grabs: a refused point is not a place to shoot from.
  if (game.PositioningWhite) return PlaceCueBallPress(X, Y);

  const int32_t x = RoundI32(X), y = RoundI32(Y);
  for (int16_t i = 1; i <= game.table.BallCount; ++i) {
    if (!game.table.Balls[i].OnTable) continue;
    if (!PointInBall(i, x, y)) {
      Aiming = false;
      ReleaseAim();
      continue;
    }
    if (game.AwaitingPeerAck) {
      MsgBox(kTooQuick, "Too quick", Box::Ok);
      return;
    }
    StruckBall = i;
    panes.CloseTraj.BorderColor = game.table.Balls[i].Colour;
    PressPoint = Point{x, y};
    CueLineStart = Point{game.table.Balls[i].X, game.table.Balls[i].Y};
    const QPoint pixel(RoundI32(view.Table->XToPixels(PressPoint.X)), RoundI32(view.Table->YToPixels(PressPoint.Y)));
    const QPoint screen = view.Table->mapToGlobal(pixel);
    AimAnchor = Point{screen.x(), screen.y()};
    Aiming = true;
    platform::ConfineCursor(view.Table);
    view.Table->setCursor(Qt::BlankCursor);
    if (game.NetworkGame) {
      // The send lets events run: a box that ended the aim, or a new frame agreed meanwhile,
      // leaves the grab unfinished and nothing more of it is sent.
      const uint32_t frame = game.FrameSerial;
      SendCueBall(i);
      if (!Aiming || !game.NetworkGame || game.GameHalted || game.FrameSerial != frame) return;
      SendCue1(Button, CueLineStart);
    }
    return;
  }
}

void Holder::PlaceCueBallPress(float X, float Y) {
  if (Link->PlacementAwaitsPeerAck()) {
    MsgBox(kTooQuick, "Too quick", Box::Ok);
    return;
  }
  // The point is judged before anything is written: a refused one leaves no trace, even
  // while its box lets events run. A point on another ball, in a cushion or a pocket is
  // refused without a message.
  const Game::Placement placement = game.JudgeCueBallPlacement(X, Y);
  if (placement == Game::Placement::BeforeBaulkLine)
    MsgBox("The white must be positioned to the right of the balkline.", "Bad placement", Box::Ok);
  if (placement == Game::Placement::OutsideD)
    MsgBox("The white must be repositioned inside the 'D'", "Bad placement", Box::Ok);
  if (placement != Game::Placement::Legal) return;
  game.AcceptCueBallPlacement(RoundI32(X), RoundI32(Y));
  HideWhiteCursor();
}

void Holder::Table_MouseUp(int Button, int, float, float) {
  if (!Aiming || !AimMoved) return;
  if (RoundI32(Distance(CueLineStart.X, CueLineStart.Y, CueTip.X, CueTip.Y)) < 200) return;
  // An offer made during the aim (its shortcut): the aim is given up, as with the right button.
  if (game.NetworkGame && game.PendingNewGame) {
    Table_MouseDown(2, 0, 0, 0);
    game.OfferHoldsPlay();
    return;
  }

  AimMoved = false;
  Aiming = false;
  ReleaseAim();
  HideCloseUpPane();
  CueVector = Point{0, 0};
  aim.Traj.Visible = false;

  if (game.NetworkGame) {
    const uint32_t frame = game.FrameSerial;
    SendShoot(Button, CueTip);
    // A lost link, a halt or a new frame during the send: the strike belongs to a frame
    // that is over, and is not played.
    if (!game.NetworkGame || game.GameHalted || game.FrameSerial != frame) {
      Link->ShotAbandoned();
      return;
    }
    game.AwaitPeerAck();
  }

  game.StrikeBall(StruckBall, CueLineStart, CueTip, SpinOffset);
  if (game.Closing) return;

  if (game.NetworkGame) SendAcknowledgeShot();
  game.ComputerTurnsAfterHumanShot();
}
