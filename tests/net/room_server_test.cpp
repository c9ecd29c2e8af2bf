// The waiting-room server tool, driven poll by poll from the test with plain clients on
// 127.0.0.1 and a clock of the test's own: what it sends to whom, what it never forwards,
// what it keeps, and what it does with a client that misbehaves. Then the server in a
// process of its own against a table of abusive clients, on loopback addresses.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>

#include "net/message.h"

#include "tools/plimberstone_room_server.h"

namespace {

struct RawClient {
  int fd = -1;
  std::string in;
  bool closedByServer = false;
  // From a loopback address of its own: each 127.x.y.z is another address to the server.
  explicit RawClient(uint16_t port, const char* from = "127.0.0.1") {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from, &a.sin_addr);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << from;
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

std::string Introduce(const std::string& name, const std::string& email) {
  return "INTRODUCE^" + name + "^192.168.1.5^11" + name.substr(0, 1) + "99^ 3^ 4^ 52^True^1^2^Town " + name +
         "^Comment^6.1.10^Pool^" + email + "]";
}

using std::chrono::milliseconds;
using std::chrono::seconds;

// Small caps, so that a few clients reach them; the clock moves when the test says.
struct Server : ::testing::Test {
  static constexpr size_t kCap = 6, kPerAddress = 4;
  std::ostringstream reports;
  std::chrono::steady_clock::time_point now{};
  room::RoomServer server{reports, room::RoomLimits{kCap, kPerAddress, seconds(15)}, [this] { return now; }};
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
  std::unique_ptr<RawClient> Client(const char* from = "127.0.0.1") {
    auto c = std::make_unique<RawClient>(server.Port(), from);
    clients.push_back(c.get());
    return c;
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

TEST_F(Server, AConnectionWithoutACompleteIntroductionIsClosedAfterFifteenSeconds) {
  auto silent = Client(), half = Client(), slow = Client(), ann = Client();
  Settle();
  half->Send("INTRODUCE^Half^192.168.1.5");
  ann->Send(Introduce("Ann", ""));
  const std::string bit = Introduce("Slow", "");
  slow->Send(bit.substr(0, 20));
  now += seconds(10);
  Settle();
  slow->Send(bit.substr(20));
  now += milliseconds(4999);
  Settle();
  for (RawClient* c : {silent.get(), half.get(), slow.get(), ann.get()}) EXPECT_FALSE(c->closedByServer);

  now += milliseconds(1);
  Settle();
  EXPECT_TRUE(silent->closedByServer);
  EXPECT_TRUE(half->closedByServer);
  // Once introduced, a player stays as long as it likes, and nobody heard of the others.
  now += seconds(3600);
  Settle();
  EXPECT_FALSE(slow->closedByServer);
  EXPECT_FALSE(ann->closedByServer);
  EXPECT_EQ(server.PlayerCount(), 2u);
  for (const std::string& m : ann->Take()) EXPECT_EQ(m.find("Half"), std::string::npos) << m;
}

TEST_F(Server, OneAddressCannotLockTheOthersOut) {
  // Each step: who connects, and which of the connections so far are then closed by the
  // server (the index of a connection in the order of connecting).
  struct Step {
    const char* from;
    std::vector<size_t> closedAfter;
  };
  const Step steps[] = {
      {"127.0.0.1", {}}, {"127.0.0.1", {}}, {"127.0.0.1", {}}, {"127.0.0.1", {}},
      {"127.0.0.1", {4}},                 // over the address's cap: refused
      {"127.0.0.2", {4}}, {"127.0.0.2", {4}},   // the server is full now (6)
      {"127.0.0.3", {3, 4}},              // the busiest address, .1, gives up its newest
      {"127.0.0.2", {3, 4, 8}},           // .2 would hold as many as .1: the newcomer is refused
      {"127.0.0.4", {2, 3, 4, 8}},        // .1 still holds the most
  };
  std::vector<std::unique_ptr<RawClient>> held;
  // The first one is a player: the others hear that it left when it gives up its place.
  for (const Step& step : steps) {
    SCOPED_TRACE(held.size());
    held.push_back(Client(step.from));
    if (held.size() == 3) held.back()->Send(Introduce("Ann", ""));
    if (held.size() == 6) held.back()->Send(Introduce("Bob", ""));
    Settle();
    std::vector<size_t> closed;
    for (size_t k = 0; k < held.size(); ++k)
      if (held[k]->closedByServer) closed.push_back(k);
    EXPECT_EQ(closed, step.closedAfter);
  }
  EXPECT_EQ(server.ConnectionCount(), Server::kCap);
  std::vector<std::string> toBob = held[5]->Take();
  ASSERT_FALSE(toBob.empty());
  EXPECT_EQ(toBob.back(), "PLAYERLEFT^127.0.0.1]");
}

// The longest first answer a newcomer can get, from what the server actually sends: the
// full board, and every other player at the server's cap with each field at its longest.
TEST_F(Server, EachRelayedFieldIsCutSoThatANewcomersFirstAnswerFitsAtTheCaps) {
  using room::RoomServer;
  const std::string longest = "-2147483648";
  std::string introduce = "INTRODUCE^" + std::string(60000, 'n') + "^h^" + std::string(500, 't');
  for (int k = 0; k < 3; ++k) introduce += "^" + longest;
  introduce += "^True^" + longest + "^" + longest + "^" + std::string(500, 'w') + "^" + std::string(500, 'c') +
               "^" + std::string(500, 'v') + "^" + std::string(500, 'g') + "^mail]";
  auto ann = Client();
  ann->Send(introduce);
  Settle();
  // A name cut inside a character keeps the characters before it whole.
  auto cy = Client();
  cy->Send("INTRODUCE^" + std::string(RoomServer::kNameBytes - 1, 'c') + "\xC3\xA9" + "^h]");
  Settle();
  // Notices fill the board; each is cut too.
  for (int k = 0; k < 10; ++k) {
    ann->Send("POSTMESSAGE^" + std::string(60000, 'a' + k) + "]");
    Settle();
  }
  std::vector<std::string> toCy = cy->Take();
  ASSERT_FALSE(toCy.empty());
  EXPECT_TRUE(toCy.back() == "BOARDMESSAGE^" + std::string(RoomServer::kNoticeBytes, 'j') + "\r\n]")
      << toCy.back().size() << " bytes";
  EXPECT_EQ(server.Board().size(), RoomServer::kBoardChars);

  auto newcomer = Client();
  newcomer->Send(Introduce("New", ""));
  Settle();
  const std::vector<std::string> first = newcomer->Take();
  ASSERT_EQ(first.size(), 3u);
  const std::string& board = first[0];
  const std::string& annListed = first[1];
  EXPECT_EQ(board.size(), 12 + RoomServer::kBoardChars + 1);
  const net::Fields fields(annListed.substr(0, annListed.size() - 1));
  ASSERT_EQ(fields.count, 16);
  const std::pair<int, std::string> kept[] = {
      {2, std::string(RoomServer::kNameBytes, 'n')},      {12, std::string(RoomServer::kTownBytes, 'w')},
      {13, std::string(RoomServer::kCommentsBytes, 'c')}, {14, std::string(RoomServer::kTokenBytes, 't')},
      {15, std::string(RoomServer::kVersionBytes, 'v')},  {16, std::string(RoomServer::kGameBytes, 'g')}};
  for (const auto& [field, text] : kept) EXPECT_TRUE(fields[field] == text) << field << ": " << fields[field].size();
  for (int field = 7; field <= 11; ++field) EXPECT_EQ(fields[field], longest) << field;
  EXPECT_EQ(net::Fields(first[2].substr(0, first[2].size() - 1)).slots[2], std::string(RoomServer::kNameBytes - 1, 'c'));

  // Here the address is 127.0.0.1; the longest one is 255.255.255.255.
  const size_t player = annListed.size() + std::strlen("255.255.255.255") - std::strlen("127.0.0.1");
  EXPECT_EQ(player, RoomServer::kMaxPlayerBytes);
  const size_t worst = board.size() + (RoomServer::kMaxConnections - 1) * player;
  std::cout << "longest first answer: " << worst << " bytes of the " << RoomServer::kMaxOutBytes
            << " the server queues for one connection\n";
  EXPECT_LE(worst, RoomServer::kMaxOutBytes / 4 * 3);
  EXPECT_LE(server.ConnectionCap(), RoomServer::kMaxConnections);
}

}  // namespace
