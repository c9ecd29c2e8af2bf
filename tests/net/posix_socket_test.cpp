// The POSIX socket and its event pump over 127.0.0.1: events come only from the pump,
// peeking leaves data in place, and each end sees the other close.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "keep_alive_options.h"
#include "net/posix_socket.h"

namespace {

struct Recorder : net::ISocketEvents {
  net::ISocket* socket = nullptr;
  std::vector<std::string> events;
  bool accept = true;
  void DataArrival(size_t n) override { events.push_back("data " + std::to_string(n)); }
  void ConnectionRequest(int64_t id) override {
    events.push_back("request");
    if (accept) socket->Accept(id);
  }
  void Close() override { events.push_back("close"); }
};

struct Loopback : ::testing::Test {
  void SetUp() override { setenv("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1", 1); }
  net::EventPump pump;
  net::PosixSocket server{pump}, client{pump};
  Recorder serverEvents, clientEvents;

  template <typename Done>
  bool PumpUntil(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) pump.RunOnce(10);
    return done();
  }
  // A connected pair: the server listening on a free port of 127.0.0.1, the client on it.
  void Connect() {
    serverEvents.socket = &server;
    clientEvents.socket = &client;
    server.SetEvents(&serverEvents);
    client.SetEvents(&clientEvents);
    ASSERT_TRUE(server.Listen(0));
    client.Connect("127.0.0.1", server.LocalPort());
    ASSERT_TRUE(PumpUntil([&] { return client.State() == net::sckConnected && server.State() == net::sckConnected; }));
  }
};

TEST_F(Loopback, EventsComeFromThePumpAndPeekLeavesTheData) {
  Connect();
  EXPECT_EQ(serverEvents.events, std::vector<std::string>{"request"});
  ASSERT_TRUE(client.SendData("CUE2^1^5^6]"));
  EXPECT_EQ(serverEvents.events.size(), 1u);   // nothing raised inside the send
  ASSERT_TRUE(PumpUntil([&] { return server.BytesPending() == 11; }));
  EXPECT_EQ(server.PeekData(), "CUE2^1^5^6]");
  EXPECT_EQ(server.PeekData(), "CUE2^1^5^6]");
  EXPECT_EQ(server.GetData(5), "CUE2^");
  EXPECT_EQ(server.PeekData(), "1^5^6]");
  EXPECT_EQ(serverEvents.events.back().rfind("data", 0), 0u);

  client.Close();
  ASSERT_TRUE(PumpUntil([&] { return serverEvents.events.back() == "close"; }));
  EXPECT_EQ(server.State(), net::sckClosing);
  EXPECT_EQ(server.PeekData(), "1^5^6]");   // what came before the close can still be read
  EXPECT_FALSE(client.SendData("x"));
}

TEST_F(Loopback, ARequestNotTakenIsRefusedAndAFailedConnectIsAnError) {
  serverEvents.accept = false;
  serverEvents.socket = &server;
  server.SetEvents(&serverEvents);
  client.SetEvents(&clientEvents);
  ASSERT_TRUE(server.Listen(0));
  const uint16_t port = server.LocalPort();
  client.Connect("127.0.0.1", port);
  ASSERT_TRUE(PumpUntil([&] { return !serverEvents.events.empty(); }));
  EXPECT_EQ(server.State(), net::sckListening);
  ASSERT_TRUE(PumpUntil([&] { return clientEvents.events == std::vector<std::string>{"close"}; }));

  server.Close();
  net::PosixSocket other(pump);
  other.Connect("127.0.0.1", port);   // nobody listens there now
  EXPECT_TRUE(PumpUntil([&] { return other.State() == net::sckError; }));
  other.Connect("", port);
  EXPECT_EQ(other.State(), net::sckError);
}

TEST_F(Loopback, BothEndsAreWatchedByTheKeepAliveAndAFailedConnectionIsAnError) {
  Connect();
  EXPECT_EQ(KeepAliveOptions(server.Descriptor()), (std::vector<int>{1, 30, 10, 3}));
  EXPECT_EQ(KeepAliveOptions(client.Descriptor()), (std::vector<int>{1, 30, 10, 3}));
  // A connection reset (as one the keep-alive gave up on fails) is no orderly close.
  const linger reset{1, 0};
  ASSERT_EQ(setsockopt(client.Descriptor(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
  client.Close();
  ASSERT_TRUE(PumpUntil([&] { return !serverEvents.events.empty() && serverEvents.events.back() == "close"; }));
  EXPECT_EQ(server.State(), net::sckError);
}

}  // namespace
