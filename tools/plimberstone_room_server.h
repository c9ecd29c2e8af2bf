// A small waiting-room server: lists the players present, keeps a notice board, relays
// notices, says who left and prints each win report. POSIX sockets, one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace room {

class RoomServer {
 public:
  // A connection's bytes without a "]" beyond this end it; the board keeps its last
  // characters; further connections beyond the limit are refused.
  static constexpr size_t kMaxPendingBytes = 65536;
  static constexpr size_t kBoardChars = 30000;
  static constexpr size_t kMaxConnections = 1000;
  static constexpr size_t kMaxOutBytes = 1 << 20;

  // Win reports are printed on `reports`, one line each.
  explicit RoomServer(std::ostream& reports);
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

 private:
  struct Connection {
    std::string Address;     // as this server sees the peer
    std::string In;          // received bytes after the last "]"
    bool Introduced = false;
    std::string Player;      // the PLAYER message that lists it
    std::string Out;         // bytes still to send
  };
  void Accept();
  void Read(int fd);
  void Handle(int fd, const std::vector<std::string>& fields);
  void Drop(int fd);
  void SendTo(int fd, const std::string& message);
  void Flush(int fd);

  std::ostream& reports_;
  int listener_ = -1;
  uint16_t port_ = 0;
  volatile bool stop_ = false;
  std::map<int, Connection> connections_;   // in the order of their descriptors
  std::vector<int> arrival_;                // introduced connections, in arrival order
  std::vector<int> doomed_;                 // to be dropped once this poll is handled
  std::string board_ = "Welcome to the Plimberstone waiting room.\r\n";
};

}  // namespace room
