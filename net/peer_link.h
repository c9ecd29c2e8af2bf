// The peer link: one TCP connection to the other copy of the game, with the read loop that
// cuts its bytes into messages, the handler of every message, the per-connection state, the
// challenge, the new-game agreement, the shot exchange, the foul questions, the concession
// and the chat. Plain C++: the socket comes through net::ISocket, the window through
// net::INetWindow, everything else through the engine's outward operations.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/message.h"
#include "net/net_window.h"
#include "net/socket_port.h"
#include "rules/game.h"

namespace net {

// The TCP port of the peer link: 1001, or PLIMBERSTONE_PEER_PORT when set (read once).
uint16_t PeerPort();

// The per-installation number: a random number made once and kept in the settings
// ("Network", "Volserial"); never a disk or hardware serial.
int64_t InstallationSerial(ISettings& settings);
// The digit string that names this installation to peers and servers.
std::string InstallationToken(int64_t volserial);

// The box shown when listening on the port fails: what may be wrong and where the README
// tells the remedy; for the waiting room, also why it does not open.
std::string ListenFailureText(uint16_t port, bool forWaitingRoom);

class PeerLink : public IPeerLink, public ISocketEvents {
 public:
  PeerLink(ISocket& socket, INetWindow& window);
  ~PeerLink() override;
  PeerLink(const PeerLink&) = delete;
  PeerLink& operator=(const PeerLink&) = delete;

  // The game this link plays; before any other call. The game's Peer must be this link.
  void Attach(Game& game);

  // ---- Settings of the link ---------------------------------------------------------------
  uint16_t Port = PeerPort();
  std::string Token;   // this installation's token (InstallationToken of the Volserial)
  // Seconds: the longest wait for a challenger's first message after a connection was
  // accepted, for a socket to report closed and for a connection to be made. Nothing that
  // waits on the player at the other computer has a time-out: the socket's keep-alive tells
  // when that computer has gone.
  double SilentTimeout = 15;
  double CloseTimeout = 5;
  double ConnectTimeout = 20;
  // The incoming chat box keeps at most this many characters, the last ones.
  size_t IncomingChatLimit = 4000;
  // Elapsed seconds, for the time-outs; a steady clock unless a test sets another.
  std::function<double()> Clock;

  // ---- Socket events: the window (or the headless pump) raises these, queued --------------
  void DataArrival(size_t bytesTotal) override;     // the read loop
  void ConnectionRequest(int64_t requestId) override;
  void Close() override;                            // the peer closed the link

  // ---- IPeerLink: what the engine sends ---------------------------------------------------
  // Sends the message as WSendData does; our strike sets the wait for its own shot, a foul
  // question the wait for its answer.
  void Send(const PeerMessage& m) override;
  // Sends the text; then yields and handles pending events once. A failed send closes the
  // link with the box "Your connection has been lost (or could not be made)".
  void WSendData(std::string_view text);
  void OfferScoreReport() override;
  // The end of the outermost PlayShot: messages deferred while it ran are handled now.
  void ShotRefereed(int16_t shooter, bool breakOff) override;

  // ---- Commands of the window -------------------------------------------------------------
  // "LAN &Listen" and the waiting room (forWaitingRoom: a failure also says the room stays
  // closed).
  bool DoListen(bool forWaitingRoom = false);
  void Listen_Click() { DoListen(); }
  // Connects to port Port of the host and sends the challenge; serial is the opponent's token
  // as the caller knows it ("Direct" for a challenge by address).
  void DoChallenge(std::string_view challengeIP, std::string_view serial);
  void challenge_Click();                           // "LAN &Challenge": asks for the host
  void Disconnect_Click();                          // "&Disconnect"
  // The network game left on this side (a confirmed Esc or "&Disconnect"): halted, link
  // closed, network mode off. Asks nothing.
  void LeaveNetworkGame();
  // Before a frame is left (Esc, exit, disconnect): true to go on leaving. Asks to concede or
  // quit while leading in a network snooker frame; true at once otherwise.
  bool ConfirmLeaveFrame();
  // A key pressed in the outgoing chat box (its character code, 0 to 255).
  void OutgoingMessage_KeyPress(int keyAscii);
  // The window is closing: the link closed, nothing shown.
  void Shutdown();
  // Runs the time-outs; the window calls it from a timer a few times a second, the headless
  // pump at every pass. Also called from the read loop and every send.
  void Tick();

  // ---- Local strikes (the headless driver; the window's mouse does the same) -------------
  // The messages of a grab and an aim ("CUEBALL", "CUE1", "CUE2"), then "SPIN" when the spin
  // is not none, "SHOOT", the strike played and refereed here, and "ACKNOWLEDGESHOT".
  void PlayLocalStrike(int16_t ball, Point tip, Point spin);
  // Our "SHOOT" went but its strike is not played (the frame it belonged to ended meanwhile).
  void ShotAbandoned();

  // ---- State, for the window and tests -----------------------------------------------------
  enum class Role { Idle, Listening, AwaitingChallenge, Challenging, AwaitingAnswer, InGame };
  Role CurrentRole() const { return role_; }
  const std::string& OpponentSerial() const { return opponentSerial_; }
  const std::string& BlockList() const { return blockList_; }
  // Why the link was last closed on a message the peer should not have sent; empty if none.
  const std::string& LastRefusal() const { return lastRefusal_; }
  // The peer's aiming as the shot exchange last set it.
  int16_t PeerStruckBall() const { return struckBall_; }
  Point PeerCueLineStart() const { return cueLineStart_; }
  Point PeerCueTip() const { return cueTip_; }
  Point PeerSpin() const { return spin_; }
  int ReadDepth() const { return readDepth_; }
  // Strikes whose "SHOOT" went one way but that were not played here: the peer's, passed over
  // as the frame before's, and our own, abandoned when a new frame began during its sends.
  uint64_t ShotsNotPlayedHere() const { return shotsNotPlayed_; }
  // Our concession waits for the peer's answer: every further way out is passed over.
  bool ConcessionWaits() const { return concessionWaiting_; }
  // A foul question of the peer's is held back here until the shot being refereed is over:
  // the peer, inside that shot, waits for our answer and handles nothing else of ours first.
  bool PeerQuestionHeld() const;
  // Whether our cue ball in hand waits for the peer's acknowledgement of the shot: not while
  // the peer's foul question is held back inside that shot, since the peer acknowledges only
  // after our answer. The window's placement press and the headless driver both ask this.
  bool PlacementAwaitsPeerAck() const;

  // Applies a key to a chat box's text: 13 appends CR LF, 8 removes the last character,
  // any other code appends that byte.
  static void ApplyKeyToChatBox(std::string& text, uint8_t key);

 private:
  friend struct PeerLinkTestAccess;
  using Handler = void (PeerLink::*)(const Fields&);
  struct Keyword {
    const char* word;
    Handler handler;
    bool deferWhileShot;
  };
  static const Keyword kKeywords[];
  // Where the peer's spin reset falls among the messages held back; no message holds a "]".
  static constexpr std::string_view kPeerSpinReset = "]";

  void ReadLoop();
  void ReadHeldArrival();
  void HandleMessage(std::string_view message);
  void ResetPeerSpin();               // the peer's spin after its shot's end
  void ClearPeerCue();                // the peer's cue line wiped from the table at once
  void FlushDeferred();
  void PassOverHeldMessages();        // on agreeing to a new game
  // A message of the shot exchange or the foul questions that, taken here, shows the peer in
  // the frame in play (a grab, an aim or a spin does not: the old frame's may fit this one).
  static bool EndsOldFrame(std::string_view keyword);
  // Whether a held-back message may be handled now.
  bool MayHandle(std::string_view keyword, bool deferWhileShot) const;
  // A box telling what the peer did (its pushout claim, its handing the table back, its
  // retake): the peer's play waits behind it, so that no question of the frame comes over it.
  void ShowPeerNotice(const std::string& text, const char* title);

  // Connection life.
  void StartConnection(Role role);
  void ResetConnectionState();
  void SetNetworkMode(bool on);
  void TearDown(bool showQuitBox);                // as the peer's close does
  // The box at the conceder's close, after our answer to its concession.
  std::string ConcederLeftText(Answer answer) const;
  void Refuse(std::string_view why);              // a message this game cannot accept
  // A play message that the frame in play does not allow: refused, unless the peer may still
  // be in the frame before the new game we agreed to, when it is passed over.
  void RefuseInFrame(std::string_view why);
  bool WaitForSocketState(std::initializer_list<int16_t> states, double timeout);
  bool SendRaw(std::string_view text);            // without the pump of WSendData
  std::string Caption(std::string_view rest) const;
  // The window's caption: the connection's, then what this side waits for the other player
  // to answer (our concession, our offer of a new game), if anything.
  void ShowCaption(std::string_view caption);
  void ShowWaits();
  std::string WireName() const;                   // the local name as it travels
  void FreezeNames(const std::string& opponentWire);
  bool InPlay() const;                            // a network frame in play
  bool PeerAtTable() const;

  // Game codes.
  std::string OwnGameCode() const;
  // Takes a game code; false (nothing changed) for a code this game does not know.
  bool TakeGameCode(std::string_view code);
  static bool KnownGameCode(std::string_view code);
  void UseRegularTableHere();
  // Whether this side's game can be offered in a challenge; if not, the player is told why.
  bool ChallengeCanBeSent();
  // "LAN &Listen", "LAN &Challenge" and "&Disconnect" enabled as the connection stands.
  void ShowConnectionMenus();
  void SendTableDesign();  // "TABLEDESIGN" with the loaded design, or the link closed

  // Handlers, one per keyword.
  void OnChallengeFrom(const Fields& f);
  void OnChallengeAccepted(const Fields& f);
  void OnChallengeDeclined(const Fields& f);
  void OnNewGameRequest(const Fields& f);
  void OnNewGameYes(const Fields& f);
  void OnNewGameNo(const Fields& f);
  void OnTableDesign(const Fields& f);
  void OnCueBall(const Fields& f);
  void OnCue1(const Fields& f);
  void OnCue2(const Fields& f);
  void OnSpin(const Fields& f);
  void OnShoot(const Fields& f);
  void OnAcknowledgeShot(const Fields& f);
  void OnPositionWhite(const Fields& f);
  void OnPushout(const Fields& f);
  void OnShootAgain(const Fields& f);
  void OnRetakeQuestion(const Fields& f);
  void OnReplayQuestion(const Fields& f);
  void OnRetakeAnswer(const Fields& f);
  void OnConcedeFrame(const Fields& f);
  void OnConcessionAccepted(const Fields& f);
  void OnConcessionRefused(const Fields& f);
  void OnQuitWhileAhead(const Fields& f);
  void OnChat(const Fields& f);
  // The checks every aiming and strike message shares.
  bool PeerMayAim(std::string_view keyword, bool cueBallInHand = false);
  // A point the peer's cue may touch: the table and 20001 beyond it on every side.
  bool OnTableOrNear(Point p) const;

  ISocket& socket_;
  INetWindow& window_;
  Game* g_ = nullptr;

  Role role_ = Role::Idle;
  bool closing_ = false;             // Shutdown ran: show nothing more
  int readDepth_ = 0;
  bool heldArrival_ = false;         // data came while the reads were nested too deep
  int handlersRunning_ = 0;          // read loops inside a message's handler
  static constexpr int kDeepestRead = 8;
  uint64_t takes_ = 0;                // messages taken out of the socket, for the read loop
  bool stopReading_ = false;         // the handler ended this event's reading
  uint64_t connection_ = 0;          // raised whenever the connection's state is reset
  std::deque<std::string> deferred_; // messages held while PlayShot runs
  std::optional<size_t> heldAckAt_;  // where a held acknowledgement was, while it is handled
  std::string opponentSerial_;
  std::string blockList_;
  std::string lastRefusal_;
  double connectedAt_ = 0;           // when the connection was accepted
  bool challengeHandled_ = false;

  // The shot exchange.
  int16_t struckBall_ = 1;
  Point cueLineStart_, cueTip_, spin_;
  bool cueLineShown_ = false;
  // Our "SHOOT" has gone and its PlayShot has not yet returned: the peer, which may be quicker,
  // can already answer the shot; what it sends waits until the shot is refereed here.
  bool localShotPending_ = false;

  // This side has started a new game that the peer starts only when our agreement (or our
  // design) arrives: what it sent for the frame before meanwhile is passed over where this
  // frame does not allow it. The first strike or placement this frame allows ends that.
  bool peerInOldFrame_ = false;
  uint64_t newGamesAgreed_ = 0;      // raised whenever peerInOldFrame_ is set
  void PeerStaysInOldFrame() {
    peerInOldFrame_ = true;
    ++newGamesAgreed_;
  }
  bool passedOver_ = false;          // the message being handled was passed over
  int peerNoticesOpen_ = 0;          // ShowPeerNotice boxes open
  bool grabPassedOver_ = false;      // the peer's last grab was the frame before's
  uint64_t shotsNotPlayed_ = 0;

  // The foul questions: a peer's snooker foul not yet asked about; our question waiting.
  bool peerFoulOpen_ = false;
  bool questionWaiting_ = false;
  // The peer granted a retake in the shot being refereed here: its placement of the cue ball
  // in hand, made before it answered, is undone by the retake on both sides.
  bool retakeGranted_ = false;
  // Nine-ball: the peer may claim a pushout; the peer decides after our pushout.
  bool peerMayPushout_ = false;
  bool peerDecidesAfterPushout_ = false;


  // The concession.
  int32_t concessionReply_ = 0;
  bool concessionAnswerDue_ = false;
  uint32_t concedeSentFrame_ = 0;
  bool concedeReceived_ = false;
  uint32_t concedeReceivedFrame_ = 0;
  Answer concedeAnswer_ = Answer::Ok;  // how we answered it: Yes accepted, No refused
  bool concessionWaiting_ = false;   // ConfirmLeaveFrame waits for the answer

  std::string caption_;              // the connection's caption
  std::string captionShown_;         // with what this side waits for
};

}  // namespace net
