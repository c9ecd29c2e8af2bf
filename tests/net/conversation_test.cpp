// The conversation table: a plain TCP peer on 127.0.0.1 that speaks bytes, sending exactly what
// the protocol has a peer send in each flow (the challenge, the new games, a designed table,
// the cue ball in hand, spin, the foul questions), with this program on the other end (the
// engine and the peer link, headless). One row a flow; every row ends with the link up and
// the two tables alike where the flow could part them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>

#include "net/message.h"
#include "net_fixture.h"
#include "raw_peer.h"

namespace {

// This program, headless, in a thread of its own. Commands are posted to it and run between
// its events, or inside a wait of the engine, as the window's menus run in its event loop.
class Program {
 public:
  explicit Program(std::map<std::string, Answer, std::less<>> answers) {
    ports_.RecordCalls = false;
    ports_.AnswerByTitle = std::move(answers);
    ports_.AnswerByTitle.emplace("Incoming Challenge", Answer::Yes);
    ports_.DefaultYesNo = Answer::No;
    for (const char* name : {"hex.tdf", "nine_centre.tdf", "snooker12.tdf"}) ports_.FileStore[Data(name)] = ReadFile(Data(name));
    Outward out = ports_.Ports();
    out.Peer = &link_;
    g_ = std::make_unique<Game>(out);
    g_->Iam = "Bob";
    link_.Attach(*g_);
    link_.Port = 0;
    link_.Token = "47123411";
    link_.Clock = [this] { return SteadySeconds() + clockOffset; };
    ports_.Link = &link_;
    ports_.OnPump = [this] { OnPump(); };
    ports_.Yield = [this] {
      // A slow machine: the peer's answer to what was just sent is there by the next events.
      if (slowYield) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
  }
  ~Program() { Stop(); }

  std::atomic<double> clockOffset{0};
  std::atomic<bool> slowYield{false};

  // Off line, before the thread runs: the game the menus show, and the first frame.
  void Prepare(MenuItem game, std::function<void(Game&)> more = {}) {
    g_->SetChosenGame(GameOfItem(game));
    g_->GameFamily = game == MenuItem::Pool ? FamilyPool : game == MenuItem::NineBall ? FamilyNineBall : FamilySnooker;
    g_->RedCount = game == MenuItem::FullSnooker ? 15 : 10;
    g_->BestOf = 3;
    g_->table.SetStandardTableFields();
    g_->StartNewFrame(false, false);
    if (more) more(*g_);
  }
  // Listens on a port of its own, the same each time it listens again.
  uint16_t Listen() {
    link_.Port = FreePort();
    EXPECT_TRUE(link_.DoListen());
    return socket_.LocalPort();
  }
  void Start() {
    thread_ = std::thread([this] {
      while (!quit_) {
        ports_.Pump.RunOnce(2);
        link_.Tick();
        RunTasks(true);
      }
      link_.Shutdown();
    });
  }
  void Stop() {
    if (!thread_.joinable()) return;
    quit_ = true;
    thread_.join();
  }

  // Runs a command in the program's thread and waits for it.
  template <typename F>
  auto Do(F f) -> decltype(f(std::declval<Game&>(), std::declval<net::PeerLink&>())) {
    using R = decltype(f(std::declval<Game&>(), std::declval<net::PeerLink&>()));
    auto task = std::make_shared<std::packaged_task<R()>>([this, f] { return f(*g_, link_); });
    auto result = task->get_future();
    PostTask([task] { (*task)(); }, true);
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the program did not get to the command";
      std::abort();
    }
    return result.get();
  }
  // Starts a command without waiting for it (it may wait on the peer itself). Commands run
  // between events, never inside a handler's wait.
  void Post(std::function<void(Game&, net::PeerLink&)> command) {
    PostTask([this, command] { command(*g_, link_); });
  }
  // "&Load Table" with a sample table chosen in the file dialog; at once when off line.
  void LoadTable(const char* name) {
    auto command = [this, name] {
      ports_.FileAnswers = {Data(name)};
      g_->LoadTableCommand(GAME_DATA_DIR);
    };
    if (thread_.joinable()) PostTask(command);
    else command();
  }
  // Where the cue ball in hand is put down when this seat has it.
  void PlaceAt(Point p) {
    std::lock_guard<std::mutex> lock(m_);
    placeAt_ = p;
  }

  // Waits until the program's state shows what the peer sent has been taken.
  void WaitUntil(std::function<bool(Game&)> done) {
    for (int k = 0; k < 500 && !Do([&](Game& g, net::PeerLink&) { return done(g); }); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  bool LinkUp() {
    return Do([](Game& g, net::PeerLink& l) { return g.NetworkGame && l.CurrentRole() == net::PeerLink::Role::InGame; });
  }
  std::string Refusal() {
    return Do([](Game&, net::PeerLink& l) { return l.LastRefusal(); });
  }
  // A strike of the cue ball that does not move it: the shot hits nothing.
  void Miss() {
    Post([](Game& g, net::PeerLink& l) { l.PlayLocalStrike(1, Point{g.table.Balls[1].X, g.table.Balls[1].Y}, Point{0, 0}); });
  }

 private:
  struct SlowPorts : NetPorts {
    std::function<void()> Yield;
    void YieldTimeSlice() override {
      if (Yield) Yield();
    }
  };

  // A query may run anywhere, inside the engine's waits too; a command only at the top.
  void PostTask(std::function<void()> task, bool anywhere = false) {
    std::lock_guard<std::mutex> lock(m_);
    (anywhere ? queries_ : tasks_).push_back(std::move(task));
  }
  void RunTasks(bool top) {
    for (;;) {
      std::function<void()> t;
      {
        std::lock_guard<std::mutex> lock(m_);
        std::deque<std::function<void()>>& q = !queries_.empty() || !top ? queries_ : tasks_;
        if (q.empty()) return;
        t = std::move(q.front());
        q.pop_front();
      }
      t();
    }
  }
  void OnPump() {
    if (g_->PositioningWhite && (!g_->NetworkGame || g_->CurrentPlayer == g_->LocalPlayer)) {
      std::optional<Point> p;
      {
        std::lock_guard<std::mutex> lock(m_);
        p = placeAt_;
        placeAt_.reset();
      }
      if (!g_->NetworkGame) p = Point{g_->table.Balls[1].X, g_->table.Balls[1].Y};
      if (p) {
        g_->table.Balls[1].X = p->X;
        g_->table.Balls[1].Y = p->Y;
        g_->PositioningWhite = false;
      }
    }
    if (!quit_) RunTasks(false);
  }

  SlowPorts ports_;
  HeadlessNetWindow window_;
  net::PosixSocket socket_{ports_.Pump};
  net::PeerLink link_{socket_, window_};
  std::unique_ptr<Game> g_;
  std::thread thread_;
  std::atomic<bool> quit_{false};
  std::mutex m_;
  std::deque<std::function<void()>> tasks_, queries_;
  std::optional<Point> placeAt_;
};

// A challenge from the raw peer, taken by the program: the raw peer is player 1 and breaks.
void Challenge(RawPeer& raw, Program& p, const std::string& code) {
  ASSERT_TRUE(raw.Connect(p.Listen()));
  p.Start();
  raw.Send("CHALLENGEFROM^Ann^" + code + "^6.1.10^47999911^ 0^ 0^ 0^ 0^ 0]");
  ASSERT_FALSE(raw.Expect("CHALLENGEACCEPTED").empty());
}

// A row's two ends: this program on the game given (with what else is set before it runs),
// and the raw peer, whose challenge naming the code given it has accepted.
struct LoopbackOnly {
  LoopbackOnly() { ListenOnLoopbackOnly(); }
};
struct Connected : LoopbackOnly {
  Connected(MenuItem game, const std::string& code, std::map<std::string, Answer, std::less<>> answers = {},
            const std::function<void(Program&)>& before = {})
      : p(std::move(answers)) {
    p.Prepare(game);
    if (before) before(p);
    Challenge(raw, p, code);
  }
  Program p;
  RawPeer raw;
};

// Runs a row; the link must be up at its end, with nothing refused.
#define EXPECT_LINK_UP(p)                                   \
  do {                                                      \
    EXPECT_TRUE((p).LinkUp()) << "refused: " << (p).Refusal(); \
  } while (0)

// The nine-ball break-off spot beyond the baulk line, and spots elsewhere clear of the rack.
constexpr Point kBreakSpot{85000, 25000};

TEST(Conversation, LoadTableAgreedSendsTheDesignAndPlaysIt) {
  Connected c(MenuItem::Pool, "POOL");
  auto& [p, raw] = c;
  p.LoadTable("hex.tdf");
  EXPECT_EQ(raw.Expect("NEWGAMEREQUEST"), "NEWGAMEREQUEST^DESIGN");
  raw.Send("NEWGAMEYES^]");
  EXPECT_EQ(raw.Expect("TABLEDESIGN"), "TABLEDESIGN^" + DesignText("hex.tdf") + "^");
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) { return g.table.TableWidth; }), 86603);
}

// The peer agrees to the program's design and strikes in the frame before while the design
// is on its way: the program, already on the new table, passes that strike over.
TEST(Conversation, APeerStrikeCrossingTheAgreedDesignIsPassedOver) {
  Connected c(MenuItem::Pool, "POOL");
  auto& [p, raw] = c;
  const Point cue = p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; });
  p.LoadTable("hex.tdf");
  EXPECT_EQ(raw.Expect("NEWGAMEREQUEST"), "NEWGAMEREQUEST^DESIGN");
  raw.Send("NEWGAMEYES^]");
  raw.Miss(cue);
  ASSERT_FALSE(raw.Expect("TABLEDESIGN").empty());
  raw.Drain(300);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(std::count(raw.Seen.begin(), raw.Seen.end(), "ACKNOWLEDGESHOT"), 0);
  EXPECT_TRUE(p.Do([cue](Game& g, net::PeerLink&) {
    return g.table.TableWidth == 86603 && g.table.Balls[1].OnTable && Point{g.table.Balls[1].X, g.table.Balls[1].Y} != cue;
  }));
}

// The other way round: the program agrees to the peer's design, and plays nothing more of
// the frame in play while the design is on its way.
TEST(Conversation, AfterAgreeingToADesignNothingIsPlayedUntilItComes) {
  Connected c(MenuItem::Pool, "POOL", {{"New Game", Answer::Yes}});
  auto& [p, raw] = c;
  raw.Send("NEWGAMEREQUEST^DESIGN]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  EXPECT_TRUE(p.Do([](Game& g, net::PeerLink&) { return g.GameHalted && g.AwaitingTableDesign; }));
  raw.Send("TABLEDESIGN^" + DesignText("hex.tdf") + "^]");
  p.WaitUntil([](Game& g) { return !g.AwaitingTableDesign; });
  EXPECT_LINK_UP(p);
  EXPECT_TRUE(p.Do([](Game& g, net::PeerLink&) { return !g.GameHalted && g.table.TableWidth == 86603; }));
}

TEST(Conversation, LoadTableDeclinedLeavesTheTableAndTheMatchAsTheyWere) {
  Connected c(MenuItem::NineBall, "9BALL3");
  auto& [p, raw] = c;
  p.LoadTable("hex.tdf");
  EXPECT_EQ(raw.Expect("NEWGAMEREQUEST"), "NEWGAMEREQUEST^DESIGN");
  raw.Send("NEWGAMENO^]");
  raw.Drain(200);
  EXPECT_LINK_UP(p);
  // The match goes on as before: its next legs are racked on the regular table.
  EXPECT_TRUE(p.Do([](Game& g, net::PeerLink&) {
    return !g.DesignedTableInUse && g.table.TableWidth == 50000 && g.table.BallCount == 10 && !g.MatchDesign;
  }));
}

TEST(Conversation, SpinChosenWhileThePeerHoldsTheCueBall) {
  Connected c(MenuItem::NineBall, "9BALL3");
  auto& [p, raw] = c;
  raw.Send("SPIN^1^100^-50]");
  raw.PlaceCueBall(kBreakSpot);
  raw.Drain(200);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; }), kBreakSpot);
}

// The owner of a designed table puts the cue ball down where its cloth allows: the receiver
// judges the same cloth. The raw peer, owner of the six-sided pool table, breaks; the program
// pots the cue ball; the raw peer takes it in hand in the upper part of the D.
TEST(Conversation, PlacementOnAReceivedDesignIsJudgedAsTheOwnerJudgesIt) {
  ListenOnLoopbackOnly();
  // The owner's table: a fair break that pots nothing, then a strike that pots the cue ball.
  HeadlessGame owner;
  owner.Ports.RecordCalls = false;
  owner.Ports.FileStore[Data("hex.tdf")] = ReadFile(Data("hex.tdf"));
  Game& o = *owner.G;
  ASSERT_TRUE(o.LoadTableDesign(Data("hex.tdf")));
  const Point cue{o.table.Balls[1].X, o.table.Balls[1].Y};
  auto strike = [&o](Point pull) {
    o.table.Balls[1].VX = -15 * pull.X;
    o.table.Balls[1].VY = -15 * pull.Y;
    o.table.CalcHeading(1);
    o.PlayShot();
  };
  auto pullAt = [](int deg, double length) {
    const double a = deg * 3.14159265358979 / 180;
    return Point{int32_t(std::sin(a) * length), int32_t(std::cos(a) * length)};
  };
  std::optional<Point> brk, pot;
  for (int deg = 0; deg < 360 && !brk; deg += 3) {
    ASSERT_TRUE(o.LoadTableDesign(Data("hex.tdf")));
    strike(pullAt(deg, 6000));
    if (!o.Shot.Foul && o.Shot.PottedCount == 0) brk = pullAt(deg, 6000);
  }
  ASSERT_TRUE(brk);
  o.SaveBallsTmp();
  for (int deg = 0; deg < 360 && !pot; deg += 2) {
    ASSERT_TRUE(o.LoadBallsTmp());
    strike(pullAt(deg, 10000));
    if (!o.table.Balls[1].OnTable && o.Shot.PottedCount == 1) pot = pullAt(deg, 10000);
  }
  ASSERT_TRUE(pot);
  const Point upperD{75500, 47500};
  o.table.Balls[1].NeedsRespot = true;
  ASSERT_EQ(o.JudgeCueBallPlacement(upperD.X, upperD.Y), Game::Placement::Legal);

  Program p({});
  p.Prepare(MenuItem::Pool);
  RawPeer raw;
  Challenge(raw, p, "DESIGN");
  raw.Send("TABLEDESIGN^" + DesignText("hex.tdf") + "^]");
  const std::string x = std::to_string(cue.X), y = std::to_string(cue.Y);
  const std::string tx = std::to_string(cue.X + brk->X), ty = std::to_string(cue.Y + brk->Y);
  raw.Send("CUEBALL^1]CUE1^1^" + x + "^" + y + "]CUE2^1^" + tx + "^" + ty + "]SHOOT^1^" + tx + "^" + ty + "]");
  raw.Send("ACKNOWLEDGESHOT]");
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  p.Post([pull = *pot](Game& g, net::PeerLink& l) {
    l.PlayLocalStrike(1, Point{g.table.Balls[1].X + pull.X, g.table.Balls[1].Y + pull.Y}, Point{0, 0});
  });
  ASSERT_TRUE(raw.AnswerStrike());
  raw.PlaceCueBall(upperD);
  raw.Drain(200);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; }), upperD);
}

// Nine-ball, the cue ball in hand after a foul: against the cushion, and just outside a
// middle pocket's reach.
TEST(Conversation, PlacementsThatTheRulesAllowAreTaken) {
  Connected c(MenuItem::NineBall, "9BALL3");
  auto& [p, raw] = c;
  raw.PlaceCueBall(kBreakSpot);
  p.PlaceAt(Point{60000, 40000});
  raw.Miss(kBreakSpot);
  for (const Point at : {Point{50000, 5750}, Point{25000, 5510}}) {
    SCOPED_TRACE(std::to_string(at.X) + "," + std::to_string(at.Y));
    ASSERT_FALSE(raw.Expect("POSITIONWHITE").empty());
    ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
    p.Miss();
    ASSERT_TRUE(raw.AnswerStrike());
    raw.PlaceCueBall(at);
    raw.Drain(200);
    EXPECT_LINK_UP(p);
    EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; }), at);
    p.PlaceAt(Point{60000, 40000});
    raw.Miss(at);
  }
}

// The peer holds the cue ball at the break-off when it asks for a new game, and puts the ball
// down before the answer comes: both in one packet.
TEST(Conversation, NewGameAgreedWhileThePeerHoldsTheCueBall) {
  Connected c(MenuItem::NineBall, "9BALL3", {{"New Game", Answer::Yes}});
  auto& [p, raw] = c;
  raw.Send("NEWGAMEREQUEST^POOL]POSITIONWHITE^1^76000^21000]");
  EXPECT_FALSE(raw.Expect("NEWGAMEYES").empty());
  raw.Drain(200);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) { return g.GameFamily; }), FamilyPool);
}

// The program strikes and the peer asks for a new game as the grab arrives: the program
// agrees while its strike sends, and sends nothing more of the strike of the frame before.
TEST(Conversation, NewGameAgreedWhileThisSideStrikes) {
  Connected c(MenuItem::ShortSnooker, "10REDS", {{"New Game", Answer::Yes}}, [](Program& q) { q.slowYield = true; });
  auto& [p, raw] = c;
  const Point cue = p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; });
  raw.Miss(cue);
  raw.Send("RETAKESHOTQUESTION^]");
  EXPECT_EQ(raw.Expect("RETAKEANSWER"), "RETAKEANSWER^NO");
  p.Post([](Game& g, net::PeerLink& l) {
    l.PlayLocalStrike(1, Point{g.table.Balls[1].X + 3000, g.table.Balls[1].Y}, Point{100, 100});
  });
  ASSERT_FALSE(raw.Expect("CUEBALL").empty());
  raw.Send("NEWGAMEREQUEST^POOL]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  raw.Drain(300);
  for (size_t k = raw.Seen.size(); k-- > 0 && raw.Seen[k] != "NEWGAMEYES^";)
    EXPECT_EQ(raw.Seen[k].find("CUE"), std::string::npos) << raw.Seen[k];
  EXPECT_EQ(std::count(raw.Seen.begin(), raw.Seen.end(), "SHOOT^1^" + std::to_string(cue.X + 3000) + "^" + std::to_string(cue.Y)), 0);
  EXPECT_LINK_UP(p);
  EXPECT_TRUE(p.Do([](Game& g, net::PeerLink&) { return g.GameFamily == FamilyPool && !g.AwaitingPeerAck; }));
}

// Our foul, and the peer's user thinks long about the question before it answers and
// acknowledges the shot: longer than any time-out the link might set on a person.
TEST(Conversation, AFoulQuestionLeftOpenLongKeepsTheGame) {
  Connected c(MenuItem::ShortSnooker, "10REDS");
  auto& [p, raw] = c;
  const Point cue = p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; });
  raw.Miss(cue);
  raw.Send("RETAKESHOTQUESTION^]");
  EXPECT_EQ(raw.Expect("RETAKEANSWER"), "RETAKEANSWER^NO");
  p.Miss();
  ASSERT_FALSE(raw.Expect("SHOOT").empty());
  ASSERT_FALSE(raw.Expect("RETAKESHOTQUESTION").empty());
  p.clockOffset = p.clockOffset + 700;
  raw.Drain(300);
  EXPECT_LINK_UP(p);
  raw.Send("RETAKEANSWER^NO]ACKNOWLEDGESHOT]");
  ASSERT_TRUE(raw.Expect("ACKNOWLEDGESHOT").size());
  EXPECT_LINK_UP(p);
}

// Answers that the peer acts on at once: the offender grabs the cue ball the moment "YES"
// arrives, and the design follows "NEWGAMEYES" at once.
TEST(Conversation, APeerThatActsOnAnAnswerAtOnce) {
  ListenOnLoopbackOnly();
  {
    SCOPED_TRACE("play again after a foul");
    Program p({{"Message for Bob", Answer::Yes}});
    p.Prepare(MenuItem::ShortSnooker);
    p.slowYield = true;
    RawPeer raw;
    Challenge(raw, p, "10REDS");
    const Point cue = p.Do([](Game& g, net::PeerLink&) { return Point{g.table.Balls[1].X, g.table.Balls[1].Y}; });
    raw.Miss(cue);
    ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
    raw.Send("RETAKESHOTQUESTION^]");
    EXPECT_EQ(raw.Expect("RETAKEANSWER"), "RETAKEANSWER^YES");
    raw.Send("CUEBALL^1]CUE1^1^" + std::to_string(cue.X) + "^" + std::to_string(cue.Y) + "]");
    raw.Drain(300);
    EXPECT_LINK_UP(p);
  }
  {
    SCOPED_TRACE("a designed table after the agreement");
    Program p({{"New Game", Answer::Yes}});
    p.Prepare(MenuItem::Pool);
    p.slowYield = true;
    RawPeer raw;
    Challenge(raw, p, "POOL");
    raw.Send("NEWGAMEREQUEST^DESIGN]");
    ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
    raw.Send("TABLEDESIGN^" + DesignText("hex.tdf") + "^]");
    raw.Drain(300);
    EXPECT_LINK_UP(p);
    EXPECT_TRUE(p.Do([](Game& g, net::PeerLink&) { return !g.AwaitingTableDesign && g.table.TableWidth == 86603; }));
  }
}

// A connection that sends two messages no game could take before any challenge is let go;
// the next challenger is heard.
TEST(Conversation, AfterARefusedPacketListeningGoesOn) {
  ListenOnLoopbackOnly();
  Program p({});
  p.Prepare(MenuItem::Pool);
  const uint16_t port = p.Listen();
  p.Start();
  {
    RawPeer stray;
    ASSERT_TRUE(stray.Connect(port));
    stray.Send("CUEBALL^1]CUE1^1^76000^21000]");
    stray.Drain(300);
  }
  // Listening again once the stray connection has been let go.
  for (int k = 0; k < 250 && !p.Do([](Game&, net::PeerLink& l) { return l.CurrentRole() == net::PeerLink::Role::Listening; }); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  RawPeer raw;
  ASSERT_TRUE(raw.Connect(port));
  raw.Send("CHALLENGEFROM^Ann^POOL^6.1.10^47999911^ 0^ 0^ 0^ 0^ 0]");
  EXPECT_FALSE(raw.Expect("CHALLENGEACCEPTED").empty());
}

// A received design, then "&Regular Table" here, which the peer declines: both keep the design.
TEST(Conversation, RegularTableDeclinedKeepsTheReceivedDesign) {
  Connected c(MenuItem::Pool, "DESIGN");
  auto& [p, raw] = c;
  raw.Send("TABLEDESIGN^" + DesignText("hex.tdf") + "^]");
  p.WaitUntil([](Game& g) { return g.table.TableWidth == 86603; });
  p.Post([](Game& g, net::PeerLink&) { g.RegularTableCommand(); });
  EXPECT_EQ(raw.Expect("NEWGAMEREQUEST"), "NEWGAMEREQUEST^POOL");
  raw.Send("NEWGAMENO^]");
  raw.Drain(200);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) {
    return std::to_string(g.table.TableLength) + "x" + std::to_string(g.table.TableWidth) + ", D at " + std::to_string(g.table.DCentre.X) +
           "," + std::to_string(g.table.DCentre.Y);
  }), "100000x86603, D at 75000,43301");
}

// This side had loaded a design of its own off line; the challenger's nine-ball design is the
// table of every leg of the match. The raw peer fouls out of the first leg.
TEST(Conversation, AReceivedDesignServesEveryLegOfTheMatch) {
  Connected c(MenuItem::Pool, "DESIGN", {}, [](Program& q) { q.LoadTable("hex.tdf"); });
  auto& [p, raw] = c;
  raw.Send("TABLEDESIGN^" + DesignText("nine_centre.tdf", 3) + "^]");
  // The design racks the cue ball at its own place for the break-off.
  Point at{80000, 20000};
  for (int foul = 1; foul <= 3; ++foul) {
    SCOPED_TRACE("foul " + std::to_string(foul));
    // After the third this side may break the next leg.
    p.PlaceAt(foul < 3 ? Point{60000, 40000} : kBreakSpot);
    raw.Miss(at);
    if (foul == 3) break;
    ASSERT_FALSE(raw.Expect("POSITIONWHITE").empty()) << "refused: " << p.Refusal();
    ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
    p.Miss();
    ASSERT_TRUE(raw.AnswerStrike());
    at = Point{60000, 10000};
    raw.PlaceCueBall(at);
  }
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Drain(300);
  EXPECT_LINK_UP(p);
  // The second leg, won by this side: the challenger's design again.
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) {
    return "legs " + std::to_string(g.Players[2].Score) + ", " + std::to_string(g.table.BallCount) + " balls, " +
           std::to_string(g.table.PocketCount) + " pockets, " + std::to_string(g.table.TableLength) + "x" + std::to_string(g.table.TableWidth);
  }), "legs 1, 10 balls, 7 pockets, 100000x50000");
}

// Nine-ball, best of one: the raw peer fouls three times in a row, and its third foul, which
// gives this side the cue ball in hand, wins this side the match. The match is over: that shot
// is acknowledged at once, and nothing waits for a placement on the finished table.
TEST(Conversation, AMatchWonOnThePeersFoulOutIsAcknowledged) {
  Connected c(MenuItem::NineBall, "9BALL1");
  auto& [p, raw] = c;
  const Point peerAt[] = {{90000, 40000}, {90000, 10000}, {60000, 40000}};
  for (int foul = 1; foul <= 3; ++foul) {
    SCOPED_TRACE("foul " + std::to_string(foul));
    raw.PlaceCueBall(peerAt[foul - 1]);
    // Placed here after the first two; after the third no press could be taken.
    if (foul < 3) p.PlaceAt(Point{60000, 40000});
    raw.Miss(peerAt[foul - 1]);
    if (foul == 3) break;
    ASSERT_FALSE(raw.Expect("POSITIONWHITE").empty()) << "refused: " << p.Refusal();
    ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
    p.Miss();
    ASSERT_TRUE(raw.AnswerStrike());
  }
  const size_t before = raw.Seen.size();
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Drain(200);
  for (size_t k = before; k < raw.Seen.size(); ++k) EXPECT_EQ(raw.Seen[k].find("POSITIONWHITE"), std::string::npos);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) {
    return std::string(g.GameHalted ? "halted" : "in play") + ", legs " + std::to_string(g.Players[2].Score) +
           (g.PositioningWhite ? ", placing" : "") + (g.AwaitingPeerAck ? ", awaiting the peer" : "");
  }), "halted, legs 1");
}

// The raw peer fouls in short snooker and is made to play on; a new game of full snooker is
// agreed, the peer fouls at once there and, still playing on as its side counts it, asks for
// the retake. The position saved before the new game holds fewer balls than the table: it is
// put back as the peer puts it back, its count with it, and the peer plays from there.
TEST(Conversation, ARetakeFromAPositionSavedInAFrameOfFewerBalls) {
  Connected c(MenuItem::ShortSnooker, "10REDS", {{"Message for Bob", Answer::Yes}, {"New Game", Answer::Yes}});
  auto& [p, raw] = c;
  auto balls = [&p] {
    return p.Do([](Game& g, net::PeerLink&) {
      std::vector<Point> at;
      for (int i = 1; i <= g.table.BallCount; ++i) at.push_back(Point{g.table.Balls[i].X, g.table.Balls[i].Y});
      return at;
    });
  };
  const std::vector<Point> shortRack = balls();
  ASSERT_EQ(shortRack.size(), 17u);
  raw.Miss(shortRack[0]);
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Send("RETAKESHOTQUESTION^]");
  ASSERT_EQ(raw.Expect("RETAKEANSWER"), "RETAKEANSWER^YES");

  raw.Send("NEWGAMEREQUEST^15REDS]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  const std::vector<Point> fullRack = balls();
  ASSERT_EQ(fullRack.size(), 22u);
  raw.Miss(fullRack[0]);
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Send("REPLAYRETAKENSHOTQUESTION^]");
  ASSERT_EQ(raw.Expect("RETAKEANSWER"), "RETAKEANSWER^YES");
  EXPECT_EQ(balls(), shortRack);
  // The peer grabs the cue ball where its own snapshot put it.
  const std::string x = std::to_string(shortRack[0].X), y = std::to_string(shortRack[0].Y);
  raw.Send("CUEBALL^1]CUE1^1^" + x + "^" + y + "]");
  raw.Drain(300);
  EXPECT_LINK_UP(p);
}

// A designed table of 12 reds, then "&Regular Table" off line: 12 reds on the standard
// table, a game no code names. The challenge must not name another.
TEST(Conversation, AChallengeNamesTheGameBothSidesRack) {
  ListenOnLoopbackOnly();
  Program p({});
  p.Prepare(MenuItem::FullSnooker);
  p.LoadTable("snooker12.tdf");
  p.Post([](Game& g, net::PeerLink&) { g.RegularTableCommand(); });
  p.Start();
  ASSERT_EQ(p.Do([](Game& g, net::PeerLink&) { return g.table.BallCount; }), 19);
  RawPeer raw;
  const uint16_t port = raw.Listen();
  p.Post([port](Game&, net::PeerLink& l) {
    l.Port = port;
    l.DoChallenge("127.0.0.1", "Direct");
  });
  if (raw.Accept(1000)) {
    raw.Drain(500);
    for (const std::string& m : raw.Seen)
      if (m.rfind("CHALLENGEFROM", 0) == 0) {
        const net::Fields f(m);
        EXPECT_NE(f[3], "15REDS");
        EXPECT_NE(f[3], "10REDS");
      }
  }
}

// This side challenges, and the peer asks for nine-ball: this side breaks with the cue ball in
// hand, and while it holds it the peer asks for its design. The design is the table of every
// leg, the second one too, which the peer breaks from the design's own place.
TEST(Conversation, ADesignAgreedWhileThisSideHoldsTheCueBallServesTheNextLeg) {
  ListenOnLoopbackOnly();
  Program p({{"New Game", Answer::Yes}});
  p.Prepare(MenuItem::Pool);
  p.Start();
  RawPeer raw;
  const uint16_t port = raw.Listen();
  p.Post([port](Game&, net::PeerLink& l) {
    l.Port = port;
    l.DoChallenge("127.0.0.1", "Direct");
  });
  ASSERT_TRUE(raw.Accept(2000));
  ASSERT_FALSE(raw.Expect("CHALLENGEFROM").empty());
  raw.Send("CHALLENGEACCEPTED^Ann^47999911]");
  raw.Drain(200);
  raw.Send("NEWGAMEREQUEST^9BALL3]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  p.WaitUntil([](Game& g) { return g.PositioningWhite; });
  raw.Send("NEWGAMEREQUEST^DESIGN]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  raw.Send("TABLEDESIGN^" + DesignText("nine_centre.tdf", 3) + "^]");
  p.WaitUntil([](Game& g) { return g.table.PocketCount == 7 && !g.PositioningWhite; });
  // This side fouls out of the first leg; the peer fouls twice on the way.
  for (int foul = 1; foul <= 3; ++foul) {
    SCOPED_TRACE("foul " + std::to_string(foul));
    p.Miss();
    ASSERT_TRUE(raw.AnswerStrike()) << "refused: " << p.Refusal();
    if (foul == 3) break;
    p.PlaceAt(Point{60000, 40000});
    raw.PlaceCueBall(Point{60000, 10000});
    raw.Miss(Point{60000, 10000});
    ASSERT_FALSE(raw.Expect("POSITIONWHITE").empty()) << "refused: " << p.Refusal();
    ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  }
  p.PlaceAt(Point{60000, 40000});
  raw.Miss(Point{80000, 20000});
  ASSERT_FALSE(raw.Expect("POSITIONWHITE").empty()) << "refused: " << p.Refusal();
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Drain(300);
  EXPECT_LINK_UP(p);
  EXPECT_EQ(p.Do([](Game& g, net::PeerLink&) {
    return "legs " + std::to_string(g.Players[2].Score) + ", " + std::to_string(g.table.BallCount) + " balls, " +
           std::to_string(g.table.PocketCount) + " pockets";
  }), "legs 1, 10 balls, 7 pockets");
}

}  // namespace
