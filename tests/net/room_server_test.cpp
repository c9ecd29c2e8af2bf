// The waiting-room server tool, driven poll by poll from the test with plain clients on
// 127.0.0.1 and a clock of the test's own: what it sends to whom, what it never forwards,
// what it keeps, and what it does with a client that misbehaves. Then the server in a
// process of its own against a table of abusive clients, on loopback addresses.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "net/message.h"

#include "tools/plimberstone_room_server.h"

namespace {

// A client with sends bounded in time, from a loopback address of its own: each 127.x.y.z
// is another address to the server.
struct RawClient {
  int fd = -1;
  std::string in;
  bool closedByServer = false;
  explicit RawClient(uint16_t port, const char* from = "127.0.0.1", int receiveBuffer = 0) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    // The port is chosen when connecting, and a thousand of them stand in no other test's
    // way of listening on one.
    const int one = 1;
    setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const timeval limit{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from, &a.sin_addr);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << from;
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << std::strerror(errno);
  }
  ~RawClient() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  bool Send(const std::string& s) {
    for (size_t done = 0; done < s.size();) {
      const ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  void ReadWhatArrived() {
    char buffer[65536];
    while (fd >= 0 && !closedByServer) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n <= 0) {
        closedByServer = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        return;
      }
      in.append(buffer, static_cast<size_t>(n));
    }
  }
  // The complete messages received so far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (size_t start = 0, end; (end = in.find(']', start)) != std::string::npos; start = end + 1)
      messages.push_back(in.substr(start, end - start + 1));
    return messages;
  }
  size_t Count(const std::string& keyword) const {
    size_t n = 0;
    for (const std::string& m : Messages()) n += m.rfind(keyword + "^", 0) == 0;
    return n;
  }
  // The messages received so far, taken.
  std::vector<std::string> Take() {
    std::vector<std::string> messages = Messages();
    in.erase(0, in.rfind(']') + 1);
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
  EXPECT_EQ(ann->Take(), (std::vector<std::string>{"NOTICEBOARD^Welcome to the Plimberstone waiting room.\r\n\r\n]"}));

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
  // The third, Ann, is a player: when her address gives up its newest connection, hers,
  // Bob hears that she left.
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

// ---- The server in a process of its own, against abusive clients ----------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryIsKept = true;
#else
constexpr bool kFreedMemoryIsKept = false;
#endif

// The server runs in a child process, so that its descriptor limit, memory, descriptors and
// processor time are its own and can be read from /proc.
struct ServerProcess {
  pid_t pid = -1;
  uint16_t port = 0;
  ServerProcess(const room::RoomLimits& limits, rlim_t descriptorLimit = 0, int takenDescriptors = 0) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // The test's own sockets are not the server's: only the pipe back stays open.
      if (ends[1] != 3) dup2(ends[1], 3);
      close_range(4, ~0U, 0);
      if (descriptorLimit) {
        const rlimit r{descriptorLimit, descriptorLimit};
        setrlimit(RLIMIT_NOFILE, &r);
      }
      std::ostringstream reports;
      room::RoomServer server(reports, limits);
      std::string error;
      const uint16_t listening = server.Listen("127.0.0.1", 0, error) ? server.Port() : 0;
      // Descriptors taken by the rest of the process after the server set its cap.
      for (int k = 0; k < takenDescriptors; ++k) open("/dev/null", O_RDONLY);
      if (write(3, &listening, sizeof listening) != sizeof listening) _exit(1);
      close(3);
      if (listening) server.Run();
      _exit(0);
    }
    close(ends[1]);
    pollfd p{ends[0], POLLIN, 0};
    if (pid > 0 && poll(&p, 1, 10000) == 1 && read(ends[0], &port, sizeof port) != sizeof port) port = 0;
    // The end of the pipe: the server holds only its own descriptors from here on.
    char end;
    if (poll(&p, 1, 10000) != 1 || read(ends[0], &end, 1) != 0) port = 0;
    close(ends[0]);
  }
  ~ServerProcess() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string Proc(const char* what) const {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + what);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  long ResidentKiB() const {
    const std::string status = Proc("status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::strtol(status.c_str() + at + 6, nullptr, 10);
  }
  long Descriptors() const {
    std::error_code error;
    long n = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
         it.increment(error))
      ++n;
    return n;
  }
  // Waits, bounded, for the server to hold that many descriptors.
  bool DescriptorsCome(long n, milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Descriptors() != n) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
  }
  // User and system time, from the fields after the command name.
  double CpuSeconds() const {
    const std::string stat = Proc("stat");
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    std::string field;
    double ticks = 0;
    for (int k = 3; k <= 15 && rest >> field; ++k)
      if (k >= 14) ticks += std::strtod(field.c_str(), nullptr);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  bool Alive() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
};

// Reads what reaches the peers until done() holds or the time is up.
bool WaitUntil(const std::vector<RawClient*>& peers, const std::function<bool()>& done, milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::vector<pollfd> fds;
    std::vector<RawClient*> open;
    for (RawClient* p : peers)
      if (!p->closedByServer) fds.push_back({p->fd, POLLIN, 0}), open.push_back(p);
    if (fds.empty()) return done();
    poll(fds.data(), fds.size(), 20);
    for (size_t k = 0; k < fds.size(); ++k)
      if (fds[k].revents) open[k]->ReadWhatArrived();
  }
  return true;
}

std::string Introduction(const std::string& name) {
  return "INTRODUCE^" + name + "^192.168.1.5^1199^ 3^ 4^ 52^True^1^2^Town^Comment^6.1.10^Pool^]";
}

struct Scene {
  ServerProcess& server;
  std::vector<std::unique_ptr<RawClient>> peers;
  RawClient& Open(const char* from, int receiveBuffer = 0) {
    peers.push_back(std::make_unique<RawClient>(server.port, from, receiveBuffer));
    return *peers.back();
  }
  std::vector<RawClient*> All() const {
    std::vector<RawClient*> all;
    for (const auto& p : peers) all.push_back(p.get());
    return all;
  }
  bool AllClosedWithin(milliseconds limit) const {
    const std::vector<RawClient*> all = All();
    return WaitUntil(all, [&] { return std::all_of(all.begin(), all.end(), [](RawClient* p) { return p->closedByServer; }); },
                     limit);
  }
};

// A well-behaved player arrives from the address: it must get the board and the players
// present, and stay.
std::vector<std::string> VisitorGetsIn(uint16_t port, const char* from, size_t players) {
  RawClient visitor(port, from);
  EXPECT_TRUE(visitor.Send(Introduction("Visitor")));
  WaitUntil({&visitor}, [&] { return visitor.closedByServer || (visitor.Count("PLAYER") >= players && visitor.Count("NOTICEBOARD")); },
            seconds(5));
  // Anything more would follow at once.
  WaitUntil({&visitor}, [] { return false; }, milliseconds(50));
  EXPECT_FALSE(visitor.closedByServer) << "the visitor from " << from << " was turned away";
  const std::vector<std::string> got = visitor.Messages();
  EXPECT_FALSE(got.empty() || got[0].rfind("NOTICEBOARD^", 0) != 0) << "no board for the visitor from " << from;
  EXPECT_EQ(visitor.Count("PLAYER"), players) << "players listed to the visitor from " << from;
  return got;
}

TEST(RoomServerUnderAbuse, AWellBehavedVisitorGetsInWhateverTheOthersDo) {
  // The table opens a thousand sockets of its own at once.
  rlimit r{};
  getrlimit(RLIMIT_NOFILE, &r);
  r.rlim_cur = std::max<rlim_t>(r.rlim_cur, std::min<rlim_t>(r.rlim_max, 4096));
  setrlimit(RLIMIT_NOFILE, &r);
  getrlimit(RLIMIT_NOFILE, &r);
  if (r.rlim_cur < 1200) GTEST_SKIP() << "a descriptor limit of " << r.rlim_cur << " leaves no room for 1000 sockets";

  const milliseconds introduceTimeout(1000);
  ServerProcess shared(room::RoomLimits{1000, 32, introduceTimeout});
  ASSERT_NE(shared.port, 0) << "the server did not start";
  const long baseKiB = shared.ResidentKiB(), baseDescriptors = shared.Descriptors();

  using Then = std::function<void(Scene&, const std::vector<std::string>& visitorGot)>;
  struct Row {
    const char* label;
    rlim_t descriptorLimit;   // 0: the shared server; else one of the row's own
    int takenDescriptors;     // by the server's process after it started
    std::function<void(Scene&)> abuse;
    const char* visitorFrom;
    size_t playersSeen;
    Then then;
  };
  // The server's processor time over a second of holding what the row opened.
  const Then idles = [](Scene& scene, const std::vector<std::string>&) {
    const double before = scene.server.CpuSeconds();
    std::this_thread::sleep_for(seconds(1));
    const double used = scene.server.CpuSeconds() - before;
    std::cout << "  server processor time over 1 s: " << used << " s\n";
    EXPECT_LT(used, 0.1);
    EXPECT_TRUE(scene.server.Alive());
  };
  const std::string longName(60000, 'n');
  const Row rows[] = {
      {"1000 silent connections from one address",
       0, 0,
       [](Scene& scene) {
         for (int k = 0; k < 1000; ++k) scene.Open("127.0.0.2");
       },
       "127.0.0.1", 0,
       [&](Scene& scene, const std::vector<std::string>&) {
         // The address's cap, and the visitor's own if the server has not let it go yet.
         EXPECT_LE(scene.server.Descriptors(), baseDescriptors + 32 + 1);
         EXPECT_TRUE(scene.AllClosedWithin(introduceTimeout + seconds(3)));
         VisitorGetsIn(scene.server.port, "127.0.0.2", 0);
       }},
      {"20 players with 60,000-byte names and a full board",
       0, 0,
       [&](Scene& scene) {
         for (int k = 0; k < 20; ++k) scene.Open("127.0.0.3").Send(Introduction(longName));
         const std::vector<RawClient*> players = scene.All();
         EXPECT_TRUE(WaitUntil(players, [&] {
           return std::all_of(players.begin(), players.end(), [](RawClient* p) { return p->Count("PLAYER") == 19; });
         }, seconds(5)));
         RawClient& poster = *players[0];
         for (int k = 0; k < 8; ++k) poster.Send("POSTMESSAGE^" + std::string(5000, 'a' + k) + "]");
         EXPECT_TRUE(WaitUntil({&poster}, [&] { return poster.Count("BOARDMESSAGE") == 8; }, seconds(5)));
       },
       "127.0.0.4", 20,
       [](Scene&, const std::vector<std::string>& got) {
         ASSERT_EQ(got.size(), 21u);
         EXPECT_EQ(got[0].size(), 12 + room::RoomServer::kBoardChars + 1);
         for (size_t k = 1; k < got.size(); ++k)
           EXPECT_EQ(net::Fields(got[k].substr(0, got[k].size() - 1))[2].size(), room::RoomServer::kNameBytes);
       }},
      {"a descriptor limit of 40 and 60 connections",
       40, 0,
       [](Scene& scene) {
         for (int k = 0; k < 60; ++k) scene.Open("127.0.0.5");
         // The connections held follow the limit: beside them the standard streams, the
         // listener and the spare descriptor.
         EXPECT_TRUE(scene.server.DescriptorsCome(5 + 40 - room::RoomServer::kReservedDescriptors, seconds(3)));
       },
       "127.0.0.6", 0, idles},
      {"descriptors run out below the cap",
       40, 20,
       [](Scene& scene) {
         for (int k = 0; k < 60; ++k) scene.Open("127.0.0.5");
       },
       "127.0.0.6", 0, idles},
      {"1 MB without \"]\"",
       0, 0,
       [](Scene& scene) {
         scene.Open("127.0.0.7").Send(std::string(1 << 20, 'x'));
         EXPECT_TRUE(scene.AllClosedWithin(seconds(3)));
       },
       "127.0.0.7", 0, nullptr},
      {"slow readers",
       0, 0,
       [](Scene& scene) {
         for (int k = 0; k < 5; ++k) scene.Open("127.0.0.8", 4096).Send(Introduction("Slow"));
         RawClient& poster = scene.Open("127.0.0.9");
         poster.Send(Introduction("Poster"));
         // Until every slow reader has been let go: at most some 8 MB of notices, 10 s.
         const auto deadline = std::chrono::steady_clock::now() + seconds(10);
         for (int k = 0; k < 2000 && poster.Count("PLAYERLEFT") < 5 && std::chrono::steady_clock::now() < deadline;
              ++k) {
           poster.Send("POSTMESSAGE^" + std::string(4000, 'p') + "]");
           poster.ReadWhatArrived();
         }
         WaitUntil({&poster}, [&] { return poster.Count("PLAYERLEFT") == 5; }, seconds(3));
         EXPECT_EQ(poster.Count("PLAYERLEFT"), 5u);
       },
       "127.0.0.10", 1, nullptr},
      {"half messages",
       0, 0,
       [](Scene& scene) {
         for (int k = 0; k < 10; ++k) scene.Open("127.0.0.11").Send("INTRODUCE^Half^192.168.1.5");
         // A player whose introduction comes in two parts is listed all the same.
         RawClient& slow = scene.Open("127.0.0.12");
         const std::string introduction = Introduction("Slow");
         slow.Send(introduction.substr(0, 30));
         std::this_thread::sleep_for(milliseconds(100));
         slow.Send(introduction.substr(30));
         EXPECT_TRUE(WaitUntil({&slow}, [&] { return slow.Count("NOTICEBOARD") == 1; }, seconds(3)));
       },
       "127.0.0.13", 1,
       [&](Scene& scene, const std::vector<std::string>&) {
         std::vector<RawClient*> half = scene.All();
         half.pop_back();
         EXPECT_TRUE(WaitUntil(half, [&] {
           return std::all_of(half.begin(), half.end(), [](RawClient* p) { return p->closedByServer; });
         }, introduceTimeout + seconds(3)));
       }},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const auto start = std::chrono::steady_clock::now();
    std::optional<ServerProcess> own;
    if (row.descriptorLimit) {
      own.emplace(room::RoomLimits{}, row.descriptorLimit, row.takenDescriptors);
      ASSERT_NE(own->port, 0);
    }
    ServerProcess& server = own ? *own : shared;
    {
      Scene scene{server, {}};
      row.abuse(scene);
      const std::vector<std::string> got = VisitorGetsIn(server.port, row.visitorFrom, row.playersSeen);
      if (row.then) row.then(scene, got);
    }
    // What the row opened is closed again; the shared server lets it go.
    if (!own) {
      EXPECT_TRUE(shared.DescriptorsCome(baseDescriptors, seconds(3))) << shared.Descriptors();
    }
    std::cout << row.label << ": "
              << std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count() << " ms\n";
  }

  const long afterKiB = shared.ResidentKiB(), afterDescriptors = shared.Descriptors();
  std::cout << "server before the table: " << baseKiB << " KiB resident, " << baseDescriptors << " descriptors\n"
            << "server after the table:  " << afterKiB << " KiB resident, " << afterDescriptors << " descriptors\n";
  EXPECT_EQ(afterDescriptors, baseDescriptors);
  // The address sanitizer keeps freed memory aside, resident, to catch late uses of it.
  if (!kFreedMemoryIsKept) {
    EXPECT_LT(afterKiB, baseKiB + 8 * 1024);
  }
}

}  // namespace
