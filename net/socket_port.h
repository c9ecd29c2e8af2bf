// The socket port: what the network protocols need of a TCP socket, in the vocabulary of
// the socket control they were written against. The window answers it with Qt sockets
// (platform/), the headless driver and the tests with plain POSIX sockets (net/), so the
// protocols run without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace net {

// Socket states, numbered as the protocols compare them.
enum SocketState : int16_t {
  sckClosed = 0,
  sckOpen = 1,
  sckListening = 2,
  sckConnectionPending = 3,
  sckResolvingHost = 4,
  sckHostResolved = 5,
  sckConnecting = 6,
  sckConnected = 7,
  sckClosing = 8,
  sckError = 9,
};

// The events a socket raises. An implementation raises each one from the event loop
// (a queued call), never from inside one of its own operations, so a handler may run
// nested inside another handler's wait but never inside Send or Peek.
struct ISocketEvents {
  virtual ~ISocketEvents() = default;
  virtual void DataArrival(size_t bytesTotal) = 0;
  virtual void ConnectionRequest(int64_t requestId) = 0;
  virtual void Close() = 0;   // the peer closed the connection
};

struct ISocket {
  virtual ~ISocket() = default;
  virtual void SetEvents(ISocketEvents* events) = 0;
  virtual int16_t State() = 0;
  // Listening on a local port (all addresses); false when the port cannot be taken.
  virtual bool Listen(uint16_t localPort) = 0;
  // Takes the pending connection that ConnectionRequest announced.
  virtual bool Accept(int64_t requestId) = 0;
  // Starts connecting; the state moves to sckConnected or sckError later, as events run.
  virtual void Connect(std::string_view remoteHost, uint16_t remotePort) = 0;
  // Writes and flushes at once; false when the socket cannot send (not connected).
  virtual bool SendData(std::string_view bytes) = 0;
  // All pending received bytes, left in place.
  virtual std::string PeekData() = 0;
  // Takes up to n pending bytes out of the socket.
  virtual std::string GetData(size_t n) = 0;
  virtual size_t BytesPending() = 0;
  virtual void Close() = 0;
  virtual std::string LocalIP() = 0;
  virtual std::string RemoteHostIP() = 0;
};

}  // namespace net
