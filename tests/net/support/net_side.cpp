#include "net_side.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "net/wire_text.h"


uint64_t BallsHash(const Game& g, bool cueBallInHand) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t v) {
    for (int k = 0; k < 8; ++k) {
      h ^= static_cast<uint64_t>(v >> (8 * k)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (int i = 1; i <= g.table.BallCount; ++i) {
    if (i == 1 && cueBallInHand) {
      mix(-1);
      continue;
    }
    mix(g.table.Balls[i].X);
    mix(g.table.Balls[i].Y);
    mix(g.table.Balls[i].OnTable);
  }
  return h;
}

ShotReport ShotReporter::Now() const {
  ShotReport r;
  r.scores[0] = g_.Players[1].Score;
  r.scores[1] = g_.Players[2].Score;
  r.next = g_.CurrentPlayer;
  r.hash = BallsHash(g_, g_.table.Balls[1].NeedsRespot || placedInShot_);
  return r;
}

void ShotReporter::Sending(std::string_view text) {
  // The question goes before its answer can change the turn or the balls here.
  if (g_.ShotInProgress && !decided_ &&
      (text.rfind("RETAKESHOTQUESTION", 0) == 0 || text.rfind("REPLAYRETAKENSHOTQUESTION", 0) == 0))
    decided_ = Now();
}

void ShotReporter::BeforeBox(std::string_view title) {
  if (title == "Same shooter after pushout" && g_.NetworkGame && g_.ShotInProgress && !decided_) {
    // The pusher's computer hands the turn to the decider until the decision arrives.
    decided_ = Now();
    decided_->next = g_.OtherPlayer();
  }
  if (title != "Frame Over") return;
  legEnded_ = true;
  legFoul_ = g_.Shot.Foul;
  legFoulValue_ = g_.Shot.FoulValue;
}

void ShotReporter::Placed() {
  if (g_.ShotInProgress) placedInShot_ = true;
}

ShotReport ShotReporter::Refereed(int16_t shooter) {
  ShotReport r = decided_ ? *decided_ : Now();
  decided_.reset();
  r.shot = ++shots_;
  r.shooter = shooter;
  r.local = shooter == g_.LocalPlayer;
  r.foul = legEnded_ ? legFoul_ : g_.Shot.Foul;
  r.foulValue = r.foul ? (legEnded_ ? legFoulValue_ : g_.Shot.FoulValue) : 0;
  legEnded_ = false;
  placedInShot_ = false;
  return r;
}

namespace {

// The double with its boxes reported, and the shot record kept as a leg's end finds it.
struct SidePorts : NetPorts {
  std::function<void(std::string_view title)> BeforeBox;
  std::function<void()> Strike;   // the strike's sound, just before its shot is played
  void PlayWave(std::string_view name) override {
    if (name == "strike.wav" && Strike) Strike();
  }
  std::function<void(const std::string&, const std::string&, Answer)> Shown;
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    if (BeforeBox) BeforeBox(title);
    const Answer a = HeadlessPorts::MsgBox(text, title, kind);
    if (Shown) Shown(std::string(title), std::string(text), a);
    return a;
  }
};

// The window double, reporting each line the peer finished typing.
struct SideWindow : HeadlessNetWindow {
  std::function<void(const std::string&)> Line;
  void SetChatText(net::ChatBox b, std::string_view t) override {
    const std::string before = Incoming;
    HeadlessNetWindow::SetChatText(b, t);
    if (b != net::ChatBox::Incoming || !Line) return;
    if (Incoming.size() == before.size() + 2 && Incoming.compare(0, before.size(), before) == 0 &&
        Incoming.compare(before.size(), 2, "\r\n") == 0) {
      const size_t start = before.rfind("\r\n");
      Line(start == std::string::npos ? before : before.substr(start + 2));
    }
  }
};

}  // namespace

struct NetSide::Impl : IPeerLink {
  NetSideOptions o;
  NetSide* owner;
  SidePorts ports;
  SideWindow window;
  net::PosixSocket socket{ports.Pump};
  net::PeerLink link{socket, window};
  std::unique_ptr<Game> g;
  int ownStrikes = 0;
  double deadline = 0;
  bool timedOut = false;
  std::optional<ScriptLine> held;   // a line looked at but not yet played
  bool scriptDone = false;
  size_t typed = 0;
  std::unique_ptr<ShotReporter> reporter;
  // How the link ended, from the boxes it showed.
  bool peerQuitMidFrame = false;    // the peer closed with the frame in play
  bool peerConcessionAnswered = false;
  bool connectionLost = false;      // a send failed
  bool challengeDeclined = false;
  bool leaving = false;             // this side asked to leave the frame
  std::string failure;

  Impl(NetSideOptions options, NetSide* n) : o(std::move(options)), owner(n) {
    Outward out = ports.Ports();
    out.Peer = this;
    g = std::make_unique<Game>(out);
    reporter = std::make_unique<ShotReporter>(*g);
  }

  // IPeerLink: the link's own, with each refereed shot reported at once.
  void Send(const PeerMessage& m) override {
    reporter->Sending(net::WireText(m));
    link.Send(m);
  }
  void OfferScoreReport() override { link.OfferScoreReport(); }
  void ShotRefereed(int16_t shooter, bool breakOff) override {
    const ShotReport r = reporter->Refereed(shooter);
    if (owner->OnShot) owner->OnShot(r);
    link.ShotRefereed(shooter, breakOff);
  }

  std::optional<ScriptLine> Peek() {
    if (!held && !scriptDone && o.next) {
      held = o.next(*g);
      if (!held) scriptDone = true;
    }
    return held;
  }

  bool Expired() {
    if (SteadySeconds() > deadline) timedOut = true;
    return timedOut;
  }

  bool LocalTurn() const {
    return link.CurrentRole() == net::PeerLink::Role::InGame && g->NetworkGame && !g->GameHalted &&
           g->CurrentPlayer == g->LocalPlayer;
  }

  // A cue ball in hand for this seat: the script's placement, or one the rules allow.
  void Place(bool fromScript = true) {
    Ball& cue = g->table.Balls[1];
    reporter->Placed();
    auto line = fromScript ? Peek() : std::nullopt;
    if (line && line->place) {
      held.reset();
      if (g->JudgeCueBallPlacement(line->x, line->y) != Game::Placement::Legal)
        throw ScriptError("line " + std::to_string(line->line) + ": the rules allow no cue ball there");
      g->SettleCueBallAt(line->x, line->y);
      return;
    }
    if (g->GameFamily == FamilyNineBall) g->PlaceCueBallAnywhere();
    else g->PlaceCueBallInD(false);
    if (g->JudgeCueBallPlacement(cue.X, cue.Y) != Game::Placement::Legal) {
      for (int32_t x = g->table.BorderWidth + 2 * cue.Radius; x < g->table.TableLength; x += cue.Radius)
        for (int32_t y = g->table.BorderWidth + 2 * cue.Radius; y < g->table.TableWidth; y += cue.Radius)
          if (g->JudgeCueBallPlacement(x, y) == Game::Placement::Legal) {
            g->SettleCueBallAt(x, y);
            return;
          }
    }
    g->SettleCueBallAt(cue.X, cue.Y);
  }

  // The strike of a script line, as the mouse would make it: the tip where the pull gives the
  // line's velocity (no longer than the cue's longest pull), the spin as a click can set it.
  void Strike(const ScriptLine& s) {
    const Ball& b = g->table.Balls[s.ball];
    double dx = -double(s.vx) / 15.0, dy = -double(s.vy) / 15.0;
    const double len = std::hypot(dx, dy);
    if (len > 20000) {
      dx *= 20000 / len;
      dy *= 20000 / len;
    }
    Point tip{b.X + static_cast<int32_t>(std::trunc(dx)), b.Y + static_cast<int32_t>(std::trunc(dy))};
    const Point spin{std::clamp<int32_t>(s.side, -500, 500), std::clamp<int32_t>(s.follow, -450, 550)};
    ++ownStrikes;
    link.PlayLocalStrike(s.ball, tip, spin);
  }

  void TypeOneKey() {
    if (typed >= o.type.size() || link.CurrentRole() != net::PeerLink::Role::InGame) return;
    const unsigned char c = static_cast<unsigned char>(o.type[typed++]);
    link.OutgoingMessage_KeyPress(c == '\n' ? 13 : c);
  }

  int Run() {
    g->SetChosenGame(Game::GameChoiceOf(o.family, o.shortSnooker ? 10 : 15));
    ports.AnswerByTitle = o.answers;
    ports.DefaultYesNo = Answer::No;
    for (const auto& i : o.inputs) ports.InputAnswers.push_back(i);
    ports.Now = o.seed;
    ports.RecordCalls = false;
    ports.Shown = [this](const std::string& t, const std::string& x, Answer a) {
      if (t == "Gentlemen") peerConcessionAnswered = true;
      if (x.find(" has quit\r\n") != std::string::npos) peerQuitMidFrame = true;
      if (x.rfind("Your connection has been lost", 0) == 0) connectionLost = true;
      if (x.rfind("Your challenge has been declined", 0) == 0) challengeDeclined = true;
      if (owner->OnBox) owner->OnBox(t, x, a);
    };
    ports.BeforeBox = [this](std::string_view title) { reporter->BeforeBox(title); };
    window.Line = [this](const std::string& line) {
      if (owner->OnChatLine) owner->OnChatLine(line);
    };
    g->Iam = o.name;
    g->GameFamily = o.family;
    g->BestOf = o.legs;
    g->table.SetStandardTableFields();
    // The frame on the table before the game: a cue ball in hand there is put down at once.
    ports.OnPump = [this] {
      if (g->PositioningWhite) g->SettleCueBallAt(g->table.Balls[1].X, g->table.Balls[1].Y);
    };
    g->StartNewFrame(false, false);
    if (!o.design.empty()) {
      std::ifstream in(o.design, std::ios::binary);
      ports.FileStore[o.design] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!in || !g->LoadTableDesign(o.design)) {
        failure = "the design " + o.design + " cannot be used";
        return 1;
      }
      g->PendingDesignFile = o.design;
    }

    link.Attach(*g);
    link.Port = o.port;
    link.Token = net::InstallationToken(net::InstallationSerial(ports));
    ports.Link = &link;
    deadline = SteadySeconds() + o.timeout;
    ports.Expired = [this] { return Expired(); };
    ports.OnPump = [this] {
      if (!g->PositioningWhite) return;
      if (!g->NetworkGame) return Place(false);   // the link went: nobody waits for the placement
      // Only when the window takes the placement press.
      if (LocalTurn() && !link.PlacementAwaitsPeerAck()) Place();
    };

    if (o.listen) {
      if (!link.DoListen()) {
        failure = "cannot listen on port " + std::to_string(o.port);
        return 1;
      }
      if (owner->OnListening) owner->OnListening();
    } else {
      link.DoChallenge(o.host, "Direct");
      // The challenge's send already pumps events: a quick peer's acceptance may have made
      // the game start (or its refusal ended it) before DoChallenge returns.
      if (link.CurrentRole() == net::PeerLink::Role::Idle) {
        failure = Failure(false);
        link.Shutdown();
        return 1;
      }
    }

    bool started = false;
    while (!Expired()) {
      ports.Pump.RunOnce(2);
      link.Tick();
      const auto role = link.CurrentRole();
      if (role == net::PeerLink::Role::InGame) started = true;
      if (started && role != net::PeerLink::Role::InGame) break;
      if (!o.listen && role == net::PeerLink::Role::Idle) break;   // declined, or no connection
      if (!started) continue;
      TypeOneKey();
      // A new game agreed on the peer's design halts the frame until the design comes.
      if (g->GameHalted && !g->ShotInProgress && !g->AwaitingTableDesign) break;
      if (!LocalTurn() || g->AwaitingPeerAck || g->ShotInProgress || !g->table.AllBallsStopped() || g->PendingNewGame)
        continue;
      if (g->table.Balls[1].NeedsRespot) {
        g->PositionWhite();
        continue;
      }
      if (o.concedeAfter >= 0 && ownStrikes >= o.concedeAfter) {
        // The peer may close first (a quit while ahead halts its game at once).
        leaving = true;
        if (link.ConfirmLeaveFrame()) {
          g->GameHalted = true;
          link.LeaveNetworkGame();
        }
        o.concedeAfter = -1;
        break;
      }
      auto line = Peek();
      if (!line) break;
      held.reset();
      if (line->place) continue;   // no cue ball in hand: the placement is not needed
      const int16_t ball = line->ball;
      if (ball > g->table.BallCount || !g->table.Balls[ball].OnTable)
        throw ScriptError("line " + std::to_string(line->line) + ": ball " + std::to_string(ball) + " is not on the table");
      Strike(*line);
    }
    // The rest of the chat, the acknowledgement of the last shot, and the conceder's leaving
    // after our answer.
    const double linger = SteadySeconds() + 2;
    while (link.CurrentRole() == net::PeerLink::Role::InGame && SteadySeconds() < linger &&
           (g->AwaitingPeerAck || typed < o.type.size() || peerConcessionAnswered)) {
      ports.Pump.RunOnce(2);
      TypeOneKey();
    }
    if (!window.Incoming.empty()) {
      const size_t start = window.Incoming.rfind("\r\n");
      const std::string rest = start == std::string::npos ? window.Incoming : window.Incoming.substr(start + 2);
      if (!rest.empty() && owner->OnChatLine) owner->OnChatLine(rest);
    }
    // The peer may leave on its own turn after this side's last line: the script was played
    // if no line is left.
    if (peerQuitMidFrame) Peek();
    failure = Failure(started);
    link.Shutdown();
    ports.Link = nullptr;
    return failure.empty() ? 0 : 1;
  }

  // Why the game did not end as it should, or nothing. It ends well when this side played its
  // script, left by its own choice, or saw the game end (the frame or match over, the peer's
  // concession answered, the peer quitting while ahead).
  std::string Failure(bool started) const {
    if (timedOut) return "time-out: nothing ended the game within " + std::to_string(int(o.timeout)) + " seconds";
    if (!link.LastRefusal().empty()) return "lost link: the peer sent what this game refuses: " + link.LastRefusal();
    if (connectionLost) return "lost link: the connection was lost";
    if (!started) return challengeDeclined ? "lost link: the challenge was declined" : "lost link: no game was started";
    if (peerQuitMidFrame && !peerConcessionAnswered && !scriptDone && !leaving)
      return "lost link: the peer closed the connection with the frame in play";
    return "";
  }
};

NetSide::NetSide(NetSideOptions options) : impl_(new Impl(std::move(options), this)) {}
NetSide::~NetSide() { delete impl_; }
int NetSide::Run() { return impl_->Run(); }
const std::string& NetSide::Failure() const { return impl_->failure; }
uint16_t NetSide::ListeningPort() { return impl_->socket.LocalPort(); }
void NetSide::SetPort(uint16_t port) { impl_->o.port = port; }
NetPorts& NetSide::Ports() { return impl_->ports; }
HeadlessNetWindow& NetSide::Window() { return impl_->window; }
net::PeerLink& NetSide::Link() { return impl_->link; }
Game& NetSide::G() { return *impl_->g; }
