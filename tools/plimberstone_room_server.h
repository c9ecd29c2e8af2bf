// A small waiting-room server: lists the players present, keeps a notice board, relays
// notices, says who left and prints each win report. POSIX sockets, one thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace room {

// What the connections may hold of the server. The connection cap, never above its default,
// is lowered further to fit the descriptor limit the process has when it starts listening.
struct RoomLimits {
  size_t maxConnections = 1000;
  size_t perAddress = 32;                              // one computer may hold several games
  std::chrono::milliseconds introduceTimeout{15000};   // to send a complete INTRODUCE
};

class RoomServer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // A connection's bytes without a "]" beyond this end it; the board keeps its last
  // characters; a connection whose unsent bytes pass the output limit is closed.
  static constexpr size_t kMaxPendingBytes = 65536;
  static constexpr size_t kBoardChars = 30000;
  static constexpr size_t kMaxConnections = RoomLimits{}.maxConnections;
  static constexpr size_t kMaxOutBytes = 1 << 20;
  // Descriptors kept out of the connection cap: the standard streams, the listener, the
  // spare descriptor and a few for the rest of the process.
  static constexpr size_t kReservedDescriptors = 16;

  // The bytes kept of each relayed text field; longer ones are cut, never refused.
  static constexpr size_t kNameBytes = 100;
  static constexpr size_t kTownBytes = 100;
  static constexpr size_t kCommentsBytes = 300;
  static constexpr size_t kTokenBytes = 40;
  static constexpr size_t kVersionBytes = 20;
  static constexpr size_t kGameBytes = 40;
  static constexpr size_t kNoticeBytes = 4000;

  // The longest PLAYER message: its keyword, 15 "^" and "]", the cut text fields, the
  // address (dotted IPv4), "True", "0", the date ("YYYY-mm-dd HH:MM:SS") and five 32-bit counts.
  static constexpr size_t kMaxPlayerBytes = 6 + 15 + 1 + kNameBytes + kTownBytes + kCommentsBytes +
                                            kTokenBytes + kVersionBytes + kGameBytes + 15 + 4 + 1 + 19 +
                                            5 * 11;
  // A newcomer's first answer at its longest: the full board, then every other player.
  static constexpr size_t kMaxFirstAnswerBytes =
      12 + kBoardChars + 1 + (kMaxConnections - 1) * kMaxPlayerBytes;
  static_assert(kMaxFirstAnswerBytes <= kMaxOutBytes / 4 * 3, "a newcomer's first answer must fit with room to spare");

  // Win reports are printed on `reports`, one line each.
  explicit RoomServer(std::ostream& reports, RoomLimits limits = {},
                      Clock clock = std::chrono::steady_clock::now);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Listens on the address and port (0: any free port); false with a reason on failure.
  bool Listen(const std::string& address, uint16_t port, std::string& error);
  uint16_t Port() const { return port_; }
  // Handles what is ready, waiting at most timeoutMs for something to happen.
  void Poll(int timeoutMs);
  // Ends Run from another thread (or a signal handler).
  void Stop() { stop_ = true; }
  void Run();

  const std::string& Board() const { return board_; }
  size_t PlayerCount() const;
  size_t ConnectionCount() const { return connections_.size(); }
  // The connections held at most, as set when listening.
  size_t ConnectionCap() const { return cap_; }

 private:
  struct Connection {
    std::string Address;     // as this server sees the peer
    uint64_t Serial = 0;     // accept order
    std::chrono::steady_clock::time_point Since;
    std::string In;          // received bytes after the last "]"
    bool Introduced = false;
    std::string Player;      // the PLAYER message that lists it
    std::string Out;         // bytes still to send
  };
  void Accept();
  void Admit(int fd, const std::string& address, bool outOfDescriptors);
  void Read(int fd);
  void Handle(int fd, const std::vector<std::string>& fields);
  void Drop(int fd);
  void SendTo(int fd, const std::string& message);
  void Flush(int fd);
  void DropLateIntroductions();

  std::ostream& reports_;
  RoomLimits limits_;
  Clock clock_;
  int listener_ = -1;
  int spare_ = -1;          // given up to accept a connection when descriptors run out
  uint16_t port_ = 0;
  size_t cap_ = 0;
  uint64_t serial_ = 0;
  std::chrono::steady_clock::time_point listenPause_{};   // the listener waits until then
  volatile bool stop_ = false;
  std::map<int, Connection> connections_;   // in the order of their descriptors
  std::map<std::string, size_t> perAddress_;
  std::vector<int> arrival_;                // introduced connections, in arrival order
  std::vector<std::pair<int, uint64_t>> doomed_;   // to be dropped once this poll is handled
  // The welcome stands apart from the first notice by a blank line.
  std::string board_ = "Welcome to the Plimberstone waiting room.\r\n\r\n";
};

}  // namespace room
