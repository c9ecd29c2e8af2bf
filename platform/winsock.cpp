#include "platform/winsock.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>

#include "net/posix_socket.h"

namespace platform {

namespace {

// How long a send may wait for the system to take its bytes. The shot animation handles no
// events, so a send must not rely on the event loop to go out.
constexpr int kSendWaitMs = 2000;

// Each message goes out at once: the grab and the strike are small writes in a row, and
// waiting to join them would hold the peer's shot back by the delayed acknowledgement. And
// a peer that goes silent without closing (switched off, unplugged) is found by the
// keep-alive: the connection then fails with an error of its own.
void Connected(QTcpSocket* s) {
  s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  s->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  if (s->socketDescriptor() >= 0) net::SetKeepAlive(int(s->socketDescriptor()));
}

std::string AddressText(const QHostAddress& a) {
  bool v4 = false;
  const quint32 ip = a.toIPv4Address(&v4);   // an IPv4 peer on the dual-stack port
  return (v4 ? QHostAddress(ip) : a).toString().toStdString();
}

}  // namespace

Winsock::Winsock(QObject* parent) : QObject(parent) {}

std::string Winsock::DefaultListenAddress() {
  static const std::string address = qEnvironmentVariable("PLIMBERSTONE_LISTEN_ADDRESS").toStdString();
  return address;
}

Winsock::~Winsock() {
  Close();
  DropRequests();
}

void Winsock::Post(std::function<void()> f) {
  QMetaObject::invokeMethod(
      this, [this, gen = generation_, f = std::move(f)] {
        if (gen == generation_) f();
      },
      Qt::QueuedConnection);
}

void Winsock::Drop(QTcpSocket*& socket) {
  if (!socket) return;
  socket->disconnect(this);
  socket->close();
  socket->deleteLater();
  socket = nullptr;
}

void Winsock::Close() {
  ++generation_;
  arrivalQueued_ = false;
  closeRaised_ = false;
  received_.clear();
  if (server_) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  Drop(socket_);
  state_ = net::sckClosed;
}

void Winsock::DropRequests() {
  for (auto& [id, s] : requests_) Drop(s);
  requests_.clear();
}

bool Winsock::Listen(uint16_t localPort) {
  Close();
  DropRequests();
  server_ = new QTcpServer(this);
  connect(server_, &QTcpServer::newConnection, this, &Winsock::NewConnections);
  const QHostAddress on = ListenAddress.empty() ? QHostAddress(QHostAddress::Any)
                                                : QHostAddress(QString::fromStdString(ListenAddress));
  if (on.isNull() || !server_->listen(on, localPort)) {
    server_->deleteLater();
    server_ = nullptr;
    state_ = net::sckError;
    return false;
  }
  state_ = net::sckListening;
  return true;
}

void Winsock::NewConnections() {
  while (server_ && server_->hasPendingConnections()) {
    QTcpSocket* s = server_->nextPendingConnection();
    s->setParent(this);
    Connected(s);
    const int64_t id = nextRequest_++;
    requests_[id] = s;
    // A request whose caller left before it was accepted is forgotten.
    connect(s, &QTcpSocket::disconnected, this, [this, id] {
      const auto it = requests_.find(id);
      if (it == requests_.end()) return;
      it->second->deleteLater();
      requests_.erase(it);
    });
    Post([this, id] {
      if (events_) events_->ConnectionRequest(id);
      // A request its handler did not accept is refused.
      const auto left = requests_.find(id);
      if (left == requests_.end()) return;
      Drop(left->second);
      requests_.erase(left);
    });
  }
}

bool Winsock::Accept(int64_t requestId) {
  const auto it = requests_.find(requestId);
  if (it == requests_.end()) return false;
  QTcpSocket* s = it->second;
  requests_.erase(it);
  // One connection at a time: the control stops listening, and requests not taken go.
  Close();
  DropRequests();
  s->disconnect(this);
  Adopt(s);
  state_ = net::sckConnected;
  // The challenger speaks first, often before it is accepted.
  ReadAvailable();
  if (s->state() != QAbstractSocket::ConnectedState) ConnectionLost(net::sckClosing);
  return true;
}

void Winsock::Connect(std::string_view remoteHost, uint16_t remotePort) {
  Close();
  DropRequests();
  QTcpSocket* s = new QTcpSocket(this);
  Adopt(s);
  state_ = net::sckConnecting;
  connect(s, &QTcpSocket::connected, this, [this, s] {
    Connected(s);
    if (state_ == net::sckConnecting) state_ = net::sckConnected;
  });
  // Copies on one computer, each on an address of its own, connect from there too: a room
  // then lists each at the address it listens on.
  const QHostAddress from(QString::fromStdString(ListenAddress));
  if (!ListenAddress.empty() && !from.isNull()) s->bind(from);
  // Host names are plain ASCII; any other byte cannot name a host and fails to resolve.
  s->connectToHost(QString::fromLatin1(remoteHost.data(), qsizetype(remoteHost.size())), remotePort);
}

void Winsock::Adopt(QTcpSocket* s) {
  socket_ = s;
  connect(s, &QTcpSocket::readyRead, this, &Winsock::ReadAvailable);
  connect(s, &QTcpSocket::disconnected, this, [this] {
    ReadAvailable();
    ConnectionLost(net::sckClosing);
  });
  connect(s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    if (state_ == net::sckConnecting) state_ = net::sckError;
    // The peer's close comes as its own signal; any other failure ends the link too.
    else if (state_ == net::sckConnected && e != QAbstractSocket::RemoteHostClosedError)
      ConnectionLost(net::sckError);
  });
}

void Winsock::ConnectionLost(int16_t state) {
  if (state_ != net::sckConnected) return;
  state_ = state;
  if (closeRaised_) return;
  closeRaised_ = true;
  Post([this] { RaiseClose(); });
}

void Winsock::RaiseClose() {
  if (events_) events_->Close();
}

void Winsock::ReadAvailable() {
  if (!socket_) return;
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  received_.append(bytes.constData(), size_t(bytes.size()));
  ++arrivals_;
  ScheduleArrival();
}

void Winsock::ScheduleArrival() {
  if (arrivalQueued_) return;
  arrivalQueued_ = true;
  Post([this] { RaiseArrival(); });
}

void Winsock::RaiseArrival() {
  arrivalQueued_ = false;
  if (!events_ || received_.empty()) return;
  const QPointer<Winsock> self(this);
  const uint64_t gen = generation_, seen = arrivals_;
  events_->DataArrival(received_.size());
  if (!self || gen != generation_) return;
  // Data that came while the handler ran and that a nested event did not read (a handler
  // may decline to nest) gets an event of its own; an incomplete message left alone does
  // not, until more arrives.
  if (arrivals_ != seen && !received_.empty()) ScheduleArrival();
}

std::string Winsock::GetData(size_t n) {
  n = std::min(n, received_.size());
  std::string taken = received_.substr(0, n);
  received_.erase(0, n);
  return taken;
}

bool Winsock::SendData(std::string_view bytes) {
  if (!socket_ || state_ != net::sckConnected) return false;
  if (socket_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) return false;
  socket_->flush();
  QElapsedTimer waited;
  waited.start();
  while (socket_ && socket_->bytesToWrite() > 0 && waited.elapsed() < kSendWaitMs)
    if (!socket_->waitForBytesWritten(int(kSendWaitMs - waited.elapsed()))) break;
  // What the system has not taken yet goes out as events run; a broken link refuses.
  return socket_ && state_ == net::sckConnected;
}

std::string Winsock::LocalIP() {
  if (socket_ && state_ == net::sckConnected) return AddressText(socket_->localAddress());
  if (server_ && !ListenAddress.empty()) return ListenAddress;
  // Listening or idle: the address by which other computers of the network reach this one.
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString().toStdString();
  return "127.0.0.1";
}

std::string Winsock::RemoteHostIP() {
  return socket_ ? AddressText(socket_->peerAddress()) : std::string();
}

qintptr Winsock::Descriptor() const { return socket_ ? socket_->socketDescriptor() : -1; }

uint16_t Winsock::LocalPort() const {
  if (server_) return server_->serverPort();
  return socket_ ? socket_->localPort() : 0;
}

}  // namespace platform
