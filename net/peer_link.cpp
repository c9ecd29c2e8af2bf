// The peer link's read loop, its sends and time-outs, and the life of the connection:
// listening, accepting, challenging, the peer closing, disconnecting and refusing.
#include "net/peer_link.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "net/testing_aids.h"
#include "net/wire_text.h"
#include "table/ansi.h"
#include "table/lenient_number.h"
#include "table/numeric.h"

namespace net {

namespace {

constexpr const char* kLost = "Your connection has been lost (or could not be made)";
constexpr const char* kRefused =
    "The other player's computer sent something this game could not accept, so the two tables "
    "are out of step. The connection has been closed.";

}  // namespace

uint16_t PeerPort() {
  static const uint16_t port = [] {
    const char* text = std::getenv("PLIMBERSTONE_PEER_PORT");
    if (!text || !*text) return uint16_t{1001};
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (*end == '\0' && v > 0 && v < 65536 && EnvironmentPortAllowed("PLIMBERSTONE_PEER_PORT", v, 1001))
               ? static_cast<uint16_t>(v)
               : uint16_t{1001};
  }();
  return port;
}

int64_t InstallationSerial(ISettings& settings) {
  const std::string stored = settings.GetSetting("Network", "Volserial", "");
  bool digits = !stored.empty() && stored.size() <= 10;
  for (char c : stored) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    const int64_t v = std::stoll(stored);
    if (v > 0 && v <= INT32_MAX) return v;
  }
  std::random_device rd;
  std::uniform_int_distribution<int64_t> pick(1, INT32_MAX);
  const int64_t v = pick(rd);
  settings.SaveSetting("Network", "Volserial", std::to_string(v));
  return v;
}

std::string InstallationToken(int64_t volserial) { return "47" + std::to_string(volserial) + "11"; }

// The keywords in the order the read loop compares them, with their handlers, and whether a
// message is held back while a shot is played out and refereed here.
const PeerLink::Keyword PeerLink::kKeywords[] = {
    {"CHALLENGEFROM", &PeerLink::OnChallengeFrom, false},
    {"CUE1", &PeerLink::OnCue1, true},
    {"CUE2", &PeerLink::OnCue2, true},
    {"SHOOT", &PeerLink::OnShoot, true},
    {"CUEBALL", &PeerLink::OnCueBall, true},
    {"SPIN", &PeerLink::OnSpin, true},
    {"M", &PeerLink::OnChat, false},
    {"PUSHOUT", &PeerLink::OnPushout, true},
    {"SHOOTAGAIN", &PeerLink::OnShootAgain, true},
    {"POSITIONWHITE", &PeerLink::OnPositionWhite, true},
    {"CHALLENGEACCEPTED", &PeerLink::OnChallengeAccepted, false},
    {"CHALLENGEDECLINED", &PeerLink::OnChallengeDeclined, false},
    {"NEWGAMEREQUEST", &PeerLink::OnNewGameRequest, true},
    {"NEWGAMEYES", &PeerLink::OnNewGameYes, false},
    {"NEWGAMENO", &PeerLink::OnNewGameNo, false},
    {"TABLEDESIGN", &PeerLink::OnTableDesign, true},
    {"RETAKESHOTQUESTION", &PeerLink::OnRetakeQuestion, true},
    {"REPLAYRETAKENSHOTQUESTION", &PeerLink::OnReplayQuestion, true},
    {"RETAKEANSWER", &PeerLink::OnRetakeAnswer, false},
    {"ACKNOWLEDGESHOT", &PeerLink::OnAcknowledgeShot, false},
    {"CONCEDEFRAME", &PeerLink::OnConcedeFrame, true},
    {"CONCESSIONACCEPTED", &PeerLink::OnConcessionAccepted, false},
    {"CONCESSIONREFUSED", &PeerLink::OnConcessionRefused, false},
    {"QUITWHILEAHEAD", &PeerLink::OnQuitWhileAhead, false},
};

PeerLink::PeerLink(ISocket& socket, INetWindow& window) : socket_(socket), window_(window) {
  Clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  socket_.SetEvents(this);
}

PeerLink::~PeerLink() { socket_.SetEvents(nullptr); }

void PeerLink::Attach(Game& game) { g_ = &game; }

// ---- The read loop ----------------------------------------------------------------------------

void PeerLink::DataArrival(size_t) {
  // One level of nesting serves most waits (a shot's wait for the acknowledgement, a box);
  // a deeper event leaves its data for the loops already running, or for the wait under way
  // (see ReadHeldArrival).
  if (!g_) return;
  if (readDepth_ >= 2) {
    heldArrival_ = true;
    return;
  }
  ++readDepth_;
  ReadLoop();
  --readDepth_;
}

void PeerLink::ReadHeldArrival() {
  // A wait inside a handler waits for what its peer sends. That may be here already, behind
  // the message being handled (no event comes for data already received), or have come while
  // the reads were nested too deep for the event: it is read one level deeper, once per pass,
  // since no wait on the peer gives up by itself.
  if (readDepth_ == 0 || handlersRunning_ != readDepth_) return;
  if (readDepth_ >= kDeepestRead) return;
  if (!heldArrival_ && (socket_.BytesPending() == 0 || socket_.PeekData().find(']') == std::string::npos)) return;
  heldArrival_ = false;
  ++readDepth_;
  ReadLoop();
  --readDepth_;
}

void PeerLink::ReadLoop() {
  stopReading_ = false;
  // A refusal, a lost send or a leave ends the connection this loop reads: what is left of
  // its data is not read, and the reason kept is the first message's.
  const uint64_t connection = connection_;
  FlushDeferred();
  // One peek serves many messages: it is taken again only when a nested loop took messages
  // meanwhile, or when it is used up.
  std::string pending;
  size_t at = 0;
  uint64_t seen = takes_ - 1;
  while (!stopReading_ && connection == connection_) {
    if (seen != takes_ || at >= pending.size()) {
      pending = socket_.PeekData();
      at = 0;
      seen = takes_;
    }
    const size_t end = pending.find(']', at);
    if (end == std::string::npos) {
      // The incomplete message waits for the rest, up to the longest a message can be.
      if (pending.size() - at >= kMaxMessageLength) Refuse("more than 32767 bytes without \"]\"");
      return;
    }
    if (end + 1 - at > kMaxMessageLength) {
      Refuse("a message longer than 32767 bytes");
      return;
    }
    socket_.GetData(end + 1 - at);
    ++takes_;
    seen = takes_;
    const std::string_view message(pending.data() + at, end - at);
    at = end + 1;
    ++handlersRunning_;
    HandleMessage(message);
    --handlersRunning_;
    ShowWaits();
    Tick();
  }
}

bool PeerLink::EndsOldFrame(std::string_view keyword) {
  for (std::string_view w : {"SHOOT", "POSITIONWHITE", "PUSHOUT", "SHOOTAGAIN", "RETAKESHOTQUESTION",
                             "REPLAYRETAKENSHOTQUESTION"})
    if (keyword == w) return true;
  return false;
}

bool PeerLink::MayHandle(std::string_view keyword, bool deferWhileShot) const {
  // Behind a notice of the peer's waits its play, and the acknowledgement of that play with it.
  if (peerNoticesOpen_ > 0 && (deferWhileShot || keyword == "ACKNOWLEDGESHOT")) return false;
  // Between our "SHOOT" and the start of its PlayShot the acknowledgement waits too: the
  // strike sets AwaitingPeerAck only after sending.
  if (keyword == "ACKNOWLEDGESHOT") return !localShotPending_ || g_->ShotInProgress;
  if (!deferWhileShot) return true;
  // A concession that comes while our shot waits for the peer's answer to a foul question:
  // the peer, inside that shot there, waits for our answer first, and would never give its own.
  if (keyword == "CONCEDEFRAME" && questionWaiting_) return true;
  return !g_->ShotInProgress && !localShotPending_;
}

void PeerLink::HandleMessage(std::string_view message) {
  if (message == kPeerSpinReset) {
    if (!MayHandle(message, true)) deferred_.emplace_back(message);
    else ResetPeerSpin();
    return;
  }
  const Fields f(message);
  // Whatever the aimer sends after its aim, the aim is over: its line goes.
  if (f[1] != "CUE2" && f[1] != "SHOOT") ClearPeerCue();
  for (const Keyword& k : kKeywords) {
    if (f[1] != k.word) continue;
    if (!MayHandle(k.word, k.deferWhileShot)) {
      deferred_.emplace_back(message);
      return;
    }
    passedOver_ = false;
    const std::string_view word = k.word;
    // The rest of a strike whose grab was the frame before's is that frame's too.
    if (peerInOldFrame_ && grabPassedOver_ && (word == "CUE2" || word == "SHOOT")) {
      if (word == "SHOOT") ++shotsNotPlayed_;
      return;
    }
    const uint64_t newGames = newGamesAgreed_;
    (this->*k.handler)(f);
    if (word == "SHOOT" && passedOver_) ++shotsNotPlayed_;
    if (word == "CUEBALL") grabPassedOver_ = passedOver_;
    if (word == "CUE1" && passedOver_) grabPassedOver_ = true;
    // A play message taken as this frame's: the peer has started it. A new game agreed while
    // its handler ran (the peer's shot played, say, and its acknowledgement's events) began
    // after it, and the peer may still be in the frame before that one.
    if (!passedOver_ && EndsOldFrame(word) && newGames == newGamesAgreed_) peerInOldFrame_ = grabPassedOver_ = false;
    passedOver_ = false;
    return;
  }
  // Any other keyword, and the empty message, is skipped.
}

void PeerLink::FlushDeferred() {
  // In order, each message once it may be handled; the acknowledgement may pass the others.
  for (size_t k = 0; k < deferred_.size() && role_ == Role::InGame;) {
    const Fields f(deferred_[k]);
    const Keyword* found = nullptr;
    for (const Keyword& w : kKeywords)
      if (f[1] == w.word) found = &w;
    const bool spinReset = deferred_[k] == kPeerSpinReset;
    if (spinReset ? !MayHandle(kPeerSpinReset, true) : !found || !MayHandle(found->word, found->deferWhileShot)) {
      ++k;
      continue;
    }
    const std::string m = std::move(deferred_[k]);
    deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(k));
    // An acknowledgement marks the peer's spin reset where it was held, behind what came first.
    if (!spinReset && f[1] == "ACKNOWLEDGESHOT") heldAckAt_ = k;
    HandleMessage(m);
    heldAckAt_.reset();
    k = 0;   // a handler may have changed what may pass
  }
}

void PeerLink::ShowPeerNotice(const std::string& text, const char* title) {
  ++peerNoticesOpen_;
  g_->Dialogs.MsgBox(text, title, Box::Ok);
  --peerNoticesOpen_;
}

void PeerLink::PassOverHeldMessages() {
  // What the peer sent before our agreement and is still held back here (its placement made
  // while it refereed our shot, say, behind its request) belongs to the frame before: the peer
  // played it there, and this side leaves that frame now. The peer's spin reset still counts.
  for (const std::string& m : deferred_) {
    if (m == kPeerSpinReset) ResetPeerSpin();
    else if (m.rfind("SHOOT^", 0) == 0) ++shotsNotPlayed_;
  }
  deferred_.clear();
}

void PeerLink::ShotRefereed(int16_t shooter, bool breakOff) {
  if (!g_ || role_ != Role::InGame) return;
  Game& g = *g_;
  // What the peer may send about this shot, judged as both referees now agree.
  const bool peerShot = shooter != g.LocalPlayer;
  peerFoulOpen_ = g.NetworkGame && g.GameFamily == FamilySnooker && peerShot && g.Shot.Foul;
  peerMayPushout_ = g.NetworkGame && g.GameFamily == FamilyNineBall && breakOff && !g.Shot.Foul &&
                    g.Shot.PottedCount == 0 && PeerAtTable() && !g.GameHalted;
  peerDecidesAfterPushout_ = g.NetworkGame && g.GameFamily == FamilyNineBall && g.AfterPushout &&
                             PeerAtTable();
  localShotPending_ = false;
  if (retakeGranted_)
    std::erase_if(deferred_, [](const std::string& m) { return m.rfind("POSITIONWHITE", 0) == 0; });
  retakeGranted_ = false;
  FlushDeferred();
}

// ---- Sending ------------------------------------------------------------------------------------

bool PeerLink::SendRaw(std::string_view text) {
  if (socket_.SendData(text)) return true;
  socket_.Close();
  if (!closing_ && g_) g_->Dialogs.MsgBox(kLost, Game::AppTitle, Box::Ok);
  TearDown(false);
  return false;
}

void PeerLink::Send(const PeerMessage& m) {
  if (!g_) return;
  using Kind = PeerMessage::Kind;
  if (m.kind == Kind::Shoot) localShotPending_ = true;
  if (m.kind == Kind::RetakeQuestion || m.kind == Kind::ReplayRetakenQuestion) questionWaiting_ = true;
  WSendData(WireText(m));
}

void PeerLink::WSendData(std::string_view text) {
  if (!g_) return;
  if (!SendRaw(text)) return;
  ShowWaits();
  g_->Host.YieldTimeSlice();
  g_->Host.DoEvents();
  Tick();
}

void PeerLink::OfferScoreReport() { window_.OfferScoreReport(); }

// ---- Time-outs ------------------------------------------------------------------------------------

void PeerLink::Tick() {
  if (!g_ || closing_) return;
  // An offer answered inside a handler that still runs (its new frame's placement) is over.
  ShowWaits();
  ReadHeldArrival();
  if (!deferred_.empty()) FlushDeferred();
  const double now = Clock();
  if (role_ == Role::AwaitingChallenge && !challengeHandled_ && now - connectedAt_ > SilentTimeout) {
    // Whoever holds the only socket without challenging is let go, and listening goes on.
    socket_.Close();
    ResetConnectionState();
    role_ = Role::Idle;
    DoListen();
  }
}

// ---- The connection ---------------------------------------------------------------------------------

std::string PeerLink::Caption(std::string_view rest) const { return std::string(Game::AppTitle) + std::string(rest); }

void PeerLink::ShowCaption(std::string_view caption) {
  caption_ = caption;
  ShowWaits();
}

void PeerLink::ShowWaits() {
  std::string shown = caption_;
  if (concessionWaiting_ && concessionReply_ == 0) shown += " - Waiting for the other player to answer your concession";
  else if (role_ == Role::InGame && g_ && g_->PendingNewGame)
    shown += " - Your offer of a new game waits for the other player";
  if (shown == captionShown_) return;
  captionShown_ = shown;
  window_.SetCaption(shown);
}

std::string PeerLink::WireName() const { return StripFreeText(ToAnsi(g_->Iam)); }

void PeerLink::FreezeNames(const std::string& opponentWire) {
  g_->NamesOnWire(FromAnsi(WireName()), FromAnsi(opponentWire));
}

bool PeerLink::InPlay() const { return g_->NetworkGame && !g_->GameHalted && role_ == Role::InGame; }

bool PeerLink::PeerAtTable() const { return g_->CurrentPlayer != g_->LocalPlayer; }

void PeerLink::ResetConnectionState() {
  ++connection_;
  deferred_.clear();
  localShotPending_ = false;
  challengeHandled_ = false;
  struckBall_ = 1;
  cueLineStart_ = cueTip_ = spin_ = Point{};
  cueLineShown_ = false;
  peerFoulOpen_ = questionWaiting_ = retakeGranted_ = false;
  peerInOldFrame_ = passedOver_ = grabPassedOver_ = false;
  peerMayPushout_ = peerDecidesAfterPushout_ = false;
  concessionReply_ = 0;
  concessionAnswerDue_ = false;
  concedeReceived_ = false;
  concedeAnswer_ = Answer::Ok;
  if (g_) g_->PeerConnectionReset();
}

void PeerLink::StartConnection(Role role) {
  ResetConnectionState();
  role_ = role;
  connectedAt_ = Clock();
  g_->PeerConnectionStarted();
}

void PeerLink::SetNetworkMode(bool on) {
  if (on) g_->StartNetworkGame();
  else g_->EndNetworkGame();
  window_.EnableMenu(NetMenu::PlayersMenu, !on);
}

bool PeerLink::WaitForSocketState(std::initializer_list<int16_t> states, double timeout) {
  const double until = Clock() + timeout;
  auto reached = [&] {
    const int16_t s = socket_.State();
    for (int16_t w : states)
      if (s == w) return true;
    return false;
  };
  g_->Host.PumpUntil([&] {
    g_->Host.YieldTimeSlice();
    return reached() || Clock() > until || g_->Closing;
  });
  return reached();
}

std::string ListenFailureText(uint16_t port, bool forWaitingRoom) {
  const std::string p = std::to_string(port);
  std::string text = "Sorry, there was an error trying to start listening.";
  if (port < 1024)
    text += " On Linux, listening on port " + p + " needs permission: see \"Listening on port 1001\" in the README, or "
            "plimberstone(6) for the installed game.";
  else
    text += " Another program may be listening on port " + p +
            ". Two copies of this game on one computer each need an address of their own: see "
            "\"Two copies on one computer\" in the README.";
  if (forWaitingRoom)
    text += "\r\n\r\nThe waiting room cannot open while this game cannot listen: the players in it "
            "challenge you on that port.";
  return text;
}

bool PeerLink::DoListen(bool forWaitingRoom) {
  Game& g = *g_;
  if (g.NetworkGame) {
    g.Dialogs.MsgBox(
        "You are already in an internet game. Please finish it or disconnect before connecting to the server again.",
        "Already playing", Box::Ok);
    return false;
  }
  socket_.Close();
  ResetConnectionState();
  if (!socket_.Listen(Port)) {
    role_ = Role::Idle;
    g.Dialogs.MsgBox(ListenFailureText(Port, forWaitingRoom), "Cannot listen", Box::Ok);
    return false;
  }
  role_ = Role::Listening;
  ShowCaption(Caption(" - Listening for challenge on:" + socket_.LocalIP()));
  return true;
}

void PeerLink::ConnectionRequest(int64_t requestId) {
  if (!g_ || role_ != Role::Listening) return;   // refused: the pump closes it
  // The waiting room closes only once a challenge has arrived.
  socket_.Close();
  if (!socket_.Accept(requestId)) {
    DoListen();
    return;
  }
  StartConnection(Role::AwaitingChallenge);
}

void PeerLink::DoChallenge(std::string_view challengeIP, std::string_view serial) {
  Game& g = *g_;
  window_.CloseWaitingRoom();
  socket_.Close();
  WaitForSocketState({sckClosed}, CloseTimeout);
  ResetConnectionState();
  if (!ChallengeCanBeSent()) {
    role_ = Role::Idle;
    ShowConnectionMenus();
    return;
  }
  role_ = Role::Challenging;
  socket_.Connect(challengeIP, Port);
  if (!WaitForSocketState({sckConnected, sckError}, ConnectTimeout) || socket_.State() != sckConnected) {
    g.Dialogs.MsgBox(
        "Sorry, there was an error connecting - You may be trying to challenge someone behind a firewall, they may be able to challenge you sucessufully",
        "Couldn't connect", Box::Ok);
    socket_.Close();
    role_ = Role::Idle;
    ShowConnectionMenus();
    return;
  }
  StartConnection(Role::AwaitingAnswer);
  ShowConnectionMenus();
  std::string s(serial);
  const size_t a = s.find_first_not_of(' ');
  s = a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
  opponentSerial_ = s;
  SetNetworkMode(true);
  window_.SetChatText(ChatBox::Outgoing, "Chat Here> ");
  window_.SetChatText(ChatBox::Incoming, "");
  g.View.LayoutTable();
  auto stat = [&](const char* key) {
    return SignPositionNumber(numeric::RoundI32(LeadingNumber(g.Settings.GetSetting("Scores", key, ""))));
  };
  g.NameSentToPeer(FromAnsi(WireName()));
  WSendData(Message("CHALLENGEFROM", {WireName(), OwnGameCode(), VersionText(), Token, stat("Wins"),
                                      stat("Losses"), stat("HighestBreak"), stat("QuitsWinning"),
                                      stat("QuitsLosing")}));
}

void PeerLink::challenge_Click() {
  window_.EnableMenu(NetMenu::Listen, false);
  window_.EnableMenu(NetMenu::Challenge, false);
  const std::string host = g_->Dialogs.InputBox("Whom do you want to challenge:",
                                                "Direct Challenge - Enter an IP address or HostName", "");
  DoChallenge(host, "Direct");
}

std::string PeerLink::ConcederLeftText(Answer answer) const {
  const std::string left = g_->OpponentName + " conceded the frame and has left the game: ";
  if (answer == Answer::Yes) return left + "the frame counts as a win for you.";
  return left + "you refused the concession, so the frame counts as a 'Quit whilst losing' for them and not as a win for you.";
}

void PeerLink::TearDown(bool showQuitBox) {
  Game& g = *g_;
  const Role was = role_;
  const bool awaitingDesign = g.AwaitingTableDesign;
  // The conceder leaves once it has our answer: its close ends a frame already over here.
  const Answer conceded =
      concedeReceived_ && concedeReceivedFrame_ == g.FrameSerial ? concedeAnswer_ : Answer::Ok;
  role_ = Role::Idle;
  ResetConnectionState();
  if (g.NetworkGame) {
    // The game ends before the box, which lets events run.
    // Halted while the agreed design is on its way: the game has not ended for the player.
    const bool box = showQuitBox && (!g.GameHalted || awaitingDesign) && !closing_;
    const bool lost = socket_.State() == sckError;
    SetNetworkMode(false);
    g.Halt(Game::HaltReason::LinkEnded);
    // A connection that failed (the other computer gone silent, say) is not a player's leaving.
    if (showQuitBox && conceded != Answer::Ok && !closing_)
      g.Dialogs.MsgBox(ConcederLeftText(conceded), Game::AppTitle, Box::Ok);
    else if (box && lost) g.Dialogs.MsgBox(kLost, Game::AppTitle, Box::Ok);
    else if (box)
      g.Dialogs.MsgBox(g.OpponentName + " has quit\r\nIf your opponent quit whilst losing, they will have had their 'Quit Whilst losing' count added to",
                       Game::AppTitle, Box::Ok);
    if (!closing_) g.View.LayoutTable();
  }
  if (!closing_) {
    ShowConnectionMenus();
    ShowCaption(Game::AppTitle);
  }
  // A connection that closed before it challenged leaves this side listening as before.
  if (was == Role::AwaitingChallenge && !closing_) DoListen();
}

void PeerLink::Close() {
  if (!g_ || role_ == Role::Idle || role_ == Role::Listening) return;
  TearDown(true);
}

void PeerLink::Refuse(std::string_view why) {
  lastRefusal_ = why;
  const bool box = !closing_;
  socket_.Close();
  // Closing first: nothing more is read while the box is open.
  const bool inGame = role_ == Role::InGame || g_->NetworkGame;
  const Role was = role_;
  if (was == Role::AwaitingChallenge) role_ = Role::Idle;
  TearDown(false);
  if (box && inGame) g_->Dialogs.MsgBox(kRefused, Game::AppTitle, Box::OkExclamation);
  if (was == Role::AwaitingChallenge && role_ == Role::Idle && !closing_) DoListen();
}

void PeerLink::RefuseInFrame(std::string_view why) {
  if (!peerInOldFrame_) return Refuse(why);
  passedOver_ = true;
}

void PeerLink::LeaveNetworkGame() {
  Game& g = *g_;
  g.Halt(Game::HaltReason::LeftNetworkGame);
  socket_.Close();
  role_ = Role::Idle;
  ResetConnectionState();
  SetNetworkMode(false);
  g.View.LayoutTable();
  ShowCaption(Game::AppTitle);
  ShowConnectionMenus();
}

void PeerLink::Disconnect_Click() {
  if (!ConfirmLeaveFrame()) return;
  LeaveNetworkGame();
}

void PeerLink::Shutdown() {
  closing_ = true;
  socket_.Close();
  role_ = Role::Idle;
  ResetConnectionState();
}

}  // namespace net
