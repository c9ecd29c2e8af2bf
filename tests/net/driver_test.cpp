// The headless driver's side of a network game (what `plimberstone-sim net` runs) against a
// peer that speaks the protocol's text over 127.0.0.1, and against another driver: it does
// only what the window lets a player do, plays every frame agreed, and ends well once its
// script is played.
#include <gtest/gtest.h>

#include <algorithm>

#include "net_fixture.h"
#include "raw_peer.h"

namespace {

// A driver listening in a thread of its own, with the script given, answering the challenge
// and any new game yes.
class Driver {
 public:
  Driver(int32_t family, std::vector<ScriptLine> script) {
    ListenOnLoopbackOnly();
    NetSideOptions o;
    o.listen = true;
    o.family = family;
    o.name = "Bob";
    o.timeout = 30;
    o.answers = {{"Incoming Challenge", Answer::Yes}, {"New Game", Answer::Yes}};
    o.next = [script = std::move(script), k = size_t(0)](const Game&) mutable -> std::optional<ScriptLine> {
      if (k >= script.size()) return std::nullopt;
      return script[k++];
    };
    side_ = std::make_unique<NetSide>(std::move(o));
    side_->OnShot = [this](const ShotReport& r) { Shots.push_back(r); };
  }
  ~Driver() {
    if (thread_.joinable()) thread_.join();
  }
  // Starts the run; the port it listens on.
  uint16_t Start() {
    std::promise<void> listening;
    side_->OnListening = [&] { listening.set_value(); };
    thread_ = std::thread([this] { code_ = side_->Run(); });
    EXPECT_EQ(listening.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return side_->ListeningPort();
  }
  // The run's exit code, once it has ended.
  int Join() {
    thread_.join();
    return code_;
  }
  const std::string& Failure() const { return side_->Failure(); }
  std::vector<ShotReport> Shots;   // read once the run has ended

 private:
  std::unique_ptr<NetSide> side_;
  std::thread thread_;
  int code_ = -1;
};

ScriptLine StrikeOf(int32_t vx, int32_t vy) {
  ScriptLine s;
  s.vx = vx;
  s.vy = vy;
  return s;
}

// The raw peer's challenge taken by the driver: the raw peer is player 1.
void Challenge(RawPeer& raw, Driver& d, const std::string& code) {
  ASSERT_TRUE(raw.Connect(d.Start()));
  raw.Send("CHALLENGEFROM^Ann^" + code + "^6.1.10^47999911^ 0^ 0^ 0^ 0^ 0]");
  ASSERT_FALSE(raw.Expect("CHALLENGEACCEPTED").empty());
}

// The peer's new game on its designed table, agreed: the driver plays the designed frame once
// the design has come.
TEST(Driver, PlaysThePeersDesignAgreedInPlay) {
  HeadlessGame hex;
  hex.Ports.RecordCalls = false;
  hex.Ports.FileStore[Data("hex.tdf")] = ReadFile(Data("hex.tdf"));
  ASSERT_TRUE(hex.G->LoadTableDesign(Data("hex.tdf")));
  const Point cue{hex.G->table.Balls[1].X, hex.G->table.Balls[1].Y};

  Driver d(FamilyPool, {StrikeOf(0, 3000)});
  RawPeer raw;
  Challenge(raw, d, "POOL");
  raw.Send("NEWGAMEREQUEST^DESIGN]");
  ASSERT_FALSE(raw.Expect("NEWGAMEYES").empty());
  raw.Send("TABLEDESIGN^" + DesignText("hex.tdf") + "^]");
  // The raw peer breaks with a tap that touches nothing; the driver plays its line.
  raw.Miss(cue);
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  EXPECT_TRUE(raw.AnswerStrike());
  raw.Close();
  EXPECT_EQ(d.Join(), 0) << d.Failure();
  ASSERT_EQ(d.Shots.size(), 2u);
  EXPECT_TRUE(d.Shots[1].local);
}

// Pool: the peer's foul gives the driver two visits; the driver pots the cue ball on the first,
// and keeps the turn with the cue ball in hand. It puts the ball down only once the peer has
// acknowledged that shot, as the window takes the placement press only then.
TEST(Driver, PutsDownItsCueBallInHandOnlyAfterThePeersAcknowledgement) {
  const Point cue{76000, 21000};   // the pool break-off spot
  // Into the pocket of that corner, touching nothing.
  Driver d(FamilyPool, {StrikeOf(120000, -105000)});
  RawPeer raw;
  Challenge(raw, d, "POOL");
  raw.Miss(cue);
  ASSERT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  ASSERT_FALSE(raw.Expect("SHOOT").empty());
  raw.Drain(500);
  EXPECT_EQ(std::count_if(raw.Seen.begin(), raw.Seen.end(),
                          [](const std::string& m) { return m.rfind("POSITIONWHITE", 0) == 0; }),
            0);
  raw.Send("ACKNOWLEDGESHOT]");
  EXPECT_FALSE(raw.Expect("POSITIONWHITE").empty());
  EXPECT_FALSE(raw.Expect("ACKNOWLEDGESHOT").empty());
  raw.Close();
  d.Join();
  ASSERT_FALSE(d.Shots.empty());
  EXPECT_TRUE(d.Shots.back().local && d.Shots.back().foul && d.Shots.back().next == 2);
}

// The peer leaves on its own turn: a lost link while the driver's script has lines to play,
// a good end once the script has been played.
TEST(Driver, APeerLeavingAfterTheScriptWasPlayedEndsWell) {
  const struct {
    int lines;
    int code;
    const char* failure;
  } cases[] = {
      {1, 0, ""},
      {2, 1, "lost link: the peer closed the connection with the frame in play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    ListenOnLoopbackOnly();
    NetSideOptions a, b;
    for (NetSideOptions* o : {&a, &b}) {
      o->family = FamilyPool;
      o->timeout = 30;
    }
    a.name = "Ann";
    b.name = "Bob";
    // Ann breaks softly; Bob leaves at his first turn.
    a.next = [left = c.lines](const Game&) mutable -> std::optional<ScriptLine> {
      if (left-- <= 0) return std::nullopt;
      return StrikeOf(0, 3000);
    };
    b.concedeAfter = 0;
    Match m(std::move(a), std::move(b));
    m.Play();
    EXPECT_EQ(m.listenerCode, 0) << m.listener.Failure();
    EXPECT_EQ(m.challengerCode, c.code);
    EXPECT_EQ(m.challenger.Failure(), c.failure);
  }
}

}  // namespace
