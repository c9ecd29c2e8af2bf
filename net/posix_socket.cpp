/*
 * Runs TCP connections on non-blocking POSIX sockets, each registered with one EventPump. RunOnce
 * polls the descriptor each socket offers; OnPoll accepts, finishes a connect or reads, and queues
 * data, request and close entries on the pump's shared queue. RunOnce then dispatches those
 * entries to the socket's ISocketEvents handler. Received bytes wait in a capped buffer with a
 * read offset until GetData takes them. A socket removes itself and its queued entries from the
 * pump when destroyed, and Close drops its queued data and close entries but keeps connection
 * requests.
 */
#include "net/posix_socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

// False if either fcntl call fails; callers then close the descriptor themselves.
bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Messages are small and each is sent at once: no waiting to coalesce them (which, with the
// peer's delayed acknowledgement, holds a strike back some 40 ms).
void NoDelay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Every connection is watched for a peer that has gone without closing it.
void Connected(int fd) {
  NoDelay(fd);
  SetKeepAlive(fd);
}

// Gives an empty string for families other than IPv4 and IPv6, because the buffer starts zeroed;
// INET6_ADDRSTRLEN fits either text form.
std::string AddressText(const sockaddr_storage& a) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
  else if (a.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text, sizeof text);
  return text;
}

enum Kind { kData = 0, kRequest = 1, kClose = 2 };

}  // namespace

// Stops at the first failed setsockopt; true only when all four options were set.
bool SetKeepAlive(int fd, KeepAliveTimes t) {
  const int on = 1;
  return setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
         setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &t.idleSeconds, sizeof t.idleSeconds) == 0 &&
         setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &t.intervalSeconds, sizeof t.intervalSeconds) == 0 &&
         setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &t.probes, sizeof t.probes) == 0;
}

// ---- EventPump ------------------------------------------------------------------------------

void EventPump::Add(PosixSocket* s) { sockets_.push_back(s); }

// Dropping the socket's queued entries too means a destroyed socket is never dispatched from the
// queue.
void EventPump::Remove(PosixSocket* s) {
  std::erase(sockets_, s);
  std::erase_if(queue_, [s](const Queued& q) { return q.socket == s; });
}

// fds and owners are parallel arrays built fresh each pass. With nothing queued, poll blocks up to
// timeoutMs; with entries already queued, it polls with a zero timeout so they are raised without
// waiting.
bool EventPump::RunOnce(int timeoutMs) {
  std::vector<pollfd> fds;
  std::vector<PosixSocket*> owners;
  for (PosixSocket* s : sockets_) {
    short events = 0;
    const int fd = s->PollFd(events);
    // Sockets without a descriptor, or connected ones with a full buffer, sit out this poll.
    if (fd < 0) continue;
    fds.push_back(pollfd{fd, events, 0});
    owners.push_back(s);
  }
  if (queue_.empty()) {
    if (fds.empty()) {
      // With nothing to watch it still sleeps the timeout, so a caller looping on RunOnce does not
      // spin.
      if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
    } else if (poll(fds.data(), fds.size(), timeoutMs) > 0) {
      // Only owners still registered with the pump are handed their poll result.
      for (size_t k = 0; k < fds.size(); ++k)
        if (fds[k].revents != 0 && std::find(sockets_.begin(), sockets_.end(), owners[k]) != sockets_.end())
          owners[k]->OnPoll(fds[k].revents);
    }
  } else if (!fds.empty() && poll(fds.data(), fds.size(), 0) > 0) {
    for (size_t k = 0; k < fds.size(); ++k)
      if (fds[k].revents != 0) owners[k]->OnPoll(fds[k].revents);
  }
  // Only the events queued before this pass: a handler that pumps raises later ones itself.
  size_t n = queue_.size();
  bool any = false;
  // The empty check matters: a handler that runs RunOnce again may already have taken the
  // remaining entries, so n can exceed what is left.
  while (n-- > 0 && !queue_.empty()) {
    // Copied out before popping, since handlers may change the deque.
    const Queued q = queue_.front();
    queue_.pop_front();
    ISocketEvents* e = q.socket->events_;
    any = true;
    if (q.kind == kData) {
      // Raised only if bytes are still held, since the reader may have taken them already; the
      // count passed is what is held now, not what this read added.
      if (e && q.socket->BytesPending() > 0) e->DataArrival(q.socket->BytesPending());
    } else if (q.kind == kRequest) {
      if (e) e->ConnectionRequest(q.id);
      // A request the handler did not take is refused.
      if (std::find(sockets_.begin(), sockets_.end(), q.socket) != sockets_.end()) {
        auto it = q.socket->pending_.find(q.id);
        if (it != q.socket->pending_.end()) {
          ::close(it->second);
          q.socket->pending_.erase(it);
        }
      }
    } else {
      // Cleared after dispatch so that a later end of the same socket can queue a new close.
      if (std::find(sockets_.begin(), sockets_.end(), q.socket) != sockets_.end())
        q.socket->closeQueued_ = false;
      if (e) e->Close();
    }
  }
  // True when any entry was dequeued, even if a data entry raised nothing.
  return any;
}

// ---- PosixSocket ----------------------------------------------------------------------------

PosixSocket::PosixSocket(EventPump& pump) : pump_(pump) { pump_.Add(this); }

// Close drops the descriptor and queued data and close entries; DropPending closes accepted
// connections never taken; Remove, last, clears the remaining request entries.
PosixSocket::~PosixSocket() {
  Close();
  DropPending();
  pump_.Remove(this);
}

void PosixSocket::DropPending() {
  for (auto& [id, fd] : pending_) ::close(fd);
  pending_.clear();
}

// A listener waits for incoming connections, a connecting socket for writability that marks the
// connect's end, a connected one for readable bytes.
int PosixSocket::PollFd(short& events) const {
  if (fd_ < 0) return -1;
  switch (state_) {
    case sckListening: events = POLLIN; return fd_;
    case sckConnecting: events = POLLOUT; return fd_;
    case sckConnected:
      // A full buffer waits for the reader; the kernel holds the rest.
      if (buffer_.size() - head_ >= kBufferCap) return -1;
      events = POLLIN;
      return fd_;
    default: return -1;
  }
}

void PosixSocket::OnPoll(short revents) {
  if (state_ == sckListening) {
    // Accepts until accept fails on the non-blocking listener, so one wakeup takes every waiting
    // connection.
    for (;;) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) break;
      if (!MakeNonBlocking(c)) {
        ::close(c);
        continue;
      }
      Connected(c);
      // Ids start at 1 and only grow, so an id from a refused request never matches a later
      // connection.
      const int64_t id = nextRequest_++;
      pending_[id] = c;
      pump_.queue_.push_back({this, kRequest, id});
    }
    return;
  }
  if (state_ == sckConnecting) {
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR holds the result of the non-blocking connect. No event is queued for either
    // outcome; State() shows it.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0 || (revents & (POLLERR | POLLNVAL))) {
      ::close(fd_);
      fd_ = -1;
      state_ = sckError;
    } else {
      state_ = sckConnected;
    }
    return;
  }
  if (state_ != sckConnected) return;
  bool got = false, ended = false, failed = false;
  char chunk[8192];
  // Each recv asks only for the room left: with 60000 bytes held, at most 5536 of the 65536 cap.
  while (buffer_.size() - head_ < kBufferCap) {
    const ssize_t r = ::recv(fd_, chunk, std::min(sizeof chunk, kBufferCap - (buffer_.size() - head_)), 0);
    if (r > 0) {
      buffer_.append(chunk, static_cast<size_t>(r));
      got = true;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    // A zero read is the peer's orderly close and leaves sckClosing; EAGAIN just ends this round
    // of reading.
    if (r == 0) ended = true;
    // A failed connection (the keep-alive's verdict on a silent peer, a reset) is an error,
    // not the peer's close.
    else if (errno != EAGAIN && errno != EWOULDBLOCK) ended = failed = true;
    break;
  }
  // One data entry per poll, however many reads filled the buffer.
  if (got) pump_.queue_.push_back({this, kData, 0});
  // The buffer is kept when the connection ends, and the data entry is queued first, so the
  // handler can read the last bytes before Close is raised.
  if (ended) {
    ::close(fd_);
    fd_ = -1;
    state_ = failed ? sckError : sckClosing;
    // At most one close entry waits at a time.
    if (!closeQueued_) {
      closeQueued_ = true;
      pump_.queue_.push_back({this, kClose, 0});
    }
  }
}

// IPv4 only, on every address unless the environment variable names one; an unparsable value fails
// with the state left closed. SO_REUSEADDR lets the port be bound again soon after an earlier
// listener closed.
bool PosixSocket::Listen(uint16_t localPort) {
  Close();
  const char* address = std::getenv("PLIMBERSTONE_LISTEN_ADDRESS");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(localPort);
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  if (address && *address && inet_pton(AF_INET, address, &a.sin_addr) != 1) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (!MakeNonBlocking(fd) || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    state_ = sckError;
    return false;
  }
  fd_ = fd;
  state_ = sckListening;
  return true;
}

// The listener's own descriptor is closed and this socket becomes the accepted connection. Close
// keeps request entries and pending_, so other waiting requests are still raised and refused.
bool PosixSocket::Accept(int64_t requestId) {
  auto it = pending_.find(requestId);
  if (it == pending_.end()) return false;
  Close();
  fd_ = it->second;
  pending_.erase(it);
  state_ = sckConnected;
  return true;
}

// The state is set to sckError before any step that can fail, so each early return leaves it
// there. Only the first IPv4 result is tried; EINPROGRESS leaves sckConnecting for OnPoll to
// settle.
void PosixSocket::Connect(std::string_view remoteHost, uint16_t remotePort) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string host(remoteHost), port = std::to_string(remotePort);
  state_ = sckError;
  if (host.empty() || getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return;
  const int fd = ::socket(found->ai_family, SOCK_STREAM, 0);
  if (fd < 0 || !MakeNonBlocking(fd)) {
    if (fd >= 0) ::close(fd);
    freeaddrinfo(found);
    return;
  }
  Connected(fd);
  const int r = ::connect(fd, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  if (r == 0) {
    fd_ = fd;
    state_ = sckConnected;
  } else if (errno == EINPROGRESS) {
    fd_ = fd;
    state_ = sckConnecting;
  } else {
    ::close(fd);
  }
}

// Loops on the non-blocking descriptor: while the kernel buffer is full it waits up to 100 ms at a
// time, giving up 5 s after the call began. MSG_NOSIGNAL turns a broken connection into an error
// return rather than SIGPIPE. A false return may follow a partial send.
bool PosixSocket::SendData(std::string_view bytes) {
  if (state_ != sckConnected || fd_ < 0) return false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t r = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (r > 0) {
      sent += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && std::chrono::steady_clock::now() < give_up) {
      pollfd p{fd_, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

// n is clamped to what is held. With 100 bytes held, taking 40 leaves head_ at 40, not over half;
// taking 20 more moves it to 60, so 60 bytes are erased and head_ returns to 0.
std::string PosixSocket::GetData(size_t n) {
  n = std::min(n, BytesPending());
  std::string out = buffer_.substr(head_, n);
  head_ += n;
  // Taken bytes are dropped in one go once they are the larger part.
  if (head_ == buffer_.size() || head_ > buffer_.size() / 2) {
    buffer_.erase(0, head_);
    head_ = 0;
  }
  return out;
}

// Request entries stay queued because Accept calls Close while other requests still await their
// handler.
void PosixSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = sckClosed;
  buffer_.clear();
  head_ = 0;
  closeQueued_ = false;
  std::erase_if(pump_.queue_, [this](const EventPump::Queued& q) { return q.socket == this && q.kind != kRequest; });
}

// Reads the name as IPv4, matching the only family Listen and Connect create.
uint16_t PosixSocket::LocalPort() const {
  if (fd_ < 0) return 0;
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
  return ntohs(a.sin_port);
}

std::string PosixSocket::LocalIP() {
  // The first address of a network interface other than the loopback, as a peer would use it.
  ifaddrs* list = nullptr;
  std::string ip = "127.0.0.1";
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
      sockaddr_storage s{};
      std::copy_n(reinterpret_cast<const char*>(i->ifa_addr), sizeof(sockaddr_in), reinterpret_cast<char*>(&s));
      const std::string text = AddressText(s);
      if (text.rfind("127.", 0) == 0) continue;
      ip = text;
      break;
    }
    freeifaddrs(list);
  }
  return ip;
}

// Empty when there is no descriptor or getpeername fails.
std::string PosixSocket::RemoteHostIP() {
  if (fd_ < 0) return "";
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return "";
  return AddressText(a);
}

}  // namespace net
