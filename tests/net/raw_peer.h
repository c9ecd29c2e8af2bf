// The other computer as plain bytes on a TCP socket of 127.0.0.1, for the tests that speak
// the protocol's text to this program directly.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "net_fixture.h"

// A file, read whole.
inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample table of the game's data.
inline std::string Data(const char* name) { return std::string(GAME_DATA_DIR) + name; }

// The design text of a sample table as its owner sends it: the file loaded and written.
inline std::string DesignText(const char* name, int16_t legs = 3) {
  HeadlessGame h;
  h.Ports.RecordCalls = false;
  h.Ports.FileStore[Data(name)] = ReadFile(Data(name));
  h.G->BestOf = legs;
  EXPECT_TRUE(h.G->LoadTableDesign(Data(name)));
  const std::optional<std::string> text = h.G->DesignTextForPeer();
  EXPECT_TRUE(text);
  return text.value_or("");
}

// The other computer as plain bytes on a TCP socket.
class RawPeer {
 public:
  ~RawPeer() {
    if (fd_ >= 0) close(fd_);
    if (listenFd_ >= 0) close(listenFd_);
  }
  bool Connect(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  uint16_t Listen() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listenFd_, 4);
    socklen_t len = sizeof a;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
  }
  bool Accept(int ms) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    fd_ = accept(listenFd_, nullptr, nullptr);
    return fd_ >= 0;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  void Send(std::string_view bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }

  // The next message whose keyword is the one given, those before it passed over; empty when
  // none comes within the time or the connection closes first.
  std::string Expect(std::string_view keyword, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      for (size_t end; (end = in_.find(']')) != std::string::npos;) {
        std::string m = in_.substr(0, end);
        in_.erase(0, end + 1);
        Seen.push_back(m);
        if (m.substr(0, m.find('^')) == keyword) return m;
      }
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
      bool open = true;
      if (left <= 0 || !(open = Read(left))) {
        std::string seen;
        for (const std::string& m : Seen) seen += "\n  " + m.substr(0, 60);
        ADD_FAILURE() << "no " << keyword << (open ? " in time" : " before the connection closed")
                      << "; received:" << seen;
        return "";
      }
    }
  }
  // Everything that arrives within the time; false when the connection closed.
  bool Drain(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) break;
      if (!Read(0)) return false;
    }
    for (size_t end; (end = in_.find(']')) != std::string::npos; in_.erase(0, end + 1)) Seen.push_back(in_.substr(0, end));
    return true;
  }
  std::vector<std::string> Seen;

  // A player's moves as the mouse sends them: the cue ball put down, and a strike that does
  // not move it (the shot hits nothing), with the acknowledgement of its own play-out.
  void PlaceCueBall(Point p) { Send("POSITIONWHITE^1^" + std::to_string(p.X) + "^" + std::to_string(p.Y) + "]"); }
  void Miss(Point at) {
    const std::string x = std::to_string(at.X), y = std::to_string(at.Y);
    Send("CUEBALL^1]CUE1^1^" + x + "^" + y + "]CUE2^1^" + x + "^" + y + "]SHOOT^1^" + x + "^" + y + "]");
    Send("ACKNOWLEDGESHOT]");
  }
  // The program's strike seen through, and acknowledged once played out here.
  bool AnswerStrike() {
    if (Expect("SHOOT").empty()) return false;
    Send("ACKNOWLEDGESHOT]");
    return !Expect("ACKNOWLEDGESHOT").empty();
  }

 private:
  bool Read(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return false;
    in_.append(buf, size_t(n));
    return true;
  }
  int fd_ = -1, listenFd_ = -1;
  std::string in_;
};
