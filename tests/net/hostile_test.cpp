// Hostile and out-of-turn messages from the peer, each against a network game in play: the
// link closes with its box where the message could not come from a legitimate peer, no ball
// moves and no setting is written; harmless input changes nothing.
#include <gtest/gtest.h>

#include "net_fixture.h"

namespace {

// The test's own end of the socket only records the close, so a test can wait for this side to
// hang up; it reads what arrives with GetData, so data events need no handling.
struct PeerEnd : net::ISocketEvents {
  bool closed = false;
  void DataArrival(size_t) override {}
  void ConnectionRequest(int64_t) override {}
  void Close() override { closed = true; }
};

// This side listening as Bob; the test is the peer, Ann, who challenged and breaks.
struct Table {
  NetPorts ports;
  HeadlessNetWindow window;
  // Members are built in declaration order: the sockets need ports.Pump and the link needs socket
  // and window, so this order must stay.
  net::PosixSocket socket{ports.Pump};
  net::PeerLink link{socket, window};
  std::unique_ptr<Game> g;
  net::PosixSocket peer{ports.Pump};
  PeerEnd peerEvents;
  // The link's fake clock, in seconds; tests move it by hand to pass the link's time limits.
  double now = 1000;

  // With a null code the peer connects but never challenges, leaving the link in
  // AwaitingChallenge. Otherwise the closing Received() discards the reply to the challenge, so a
  // later Received() returns only the answer to the test's own message.
  explicit Table(MenuItem game = MenuItem::FullSnooker, const char* code = "15REDS") {
    ListenOnLoopbackOnly();
    Outward o = ports.Ports();
    o.Peer = &link;
    g = std::make_unique<Game>(o);
    link.Attach(*g);
    link.Port = FreePort();
    link.Clock = [this] { return now; };
    ports.Link = &link;
    ports.RecordCalls = false;
    g->SetChosenGame(GameOfItem(game));
    g->Iam = "Bob";
    g->table.SetStandardTableFields();
    g->StartNewFrame(false, false);
    ports.AnswerByTitle["Incoming Challenge"] = Answer::Yes;
    peer.SetEvents(&peerEvents);
    EXPECT_TRUE(link.DoListen());
    peer.Connect("127.0.0.1", link.Port);
    // PumpUntil gives up silently, so the checks after it are what catch a link that never got
    // there.
    PumpUntil([&] { return link.CurrentRole() == net::PeerLink::Role::AwaitingChallenge; });
    if (code) {
      Send(std::string("CHALLENGEFROM^Ann^") + code + "^6.1.10^4712345611^ 1^ 2^ 3^ 4^ 5]");
      PumpUntil([&] { return link.CurrentRole() == net::PeerLink::Role::InGame; });
      EXPECT_TRUE(g->NetworkGame);
      Received();
    }
  }
  void Send(std::string_view bytes) { ASSERT_TRUE(peer.SendData(bytes)); }
  template <typename Done>
  void PumpUntil(Done done) {
    // At most 300 passes of up to 5 ms each; reaching the bound is not a failure here.
    for (int i = 0; i < 300 && !done(); ++i) {
      ports.Pump.RunOnce(5);
      link.Tick();
    }
  }
  // Lets the messages sent so far arrive and be handled.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      ports.Pump.RunOnce(2);
      link.Tick();   // as the window's timer does
    }
  }
  std::string Received() {
    Settle();
    // Takes every byte pending, so each call returns only what arrived since the previous call.
    return peer.GetData(peer.BytesPending());
  }
  // A refusal needs all three: the game has stopped being a network game, the link is back to
  // Idle, and a reason was kept.
  bool Refused() const {
    return !g->NetworkGame && link.CurrentRole() == net::PeerLink::Role::Idle && !link.LastRefusal().empty();
  }
};

// The settings as written, and every ball's place.
struct Snapshot {
  std::map<std::string, std::string, std::less<>> settings;
  uint64_t balls;
  // Copies the settings so later writes cannot change the snapshot; the balls are kept as one hash
  // to compare against afterwards.
  explicit Snapshot(Table& t) : settings(t.ports.SettingsStore), balls(BallsHash(*t.g)) {}
};

// Every case gets a fresh Table, so one refusal's closed link cannot affect the next case.
TEST(Hostile, MessagesOutOfStateOrRangeCloseTheLinkAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Table&)> before;   // the state the message meets; may be empty
    std::string message;
    bool refused;
  };
  // Ball 1 is off the table and waiting to be respotted, which is the state a POSITIONWHITE
  // expects.
  auto cueBallInHand = [](Table& t) {
    t.g->table.Balls[1].NeedsRespot = true;
    t.g->table.Balls[1].OnTable = false;
  };
  // Hands the turn to this side, so the peer's cue messages arrive out of turn.
  auto localAtTable = [](Table& t) { t.g->CurrentPlayer = t.g->LocalPlayer; };
  auto inPlay = [](Table& t) { t.g->AwaitingPeerAck = true; };
  // "{cue}" stands for the cue ball's place, "{pulled}" for a point 20100 from it.
  const std::string grab = "CUEBALL^1]CUE1^1^{cue}]";
  const Case cases[] = {
      {"CUEBALL of ball 0", {}, "CUEBALL^0]", true},
      {"CUEBALL beyond the balls", {}, "CUEBALL^23]", true},
      {"CUEBALL wider than 16 bits", {}, "CUEBALL^65537]", true},
      {"CUEBALL on our turn", localAtTable, "CUEBALL^1]", true},
      {"CUE1 away from the struck ball", {}, "CUEBALL^1]CUE1^1^10^10]", true},
      {"CUE2 far off the table", {}, grab + "CUE2^1^500000^0]", true},
      {"CUE2 wider than 32 bits", {}, grab + "CUE2^1^99999999999^0]", true},
      {"SPIN the picture cannot give", {}, "SPIN^1^600^0]", true},
      {"SPIN below the picture", {}, "SPIN^1^0^-451]", true},
      {"SHOOT harder than a full pull", {}, grab + "SHOOT^1^{pulled}]", true},
      {"SHOOT before our acknowledgement", inPlay, grab + "SHOOT^1^{cue}]", true},
      {"SHOOT with the cue ball in hand", cueBallInHand, grab + "SHOOT^1^{cue}]", true},
      {"POSITIONWHITE with no ball in hand", {}, "POSITIONWHITE^1^70000^25000]", true},
      {"POSITIONWHITE outside the D", cueBallInHand, "POSITIONWHITE^1^40000^25000]", true},
      {"POSITIONWHITE on our turn", [&](Table& t) { cueBallInHand(t); localAtTable(t); }, "POSITIONWHITE^1^78000^25000]", true},
      {"PUSHOUT in snooker", {}, "PUSHOUT]", true},
      {"SHOOTAGAIN after no pushout", {}, "SHOOTAGAIN]", true},
      {"RETAKESHOTQUESTION after no foul", {}, "RETAKESHOTQUESTION^]", true},
      {"REPLAYRETAKENSHOTQUESTION after no foul", {}, "REPLAYRETAKENSHOTQUESTION^]", true},
      {"RETAKEANSWER to no question", {}, "RETAKEANSWER^YES]", true},
      {"CONCESSIONACCEPTED of no concession", {}, "CONCESSIONACCEPTED]", true},
      {"CONCESSIONREFUSED of no concession", {}, "CONCESSIONREFUSED]", true},
      {"QUITWHILEAHEAD in a halted frame", [](Table& t) { t.g->GameHalted = true; }, "QUITWHILEAHEAD]", true},
      {"CHALLENGEFROM during a game", {}, "CHALLENGEFROM^Eve^POOL^6.1.10^1]", true},
      {"CHALLENGEACCEPTED on the listener", {}, "CHALLENGEACCEPTED^Eve^1]", true},
      {"CHALLENGEDECLINED on the listener", {}, "CHALLENGEDECLINED^no]", true},
      {"NEWGAMEYES to no request", {}, "NEWGAMEYES^]", true},
      {"NEWGAMENO to no request", {}, "NEWGAMENO^]", true},
      {"40000 bytes without \"]\"", {}, std::string(40000, 'A'), true},
      {"a message longer than 32767 bytes", {}, "M^" + std::string(33000, '6') + "]", true},
      // Harmless: skipped, ignored or refused politely.
      {"an unknown keyword", {}, "HELLO^1]shoot^1^2^3]]", false},
      {"a chat key outside 0 to 255", {}, "M^300]M^-1]", false},
      {"a design nobody asked for", {}, "TABLEDESIGN^x^]", false},
      {"a new game of a length this game refuses", {}, "NEWGAMEREQUEST^9BALL4]", false},
      {"a repeated acknowledgement", {}, "ACKNOWLEDGESHOT]ACKNOWLEDGESHOT]", false},
      {"CONCEDEFRAME twice in a frame", {}, "CONCEDEFRAME]CONCEDEFRAME]", false},
      {"SPIN chosen before the cue ball in hand is placed", cueBallInHand, "SPIN^1^100^50]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    ASSERT_TRUE(t.g->NetworkGame);
    // Answering No to a concession keeps a win from being written, so the settings check at the
    // end still holds for the CONCEDEFRAME case.
    t.ports.AnswerByTitle["Gentlemen"] = Answer::No;
    if (c.before) c.before(t);
    const Snapshot before(t);
    // Clearing here means only boxes raised by the message itself are counted.
    t.ports.BoxesShown.clear();
    std::string message = c.message;
    // The cue ball is read after the case's setup, so the placeholders give its current place. For
    // example, a cue ball at (X, Y) turns "{pulled}" into X+20100^Y.
    const Ball& cue = t.g->table.Balls[1];
    for (auto [key, value] : {std::pair<std::string, std::string>{"{cue}", std::to_string(cue.X) + "^" + std::to_string(cue.Y)},
                              {"{pulled}", std::to_string(cue.X + 20100) + "^" + std::to_string(cue.Y)}})
      for (size_t at; (at = message.find(key)) != std::string::npos;) message.replace(at, key.size(), value);
    t.Send(message);
    const std::string answered = t.Received();
    EXPECT_EQ(BallsHash(*t.g), before.balls);
    if (c.refused) {
      EXPECT_TRUE(t.Refused()) << t.link.LastRefusal();
      EXPECT_TRUE(t.g->GameHalted);
      ASSERT_FALSE(t.ports.BoxesShown.empty());
      EXPECT_NE(t.ports.BoxesShown.back().find("could not accept"), std::string::npos);
      // The close takes further passes to reach the peer's socket.
      t.PumpUntil([&] { return t.peerEvents.closed; });
      EXPECT_TRUE(t.peerEvents.closed);
    } else {
      EXPECT_TRUE(t.g->NetworkGame);
      EXPECT_TRUE(t.link.LastRefusal().empty()) << t.link.LastRefusal();
    }
    EXPECT_EQ(t.ports.SettingsStore, before.settings);
    // This case is the one polite refusal: the answer must be exactly NEWGAMENO^] and no box may
    // be shown.
    if (std::string_view(c.what) == "a new game of a length this game refuses") {
      EXPECT_EQ(answered, "NEWGAMENO^]");
      EXPECT_TRUE(t.ports.BoxesShown.empty());
    }
  }
}

TEST(Hostile, BytesOfEveryValueAndAFloodOfChatLeaveTheGameAlone) {
  Table t;
  const Snapshot before(t);
  std::string all;
  // Four rounds of all 256 byte values make 1024 bytes. Each ']' among them ends a message, so the
  // input is cut into pieces, many of them unknown keywords.
  for (int round = 0; round < 4; ++round)
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  t.Send(all);
  t.Settle();
  EXPECT_TRUE(t.g->NetworkGame) << t.link.LastRefusal();

  // The rest up to the next "]" is pending; a flood of keys follows it.
  std::string flood = "]";
  // 20000 chat messages with key 65, about 100000 bytes in all.
  for (int k = 0; k < 20000; ++k) flood += "M^65]";
  t.Send(flood);
  // Waits until the socket is drained and the chat has filled. The checks after it show that the
  // chat stops at IncomingChatLimit entries rather than growing with the flood.
  t.PumpUntil([&] { return t.socket.BytesPending() == 0 && t.window.Incoming.size() >= t.link.IncomingChatLimit; });
  EXPECT_TRUE(t.g->NetworkGame) << t.link.LastRefusal();
  EXPECT_EQ(t.window.Incoming.size(), t.link.IncomingChatLimit);
  EXPECT_EQ(t.window.Incoming.back(), 'A');
  EXPECT_EQ(BallsHash(*t.g), before.balls);
  EXPECT_EQ(t.ports.SettingsStore, before.settings);
}

// With no challenge sent, the link waits on the fake clock rather than on the peer.
TEST(Hostile, ASilentConnectionIsLetGoAndListeningGoesOn) {
  Table t(MenuItem::FullSnooker, nullptr);
  ASSERT_EQ(t.link.CurrentRole(), net::PeerLink::Role::AwaitingChallenge);
  // Fourteen seconds in, the connection is still waiting for its challenge.
  t.now += 14;
  t.Settle();
  EXPECT_EQ(t.link.CurrentRole(), net::PeerLink::Role::AwaitingChallenge);
  // After sixteen seconds in all, the link drops the connection and goes back to Listening.
  t.now += 2;
  t.PumpUntil([&] { return t.peerEvents.closed; });
  EXPECT_TRUE(t.peerEvents.closed);
  EXPECT_EQ(t.link.CurrentRole(), net::PeerLink::Role::Listening);
  // Letting a silent connection go shows no box.
  EXPECT_TRUE(t.ports.BoxesShown.empty());
  EXPECT_TRUE(t.window.Calls.empty());   // the waiting room stays open
}

}  // namespace
