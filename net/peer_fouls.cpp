// The decisions that belong to the player at the other computer: the foul questions and
// their answer, and leaving a network snooker frame by conceding or quitting while ahead.
#include "net/peer_link.h"

namespace net {

// ---- Foul questions ------------------------------------------------------------------------------

bool PeerLink::PeerQuestionHeld() const {
  for (const std::string& m : deferred_)
    if (m.rfind("RETAKESHOTQUESTION", 0) == 0 || m.rfind("REPLAYRETAKENSHOTQUESTION", 0) == 0) return true;
  return false;
}

bool PeerLink::PlacementAwaitsPeerAck() const {
  return g_ && g_->AwaitingPeerAck && !(g_->ShotInProgress && PeerQuestionHeld());
}

void PeerLink::OnRetakeQuestion(const Fields&) {
  Game& g = *g_;
  if (!InPlay() || !peerFoulOpen_) return RefuseInFrame("a foul question after no foul of the peer");
  peerFoulOpen_ = false;
  // A new game begun while the question was open ends it unanswered: the peer has left that
  // frame too, and waits for no answer.
  const uint32_t frame = g.FrameSerial;
  const bool yes = g.AskTakeNextShotAfterFoul(false);
  if (role_ != Role::InGame || g.FrameSerial != frame) return;
  // The turn is back with the offender before the answer goes: a quick peer may grab at once.
  if (yes) g.OffenderPlaysAgain();
  WSendData(yes ? "RETAKEANSWER^YES]" : "RETAKEANSWER^NO]");
}

void PeerLink::OnReplayQuestion(const Fields&) {
  Game& g = *g_;
  if (!InPlay() || !peerFoulOpen_) return RefuseInFrame("a retake question after no foul of the peer");
  peerFoulOpen_ = false;
  const uint32_t frame = g.FrameSerial;
  const bool yes = g.AskRetakeAfterRepeatFoul(false);
  if (role_ != Role::InGame || g.FrameSerial != frame) return;
  if (yes) g.ReplayFromSavedPosition();
  WSendData(yes ? "RETAKEANSWER^YES]" : "RETAKEANSWER^NO]");
}

void PeerLink::OnRetakeAnswer(const Fields& f) {
  Game& g = *g_;
  if (role_ != Role::InGame || !questionWaiting_ || (f[2] != "YES" && f[2] != "NO"))
    return Refuse("an answer to no foul question");
  questionWaiting_ = false;
  retakeGranted_ = f[2] == "YES";
  g.PeerAnsweredFoulQuestion(f[2] == "YES");
  if (f[2] == "YES")
    ShowPeerNotice("You have fouled and the other player has requested you play again.", "Retake");
}

// ---- Leaving a frame ---------------------------------------------------------------------------------

bool PeerLink::ConfirmLeaveFrame() {
  Game& g = *g_;
  // One concession per frame: while it waits for its answer, a further way out asks and sends
  // nothing; the first one goes on once the answer has come.
  if (concessionWaiting_) return false;
  if (!g.NetworkGame || g.GameFamily != FamilySnooker || g.GameHalted || role_ != Role::InGame) return true;
  const int16_t own = g.LocalPlayer, other = g.OtherPlayerOf(own);
  int64_t ownScore = g.Players[own].Score, otherScore = g.Players[other].Score;
  (g.CurrentPlayer == own ? ownScore : otherScore) += g.CurrentBreak;
  // The question is about the frame in play when it was asked: one begun while it was open
  // (a new game the player agreed to from a wait under it), or a link gone, asks anew.
  const uint32_t frame = g.FrameSerial;
  const auto frameChanged = [&] { return g.FrameSerial != frame || g.GameHalted || role_ != Role::InGame; };
  if (ownScore > otherScore) {
    if (g.Dialogs.MsgBox("You are leading, but if you quit now - it will count as a 'Quit while winning' and not a 'Win'",
                         "Quit this frame ?", Box::YesNoQuestion) != Answer::Yes)
      return false;
    if (frameChanged()) return ConfirmLeaveFrame();
    g.RaiseScoreStatistic("QuitsWinning");
    WSendData("QUITWHILEAHEAD]");
    return true;
  }
  if (g.Dialogs.MsgBox("Are you sure you want to concede this frame ?\r\nThere may be a short delay whilst your opponent considers your concession.",
                       "Concede frame ?", Box::YesNoQuestion) != Answer::Yes)
    return false;
  if (frameChanged()) return ConfirmLeaveFrame();
  concessionReply_ = 0;
  concessionAnswerDue_ = true;
  concedeSentFrame_ = g.FrameSerial;
  WSendData("CONCEDEFRAME]");
  // The answer is a person's, who may read the question for as long as they like: no time
  // limit, so that both sides always count the same outcome. A link that is lost (the other
  // computer's close, or its silence found by the keep-alive) or the window closing ends the
  // wait without one.
  // A new frame begun meanwhile (our offer of a new game, agreed as the concession went) ends
  // it too: the peer passes over a concession of the frame before.
  concessionWaiting_ = true;
  ShowWaits();
  g.Host.PumpUntil([&] {
    window_.SetWindowEnabled(false);
    return concessionReply_ != 0 || role_ != Role::InGame || g.Closing || g.FrameSerial != concedeSentFrame_;
  });
  concessionWaiting_ = false;
  ShowWaits();
  window_.SetWindowEnabled(true);
  window_.ConcessionWaitOver();
  return true;
}

void PeerLink::OnConcedeFrame(const Fields&) {
  Game& g = *g_;
  // The frame's concession has come already (asked again at the other side, say): this one
  // is passed over, and the answer to the first serves both.
  if (role_ == Role::InGame && concedeReceived_ && concedeReceivedFrame_ == g.FrameSerial) return;
  if (!InPlay() || g.GameFamily != FamilySnooker) return RefuseInFrame("a concession outside a snooker frame in play");
  concedeReceived_ = true;
  concedeReceivedFrame_ = g.FrameSerial;
  const Answer a = g.Dialogs.MsgBox(
      "Your opponent has conceded this frame, Do you accept his concession ?\r\n(If you feel a player is being un sporting by quitting as soon as they start losing, you should answer 'no' this will increment this opponents 'quit whilst losing count', instead of incremeting your 'win' count - this way 'quitters' are marked for all to see.",
      "Gentlemen", Box::YesNoQuestion);
  if (role_ != Role::InGame) return;
  // Counted and halted before the answer goes: the conceding side leaves as soon as it has
  // it, and its close then ends a frame already over here, with no box of its own. The frame
  // is over on either answer (the conceding side halts too): playing it on would count a
  // second win, or be refused by a side that has stopped.
  if (a == Answer::Yes) g.RaiseScoreStatistic("Wins");
  g.Halt(Game::HaltReason::ConcessionAnswered);
  concedeAnswer_ = a;
  WSendData(a == Answer::Yes ? "CONCESSIONACCEPTED]" : "CONCESSIONREFUSED]");
}

void PeerLink::OnConcessionAccepted(const Fields&) {
  Game& g = *g_;
  if (role_ != Role::InGame || !concessionAnswerDue_ || concedeSentFrame_ != g.FrameSerial)
    return Refuse("an answer to no concession");
  concessionAnswerDue_ = false;
  concessionReply_ = 1;
  ShowWaits();
  g.RaiseScoreStatistic("Losses");
  g.Halt(Game::HaltReason::ConcessionAccepted);
  g.Dialogs.MsgBox("Your opponet accepts your concession\r\n" + g.OpponentName + " wins !", Game::AppTitle, Box::Ok);
}

void PeerLink::OnConcessionRefused(const Fields&) {
  Game& g = *g_;
  if (role_ != Role::InGame || !concessionAnswerDue_ || concedeSentFrame_ != g.FrameSerial)
    return Refuse("an answer to no concession");
  concessionAnswerDue_ = false;
  concessionReply_ = 2;
  ShowWaits();
  g.RaiseScoreStatistic("QuitsLosing");
  g.Halt(Game::HaltReason::ConcessionRefused);
  g.Dialogs.MsgBox("You opponent refused the concession, the frame was counted as a 'Quit whilst losing' for you, and was not counted as a 'win' for your opponent.",
                   Game::AppTitle, Box::Ok);
}

void PeerLink::OnQuitWhileAhead(const Fields&) {
  Game& g = *g_;
  if (!InPlay() || g.GameFamily != FamilySnooker) return RefuseInFrame("a quit outside a snooker frame in play");
  // Halted first: the peer's close follows at once, and shows nothing over this box.
  g.Halt(Game::HaltReason::PeerQuitWhileAhead);
  g.Dialogs.MsgBox("Your opponent quit whilst winning - this frame will not count as a 'loss' for you, or a 'win' for them (it will count as a 'quit whilst winning' for them",
                   Game::AppTitle, Box::Ok);
}

}  // namespace net
