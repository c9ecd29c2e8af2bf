// Random play over the real peer link: two engines on 127.0.0.1, each driven by a seeded
// random player that does whatever a person may do at that moment in the window (strike,
// put down a cue ball in hand anywhere legal, click spin, chat, load each sample table, the
// regular table, every game command, Esc, concede, quit while ahead, disconnect) and answers
// every box at once or late, the late ones longer than any wait the link may bound, on a clock
// both sides share. After every step the link is up unless a side chose to leave, and after
// every shot both computers hold the same balls on the same table. The strikes include light
// taps that touch nothing, so that fouls come in runs: matches and games end on a foul with
// the cue ball in hand, and new games come between a snooker foul's play-on and the next foul.
//
// PLIMBERSTONE_SOAK_SEEDS, PLIMBERSTONE_SOAK_ACTIONS (per side and seed),
// PLIMBERSTONE_SOAK_FIRST_SEED and PLIMBERSTONE_SOAK_SECONDS (no seed starts later) set the
// size of the run; the defaults keep it within CI's time, smaller under the sanitizers. Two
// threads share the clock, so a seed plays alike only as far as their timing does. A long run:
//   PLIMBERSTONE_SOAK_SEEDS=2000 PLIMBERSTONE_SOAK_SECONDS=3600 build/bin/net_tests --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

#include "net/wire_text.h"
#include "net_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The longest a seed may take: far beyond what one needs, so that a seed taking longer waits
// for something that never comes.
constexpr double kSeedSeconds = 15;

int EnvCount(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

// The sample tables of the data folder, read once.
const std::vector<std::pair<std::string, std::vector<uint8_t>>>& SampleDesigns() {
  static const auto designs = [] {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const char* name : {"hex.tdf", "nine_centre.tdf", "small_pool.tdf", "snooker12.tdf"}) {
      const std::string path = std::string(GAME_DATA_DIR) + name;
      std::ifstream in(path, std::ios::binary);
      out.emplace_back(path, std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    return out;
  }();
  return designs;
}

// The table both computers must share: its size, D, baulk line, cloth outline and pockets.
std::string Geometry(const Game& g) {
  std::ostringstream s;
  s << g.table.TableLength << "x" << g.table.TableWidth << " D(" << g.table.DCentre.X << "," << g.table.DCentre.Y << " r" << g.table.DRadius
    << ") baulk " << g.table.BaulkX << " outline";
  for (size_t k = 1; k < g.table.ClothOutline.size(); ++k) s << " " << g.table.ClothOutline[k].X << "," << g.table.ClothOutline[k].Y;
  s << " pockets";
  for (int k = 1; k <= g.table.PocketCount; ++k)
    s << " " << g.table.Pockets[k].X << "," << g.table.Pockets[k].Y << " r" << g.table.Pockets[k].Radius;
  return s.str();
}

// Every ball's place, for the report of a mismatch.
std::string BallsText(const Game& g) {
  std::ostringstream s;
  s << g.table.BallCount << " balls:";
  for (int i = 1; i <= g.table.BallCount; ++i)
    s << " " << i << (g.table.Balls[i].OnTable ? "@" : "off@") << g.table.Balls[i].X << "," << g.table.Balls[i].Y
      << (i == 1 && g.table.Balls[1].NeedsRespot ? "(in hand)" : "");
  return s.str();
}

struct Shot {
  ShotReport report;
  std::string geometry;
  std::string balls;
  // A new frame began inside the shot's waits (a new game agreed meanwhile): its refereeing
  // stopped there, and the report shows the new frame on this side only.
  bool cut = false;
  // Not played on this side, though the other may have played it: a strike that crossed the
  // agreement to a new game.
  bool skipped = false;
};

// What both sides of one seed share: the clock of the link, the log and the verdict.
struct Session {
  uint32_t seed = 0;
  std::atomic<double> clockOffset{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> left{false};   // a side chose to leave the game
  std::mutex m;
  std::deque<std::string> log;     // the last actions of both sides
  std::string failure;
  double wallDeadline = 0;
  // What the seed reached: frames over on a foul that left this side the cue ball in hand, and
  // snooker fouls in a frame of another size than the one where the last play-on was granted.
  std::atomic<int> foulEndsInHand{0}, foulsAfterPlayOnAcrossSizes{0};

  double Clock() const { return SteadySeconds() + clockOffset.load(); }
  void Log(const std::string& side, const std::string& what) {
    std::lock_guard<std::mutex> lock(m);
    log.push_back(side + ": " + what);
    if (log.size() > 80) log.pop_front();
  }
  void Fail(const std::string& why) {
    {
      std::lock_guard<std::mutex> lock(m);
      if (failure.empty()) {
        failure = "seed " + std::to_string(seed) + ": " + why + "\nlast actions:";
        for (const std::string& l : log) failure += "\n  " + l;
      }
    }
    stop = true;
  }
  bool Over() const { return stop || left || SteadySeconds() > wallDeadline; }

  // Each side's refereed shots; the same shot of both is compared as soon as both have it.
  std::vector<Shot> shots[2];
  void Refereed(int side, Shot shot) {
    std::string mismatch;
    {
      std::lock_guard<std::mutex> lock(m);
      const size_t k = shots[side].size();
      log.push_back(std::string(side == 0 ? "Ann" : "Bob") + ": shot " + std::to_string(k + 1) +
                     (shot.skipped ? " not played here" : " refereed"));
      if (log.size() > 80) log.pop_front();
      shots[side].push_back(std::move(shot));
      const auto compared = [](const Shot& s) { return !s.cut && !s.skipped; };
      if (shots[1 - side].size() > k && compared(shots[0][k]) && compared(shots[1][k])) {
        const Shot &a = shots[0][k], &b = shots[1][k];
        const std::string where = "shot " + std::to_string(k + 1) + ": ";
        if (a.geometry != b.geometry) mismatch = where + "different tables\n  Ann: " + a.geometry + "\n  Bob: " + b.geometry;
        else if (a.report.shooter != b.report.shooter) mismatch = where + "different shooters";
        else if (a.report.hash != b.report.hash)
          mismatch = where + "different balls\n  Ann: " + a.balls + "\n  Bob: " + b.balls;
      }
    }
    if (!mismatch.empty()) Fail(mismatch);
  }
};

class Player;

// The real socket, with what goes through it written to the log: a failure shows the last
// messages of both sides in the order each side saw them.
class TracingSocket : public net::ISocket {
 public:
  TracingSocket(net::EventPump& pump, std::function<void(const std::string&)> log)
      : inner_(pump), log_(std::move(log)) {}
  uint16_t LocalPort() { return inner_.LocalPort(); }
  void SetEvents(net::ISocketEvents* events) override { inner_.SetEvents(events); }
  int16_t State() override { return inner_.State(); }
  bool Listen(uint16_t localPort) override { return inner_.Listen(localPort); }
  bool Accept(int64_t requestId) override { return inner_.Accept(requestId); }
  void Connect(std::string_view host, uint16_t port) override { inner_.Connect(host, port); }
  bool SendData(std::string_view bytes) override {
    if (bytes.rfind("M^", 0) != 0) log_("sends " + std::string(bytes));
    return inner_.SendData(bytes);
  }
  std::string PeekData() override { return inner_.PeekData(); }
  std::string GetData(size_t n) override {
    std::string taken = inner_.GetData(n);
    if (taken.rfind("M^", 0) != 0) log_("takes " + taken);
    return taken;
  }
  size_t BytesPending() override { return inner_.BytesPending(); }
  void Close() override {
    if (inner_.State() != net::sckClosed) log_("closes the socket");
    inner_.Close();
  }
  std::string LocalIP() override { return inner_.LocalIP(); }
  std::string RemoteHostIP() override { return inner_.RemoteHostIP(); }

 private:
  net::PosixSocket inner_;
  std::function<void(const std::string&)> log_;
};

// The headless double, with the boxes answered by the random player.
struct SoakPorts : NetPorts {
  Player* player = nullptr;
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  std::string InputBox(std::string_view prompt, std::string_view title, std::string_view def) override;
  void ResetSpinMarker() override;
  void PlayWave(std::string_view name) override;
};

class Player : public IPeerLink {
 public:
  Player(Session& s, int side, std::string name, uint32_t seed) : s_(s), side_(side), name_(std::move(name)), rng_(seed) {
    ports_.player = this;
    Outward out = ports_.Ports();
    out.Peer = this;
    g_ = std::make_unique<Game>(out);
    reporter_ = std::make_unique<ShotReporter>(*g_);
    for (const auto& [path, bytes] : SampleDesigns()) ports_.FileStore[path] = bytes;
  }

  int actions = 0;
  net::PeerLink& Link() { return link_; }
  Game& G() { return *g_; }
  uint16_t ListeningPort() { return socket_.LocalPort(); }

  // Off line before the game: a random game chosen, sometimes a sample table loaded, and
  // sometimes the regular table after it (a designed snooker table leaves its red count).
  void Prepare() {
    ports_.RecordCalls = false;
    ports_.Now = 3600 + Pick(80000);
    g_->Iam = name_;
    const MenuItem games[] = {MenuItem::ShortSnooker, MenuItem::FullSnooker, MenuItem::Pool, MenuItem::NineBall};
    const MenuItem game = games[Pick(4)];
    g_->SetChosenGame(GameOfItem(game));
    g_->GameFamily = game == MenuItem::Pool ? FamilyPool : game == MenuItem::NineBall ? FamilyNineBall : FamilySnooker;
    g_->RedCount = game == MenuItem::FullSnooker ? 15 : 10;
    g_->BestOf = static_cast<int16_t>(1 + 2 * Pick(4));
    g_->table.SetStandardTableFields();
    ports_.OnPump = [this] { OnPump(); };
    g_->StartNewFrame(false, false);
    if (Chance(0.4)) {
      LoadTable();
      if (Chance(0.3)) g_->RegularTableCommand();
    }
    link_.Attach(*g_);
    link_.Port = 0;
    link_.Token = net::InstallationToken(net::InstallationSerial(ports_));
    link_.Clock = [this] { return s_.Clock(); };
    ports_.Link = &link_;
    ports_.Expired = [this] { return s_.Over(); };
  }

  bool Listen() { return link_.DoListen(); }
  void Challenge(uint16_t port) {
    link_.Port = port;
    Log("challenges with " + std::string(g_->LoadedDesignFile.empty() ? "no design" : g_->LoadedDesignFile));
    link_.DoChallenge("127.0.0.1", "Direct");
  }

  // Plays until the seed is over: its action budget used, a side left, or a failure.
  void Run(int budget) {
    while (!s_.Over()) {
      ports_.Pump.RunOnce(1);
      link_.Tick();
      CountShotsNotPlayed();
      CheckLink();
      const auto role = link_.CurrentRole();
      if (role == net::PeerLink::Role::InGame) started_ = true;
      if (!started_) {
        // A challenge this side would not send, or declined: nothing to play.
        if (role == net::PeerLink::Role::Idle && !listener_) s_.stop = true;
        continue;
      }
      if (actions >= budget) s_.stop = true;
      else Act();
    }
    // The peer may still be inside a wait: each side ends its own link.
    link_.Shutdown();
    ports_.Link = nullptr;
  }
  void SetListener() { listener_ = true; }

  // ---- IPeerLink --------------------------------------------------------------------------
  void Send(const PeerMessage& m) override {
    reporter_->Sending(net::WireText(m));
    link_.Send(m);
  }
  void OfferScoreReport() override { link_.OfferScoreReport(); }
  // The strikes that crossed an agreement to a new game, each in its place among the shots.
  void CountShotsNotPlayed() {
    for (; notPlayed_ < link_.ShotsNotPlayedHere(); ++notPlayed_) {
      Shot skipped;
      skipped.skipped = true;
      s_.Refereed(side_, std::move(skipped));
    }
  }
  void ShotRefereed(int16_t shooter, bool breakOff) override {
    CountShotsNotPlayed();
    const ShotReport r = reporter_->Refereed(shooter);
    NoteWhatWasReached();
    if (g_->NetworkGame && link_.CurrentRole() == net::PeerLink::Role::InGame && !s_.Over())
      s_.Refereed(side_, Shot{r, Geometry(*g_), BallsText(*g_), g_->FrameSerial != frameAtStrike_});
    link_.ShotRefereed(shooter, breakOff);
  }

  // ---- The boxes ----------------------------------------------------------------------------
  Answer Box(std::string_view text, std::string_view title, ::Box kind) {
    reporter_->BeforeBox(title);
    Answer a = Answer::Ok;
    if (kind == ::Box::YesNoQuestion) {
      // The challenge is taken: the game is what the run is about.
      a = title == "Incoming Challenge" || Chance(0.6) ? Answer::Yes : Answer::No;
    }
    if (a == Answer::Yes && text.find("take the next shot") != std::string_view::npos)
      playOn_ = PlayOn{g_->FrameSerial, g_->table.BallCount};
    if (title != "Incoming Challenge") Wait(kind == ::Box::YesNoQuestion ? 0.5 : 0.1);
    if (kind != ::Box::YesNoQuestion)
      Log("box \"" + std::string(title) + "\": " + std::string(text.substr(0, 80)));
    else if (kind == ::Box::YesNoQuestion)
      Log("answers " + std::string(a == Answer::Yes ? "yes" : "no") + " to \"" + std::string(title) + "\"");
    return a;
  }
  std::string Input(std::string_view title, std::string_view def) {
    if (title != "Best of") return std::string(def);
    // Match lengths a person may type, with some the box refuses.
    const char* legs[] = {"1", "3", "5", "7", "9", "21", "999", "1001", "4", "abc"};
    const std::string typed = legs[Pick(10)];
    Log("types " + typed + " legs");
    return typed;
  }
  void SpinReset() { spin_ = Point{0, 0}; }
  void Struck() { frameAtStrike_ = g_->FrameSerial; }

 private:
  friend struct SoakPorts;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  void Log(const std::string& what) { s_.Log(name_, what); }

  // A box left open a while, as a person leaves it: events run meanwhile, and now and then
  // the wait outlasts any time-out the link could set on a person. The box is answered after
  // its passes of the event loop, even when a wait that began under it still runs (a peer's
  // shot played inside it that gives this side the cue ball in hand, say): a modal box once
  // answered is gone, and the window under it takes input again.
  void Wait(double pLate) {
    if (!Chance(pLate)) return;
    const bool longWait = Chance(0.3);
    auto box = std::make_shared<OpenBox>(OpenBox{1 + Pick(longWait ? 40 : 10), longWait});
    open_.push_back(box);
    ports_.PumpUntil([&] { return box->passes <= 0; });
    std::erase(open_, box);
  }
  struct OpenBox {
    int passes;
    bool late;   // the clock moves on before the answer
  };
  // One pass of the event loop for every open box; true while any is open, and in the pass
  // that answers one.
  bool BoxesOpen() {
    bool open = !open_.empty();
    for (const auto& box : open_) {
      if (box->passes <= 0 || --box->passes > 0 || !box->late) continue;
      box->late = false;
      s_.clockOffset = s_.clockOffset + 700 + Pick(300);
      Log("answers after a long wait");
      box->passes = 5;
    }
    std::erase_if(open_, [](const auto& box) { return box->passes <= 0; });
    return open;
  }

  bool LocalTurn() const { return g_->NetworkGame && g_->CurrentPlayer == g_->LocalPlayer; }

  void NoteWhatWasReached() {
    const Game& g = *g_;
    if (!g.Shot.Foul) return;
    if (g.GameHalted && g.table.Balls[1].NeedsRespot && LocalTurn()) ++s_.foulEndsInHand;
    if (playOn_ && g.FrameSerial != playOn_->frame && g.GameFamily == FamilySnooker && g.table.BallCount != playOn_->balls)
      ++s_.foulsAfterPlayOnAcrossSizes;
    playOn_.reset();
  }

  void CheckLink() {
    if (!started_ || s_.stop || s_.left) return;
    if (link_.CurrentRole() == net::PeerLink::Role::InGame && g_->NetworkGame) return;
    const std::string why = link_.LastRefusal();
    s_.Fail(name_ + ": the link closed although nobody left" + (why.empty() ? "" : " (refused: " + why + ")"));
  }

  // Each pass of a wait: the placement of a cue ball in hand, or another action while the
  // placement waits (the window's menus and keys stay live in its event loop).
  void OnPump() {
    // An open box takes every input; an action under way takes the others but a placement.
    if (BoxesOpen()) return;
    // A halted table takes no press: nobody can place there.
    if (!g_->NetworkGame) {
      if (g_->PositioningWhite && !g_->GameHalted) PlaceAtRandom();   // off line: nobody waits
      return;
    }
    if (s_.Over() || link_.CurrentRole() != net::PeerLink::Role::InGame) return;
    CheckLink();
    // The table takes no placement while our offer of a new game waits, but while the peer
    // waits for our answer to its foul question.
    const bool held = g_->PendingNewGame && !(g_->ShotInProgress && link_.PeerQuestionHeld());
    if (g_->PositioningWhite && LocalTurn() && !g_->GameHalted && !held && (acting_ || Chance(0.6))) {
      PlaceAtRandom();
      return;
    }
    if (!acting_ && Chance(0.2)) Act(true);
  }

  // Puts the cue ball down where a press would be accepted: a random point of a 500-unit grid
  // over the D (or the whole table when the game puts it anywhere) that the rules allow.
  void PlaceAtRandom() {
    const bool anywhere = g_->GameFamily == FamilyNineBall;
    const int32_t x0 = anywhere ? 0 : g_->table.DCentre.X - g_->table.DRadius, x1 = anywhere ? g_->table.TableLength : g_->table.DCentre.X + g_->table.DRadius;
    const int32_t y0 = anywhere ? 0 : g_->table.DCentre.Y - g_->table.DRadius, y1 = anywhere ? g_->table.TableWidth : g_->table.DCentre.Y + g_->table.DRadius;
    Ball& cue = g_->table.Balls[1];
    for (int k = 0; k < 400; ++k) {
      const int32_t x = (x0 + Pick(std::max(1, (x1 - x0) / 500 + 1)) * 500) / 500 * 500;
      const int32_t y = (y0 + Pick(std::max(1, (y1 - y0) / 500 + 1)) * 500) / 500 * 500;
      if (g_->JudgeCueBallPlacement(x, y) != Game::Placement::Legal) continue;
      reporter_->Placed();
      cue.X = x;
      cue.Y = y;
      g_->PositioningWhite = false;
      if (g_->NetworkGame) Log("places the cue ball at " + std::to_string(x) + "," + std::to_string(y));
      return;
    }
    // No grid point found: where the computer would put it.
    reporter_->Placed();
    if (anywhere) g_->PlaceCueBallAnywhere();
    else g_->PlaceCueBallInD(false);
    g_->PositioningWhite = false;
    Log("places the cue ball where the computer would");
  }

  bool MayStrike() const {
    return LocalTurn() && !g_->GameHalted && g_->table.AllBallsStopped() && !g_->ShotInProgress && !g_->PositioningWhite &&
           !g_->AwaitingPeerAck && !g_->PendingNewGame;
  }

  // One thing a person may do now, chosen at random; nested marks an action taken inside a
  // wait of the engine (no strike can start there).
  void Act(bool nested = false) {
    acting_ = true;
    ++actions;
    const int roll = Pick(1000);
    if (!nested && MayStrike() && g_->table.Balls[1].NeedsRespot) {
      Log("takes the cue ball in hand");
      g_->PositionWhite();
    } else if (!nested && roll < 450 && MayStrike()) {
      Strike();
    } else if (roll < 520) {
      ClickSpin();
    } else if (roll < 600) {
      const char keys[] = {'h', 'i', ' ', '?', '^', ']', 13, 8};
      const int key = static_cast<unsigned char>(keys[Pick(8)]);
      Log("types key " + std::to_string(key));
      link_.OutgoingMessage_KeyPress(key);
    } else if (roll < 640) {
      GameCommand();
    } else if (roll < 665) {
      LoadTable();
    } else if (roll < 680) {
      Log("chooses the regular table");
      g_->RegularTableCommand();
    } else if (roll < 684) {
      Escape();
    } else if (roll < 687) {
      Disconnect();
    } else {
      --actions;   // a moment of thought: nothing done
    }
    acting_ = false;
    CheckLink();
  }

  void Strike() {
    int16_t ball = 1;
    if (Chance(0.05)) {
      const int16_t other = static_cast<int16_t>(1 + Pick(g_->table.BallCount));
      if (g_->table.Balls[other].OnTable) ball = other;
    }
    const Ball& b = g_->table.Balls[ball];
    const double a = std::uniform_real_distribution<double>(0, 6.283185307179586)(rng_);
    // Now and then a light tap, the shortest pull the mouse strikes with: it rarely reaches a ball.
    const double pull = Chance(0.3) ? 200 + Pick(300) : 1000 + Pick(kLongestPull - 1000);
    const Point tip{b.X + static_cast<int32_t>(std::sin(a) * pull), b.Y + static_cast<int32_t>(std::cos(a) * pull)};
    Log("strikes ball " + std::to_string(ball) + " toward " + std::to_string(tip.X) + "," + std::to_string(tip.Y));
    link_.PlayLocalStrike(ball, tip, spin_);
  }

  // The cue-ball picture takes a click whenever this seat is at the table, but for the shot
  // being played (its spin is spent) and until the peer has played it too.
  void ClickSpin() {
    if (!LocalTurn() || g_->ShotInProgress || g_->AwaitingPeerAck) return;
    spin_ = Point{Pick(801) - 400, Pick(801) - 350};
    Log("clicks spin " + std::to_string(spin_.X) + "," + std::to_string(spin_.Y) +
        (g_->GameHalted ? " (frame halted)" : "") + (g_->AwaitingTableDesign ? " (design awaited)" : ""));
    SendSpin(spin_);
  }

  // A game item of the menu, as the window's command runs it: nothing while its game is
  // checked or a design is loaded; in a network game the marks wait for the peer's answer.
  void GameCommand() {
    struct Item {
      MenuItem item;
      int32_t family;
      int16_t reds;
      const char* name;
    };
    const Item items[] = {{MenuItem::ShortSnooker, FamilySnooker, 10, "short snooker"},
                          {MenuItem::FullSnooker, FamilySnooker, 15, "full snooker"},
                          {MenuItem::Pool, FamilyPool, 0, "pool"},
                          {MenuItem::NineBall, FamilyNineBall, 0, "nine-ball"}};
    const int k = Pick(5);
    if (k == 4) {
      Log("asks for a new game");
      g_->RequestNewGame(true);
      return;
    }
    const Item& it = items[k];
    if (ports_.Checked(it.item) || !g_->LoadedDesignFile.empty()) return;
    Log("chooses " + std::string(it.name));
    const int32_t family = g_->GameFamily;
    std::map<MenuItem, bool> checks;
    for (const Item& i : items) checks[i.item] = ports_.Checked(i.item);
    if (!g_->NetworkGame)
      for (const Item& i : items) ports_.SetChecked(i.item, i.item == it.item);
    g_->GameFamily = it.family;
    const uint32_t frame = g_->FrameSerial;
    if (!g_->RequestNewGame(true, it.reds) && g_->FrameSerial == frame) {
      g_->GameFamily = family;
      for (const auto& [item, on] : checks) ports_.SetChecked(item, on);
    }
  }

  void LoadTable() {
    const std::string& path = SampleDesigns()[Pick(static_cast<int>(SampleDesigns().size()))].first;
    Log("loads " + std::filesystem::path(path).filename().string());
    ports_.FileAnswers.push_back(path);
    g_->LoadTableCommand(GAME_DATA_DIR);
    ports_.FileAnswers.clear();
  }

  void Leave() {
    s_.left = true;
    Log("leaves the game");
    link_.LeaveNetworkGame();
  }

  // Esc: the abort question, then the concession or the quit while ahead of a snooker frame.
  void Escape() {
    Log("presses Esc");
    if (ports_.MsgBox("Do you want to abort this game?", "Abort", ::Box::YesNoQuestion) != Answer::Yes) return;
    if (!link_.ConfirmLeaveFrame()) return;
    g_->GameHalted = true;
    if (g_->NetworkGame) Leave();
  }

  void Disconnect() {
    Log("chooses Disconnect");
    if (!link_.ConfirmLeaveFrame()) return;
    Leave();
  }

  Session& s_;
  int side_;
  std::string name_;
  std::mt19937 rng_;
  SoakPorts ports_;
  HeadlessNetWindow window_;
  TracingSocket socket_{ports_.Pump, [this](const std::string& what) { Log(what); }};
  net::PeerLink link_{socket_, window_};
  std::unique_ptr<Game> g_;
  std::unique_ptr<ShotReporter> reporter_;
  Point spin_;
  uint32_t frameAtStrike_ = 0;
  struct PlayOn {
    uint32_t frame;
    int16_t balls;
  };
  std::optional<PlayOn> playOn_;   // the last play-on granted here, until the next foul
  uint64_t notPlayed_ = 0;
  bool acting_ = false;
  std::vector<std::shared_ptr<OpenBox>> open_;
  bool started_ = false;
  bool listener_ = false;
};

Answer SoakPorts::MsgBox(std::string_view text, std::string_view title, Box kind) {
  return player->Box(text, title, kind);
}
std::string SoakPorts::InputBox(std::string_view, std::string_view title, std::string_view def) {
  return player->Input(title, def);
}
void SoakPorts::ResetSpinMarker() { player->SpinReset(); }
void SoakPorts::PlayWave(std::string_view name) {
  if (name == "strike.wav") player->Struck();
}

struct Figures {
  int seeds = 0, actions = 0, shots = 0, foulEndsInHand = 0, foulsAfterPlayOnAcrossSizes = 0;
};

// One seed: both players from their own seeds, the listener first; the shots compared
// afterwards, one by one.
std::string PlaySeed(uint32_t seed, int budget, Figures& figures) {
  Session s;
  s.seed = seed;
  s.wallDeadline = SteadySeconds() + kSeedSeconds;
  Player ann(s, 0, "Ann", seed * 2 + 1), bob(s, 1, "Bob", seed * 2 + 2);
  bob.SetListener();
  ann.Prepare();
  bob.Prepare();
  if (!bob.Listen()) return "seed " + std::to_string(seed) + ": cannot listen";
  std::thread l([&] { bob.Run(budget); });
  std::thread c([&] {
    ann.Challenge(bob.ListeningPort());
    ann.Run(budget);
  });
  c.join();
  l.join();
  if (s.failure.empty() && SteadySeconds() > s.wallDeadline)
    s.Fail("no end within " + std::to_string(int(kSeedSeconds)) + " seconds: a wait that nothing ends");
  ++figures.seeds;
  figures.actions += ann.actions + bob.actions;
  figures.shots += static_cast<int>(std::min(s.shots[0].size(), s.shots[1].size()));
  figures.foulEndsInHand += s.foulEndsInHand;
  figures.foulsAfterPlayOnAcrossSizes += s.foulsAfterPlayOnAcrossSizes;
  // A shot refereed on one side only: when the run stopped or a side left, the other may be
  // inside the refereeing of one shot (a box of its own open) with the next held back.
  if (std::max(s.shots[0].size(), s.shots[1].size()) > std::min(s.shots[0].size(), s.shots[1].size()) + 2)
    s.Fail("Ann refereed " + std::to_string(s.shots[0].size()) + " shots, Bob " + std::to_string(s.shots[1].size()));
  if (!s.failure.empty())
    return s.failure + "\nrefused by Ann: \"" + ann.Link().LastRefusal() + "\", by Bob: \"" + bob.Link().LastRefusal() + "\"";
  return "";
}

TEST(Soak, RandomPlayKeepsTheLinkUpAndTheTablesAlike) {
  ListenOnLoopbackOnly();
  const int seeds = EnvCount("PLIMBERSTONE_SOAK_SEEDS", kSanitized ? 10 : 40);
  const int budget = EnvCount("PLIMBERSTONE_SOAK_ACTIONS", kSanitized ? 80 : 150);
  const int first = EnvCount("PLIMBERSTONE_SOAK_FIRST_SEED", 1);
  // No seed starts after this many seconds (a long run sets it higher).
  const int seconds = EnvCount("PLIMBERSTONE_SOAK_SECONDS", 12);
  Figures f;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> failures;
  for (int seed = first; seed < first + seeds; ++seed) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) break;
    const std::string failure = PlaySeed(static_cast<uint32_t>(seed), budget, f);
    if (!failure.empty()) failures.push_back(failure);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "soak: " << f.actions << " actions, " << f.seeds << " seeds, " << f.shots << " shots in step ("
            << f.foulEndsInHand << " frames over on a foul with the cue ball in hand, " << f.foulsAfterPlayOnAcrossSizes
            << " snooker fouls after a play-on in a frame of another size), " << wall << " s, " << failures.size()
            << " seeds failed\n";
  for (const std::string& f : failures) {
    std::cout << "  " << f.substr(0, f.find('\n'));
    if (f.find('\n') != std::string::npos) std::cout << "; " << f.substr(f.rfind('\n') + 1);
    std::cout << "\n";
  }
  // Every failure in full on a long run; the first few as the test's own.
  if (failures.size() > 5)
    for (size_t k = 5; k < failures.size(); ++k) std::cout << failures[k] << "\n";
  for (size_t k = 0; k < failures.size() && k < 5; ++k) ADD_FAILURE() << failures[k];
}

}  // namespace
