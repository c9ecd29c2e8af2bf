// The socket control of the peer link on Qt's TCP sockets: one connection at a time, or a
// listening port, with its events raised from the event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "net/socket_port.h"

namespace platform {

class Winsock : public QObject, public net::ISocket {
  Q_OBJECT

 public:
  explicit Winsock(QObject* parent = nullptr);
  ~Winsock() override;

  void SetEvents(net::ISocketEvents* events) override { events_ = events; }
  int16_t State() override { return state_; }
  bool Listen(uint16_t localPort) override;
  bool Accept(int64_t requestId) override;
  void Connect(std::string_view remoteHost, uint16_t remotePort) override;
  bool SendData(std::string_view bytes) override;
  std::string PeekData() override { return received_; }
  std::string GetData(size_t n) override;
  size_t BytesPending() override { return received_.size(); }
  void Close() override;
  std::string LocalIP() override;
  std::string RemoteHostIP() override;
  // The port listened on or connected from (0 when neither); Listen(0) takes any free one.
  uint16_t LocalPort() const;
  // The system's descriptor of the connection, or -1.
  qintptr Descriptor() const;
  // The one address Listen binds, and Connect connects from; empty for every address of the
  // computer. A testing aid, PLIMBERSTONE_LISTEN_ADDRESS, gives its default (read once).
  std::string ListenAddress = DefaultListenAddress();
  static std::string DefaultListenAddress();

 private:
  // Runs f from the event loop, unless the socket is closed or reused before it runs.
  void Post(std::function<void()> f);
  void Adopt(QTcpSocket* socket);
  void Drop(QTcpSocket*& socket);
  void DropRequests();
  void ReadAvailable();
  void ScheduleArrival();
  void RaiseArrival();
  void RaiseClose();
  void ConnectionLost(int16_t state);
  void NewConnections();

  net::ISocketEvents* events_ = nullptr;
  int16_t state_ = net::sckClosed;
  QTcpServer* server_ = nullptr;
  QTcpSocket* socket_ = nullptr;
  // Connections announced by ConnectionRequest and not yet accepted, by request id.
  std::map<int64_t, QTcpSocket*> requests_;
  int64_t nextRequest_ = 1;
  // Bytes received and not yet taken: a buffer of our own, so that what the peer sent
  // before it closed stays readable after the close.
  std::string received_;
  // Raised by every reuse of the control; queued events of an earlier use are dropped.
  uint64_t generation_ = 0;
  uint64_t arrivals_ = 0;           // counts the arrivals of data
  bool arrivalQueued_ = false;
  bool closeRaised_ = false;
};

}  // namespace platform
