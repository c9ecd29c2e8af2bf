// A socket port in memory, for the read loop fed without a network: bytes are put in by the
// caller, and what is sent is kept (up to a bound) or counted.
#pragma once

#include <string>

#include "net/socket_port.h"

struct MemorySocket : net::ISocket {
  net::ISocketEvents* Events = nullptr;
  int16_t StateNow = net::sckClosed;
  std::string In;          // received, not yet taken
  size_t Head = 0;
  std::string Sent;        // what was sent, the first SentLimit bytes
  size_t SentLimit = 1 << 16;
  size_t SentCount = 0;
  bool SendFails = false;

  // Bytes arrive, and the data-arrival event is raised.
  void Arrive(std::string_view bytes) {
    In.append(bytes);
    if (Events && StateNow == net::sckConnected) Events->DataArrival(In.size() - Head);
  }

  void SetEvents(net::ISocketEvents* e) override { Events = e; }
  int16_t State() override { return StateNow; }
  bool Listen(uint16_t) override {
    StateNow = net::sckListening;
    return true;
  }
  bool Accept(int64_t) override {
    StateNow = net::sckConnected;
    return true;
  }
  void Connect(std::string_view, uint16_t) override { StateNow = net::sckConnected; }
  bool SendData(std::string_view bytes) override {
    if (SendFails || StateNow != net::sckConnected) return false;
    ++SentCount;
    if (Sent.size() < SentLimit) Sent.append(bytes.substr(0, SentLimit - Sent.size()));
    return true;
  }
  std::string PeekData() override { return In.substr(Head); }
  std::string GetData(size_t n) override {
    n = std::min(n, In.size() - Head);
    std::string out = In.substr(Head, n);
    Head += n;
    if (Head == In.size()) {
      In.clear();
      Head = 0;
    }
    return out;
  }
  size_t BytesPending() override { return In.size() - Head; }
  void Close() override {
    StateNow = net::sckClosed;
    In.clear();
    Head = 0;
  }
  std::string LocalIP() override { return "127.0.0.1"; }
  std::string RemoteHostIP() override { return "127.0.0.1"; }
};
