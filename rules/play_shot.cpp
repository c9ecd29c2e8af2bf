// Playing out a struck shot and refereeing it: the shot record cleared, the animation run,
// the referee of the game family, and the foul sign and redraw that every family shares.
#include <algorithm>
#include <string>

#include "rules/game.h"
#include "table/numeric.h"

void Game::RecordWrongBallFoul(int16_t struckBall) {
  if (struckBall == 1) return;
  Shot.Foul = true;
  Shot.FoulValue = std::max<int16_t>(table.Balls[struckBall].Value, 4);
  Shot.WrongBallFoulRecorded = true;
}

void Game::StrikeBall(int16_t ball, Point start, Point tip, Point spin) {
  Ball& b = table.Balls[ball];
  b.VX = numeric::RoundI32(-(double(tip.X) - double(start.X)) * kMaxStrikeSpeed / kLongestPull);
  b.VY = numeric::RoundI32(-(double(tip.Y) - double(start.Y)) * kMaxStrikeSpeed / kLongestPull);
  b.SideSpin = numeric::SaturateI16(spin.X);
  b.FollowSpin = numeric::SaturateI16(spin.Y);
  if (View.DebugShown()) {
    View.dbug("DX:" + std::to_string(b.VX) + " DY:" + std::to_string(b.VY));
    View.dbug("SPINX:" + std::to_string(b.SideSpin) + " SPINY:" + std::to_string(b.FollowSpin));
  }
  Sound.PlayWave("strike.wav");
  RecordWrongBallFoul(ball);
  table.CalcHeading(ball);
  PlayShot();
}

void Game::PlayShot() {
  // A shot played inside one of this shot's waits (a computer's, in a frame begun meanwhile)
  // keeps its own frame and leaves this one's as it found it.
  const bool outerInProgress = ShotInProgress;
  const uint32_t outerFrame = ShotFrame;
  ShotInProgress = true;
  ShotFrame = FrameSerial;
  const int16_t shooter = CurrentPlayer;
  const bool breakOff = BreakOffPending;

  Shot.StartShown();
  ResetBallShotFlags();
  table.CushionTieToggle = false;

  const bool shooterIsLocal = !NetworkGame || CurrentPlayer == LocalPlayer;

  RunShotAnimation();

  if (!Closing) {
    switch (GameFamily) {
      case FamilySnooker: RefereeSnookerShot(shooterIsLocal); break;
      case FamilyPool: RefereePoolShot(); break;
      case FamilyNineBall: RefereeNineBallShot(); break;
      default: break;  // no rules to referee by
    }
  }
  ShotInProgress = outerInProgress;
  ShotFrame = outerFrame;
  if (Closing) {
    View.UnloadMainWindow();
    return;
  }
  if (!outerInProgress) Peer.ShotRefereed(shooter, breakOff);
}

void Game::ShowFoulSign() {
  View.PaintFoulSign();
  View.PresentDirtyTiles();
  PauseSeconds(1);
}

void Game::ShowRuling() {
  View.DrawTableBase();
  View.DrawBalls();
  // A cue ball in hand that stayed on the table is taken up: its outline shows where it goes.
  if (table.Balls[1].NeedsRespot && table.Balls[1].OnTable) View.EraseBall(1);
  View.PresentDirtyTiles();
  RepaintPanel();
}

void Game::RedrawAfterShot() {
  // The player who places a cue ball in hand sees the ruling while placing it, and then the
  // ball where it was put.
  ShowRuling();
  if (table.Balls[1].NeedsRespot) PositionWhiteAndShow();
  View.ResetSpinMarker();
  Sound.WaitForSoundQueue();
}

bool Game::WaitForPeerAck() {
  // No time limit of its own: a lost connection or a halted game ends it as well.
  auto over = [this] { return !NetworkGame || GameHalted || Closing; };
  Host.PumpUntil([&] { return !AwaitingPeerAck || over(); });
  return !AwaitingPeerAck && !over();
}
