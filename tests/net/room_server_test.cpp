// The waiting-room server tool, driven poll by poll from the test with plain clients on
// 127.0.0.1: what it sends to whom, what it never forwards, and what it does with a client
// that misbehaves.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "tools/plimberstone_room_server.h"

namespace {

struct RawClient {
  int fd = -1;
  std::string in;
  bool closedByServer = false;
  explicit RawClient(uint16_t port) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  }
  ~RawClient() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  void Send(const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      const ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  void ReadWhatArrived() {
    char buffer[65536];
    pollfd p{fd, POLLIN, 0};
    while (fd >= 0 && poll(&p, 1, 0) > 0) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closedByServer = true;
        return;
      }
      in.append(buffer, static_cast<size_t>(n));
    }
  }
  // The messages received so far, taken.
  std::vector<std::string> Take() {
    std::vector<std::string> messages;
    size_t start = 0;
    for (size_t end; (end = in.find(']', start)) != std::string::npos; start = end + 1)
      messages.push_back(in.substr(start, end - start + 1));
    in.erase(0, start);
    return messages;
  }
};

struct Server : ::testing::Test {
  std::ostringstream reports;
  room::RoomServer server{reports};
  std::vector<RawClient*> clients;
  Server() {
    std::string error;
    EXPECT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
  }
  // A few rounds of the server's loop, then whatever reached each client.
  void Settle() {
    for (int round = 0; round < 20; ++round) {
      server.Poll(5);
      for (RawClient* c : clients) c->ReadWhatArrived();
    }
  }
  std::unique_ptr<RawClient> Client() {
    auto c = std::make_unique<RawClient>(server.Port());
    clients.push_back(c.get());
    return c;
  }
  static std::string Introduce(const std::string& name, const std::string& email) {
    return "INTRODUCE^" + name + "^192.168.1.5^11" + name.substr(0, 1) + "99^ 3^ 4^ 52^True^1^2^Town " + name +
           "^Comment^6.1.10^Pool^" + email + "]";
  }
};

TEST_F(Server, PlayersSeeEachOtherArriveAndLeaveAndShareTheBoard) {
  auto ann = Client();
  ann->Send(Introduce("Ann", "ann@example.com"));
  Settle();
  EXPECT_EQ(ann->Take(), (std::vector<std::string>{"NOTICEBOARD^Welcome to the Plimberstone waiting room.\r\n]"}));

  auto bob = Client();
  bob->Send(Introduce("Bob", "bob@example.com"));
  Settle();
  const std::vector<std::string> toBob = bob->Take(), toAnn = ann->Take();
  ASSERT_EQ(toBob.size(), 2u);
  EXPECT_EQ(toBob[0].rfind("NOTICEBOARD^", 0), 0u);
  ASSERT_EQ(toAnn.size(), 1u);
  // PLAYER: name, address as seen, flag, rank, date, quits won, quits lost, wins, losses,
  // highest break, town, comments, token, version, preferred game.
  const std::string date = toAnn[0].substr(toAnn[0].find("^0^") + 3, 19);
  EXPECT_EQ(toAnn[0], "PLAYER^Bob^127.0.0.1^True^0^" + date + "^2^1^3^4^52^Town Bob^Comment^11B99^6.1.10^Pool]");
  EXPECT_EQ(toBob[1].rfind("PLAYER^Ann^127.0.0.1^", 0), 0u);
  for (const std::string& m : toAnn) EXPECT_EQ(m.find("example.com"), std::string::npos) << m;
  for (const std::string& m : toBob) EXPECT_EQ(m.find("example.com"), std::string::npos) << m;

  bob->Send("POSTMESSAGE^Hello all]POSTMESSAGE^ ]");
  Settle();
  EXPECT_EQ(ann->Take(), (std::vector<std::string>{"BOARDMESSAGE^Hello all\r\n]"}));
  EXPECT_EQ(bob->Take(), (std::vector<std::string>{"BOARDMESSAGE^Hello all\r\n]"}));
  EXPECT_NE(server.Board().find("Hello all"), std::string::npos);

  bob->Close();
  Settle();
  EXPECT_EQ(ann->Take(), (std::vector<std::string>{"PLAYERLEFT^127.0.0.1]"}));
  EXPECT_EQ(server.PlayerCount(), 1u);

  // A newcomer gets the board with the notice on it.
  auto cy = Client();
  cy->Send(Introduce("Cy", ""));
  Settle();
  const std::vector<std::string> toCy = cy->Take();
  ASSERT_EQ(toCy.size(), 2u);
  EXPECT_NE(toCy[0].find("Hello all"), std::string::npos);
}

TEST_F(Server, WinReportsArePrintedOneALine) {
  auto reporter = Client();
  reporter->Send("REPORTWIN^1112345678^Direct^70^3]REPORTWIN^\x1b[2J^x]");
  Settle();
  EXPECT_EQ(reports.str(), "REPORTWIN\t127.0.0.1\t1112345678\tDirect\t70\t3\nREPORTWIN\t127.0.0.1\t?[2J\tx\t\t\n");
  EXPECT_TRUE(reporter->Take().empty());
}

TEST_F(Server, AClientThatMisbehavesIsDroppedAndTheRoomGoesOn) {
  auto ann = Client();
  ann->Send(Introduce("Ann", ""));
  Settle();
  ann->Take();

  struct Case {
    const char* label;
    std::string bytes;
    bool dropped;
  };
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const Case cases[] = {
      {"1 MB without \"]\"", std::string(1 << 20, 'x'), true},
      {"bytes of every value", everyByte, false},
      {"posting before introducing", "POSTMESSAGE^sneaky]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto bad = Client();
    bad->Send(c.bytes);
    Settle();
    EXPECT_EQ(bad->closedByServer, c.dropped);
    clients.pop_back();
  }
  // Nobody introduced among them: Ann heard of no one, and the board is as it was.
  EXPECT_TRUE(ann->Take().empty());
  EXPECT_EQ(server.Board().find("sneaky"), std::string::npos);
  EXPECT_EQ(server.PlayerCount(), 1u);
}

}  // namespace
