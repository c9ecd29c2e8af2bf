// The nine-ball referee once the balls rest: the rail rule, the nine back after a foul or a
// pushout, fouls in a row, the turn with the pushout's decision, the cue ball in hand after
// every foul, the pushout offered after the break-off, and the end of the leg and match.
#include <string>

#include "table/game.h"

bool Game::AskSameShooterAfterPushout() {
  ShowRuling();
  return Dialogs.MsgBox("Should " + Players[CurrentPlayer].Name + " shoot again?",
                        "Same shooter after pushout", Box::YesNoQuestion) == Answer::Yes;
}

bool Game::AskClaimPushout() {
  ShowRuling();
  return Dialogs.MsgBox("Do you wish to claim a pushout?", "Can Take Pushout", Box::YesNoQuestion) ==
         Answer::Yes;
}

void Game::RefereeNineBallShot() {
  CheckNineBallRailRule();
  if (Shot.Foul || PushoutClaimed)
    for (int k = 1; k <= Shot.PottedCount; ++k)
      if (Shot.Potted[k] == 10) Balls[10].NeedsRespot = true;
  if (Shot.FirstHit == 0) Shot.Foul = true;
  if (PushoutClaimed) Shot.Foul = false;  // a pushout is never a foul

  Player& shooter = Players[CurrentPlayer];
  if (!Shot.Foul) {
    shooter.FoulsInARow = 0;
  } else {
    ShowFoulSign();
    if (shooter.FoulsInARow < 255) ++shooter.FoulsInARow;
    if (shooter.FoulsInARow == 2)
      Dialogs.MsgBox(shooter.Name + " has made 2 fouls in a row", "Danger of fouling out", Box::OkExclamation);
    else if (shooter.FoulsInARow == 3)
      Dialogs.MsgBox(shooter.Name + " has made 3 fouls in a row", "Fouled out", Box::OkExclamation);
    if (ShotFrameChanged()) return;
  }
  RespotBallsPool();
  View.DrawBalls();

  AfterPushout = false;
  if (Shot.Foul) {
    NextPlayer();
  } else if (!PushoutClaimed) {
    if (Shot.ShotScore == 0) NextPlayer();
  } else {
    // The player who did not push out decides who shoots next.
    const int16_t decider = OtherPlayer();
    if (NetworkGame && decider == LocalPlayer) {
      if (!AskSameShooterAfterPushout()) NextPlayer();
      else if (WaitForPeerAck()) Peer.SendShootAgain();
    } else if (NetworkGame || Players[decider].IsComputer) {
      // The peer or the computer decides at its turn; handing the shot back returns it.
      AfterPushout = true;
      NextPlayer();
    } else if (!AskSameShooterAfterPushout()) {
      NextPlayer();
    }
  }

  if (ShotFrameChanged()) return;
  if (Shot.Foul) Balls[1].NeedsRespot = true;  // every foul gives the cue ball in hand
  PushoutClaimed = PushoutAllowed = false;

  // A fair break-off that pots nothing lets the player now at the table push out.
  if (BreakOffPending && Shot.PottedCount == 0 && !Shot.Foul) {
    if (Players[CurrentPlayer].IsComputer) {
      PushoutAllowed = true;
    } else if (!NetworkGame) {
      if (AskClaimPushout()) PushoutClaimed = true;
    } else if (CurrentPlayer == LocalPlayer) {
      const bool claimed = AskClaimPushout();
      if (claimed) PushoutClaimed = true;
      if (WaitForPeerAck() && claimed) Peer.SendPushout();
    }
    // The peer's own claim arrives as its message.
  }
  if (ShotFrameChanged()) return;
  BreakOffPending = false;
  CheckGameOver();
  RedrawAfterShot();
}
