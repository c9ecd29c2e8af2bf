// The peer link against a peer in memory that answers inside the send (its answer is in the
// socket before the handler that sent returns, and its data-arrival event comes at the next
// pass of the event loop), on a fake clock. A box stays open for as long as its player
// thinks, letting events run meanwhile as a modal box does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless_ports.h"
#include "memory_socket.h"
#include "net/peer_link.h"
#include "net_ports.h"

namespace {

using Role = net::PeerLink::Role;

struct InstantPeerSocket : MemorySocket {
  // What the peer answers to each message this side sends; empty for nothing.
  std::function<std::string(std::string_view sent)> Reply;
  bool arrival = false, closeDue = false;
  int16_t closeState = net::sckClosing;

  bool SendData(std::string_view bytes) override {
    if (!MemorySocket::SendData(bytes)) return false;
    if (Reply) Queue(Reply(bytes));
    return true;
  }
  void Queue(std::string_view bytes) {
    if (bytes.empty() || StateNow != net::sckConnected) return;
    In.append(bytes);
    arrival = true;
  }
  // The peer ends the connection: by closing it, or (sckError) by going silent until the
  // keep-alive gives up.
  void PeerCloses(int16_t state = net::sckClosing) {
    closeDue = true;
    closeState = state;
  }
  // One pass of the event loop: data first, then the close that followed it.
  void Pump() {
    if (arrival && Events && StateNow == net::sckConnected) {
      arrival = false;
      Events->DataArrival(BytesPending());
    }
    if (closeDue && Events && StateNow == net::sckConnected) {
      closeDue = false;
      StateNow = closeState;
      Events->Close();
    }
  }
};

struct InstantPorts : HeadlessPorts {
  InstantPeerSocket* socket = nullptr;
  net::PeerLink* link = nullptr;
  static constexpr double kPass = 0.1;   // seconds of the fake clock per pass
  std::map<std::string, double, std::less<>> ThinkByTitle;
  std::vector<std::pair<double, std::string>> Later;   // what the peer sends, and when

  void DoEvents() override {
    Now += kPass;
    for (auto it = Later.begin(); it != Later.end();)
      if (it->first <= Now) {
        socket->Queue(it->second);
        it = Later.erase(it);
      } else {
        ++it;
      }
    socket->Pump();
    if (link) link->Tick();
  }
  void PumpUntil(const std::function<bool()>& done) override {
    int n = 0;
    do {
      DoEvents();
    } while (!done() && ++n < MaxPumps);
  }
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    const Answer a = HeadlessPorts::MsgBox(text, title, kind);
    const auto think = ThinkByTitle.find(title);
    if (think != ThinkByTitle.end())
      for (double t = 0; t < think->second; t += kPass) DoEvents();
    return a;
  }
};

struct HookedWindow : HeadlessNetWindow {
  std::function<void()> OnPeerCue;   // after the peer's cue line is drawn
  void ShowPeerCue(Point start, Point tip) override {
    HeadlessNetWindow::ShowPeerCue(start, tip);
    if (OnPeerCue) OnPeerCue();
  }
};

// This side is Bob, who listened; the peer is Ann, who challenged and breaks.
struct Bob {
  InstantPorts ports;
  HookedWindow window;
  InstantPeerSocket socket;
  net::PeerLink link{socket, window};
  std::unique_ptr<Game> g;

  explicit Bob(MenuItem game = MenuItem::FullSnooker, const char* code = "15REDS") {
    Outward o = ports.Ports();
    o.Peer = &link;
    g = std::make_unique<Game>(o);
    link.Attach(*g);
    link.Clock = [this] { return ports.Now; };
    ports.socket = &socket;
    ports.link = &link;
    ports.RecordCalls = false;
    ports.MaxPumps = 20000;
    g->SetChosenGame(GameOfItem(game));
    g->Iam = "Bob";
    g->table.SetStandardTableFields();
    g->StartNewFrame(false, false);
    ports.AnswerByTitle["Incoming Challenge"] = Answer::Yes;
    EXPECT_TRUE(link.DoListen());
    link.ConnectionRequest(1);
    if (!code) return;
    PeerSends(std::string("CHALLENGEFROM^Ann^") + code + "^6.1.10^4712345611^ 1^ 2^ 3^ 4^ 5]");
    EXPECT_EQ(link.CurrentRole(), Role::InGame);
    socket.Sent.clear();
    ports.BoxesShown.clear();
  }
  void Settle(int passes = 20) {
    for (int i = 0; i < passes; ++i) ports.DoEvents();
  }
  void PeerSends(std::string_view bytes) {
    socket.Queue(bytes);
    Settle();
  }
  std::string At(int16_t ball, int32_t dx = 0, int32_t dy = 0) const {
    return std::to_string(g->table.Balls[ball].X + dx) + "^" + std::to_string(g->table.Balls[ball].Y + dy);
  }
  // Ann's grab of the cue ball, her aim and her strike, pulled back by (dx, dy).
  std::string AnnStrikes(int32_t dx, int32_t dy) const {
    return "CUEBALL^1]CUE1^1^" + At(1) + "]CUE2^1^" + At(1, dx, dy) + "]SHOOT^1^" + At(1, dx, dy) + "]";
  }
  // A soft strike that hits nothing: a foul of 4 in snooker.
  std::string AnnMisses() const { return AnnStrikes(0, -200); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (const std::string& b : ports.BoxesShown) t.push_back(b.substr(0, b.find('|')));
    return t;
  }
  bool Up() const { return link.CurrentRole() == Role::InGame && g->NetworkGame && link.LastRefusal().empty(); }
  std::string Stat(const char* key) { return ports.GetSetting("Scores", key, ""); }
};

// Replies by the start of what this side sent.
std::function<std::string(std::string_view)> Replies(std::map<std::string, std::string> byStart) {
  return [byStart](std::string_view sent) {
    for (const auto& [start, reply] : byStart)
      if (sent.rfind(start, 0) == 0) return reply;
    return std::string();
  };
}

// The waits on a person have no time limit: a player thinking for minutes over a question
// keeps the game; only the connection's loss ends it.
TEST(InstantPeer, NoTimeOutBoundsAPlayersThinking) {
  // Bob thinks over Ann's foul question for longer than the old wait for her acknowledgement
  // (which comes only once her referee has his answer).
  {
    SCOPED_TRACE("Bob thinks 301 s");
    Bob bob;
    bob.ports.ThinkByTitle["Message for Bob"] = 301;
    bob.socket.Reply = Replies({{"ACKNOWLEDGESHOT]", "RETAKESHOTQUESTION^]"}, {"RETAKEANSWER^NO]", "ACKNOWLEDGESHOT]"}});
    bob.PeerSends(bob.AnnMisses());
    EXPECT_NE(bob.socket.Sent.find("RETAKEANSWER^NO]"), std::string::npos) << bob.socket.Sent;
    EXPECT_TRUE(bob.Up()) << bob.link.LastRefusal();
    EXPECT_FALSE(bob.g->AwaitingPeerAck);
    EXPECT_EQ(bob.g->CurrentPlayer, 2);
  }
  // Ann thinks over Bob's foul question for longer than the old wait for an answer.
  {
    SCOPED_TRACE("Ann thinks 601 s");
    Bob bob;
    bob.g->CurrentPlayer = bob.g->LocalPlayer;
    bob.socket.Reply = [&bob](std::string_view sent) -> std::string {
      if (sent.rfind("SHOOT^", 0) == 0) return "ACKNOWLEDGESHOT]";
      if (sent == "RETAKESHOTQUESTION^]") bob.ports.Later.emplace_back(bob.ports.Now + 601, "RETAKEANSWER^NO]");
      return "";
    };
    const Ball& cue = bob.g->table.Balls[1];
    bob.link.PlayLocalStrike(1, Point{cue.X, cue.Y - 200}, Point{});
    EXPECT_TRUE(bob.Up()) << bob.link.LastRefusal();
    EXPECT_TRUE(bob.ports.Later.empty()) << "the wait ended before the answer came";
    EXPECT_EQ(bob.g->CurrentPlayer, 1);
    EXPECT_TRUE(bob.g->RetakeReply.empty());
  }
}

// A peer that vanishes is found by the keep-alive, whose failure is not the peer's leaving.
TEST(InstantPeer, ALostConnectionSaysSoAndAPeersCloseSaysItQuit) {
  const struct {
    int16_t state;
    const char* box;
  } cases[] = {{net::sckError, "Plimberstone|Your connection has been lost (or could not be made)"},
               {net::sckClosing, "Plimberstone|Ann has quit\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Bob bob;
    bob.socket.PeerCloses(c.state);
    bob.Settle();
    EXPECT_FALSE(bob.g->NetworkGame);
    EXPECT_TRUE(bob.g->GameHalted);
    ASSERT_EQ(bob.ports.BoxesShown.size(), 1u);
    EXPECT_EQ(bob.ports.BoxesShown[0].rfind(c.box, 0), 0u) << bob.ports.BoxesShown[0];
  }
}

// Every answer takes effect here before it goes, and one event shows one box: a quick peer's
// next message (its grab, its leaving) meets the state the answer made.
TEST(InstantPeer, AnAnswerTakesEffectBeforeItGoes) {
  struct Case {
    const char* what;
    // What Ann sends and what she replies at once, given Bob; Bob's answers by title.
    std::function<void(Bob&)> play;
    std::map<std::string, Answer> answers;
    std::vector<std::string> boxes;   // the titles Bob sees
    int16_t atTable;                  // 0: the frame is over
    const char* wins;
  };
  // Ann grabs the cue ball the moment she has the answer.
  auto grabsAtOnce = [](Bob& b, const char* answer) {
    b.socket.Reply = [&b, answer](std::string_view sent) {
      return sent == answer ? "CUEBALL^1]CUE1^1^" + b.At(1) + "]" : std::string();
    };
  };
  auto fouls = [](Bob& b) { b.PeerSends(b.AnnMisses() + "ACKNOWLEDGESHOT]RETAKESHOTQUESTION^]"); };
  auto leavesAtOnce = [](Bob& b) {
    b.socket.Reply = [&b](std::string_view sent) {
      if (sent.rfind("CONCESSION", 0) == 0) b.socket.PeerCloses();
      return std::string();
    };
    b.PeerSends("CONCEDEFRAME]");
  };
  const Case cases[] = {
      {"yes to a foul question",
       [&](Bob& b) {
         grabsAtOnce(b, "RETAKEANSWER^YES]");
         fouls(b);
       },
       {{"Message for Bob", Answer::Yes}}, {"Message for Bob"}, 1, ""},
      {"yes to a repeated foul's question",
       [&](Bob& b) {
         fouls(b);
         // Ann plays on and fouls again; Bob has her take the shot again from where it was.
         const std::string saved = b.At(1);
         b.socket.Reply = [&b, saved](std::string_view sent) {
           return sent == "RETAKEANSWER^YES]" ? "CUEBALL^1]CUE1^1^" + saved + "]" : std::string();
         };
         b.PeerSends(b.AnnMisses() + "ACKNOWLEDGESHOT]REPLAYRETAKENSHOTQUESTION^]");
         EXPECT_EQ(b.At(1), saved);
       },
       {{"Message for Bob", Answer::Yes}}, {"Message for Bob", "Message for Bob"}, 1, ""},
      // Bob is told, in one box, that Ann has left.
      {"a concession accepted, Ann leaving at once", leavesAtOnce, {{"Gentlemen", Answer::Yes}}, {"Gentlemen", "Plimberstone"}, 0, "1"},
      {"a concession refused, Ann leaving at once", leavesAtOnce, {{"Gentlemen", Answer::No}}, {"Gentlemen", "Plimberstone"}, 0, ""},
      {"Ann quitting while ahead, then leaving",
       [](Bob& b) {
         b.ports.ThinkByTitle["Plimberstone"] = 2;
         b.socket.Queue("QUITWHILEAHEAD]");
         b.socket.PeerCloses();
         b.Settle();
       },
       {}, {"Plimberstone"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bob bob;
    for (const auto& [title, a] : c.answers) bob.ports.AnswerByTitle[title] = a;
    c.play(bob);
    bob.Settle();
    EXPECT_EQ(bob.Titles(), c.boxes);
    EXPECT_EQ(bob.link.LastRefusal(), "");
    if (c.atTable) {
      EXPECT_TRUE(bob.Up());
      EXPECT_EQ(bob.g->CurrentPlayer, c.atTable);
      EXPECT_EQ(bob.link.PeerStruckBall(), 1);
    } else {
      EXPECT_TRUE(bob.g->GameHalted);
    }
    EXPECT_EQ(bob.Stat("Wins"), c.wins);
  }
}

// Leaving by a concession: the answer counts on both sides however long it takes.
TEST(InstantPeer, AConcessionAnsweredAfterAnyTimeCountsOnBothSides) {
  const struct {
    bool accept;
    const char *stat, *box;
  } cases[] = {{true, "Losses", "Your opponet accepts your concession"},
               {false, "QuitsLosing", "You opponent refused the concession"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stat);
    // Bob concedes; Ann reads the question for 25 s.
    Bob bob;
    bob.ports.AnswerByTitle["Concede frame ?"] = Answer::Yes;
    const std::string answer = c.accept ? "CONCESSIONACCEPTED]" : "CONCESSIONREFUSED]";
    bob.socket.Reply = [&bob, answer](std::string_view sent) {
      if (sent == "CONCEDEFRAME]") bob.ports.Later.emplace_back(bob.ports.Now + 25, answer);
      return std::string();
    };
    EXPECT_TRUE(bob.link.ConfirmLeaveFrame());
    EXPECT_EQ(bob.Stat(c.stat), "1");
    ASSERT_FALSE(bob.ports.BoxesShown.empty());
    EXPECT_NE(bob.ports.BoxesShown.back().find(c.box), std::string::npos) << bob.ports.BoxesShown.back();
    EXPECT_TRUE(bob.g->GameHalted);
    EXPECT_EQ(bob.window.Calls.back(), "Enable");
    // The frame is over on both sides: Ann's window still takes a spin click, and her
    // engine may still place a cue ball that the frame's last shot gave her.
    bob.PeerSends("SPIN^1^100^50]POSITIONWHITE^1^85000^25000]");
    EXPECT_TRUE(bob.Up()) << bob.link.LastRefusal();

    // Ann concedes; Bob reads the question for 25 s, and his answer still goes.
    Bob other;
    other.ports.ThinkByTitle["Gentlemen"] = 25;
    other.ports.AnswerByTitle["Gentlemen"] = c.accept ? Answer::Yes : Answer::No;
    other.PeerSends("CONCEDEFRAME]");
    EXPECT_EQ(other.socket.Sent, answer);
    EXPECT_EQ(other.Stat("Wins"), c.accept ? "1" : "");
    other.PeerSends("SPIN^1^100^50]");
    EXPECT_TRUE(other.Up()) << other.link.LastRefusal();
  }
  // A link lost meanwhile ends the wait, with nothing counted.
  Bob bob;
  bob.ports.AnswerByTitle["Concede frame ?"] = Answer::Yes;
  bob.socket.Reply = [&bob](std::string_view) {
    bob.socket.PeerCloses(net::sckError);
    return std::string();
  };
  EXPECT_TRUE(bob.link.ConfirmLeaveFrame());
  EXPECT_FALSE(bob.g->NetworkGame);
  EXPECT_EQ(bob.Stat("Losses"), "");
}

// A wait on the peer that runs two reads deep still reads the answer: here Bob concedes while
// Ann's aim is drawn, inside the pass of the event loop that the drawing of her previous move
// runs.
TEST(InstantPeer, AWaitTwoReadsDeepStillReadsTheAnswer) {
  Bob bob;
  bob.ports.AnswerByTitle["Concede frame ?"] = Answer::Yes;
  bob.socket.Reply = Replies({{"CONCEDEFRAME]", "CONCESSIONACCEPTED]"}});
  int cues = 0;
  std::string lossesWhenLeft;   // what the leaving finds counted
  bob.window.OnPeerCue = [&] {
    if (++cues == 1) {
      bob.socket.Queue("CUE2^1^" + bob.At(1, 0, 3000) + "]");
    } else if (cues == 2) {
      EXPECT_TRUE(bob.link.ConfirmLeaveFrame());
      lossesWhenLeft = bob.Stat("Losses");
    }
  };
  bob.PeerSends("CUEBALL^1]CUE1^1^" + bob.At(1) + "]CUE2^1^" + bob.At(1, 0, 2000) + "]");
  ASSERT_EQ(cues, 2);
  EXPECT_EQ(lossesWhenLeft, "1");
  EXPECT_TRUE(bob.g->GameHalted);
}

// A wait inside a handler reads what came in the same packet behind that handler's message:
// no new data event comes for it. Bob concedes while Ann's aim is shown; Ann answers the
// concession only once Bob has answered her foul, whose shot and question came behind the aim.
TEST(InstantPeer, AWaitReadsWhatCameBehindItsMessage) {
  Bob bob;
  bob.ports.AnswerByTitle["Concede frame ?"] = Answer::Yes;
  bool answered = false, conceded = false;
  bob.socket.Reply = [&](std::string_view sent) {
    if (sent.rfind("RETAKEANSWER", 0) == 0) answered = true;
    if (sent == "CONCEDEFRAME]") conceded = true;
    const bool reply = answered && conceded;
    if (reply) conceded = false;
    return reply ? std::string("CONCESSIONACCEPTED]") : std::string();
  };
  bool left = false;
  std::string lossesWhenLeft;   // what the leaving finds counted
  bob.window.OnPeerCue = [&] {
    if (left) return;
    left = bob.link.ConfirmLeaveFrame();
    lossesWhenLeft = bob.Stat("Losses");
  };
  bob.PeerSends(bob.AnnMisses() + "ACKNOWLEDGESHOT]RETAKESHOTQUESTION^]");
  EXPECT_TRUE(left);
  EXPECT_TRUE(answered);
  EXPECT_EQ(lossesWhenLeft, "1");
}

// One refused message ends the connection it came on: nothing after it in the same packet
// is read.
TEST(InstantPeer, ReadingStopsAtTheFirstRefusal) {
  // Before a challenge, the listening socket reopened by the refusal stays open.
  Bob waiting(MenuItem::FullSnooker, nullptr);
  ASSERT_EQ(waiting.link.CurrentRole(), Role::AwaitingChallenge);
  waiting.PeerSends("CUEBALL^1]CUE1^1^76000^21000]");
  EXPECT_EQ(waiting.link.CurrentRole(), Role::Listening);
  EXPECT_EQ(waiting.socket.State(), net::sckListening);
  EXPECT_EQ(waiting.link.LastRefusal(), "CUEBALL while the peer may not shoot");

  // In a game, the reason kept is the first refused message's.
  Bob bob;
  bob.PeerSends("CUEBALL^0]SHOOTAGAIN]");
  EXPECT_EQ(bob.link.LastRefusal(), "CUEBALL of no ball on the table");
  EXPECT_EQ(bob.ports.BoxesShown.size(), 1u);
}

// The ball of the last "CUEBALL" is checked where "CUE1" uses it: after a new game with fewer
// balls it names no ball. (Bob asks for the game: a "CUE1" that crossed Bob's agreement to
// the peer's own request would be the frame before's, and passed over.)
TEST(InstantPeer, Cue1AfterANewGameWithFewerBallsIsRefused) {
  Bob bob;
  bob.PeerSends("CUEBALL^20]");
  ASSERT_TRUE(bob.Up());
  const std::string old = bob.At(20);
  bob.g->GameFamily = FamilyPool;
  ASSERT_TRUE(bob.g->RequestNewGame(true));
  bob.PeerSends("NEWGAMEYES^]");
  ASSERT_EQ(bob.g->GameFamily, FamilyPool);
  ASSERT_LT(bob.g->table.BallCount, 20);
  ASSERT_EQ(bob.g->CurrentPlayer, 1);
  bob.PeerSends("CUE1^1^" + old + "]");
  EXPECT_EQ(bob.link.LastRefusal(), "CUE1 of no ball on the table");
}

// The peer resets its spin at its shot's end, before it acknowledges the shot: a spin it sent
// before that is spent there and here, one sent after it holds on both sides, whether or not
// this side was still playing the shot when it came.
TEST(InstantPeer, ThePeersSpinIsResetWhereItsShotEnded) {
  const struct {
    const char* what;
    bool duringOurShot;
    bool spinFirst;   // the spin chosen while placing, before the shot ended there
    Point spin;
  } cases[] = {
      {"spin before the end, during our shot", true, true, {0, 0}},
      {"spin after the end, during our shot", true, false, {100, 50}},
      {"spin before the end, after our shot", false, true, {0, 0}},
      {"spin after the end, after our shot", false, false, {100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bob bob;
    Game& g = *bob.g;
    g.CurrentPlayer = g.LocalPlayer;
    // Bob pots the cue ball, rolling it along the diagonal into a corner pocket: Ann has it in
    // hand, in the D.
    const Pocket& p = g.table.Pockets[1];
    const int32_t away = p.Radius + 2 * g.table.Balls[1].Radius;
    g.table.Balls[1].X = p.X + away;
    g.table.Balls[1].Y = p.Y + away;
    const Point tip{g.table.Balls[1].X + 1000, g.table.Balls[1].Y + 1000};
    const std::string place = "POSITIONWHITE^1^78000^25000]", spin = "SPIN^1^100^50]";
    const std::string ann = c.spinFirst ? spin + place + "ACKNOWLEDGESHOT]" : place + "ACKNOWLEDGESHOT]" + spin;
    if (c.duringOurShot)
      bob.socket.Reply = [ann](std::string_view sent) { return sent.rfind("SHOOT^", 0) == 0 ? ann : std::string(); };
    bob.link.PlayLocalStrike(1, tip, Point{});
    if (!c.duringOurShot) bob.PeerSends(ann);
    bob.Settle();
    EXPECT_TRUE(bob.Up()) << bob.link.LastRefusal();
    EXPECT_EQ(g.table.Balls[1].X, 78000) << "the cue ball was not potted, or not placed";
    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(bob.link.PeerSpin(), c.spin);
  }
}

}  // namespace

// Bob fouls out of a nine-ball leg and leaves the box open; Ann, whose referee went on to the
// next leg at once, breaks it. Her break waits until Bob's shot has been refereed.
TEST(InstantPeer, ThePeersBreakWaitsWhileThisSidesShotIsRefereed) {
  Bob bob(MenuItem::NineBall, "9BALL3");
  Game& g = *bob.g;
  g.CurrentPlayer = g.LocalPlayer;
  g.Players[g.LocalPlayer].FoulsInARow = 2;
  g.table.Balls[1].NeedsRespot = false;
  bob.ports.ThinkByTitle["Fouled out"] = 1;
  const Point spot{85000, 25000};
  const std::string at = std::to_string(spot.X) + "^" + std::to_string(spot.Y);
  bob.socket.Reply = Replies({{"SHOOT^", "ACKNOWLEDGESHOT]POSITIONWHITE^1^" + at + "]CUEBALL^1]CUE1^1^" + at +
                                             "]CUE2^1^" + std::to_string(spot.X + 3000) + "^" +
                                             std::to_string(spot.Y) + "]"}});
  const Ball& cue = g.table.Balls[1];
  bob.link.PlayLocalStrike(1, Point{cue.X, cue.Y - 200}, Point{});
  bob.Settle();
  EXPECT_TRUE(bob.Up()) << bob.link.LastRefusal();
  EXPECT_NE(g.CurrentPlayer, g.LocalPlayer);
  EXPECT_EQ(bob.link.PeerCueLineStart(), spot);
  EXPECT_EQ(bob.link.PeerCueTip(), (Point{spot.X + 3000, spot.Y}));
}
