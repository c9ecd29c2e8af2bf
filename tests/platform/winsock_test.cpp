// The peer link's socket control over 127.0.0.1: listening, accepting, sending both ways,
// peeking and taking, split and nested arrivals, the peer's close and a refused connection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "keep_alive_options.h"
#include "platform/events.h"
#include "platform/winsock.h"

namespace {

using platform::Winsock;

// Records the events of one socket; a test may act inside them.
struct Recorder : net::ISocketEvents {
  std::vector<std::string> log;
  std::vector<int64_t> requests;
  int depth = 0, deepest = 0;
  std::function<void(size_t)> onData;
  std::function<void(int64_t)> onRequest;

  void DataArrival(size_t n) override {
    ++depth;
    deepest = std::max(deepest, depth);
    log.push_back("data " + std::to_string(n));
    if (onData) onData(n);
    --depth;
  }
  void ConnectionRequest(int64_t id) override {
    log.push_back("request");
    requests.push_back(id);
    if (onRequest) onRequest(id);
  }
  void Close() override { log.push_back("close"); }
};

bool Pump(const std::function<bool()>& done) { return platform::PumpUntil(done, 5.0); }

// A listener and a challenger connected over loopback, the listener accepting as the peer
// link does: its own socket closed, then the request taken.
struct WinsockLink : ::testing::Test {
  Winsock listener, challenger;
  Recorder heard, said;

  void SetUp() override {
    listener.SetEvents(&heard);
    challenger.SetEvents(&said);
    heard.onRequest = [this](int64_t id) {
      listener.Close();
      EXPECT_EQ(listener.State(), net::sckClosed);
      EXPECT_TRUE(listener.Accept(id));
    };
    listener.ListenAddress = "127.0.0.1";
    ASSERT_TRUE(listener.Listen(0));
    ASSERT_EQ(listener.State(), net::sckListening);
    EXPECT_EQ(listener.LocalIP(), "127.0.0.1");
    const uint16_t port = listener.LocalPort();
    ASSERT_NE(port, 0);
    challenger.Connect("127.0.0.1", port);
    EXPECT_EQ(challenger.State(), net::sckConnecting);
    ASSERT_TRUE(Pump([&] { return challenger.State() == net::sckConnected; }));
    ASSERT_TRUE(Pump([&] { return listener.State() == net::sckConnected; }));
    heard.log.clear();
  }

  // Waits until the listener holds n bytes.
  void Receive(size_t n) {
    ASSERT_TRUE(Pump([&] { return listener.BytesPending() >= n; })) << listener.BytesPending();
  }
};

TEST_F(WinsockLink, BytesOfEveryValueTravelBothWaysAndPeekingLeavesThemInPlace) {
  EXPECT_EQ(listener.RemoteHostIP(), "127.0.0.1");
  ASSERT_TRUE(challenger.SendData("CHALLENGEFROM^Ann^POOL]"));
  EXPECT_TRUE(heard.log.empty()) << "no event raised inside a send";
  Receive(23);
  EXPECT_EQ(listener.PeekData(), "CHALLENGEFROM^Ann^POOL]");
  EXPECT_EQ(listener.PeekData(), "CHALLENGEFROM^Ann^POOL]");
  EXPECT_EQ(listener.GetData(14), "CHALLENGEFROM^");
  EXPECT_EQ(listener.BytesPending(), 9u);
  EXPECT_EQ(listener.PeekData(), "Ann^POOL]");
  EXPECT_EQ(listener.GetData(100), "Ann^POOL]");
  EXPECT_EQ(listener.BytesPending(), 0u);

  // Code-page bytes are carried as they are, never converted.
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  ASSERT_TRUE(listener.SendData(every));
  ASSERT_TRUE(Pump([&] { return !said.log.empty(); }));
  EXPECT_EQ(said.log.front(), "data 256");
  EXPECT_EQ(challenger.GetData(256), every);
}

// A peer switched off or unplugged is found by the keep-alive on both ends of the link.
TEST_F(WinsockLink, BothEndsAreWatchedByTheKeepAlive) {
  for (const Winsock* end : {&listener, &challenger}) {
    const int fd = int(end->Descriptor());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(KeepAliveOptions(fd), (std::vector<int>{1, 30, 10, 3}));
  }
}

TEST_F(WinsockLink, AMessageSplitOverTwoSendsArrivesInTwoEventsAndAccumulates) {
  ASSERT_TRUE(challenger.SendData("CUE2^1^"));
  ASSERT_TRUE(Pump([&] { return !heard.log.empty(); }));
  EXPECT_EQ(listener.PeekData(), "CUE2^1^");
  ASSERT_TRUE(challenger.SendData("75000^25000]"));
  ASSERT_TRUE(Pump([&] { return heard.log.size() == 2; }));
  EXPECT_EQ(heard.log[1], "data 19");
  EXPECT_EQ(listener.PeekData(), "CUE2^1^75000^25000]");
  // An incomplete message left in place raises nothing more until more arrives.
  platform::PumpUntil([] { return false; }, 0.1);
  EXPECT_EQ(heard.log.size(), 2u);
}

// The strike's handler waits inside itself for the acknowledgement, so the next message's
// event runs nested in it. A nested handler that declines to read (the read loop nests one
// level only) leaves the data an event of its own once the outer handler returns.
struct WinsockStrike : WinsockLink {
  bool acknowledged = false;
  bool declineNested = false;
  double waitSeconds = 5.0;

  void SetUp() override {
    WinsockLink::SetUp();
    heard.onData = [this](size_t) {
      const std::string pending = listener.PeekData();
      if (pending.rfind("SHOOT]", 0) == 0) {
        listener.GetData(6);
        ASSERT_TRUE(listener.SendData("GO]"));
        platform::PumpUntil([this] { return acknowledged; }, waitSeconds);
        return;
      }
      if (heard.depth > 1 && declineNested) return;
      if (pending == "ACKNOWLEDGESHOT]") acknowledged = listener.GetData(16) == pending;
    };
    said.onData = [this](size_t) {
      if (challenger.PeekData() == "GO]") challenger.GetData(3), challenger.SendData("ACKNOWLEDGESHOT]");
    };
  }
};

TEST_F(WinsockStrike, TheAcknowledgementIsHandledInsideTheStrikesWait) {
  ASSERT_TRUE(challenger.SendData("SHOOT]"));
  ASSERT_TRUE(Pump([&] { return acknowledged; }));
  EXPECT_EQ(heard.deepest, 2);
}

TEST_F(WinsockStrike, DataANestedHandlerLeftGetsAnEventAfterTheOuterOne) {
  declineNested = true;
  waitSeconds = 0.3;
  ASSERT_TRUE(challenger.SendData("SHOOT]"));
  ASSERT_TRUE(Pump([&] { return acknowledged; })) << "the declined data had no event of its own";
  EXPECT_EQ(heard.deepest, 2);
  EXPECT_EQ(listener.BytesPending(), 0u);
}

TEST_F(WinsockLink, ThePeersCloseIsRaisedAfterItsLastDataAndLeavesTheStateClosing) {
  ASSERT_TRUE(challenger.SendData("CONCEDEFRAME]"));
  challenger.Close();
  EXPECT_EQ(challenger.State(), net::sckClosed);
  EXPECT_FALSE(challenger.SendData("M^65]"));
  ASSERT_TRUE(Pump([&] { return !heard.log.empty() && heard.log.back() == "close"; }));
  EXPECT_EQ((std::vector<std::string>{"data 13", "close"}), heard.log);
  EXPECT_EQ(listener.State(), net::sckClosing);
  EXPECT_EQ(listener.PeekData(), "CONCEDEFRAME]") << "what came before the close stays readable";
  EXPECT_FALSE(listener.SendData("M^65]"));
  // A local close raises no event on its own side.
  platform::PumpUntil([] { return false; }, 0.1);
  EXPECT_TRUE(said.log.empty());
  listener.Close();
  EXPECT_EQ(listener.State(), net::sckClosed);
  EXPECT_EQ(listener.BytesPending(), 0u);
}

// Two copies on one computer, each with an address of its own: each listens there, and its
// connections come from there, so that the other end (a room) knows where it listens.
TEST(Winsock, AConnectionComesFromTheListenAddress) {
  Winsock first, second, caller;
  Recorder heard;
  first.ListenAddress = "127.0.0.1";
  second.ListenAddress = "127.0.0.2";
  ASSERT_TRUE(first.Listen(0));
  ASSERT_TRUE(second.Listen(first.LocalPort()));
  first.SetEvents(&heard);
  heard.onRequest = [&](int64_t id) { EXPECT_TRUE(first.Accept(id)); };
  caller.ListenAddress = "127.0.0.2";
  caller.Connect("127.0.0.1", first.LocalPort());
  ASSERT_TRUE(Pump([&] { return first.State() == net::sckConnected; })) << first.State();
  EXPECT_EQ(first.RemoteHostIP(), "127.0.0.2");
  EXPECT_EQ(caller.LocalIP(), "127.0.0.2");
}

TEST(Winsock, ARefusedConnectionEndsInTheErrorStateAndATakenPortCannotBeListenedOn) {
  Winsock first, second, caller;
  Recorder r;
  caller.SetEvents(&r);
  first.ListenAddress = second.ListenAddress = "127.0.0.1";
  ASSERT_TRUE(first.Listen(0));
  const uint16_t port = first.LocalPort();
  EXPECT_FALSE(second.Listen(port));
  EXPECT_EQ(second.State(), net::sckError);

  first.Close();   // nobody listens there now
  caller.Connect("127.0.0.1", port);
  ASSERT_TRUE(Pump([&] { return caller.State() == net::sckError; })) << caller.State();
  EXPECT_TRUE(r.log.empty());
  EXPECT_FALSE(caller.SendData("M^65]"));

  caller.Connect("", port);   // an empty address, as a cancelled challenge passes it on
  EXPECT_TRUE(Pump([&] { return caller.State() == net::sckError; })) << caller.State();
  caller.Close();
  EXPECT_EQ(caller.State(), net::sckClosed);
}

TEST(Winsock, AcceptTakesOnlyAnAnnouncedRequestAndTheChallengersFirstBytesAreKept) {
  Winsock listener, challenger;
  Recorder heard, said;
  listener.SetEvents(&heard);
  challenger.SetEvents(&said);
  EXPECT_FALSE(listener.Accept(1));
  listener.ListenAddress = "not an address";
  EXPECT_FALSE(listener.Listen(0));
  listener.ListenAddress = "127.0.0.1";
  ASSERT_TRUE(listener.Listen(0));
  const uint16_t port = listener.LocalPort();

  // A request its handler leaves alone is refused: the caller sees the link close.
  challenger.Connect("127.0.0.1", port);
  ASSERT_TRUE(Pump([&] { return !said.log.empty(); }));
  EXPECT_EQ(said.log, std::vector<std::string>{"close"});
  EXPECT_EQ(listener.State(), net::sckListening);

  // The challenger speaks before the listener has taken the connection.
  heard.onRequest = [&](int64_t id) {
    platform::PumpUntil([] { return false; }, 0.1);
    listener.Close();
    EXPECT_TRUE(listener.Accept(id));
    EXPECT_FALSE(listener.Accept(id));
  };
  challenger.Connect("127.0.0.1", port);
  ASSERT_TRUE(Pump([&] { return challenger.State() == net::sckConnected; }));
  ASSERT_TRUE(challenger.SendData("CHALLENGEFROM^Bo]"));
  ASSERT_TRUE(Pump([&] { return !heard.log.empty() && heard.log.back().rfind("data", 0) == 0; }));
  EXPECT_EQ(listener.State(), net::sckConnected);
  EXPECT_EQ(listener.PeekData(), "CHALLENGEFROM^Bo]");
  EXPECT_NE(listener.LocalIP(), "");
}

}  // namespace
