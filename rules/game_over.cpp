// The end of a snooker frame, a pool game, and a nine-ball leg and match.
#include <string>

#include "rules/game.h"
#include "table/numeric.h"

int16_t Game::PoolWinner(bool foul) const {
  if (table.BallCount < 9 || table.Balls[9].OnTable) return 0;  // the black eight is ball 9
  return foul ? OtherPlayer() : CurrentPlayer;
}

void Game::CheckGameOver() {
  auto stopComputers = [this] { Players[1].IsComputer = Players[2].IsComputer = false; };

  if (GameFamily == FamilyPool) {
    const int16_t winner = PoolWinner(Shot.Foul);
    if (winner == 0) return;
    Halt(HaltReason::GameOver);
    Tell("Game over " + Players[winner].Name + " wins", AppTitle);
    stopComputers();
    return;
  }

  if (GameFamily == FamilyNineBall) {
    if (PushoutClaimed) return;
    const bool nineDown = table.BallCount >= 10 && !table.Balls[10].OnTable;  // the nine is ball 10
    if (Players[OtherPlayer()].FoulsInARow != 3 && !nineDown) return;
    const int16_t winner = CurrentPlayer;
    // A new game agreed while a box is open (the peer's, in a network game) replaces the
    // match: nothing more of this leg is counted or started.
    const uint32_t frame = FrameSerial;
    Tell(Players[winner].Name + " wins this frame", "Frame Over");
    if (FrameSerial != frame) return;
    Players[winner].Score = numeric::SaturateI16(int64_t(Players[winner].Score) + 1);
    RepaintPanel();
    // Short of the legs needed; "below" rather than "not equal", so that a match length
    // of 0 or less, as a peer's design may carry, still ends.
    if (Players[winner].Score < (BestOf + 1) / 2) {
      StartNewFrame(true, true);
      return;
    }
    Tell("Game over - " + Players[winner].Name + " wins the match", "Match over");
    if (FrameSerial != frame) return;
    stopComputers();
    Halt(HaltReason::GameOver);
    return;
  }

  if (!SnookerFrameOver()) return;
  Halt(HaltReason::GameOver);
  Player& shooter = Players[CurrentPlayer];
  shooter.Score = numeric::SaturateI16(int64_t(shooter.Score) + CurrentBreak);
  CurrentBreak = 0;
  RepaintPanel();

  const int16_t winner = Players[1].Score > Players[2].Score   ? 1
                         : Players[2].Score > Players[1].Score ? 2
                                                               : 0;
  if (winner != 0 && LocalPlayer != 0 && !DesignedTableInUse && NetworkGame) {
    RaiseScoreStatistic(winner == LocalPlayer ? "Wins" : "Losses");
    if (winner == LocalPlayer) Peer.OfferScoreReport();
  }
  if (winner == 0)
    Tell("It's a draw!\r\n(I know you don't have draws in snooker but you do in this one OK)", "Game over");
  else
    Tell(Players[winner].Name + " wins!", "Game over");
  stopComputers();
}
