// After a snooker foul: the non-offender may make the offender play on from where the balls
// lie, and, if the offender fouls again, have the shot retaken from the saved position. The
// turn has already passed to the non-offender when these run.
#include "rules/game.h"

namespace {

constexpr const char* kPlayOnWords = " has fouled - would you like them to take the next shot ?";
constexpr const char* kRetakeWords = " has fouled again, would you like him to take the shot again ?";

}  // namespace

void Game::OfferReplayAfterFoul() {
  if (!Shot.Foul) {
    OffenderPlayingAgain = false;
    return;
  }
  if (!OffenderPlayingAgain) {
    if (AskTakeNextShotAfterFoul(NetworkGame)) {
      if (ShotFrameChanged()) return;
      OffenderPlaysAgain();
      OffenderPlayingAgain = true;
    }
    return;
  }
  const bool retake = AskRetakeAfterRepeatFoul(NetworkGame);
  if (ShotFrameChanged()) return;
  if (retake) ReplayFromSavedPosition();
  else OffenderPlayingAgain = false;
}

bool Game::AskTakeNextShotAfterFoul(bool askPeer) {
  const bool cueBallInHand = table.Balls[1].NeedsRespot;
  if (Players[CurrentPlayer].IsComputer) {
    // The computer makes the offender play on only when that leaves it no better off.
    if (cueBallInHand || !IsSnookered()) return false;
    if (!Players[OtherPlayer()].IsComputer) {
      ShowRuling();
      Dialogs.MsgBox("You have fouled and left the computer snookered - please take the next shot.",
                     "Shoot again", Box::Ok);
    }
    return true;
  }
  if (cueBallInHand) return false;
  if (askPeer) return AskPeerAboutFoul(false);
  return AskHereAboutFoul(kPlayOnWords);
}

bool Game::AskRetakeAfterRepeatFoul(bool askPeer) {
  if (Players[CurrentPlayer].IsComputer) return false;
  if (askPeer) return AskPeerAboutFoul(true);
  return AskHereAboutFoul(kRetakeWords);
}

void Game::OffenderPlaysAgain() {
  NextPlayer();
  // Back at the table on the ball the balls as they lie give: the last red may have gone
  // in the visit or on the foul.
  SetNextBallOn();
  SaveBallsTmp();
  RepaintPanel();
}

void Game::ReplayFromSavedPosition() {
  NextPlayer();
  // A snapshot of another rack is refused; the offender then plays from where the balls lie.
  LoadBallsTmp();
  View.DrawTableBase();
  View.DrawBalls();
  View.PresentDirtyTiles();
  RepaintPanel();
}

bool Game::AskHereAboutFoul(std::string_view words) {
  // A question from the peer is answered by the local seat about the other one; off line the
  // player now at the table decides about the one who fouled.
  const int16_t decider = NetworkGame ? LocalPlayer : CurrentPlayer;
  const int16_t offender = NetworkGame ? OtherPlayerOf(LocalPlayer) : OtherPlayer();
  const std::string text = Players[offender].Name + std::string(words);
  const std::string title = "Message for " + Players[decider].Name;
  ShowRuling();
  return Dialogs.AskAboutTable(text, title) == Answer::Yes;
}

bool Game::AskPeerAboutFoul(bool retakenShot) {
  // With the link gone or the frame halted nobody can answer: the offender does not play on.
  // Not asking at all keeps both computers alike.
  if (!NetworkGame || GameHalted || Closing) return false;
  RetakeReply.clear();
  ShowRuling();
  Peer.AskRetake(retakenShot);
  // The answer comes in through the socket events run here. A dropped connection, the frame
  // halted or left for a new one, or the window closing ends the wait too; a time limit
  // would not, since the peer's user may take as long as they like over the question.
  Host.PumpUntil([this] {
    return RetakeReply == "YES" || RetakeReply == "NO" || !NetworkGame || GameHalted || Closing || ShotFrameChanged();
  });
  const bool yes = RetakeReply == "YES";
  RetakeReply.clear();
  return yes;
}

void Game::PeerAnsweredFoulQuestion(bool yes) { RetakeReply = yes ? "YES" : "NO"; }
