// The shot exchange: the peer's grab, aim, spin, strike and cue-ball placement replayed
// here, the acknowledgements, the nine-ball pushout messages, and the local strike sent.
#include <cmath>
#include <string>

#include "net/peer_link.h"
#include "table/numeric.h"

namespace net {

namespace {

// How far beyond the table the peer's cue tip may be.
constexpr int32_t kCueReach = 20001;

}  // namespace

bool PeerLink::OnTableOrNear(Point p) const {
  const Game& g = *g_;
  return p.X >= -kCueReach && p.X <= int64_t(g.table.TableLength) + kCueReach && p.Y >= -kCueReach &&
         p.Y <= int64_t(g.table.TableWidth) + kCueReach;
}

bool PeerLink::PeerMayAim(std::string_view keyword, bool cueBallInHand) {
  const Game& g = *g_;
  // The spin may be chosen before the cue ball in hand is placed; a grab or a strike may not.
  if (!InPlay() || !PeerAtTable() || !g.table.AllBallsStopped() || g.ShotInProgress || g.PositioningWhite ||
      (g.table.Balls[1].NeedsRespot && !cueBallInHand)) {
    RefuseInFrame(std::string(keyword) + " while the peer may not shoot");
    return false;
  }
  return true;
}

void PeerLink::OnCueBall(const Fields& f) {
  if (!PeerMayAim("CUEBALL")) return;
  const auto ball = ReadI16(f[2]);
  const Game& g = *g_;
  if (!ball || *ball < 1 || *ball > g.table.BallCount || !g.table.Balls[*ball].OnTable) return RefuseInFrame("CUEBALL of no ball on the table");
  struckBall_ = *ball;
}

void PeerLink::OnCue1(const Fields& f) {
  if (!PeerMayAim("CUE1")) return;
  const auto x = ReadI32(f[3]), y = ReadI32(f[4]);
  // The ball of the last "CUEBALL" may be gone since: a new game with fewer balls, a pot.
  const Game& g = *g_;
  if (struckBall_ < 1 || struckBall_ > g.table.BallCount || !g.table.Balls[struckBall_].OnTable)
    return RefuseInFrame("CUE1 of no ball on the table");
  const Ball& b = g.table.Balls[struckBall_];
  // The cue line starts at the grabbed ball's centre: within its radius of it.
  if (!x || !y || std::hypot(double(*x) - b.X, double(*y) - b.Y) > b.Radius) return RefuseInFrame("CUE1 away from the struck ball");
  cueLineStart_ = Point{*x, *y};
}

void PeerLink::OnCue2(const Fields& f) {
  if (!PeerMayAim("CUE2")) return;
  const auto x = ReadI32(f[3]), y = ReadI32(f[4]);
  if (!x || !y || !OnTableOrNear(Point{*x, *y})) return Refuse("CUE2 far off the table");
  cueTip_ = Point{*x, *y};
  // A tip back at the ball is an aim given up: no line.
  if (cueTip_ == cueLineStart_) return ClearPeerCue();
  window_.ShowPeerCue(cueLineStart_, cueTip_);
  cueLineShown_ = true;
  g_->Host.DoEvents();
}

void PeerLink::OnSpin(const Fields& f) {
  // A halted frame plays no shot, but its window still takes a click on the cue-ball
  // picture (after a concession's answer, say): the spin changes only the marker.
  const bool halted = g_->NetworkGame && g_->GameHalted && role_ == Role::InGame;
  if (!halted && !PeerMayAim("SPIN", true)) return;
  const auto x = ReadI32(f[3]), y = ReadI32(f[4]);
  // What a click on the cue-ball picture can make.
  if (!x || !y || *x < -500 || *x > 500 || *y < -450 || *y > 550) return Refuse("SPIN off the cue-ball picture");
  spin_ = Point{*x, *y};
  window_.ShowPeerSpin(spin_);
}

void PeerLink::OnShoot(const Fields& f) {
  Game& g = *g_;
  if (!PeerMayAim("SHOOT")) return;
  if (g.AwaitingPeerAck) return RefuseInFrame("SHOOT before the last shot was acknowledged");
  const auto x = ReadI32(f[3]), y = ReadI32(f[4]);
  if (!x || !y) return Refuse("SHOOT off the table");
  const Point tip{*x, *y};
  if (struckBall_ < 1 || struckBall_ > g.table.BallCount || !g.table.Balls[struckBall_].OnTable)
    return RefuseInFrame("SHOOT of no ball on the table");
  const double pull = std::hypot(double(tip.X) - cueLineStart_.X, double(tip.Y) - cueLineStart_.Y);
  if (pull > kLongestPull + 1) return Refuse("SHOOT harder than a full strike");

  if (cueLineShown_) window_.ErasePeerCue(cueLineStart_, cueTip_);
  cueLineShown_ = false;
  cueTip_ = tip;
  g.AwaitPeerAck();
  g.StrikeBall(struckBall_, cueLineStart_, cueTip_, spin_);
  if (g.Closing || role_ != Role::InGame) return;
  WSendData("ACKNOWLEDGESHOT]");
}

void PeerLink::OnAcknowledgeShot(const Fields&) {
  // A late or repeated acknowledgement changes nothing but the flag.
  if (role_ != Role::InGame) return;
  g_->PeerAcknowledgedShot();
  // The peer's shot is over there, its spin reset before this was sent: what it sent before
  // this and is still held back here comes before the reset.
  const size_t at = heldAckAt_.value_or(deferred_.size());
  if (at == 0) ResetPeerSpin();
  else deferred_.emplace(deferred_.begin() + static_cast<std::ptrdiff_t>(at), kPeerSpinReset);
}

void PeerLink::ResetPeerSpin() {
  if (spin_.X == 0 && spin_.Y == 0) return;
  spin_ = Point{0, 0};
  window_.ShowPeerSpin(spin_);
}

void PeerLink::ClearPeerCue() {
  if (!cueLineShown_) return;
  cueLineShown_ = false;
  window_.ErasePeerCue(cueLineStart_, cueTip_);
  g_->View.PresentDirtyTiles();
}

void PeerLink::OnPositionWhite(const Fields& f) {
  Game& g = *g_;
  // The placement that the last shot of a frame gave (a foul that ended the match, say)
  // comes after the frame is over here: nothing is played on it, and it does not show the
  // peer in a frame begun since.
  if (g.NetworkGame && g.GameHalted && role_ == Role::InGame) {
    passedOver_ = true;
    return;
  }
  if (!InPlay() || !PeerAtTable() || !g.table.Balls[1].NeedsRespot || !g.table.AllBallsStopped())
    return RefuseInFrame("POSITIONWHITE with no cue ball in the peer's hand");
  const auto x = ReadI32(f[3]), y = ReadI32(f[4]);
  if (!x || !y || g.JudgeCueBallPlacement(*x, *y) != Game::Placement::Legal) return RefuseInFrame("POSITIONWHITE where the rules allow no cue ball");
  g.View.EraseBall(1);
  g.SettleCueBallAt(*x, *y);
  g.View.DrawBall(1);
  g.View.PresentDirtyTiles();
  g.RepaintPanel();   // no longer in hand
}

void PeerLink::OnPushout(const Fields&) {
  Game& g = *g_;
  if (!InPlay() || !peerMayPushout_ || !PeerAtTable()) return RefuseInFrame("PUSHOUT without a fair break-off");
  // Claimed before the box: the pushout shot itself may come while it is open.
  peerMayPushout_ = false;
  g.PeerClaimedPushout();
  ShowPeerNotice(g.Players[g.CurrentPlayer].Name + " is claiming a pushout.", Game::AppTitle);
}

void PeerLink::OnShootAgain(const Fields&) {
  Game& g = *g_;
  if (!InPlay() || !peerDecidesAfterPushout_ || !PeerAtTable()) return RefuseInFrame("SHOOTAGAIN after no pushout");
  peerDecidesAfterPushout_ = false;
  // The turn is ours before the box, as the peer's side has it already.
  const std::string name = g.Players[g.CurrentPlayer].Name;
  const uint32_t frame = g.FrameSerial;
  g.ShotHandedBackAfterPushout();
  ShowPeerNotice(name + " has asked you to take the next shot.", Game::AppTitle);
  // A pushout that potted the cue ball left it in hand: ours to place now, as after a foul.
  if (InPlay() && g.FrameSerial == frame && g.table.Balls[1].NeedsRespot) g.PositionWhiteAndShow();
}

void PeerLink::ShotAbandoned() {
  // No shot of ours is coming: what the peer sends is handled as it comes again.
  localShotPending_ = false;
  ++shotsNotPlayed_;
  if (role_ == Role::InGame) FlushDeferred();
}

void PeerLink::PlayLocalStrike(int16_t ball, Point tip, Point spin) {
  Game& g = *g_;
  const Point start{g.table.Balls[ball].X, g.table.Balls[ball].Y};
  // Every send lets events run: a new game agreed meanwhile, a lost link or a halt ends the
  // strike there, and nothing more of it goes to the peer, which has left that frame too.
  const uint32_t frame = g.FrameSerial;
  using Kind = PeerMessage::Kind;
  const auto send = [&](const PeerMessage& m) {
    Send(m);
    return g.NetworkGame && !g.GameHalted && g.FrameSerial == frame;
  };
  if (!send({Kind::CueBall, ball})) return;
  if (!send({Kind::Cue1, 1, start})) return;
  if (!send({Kind::Cue2, 1, tip})) return;
  if ((spin.X != 0 || spin.Y != 0) && !send({Kind::Spin, 0, spin})) return;
  if (!send({Kind::Shoot, 1, tip})) return ShotAbandoned();
  g.AwaitPeerAck();
  g.StrikeBall(ball, start, tip, spin);
  if (g.Closing || !g.NetworkGame) return;
  SendAcknowledgeShot();
}

}  // namespace net
