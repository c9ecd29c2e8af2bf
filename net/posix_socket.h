// The socket port on plain POSIX sockets (non-blocking, poll), with the event pump that raises
// their events. The headless driver and the tests use it in place of the window's Qt sockets.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/socket_port.h"

namespace net {

// TCP keep-alive on a connected socket: after 30 s without traffic the system probes the
// other computer every 10 s, and after 3 unanswered probes the connection fails. So a peer
// switched off or unplugged ends the game within about a minute, while a player may think
// for as long as they like. Used by both socket controls.
struct KeepAliveTimes {
  int idleSeconds = 30, intervalSeconds = 10, probes = 3;
};
bool SetKeepAlive(int fd, KeepAliveTimes times = {});

class PosixSocket;

// Polls every socket made on it and raises their events, queued: an event is raised only
// from RunOnce, never from inside a socket operation, so handlers may pump again (RunOnce
// nested in a handler) but never run inside SendData or PeekData.
class EventPump {
 public:
  EventPump() = default;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Waits up to timeoutMs for socket activity, then raises what is queued. True when an
  // event was raised.
  bool RunOnce(int timeoutMs);

 private:
  friend class PosixSocket;
  void Add(PosixSocket* s);
  void Remove(PosixSocket* s);
  struct Queued {
    PosixSocket* socket;
    int kind;          // 0 data arrival, 1 connection request, 2 close
    int64_t id;
  };
  std::vector<PosixSocket*> sockets_;
  std::deque<Queued> queue_;
};

class PosixSocket final : public ISocket {
 public:
  explicit PosixSocket(EventPump& pump);
  ~PosixSocket() override;
  PosixSocket(const PosixSocket&) = delete;
  PosixSocket& operator=(const PosixSocket&) = delete;

  void SetEvents(ISocketEvents* events) override { events_ = events; }
  int16_t State() override { return state_; }
  bool Listen(uint16_t localPort) override;
  bool Accept(int64_t requestId) override;
  void Connect(std::string_view remoteHost, uint16_t remotePort) override;
  bool SendData(std::string_view bytes) override;
  std::string PeekData() override { return buffer_.substr(head_); }
  std::string GetData(size_t n) override;
  size_t BytesPending() override { return buffer_.size() - head_; }
  void Close() override;
  std::string LocalIP() override;
  std::string RemoteHostIP() override;

  // The port a listening socket took (useful after listening on port 0), else 0.
  uint16_t LocalPort() const;
  // The system's descriptor of the socket, or -1.
  int Descriptor() const { return fd_; }

  // Received bytes are held here at most this many; reading from the connection pauses
  // beyond it until the reader takes some.
  static constexpr size_t kBufferCap = 1 << 16;

 private:
  friend class EventPump;
  // Called by the pump for its poll: the descriptor and the events wanted, or -1.
  int PollFd(short& events) const;
  // Called by the pump with what poll reported; queues this socket's events.
  void OnPoll(short revents);
  void DropPending();

  EventPump& pump_;
  ISocketEvents* events_ = nullptr;
  int fd_ = -1;
  int16_t state_ = sckClosed;
  std::string buffer_;
  size_t head_ = 0;                  // bytes of buffer_ already taken
  bool closeQueued_ = false;
  int64_t nextRequest_ = 1;
  std::map<int64_t, int> pending_;   // accepted connections not yet taken, by request id
};

}  // namespace net
