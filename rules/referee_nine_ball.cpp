// The nine-ball referee once the balls rest: the ruling (the rail rule, the nine back after a
// foul or a pushout, fouls in a row, the turn or who decides after a pushout, the cue ball in
// hand after every foul, the pushout offered after the break-off) worked out first, then
// shown with its questions, and the end of the leg and match.
#include <string>

#include "rules/game.h"

bool Game::AskSameShooterAfterPushout() {
  ShowRuling();
  return Dialogs.AskAboutTable("Should " + Players[CurrentPlayer].Name + " shoot again?",
                               "Same shooter after pushout") == Answer::Yes;
}

bool Game::AskClaimPushout() {
  ShowRuling();
  return Dialogs.AskAboutTable("Do you wish to claim a pushout?", "Can Take Pushout") == Answer::Yes;
}

void Game::PeerClaimedPushout() { PushoutClaimed = true; }

void Game::ShotHandedBackAfterPushout() {
  AfterPushout = false;
  NextPlayer();
  RepaintPanel();
}

NineBallRuling Game::RuleNineBallShot() const {
  using Decider = NineBallRuling::Decider;
  using Offer = NineBallRuling::Offer;
  NineBallRuling r;
  r.Foul = Shot.Foul || FailsNineBallRailRule();
  std::vector<Ball> balls = table.Balls;
  if (r.Foul || PushoutClaimed)
    for (int k = 1; k <= Shot.PottedCount; ++k)
      if (Shot.Potted[k] == 10) balls[10].NeedsRespot = true;
  if (Shot.FirstHit == 0) r.Foul = true;
  if (PushoutClaimed) r.Foul = false;  // a pushout is never a foul

  const uint8_t fouls = Players[CurrentPlayer].FoulsInARow;
  r.FoulsInARow = !r.Foul ? 0 : fouls < 255 ? uint8_t(fouls + 1) : fouls;
  r.Respots = PlanPoolRespots(balls);

  r.TurnPasses = r.Foul || (!PushoutClaimed && Shot.ShotScore == 0);
  if (!r.Foul && PushoutClaimed) {
    // The player who did not push out decides who shoots next.
    const int16_t decider = OtherPlayer();
    r.PushoutDecider = NetworkGame && decider == LocalPlayer             ? Decider::AskHereAndTellPeer
                       : NetworkGame || Players[decider].IsComputer ? Decider::AtTheirTurn
                                                                        : Decider::AskHere;
  }
  r.CueBallInHand = r.Foul;

  // A fair break-off that pots nothing lets the player now at the table push out; the peer's
  // own claim arrives as its message. No pushout is claimed at a break-off, so its turn is known.
  if (BreakOffPending && Shot.PottedCount == 0 && !r.Foul) {
    const int16_t next = r.TurnPasses ? OtherPlayer() : CurrentPlayer;
    r.PushoutOffer = Players[next].IsComputer ? Offer::Computer
                     : !NetworkGame           ? Offer::AskHere
                     : next == LocalPlayer    ? Offer::AskHereAndTellPeer
                                              : Offer::None;
  }
  return r;
}

void Game::RefereeNineBallShot() {
  using Decider = NineBallRuling::Decider;
  using Offer = NineBallRuling::Offer;
  const NineBallRuling r = RuleNineBallShot();
  Shot.Foul = r.Foul;
  for (const Respot& back : r.Respots) table.Balls[back.Ball].NeedsRespot = true;

  Player& shooter = Players[CurrentPlayer];
  if (!r.Foul) {
    shooter.FoulsInARow = 0;
  } else {
    ShowFoulSign();
    shooter.FoulsInARow = r.FoulsInARow;
    if (shooter.FoulsInARow == 2)
      Tell(shooter.Name + " has made 2 fouls in a row", "Danger of fouling out", Box::OkExclamation);
    else if (shooter.FoulsInARow == 3)
      Tell(shooter.Name + " has made 3 fouls in a row", "Fouled out", Box::OkExclamation);
    if (ShotFrameChanged()) return;
  }
  if (!PutRespotsOn(r.Respots)) return;
  View.DrawBalls();

  AfterPushout = false;
  switch (r.PushoutDecider) {
    case Decider::None:
      if (r.TurnPasses) NextPlayer();
      break;
    case Decider::AskHereAndTellPeer:
      if (!AskSameShooterAfterPushout()) NextPlayer();
      else if (WaitForPeerAck()) Peer.SendShootAgain();
      break;
    case Decider::AtTheirTurn:
      // The peer or the computer decides at its turn; handing the shot back returns it.
      AfterPushout = true;
      NextPlayer();
      break;
    case Decider::AskHere:
      if (!AskSameShooterAfterPushout()) NextPlayer();
      break;
  }

  if (ShotFrameChanged()) return;
  if (r.CueBallInHand) table.Balls[1].NeedsRespot = true;
  PushoutClaimed = PushoutAllowed = false;

  switch (r.PushoutOffer) {
    case Offer::None: break;
    case Offer::Computer: PushoutAllowed = true; break;
    case Offer::AskHere:
      if (AskClaimPushout()) PushoutClaimed = true;
      break;
    case Offer::AskHereAndTellPeer: {
      const bool claimed = AskClaimPushout();
      if (claimed) PushoutClaimed = true;
      if (WaitForPeerAck() && claimed) Peer.SendPushout();
      break;
    }
  }
  if (ShotFrameChanged()) return;
  BreakOffPending = false;
  CheckGameOver();
  RedrawAfterShot();
}
