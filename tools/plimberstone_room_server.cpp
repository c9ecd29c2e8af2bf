#include "tools/plimberstone_room_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "net/message.h"
#include "net/waiting_room_text.h"

namespace room {

namespace {

const std::string& Field(const std::vector<std::string>& f, size_t k) {
  static const std::string empty;
  return k < f.size() ? f[k] : empty;
}

// A statistic as plain decimal: the leading number of the field, within 32 bits.
std::string Count(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return std::to_string(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// Outside bytes on a terminal: only printable ASCII passes.
std::string Printable(const std::string& s) {
  std::string out(s);
  for (char& c : out)
    if (c < 0x20 || c > 0x7e) c = '?';
  return out;
}

void NonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// At most `bytes` of the text, cut before a UTF-8 sequence that would not fit whole.
std::string Cut(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

// Connections accepted in one go, so that a flood of them leaves time for the others.
constexpr int kAcceptBurst = 256;
// How long the listener rests when a connection cannot be accepted for lack of descriptors
// or memory and no spare descriptor is left.
constexpr std::chrono::milliseconds kListenPause{250};

int OpenSpare() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

}  // namespace

RoomServer::RoomServer(std::ostream& reports, RoomLimits limits, Clock clock)
    : reports_(reports), limits_(limits), clock_(std::move(clock)) {}

RoomServer::~RoomServer() {
  for (auto& [fd, c] : connections_) close(fd);
  if (listener_ >= 0) close(listener_);
  if (spare_ >= 0) close(spare_);
}

bool RoomServer::Listen(const std::string& address, uint16_t port, std::string& error) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) return error = std::strerror(errno), false;
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return error = "not an IPv4 address: " + address, false;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, SOMAXCONN) != 0)
    return error = std::strerror(errno), false;
  socklen_t len = sizeof a;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  NonBlocking(listener_);
  spare_ = OpenSpare();
  // Every connection takes a descriptor: the cap leaves the process the ones it needs. It
  // never passes the one a newcomer's first answer is reckoned for.
  cap_ = std::min(limits_.maxConnections, kMaxConnections);
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
    cap_ = std::min<size_t>(cap_, r.rlim_cur > kReservedDescriptors ? r.rlim_cur - kReservedDescriptors : 1);
  return true;
}

size_t RoomServer::PlayerCount() const { return arrival_.size(); }

void RoomServer::Run() {
  while (!stop_) Poll(200);
}

void RoomServer::Poll(int timeoutMs) {
  // The listener is first: a connection evicted to make room is gone before the others
  // are handled.
  std::vector<pollfd> fds{{clock_() < listenPause_ ? -1 : listener_, POLLIN, 0}};
  for (auto& [fd, c] : connections_) fds.push_back({fd, short(POLLIN | (c.Out.empty() ? 0 : POLLOUT)), 0});
  if (poll(fds.data(), fds.size(), timeoutMs) > 0) {
    if (fds[0].revents & POLLIN) Accept();
    for (size_t k = 1; k < fds.size(); ++k) {
      const pollfd& p = fds[k];
      if (!connections_.count(p.fd)) continue;   // dropped while handling another
      if (p.revents & POLLOUT) Flush(p.fd);
      if (connections_.count(p.fd) && (p.revents & (POLLIN | POLLHUP | POLLERR))) Read(p.fd);
    }
  }
  while (!doomed_.empty()) {
    const auto [fd, serial] = doomed_.back();
    doomed_.pop_back();
    auto it = connections_.find(fd);
    if (it != connections_.end() && it->second.Serial == serial) Drop(fd);
  }
  DropLateIntroductions();
}

void RoomServer::Accept() {
  for (int k = 0; k < kAcceptBurst; ++k) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    int fd = accept(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    bool outOfDescriptors = false;
    if (fd < 0 && (errno == EMFILE || errno == ENFILE) && spare_ >= 0) {
      // The spare descriptor lets the newcomer in long enough to be judged as when full.
      close(spare_);
      spare_ = -1;
      len = sizeof a;
      fd = accept(listener_, reinterpret_cast<sockaddr*>(&a), &len);
      outOfDescriptors = true;
    }
    if (fd < 0) {
      const int why = errno;
      if (spare_ < 0) spare_ = OpenSpare();
      if (why == ECONNABORTED || why == EINTR) continue;
      // Polling a listener whose connections cannot be taken would return at once, again
      // and again: it rests a moment instead.
      if (why == EMFILE || why == ENFILE || why == ENOBUFS || why == ENOMEM) listenPause_ = clock_() + kListenPause;
      return;
    }
    char ip[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &a.sin_addr, ip, sizeof ip);
    Admit(fd, ip, outOfDescriptors);
    if (spare_ < 0) spare_ = OpenSpare();
  }
}

// Past its address's cap a newcomer is refused. When the server is full, the address
// holding the most connections, the newcomer's included, gives up its newest one: one
// address cannot lock the others out.
void RoomServer::Admit(int fd, const std::string& address, bool outOfDescriptors) {
  const auto mine = perAddress_.find(address);
  const size_t held = mine == perAddress_.end() ? 0 : mine->second;
  if (held >= limits_.perAddress) {
    close(fd);
    return;
  }
  if (outOfDescriptors || connections_.size() >= cap_) {
    std::string busiest = address;
    size_t most = held + 1;
    for (const auto& [other, n] : perAddress_)
      if (n > most) busiest = other, most = n;
    if (busiest == address) {
      close(fd);
      return;
    }
    int newest = -1;
    uint64_t newestSerial = 0;
    for (const auto& [other, c] : connections_)
      if (c.Address == busiest && c.Serial >= newestSerial) newest = other, newestSerial = c.Serial;
    Drop(newest);
  }
  NonBlocking(fd);
  Connection& c = connections_[fd];
  c.Address = address;
  c.Serial = ++serial_;
  c.Since = clock_();
  ++perAddress_[address];
}

void RoomServer::DropLateIntroductions() {
  const auto now = clock_();
  std::vector<int> late;
  for (const auto& [fd, c] : connections_)
    if (!c.Introduced && now - c.Since >= limits_.introduceTimeout) late.push_back(fd);
  for (int fd : late) Drop(fd);
}

void RoomServer::Read(int fd) {
  char buffer[16384];
  const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return Drop(fd);
  if (n < 0) return;
  std::string& in = connections_[fd].In;
  in.append(buffer, static_cast<size_t>(n));
  size_t start = 0;
  for (size_t end; (end = in.find(']', start)) != std::string::npos; start = end + 1)
    Handle(fd, net::Fields(std::string_view(in).substr(start, end - start)).slots);
  in.erase(0, start);
  if (in.size() > kMaxPendingBytes) Drop(fd);
}

void RoomServer::Handle(int fd, const std::vector<std::string>& f) {
  Connection& c = connections_[fd];
  const std::string& keyword = Field(f, 1);
  if (keyword == "INTRODUCE" && !c.Introduced) {
    // Field 14, the e-mail address, is never passed on.
    c.Player = net::Message(
        "PLAYER", {Cut(Field(f, 2), kNameBytes), c.Address, "True", "0", Now(), Count(Field(f, 10)),
                   Count(Field(f, 9)), Count(Field(f, 5)), Count(Field(f, 6)), Count(Field(f, 7)),
                   Cut(Field(f, 11), kTownBytes), Cut(Field(f, 12), kCommentsBytes), Cut(Field(f, 4), kTokenBytes),
                   Cut(Field(f, 13), kVersionBytes), Cut(Field(f, 14), kGameBytes)});
    c.Introduced = true;
    SendTo(fd, net::Message("NOTICEBOARD", {board_}));
    for (int other : arrival_) {
      SendTo(fd, connections_[other].Player);
      SendTo(other, c.Player);
    }
    arrival_.push_back(fd);
  } else if (keyword == "POSTMESSAGE" && c.Introduced) {
    const std::string notice = Cut(net::StripFreeText(Field(f, 2)), kNoticeBytes) + "\r\n";
    if (net::Trimmed(Field(f, 2)).empty()) return;
    board_ += notice;
    if (board_.size() > kBoardChars) board_.erase(0, board_.size() - kBoardChars);
    for (int other : arrival_) SendTo(other, net::Message("BOARDMESSAGE", {notice}));
  } else if (keyword == "REPORTWIN") {
    reports_ << "REPORTWIN\t" << c.Address;
    for (size_t k = 2; k <= 5; ++k) reports_ << '\t' << Printable(Field(f, k));
    reports_ << std::endl;
  }
}

// Only queued here: the bytes leave when the connection can take them, so that handling
// one connection never drops another under the loop's feet.
void RoomServer::SendTo(int fd, const std::string& message) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  it->second.Out += message;
  // A player who reads nothing is not kept at the others' cost.
  if (it->second.Out.size() > kMaxOutBytes) doomed_.emplace_back(fd, it->second.Serial);
}

void RoomServer::Flush(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  std::string& out = it->second.Out;
  while (!out.empty()) {
    const ssize_t n = send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    return Drop(fd);
  }
}

void RoomServer::Drop(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  const bool introduced = it->second.Introduced;
  const std::string address = it->second.Address;
  close(fd);
  connections_.erase(it);
  if (--perAddress_[address] == 0) perAddress_.erase(address);
  arrival_.erase(std::remove(arrival_.begin(), arrival_.end(), fd), arrival_.end());
  if (!introduced) return;
  for (int other : arrival_) SendTo(other, net::Message("PLAYERLEFT", {address}));
}

}  // namespace room
