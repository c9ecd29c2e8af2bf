// An in-memory socket for the waiting-room tests: connects as told, records what is sent
// and hands over the bytes a test puts in, raising DataArrival itself.
#pragma once

#include <string>
#include <vector>

#include "net/socket_port.h"
#include "net/waiting_room.h"

namespace roomtest {

struct FakeSocket : net::ISocket {
  net::ISocketEvents* Events = nullptr;
  int16_t StateNow = net::sckClosed;
  int16_t ConnectGives = net::sckConnected;   // the state a Connect leads to
  std::string Host;
  uint16_t Port = 0;
  bool Refuses = false;                        // SendData fails
  std::vector<std::string> Sent;
  std::string In;
  int Closes = 0;

  // Bytes from the server, and their arrival event.
  void Arrive(std::string_view bytes) {
    In.append(bytes);
    if (Events) Events->DataArrival(In.size());
  }

  void SetEvents(net::ISocketEvents* e) override { Events = e; }
  int16_t State() override { return StateNow; }
  bool Listen(uint16_t) override { return false; }
  bool Accept(int64_t) override { return false; }
  void Connect(std::string_view host, uint16_t port) override {
    Host = host, Port = port, StateNow = ConnectGives;
  }
  bool SendData(std::string_view bytes) override {
    if (Refuses || StateNow != net::sckConnected) return false;
    Sent.emplace_back(bytes);
    return true;
  }
  std::string PeekData() override { return In; }
  std::string GetData(size_t n) override {
    std::string taken = In.substr(0, n);
    In.erase(0, taken.size());
    return taken;
  }
  size_t BytesPending() override { return In.size(); }
  void Close() override { StateNow = net::sckClosed, ++Closes; }
  std::string LocalIP() override { return "192.168.1.5"; }
  std::string RemoteHostIP() override { return "10.0.0.1"; }
};

// The window as the protocol sees it: what it was last told to show.
struct FakeWindow : net::IWaitingWindow {
  bool PostingShown = false, NoOneShown = false;
  std::string Board;
  std::vector<net::LobbyPlayer> Grid;
  int GridRefreshes = 0, BoardShows = 0, Closings = 0;
  void ShowPostingControls() override { PostingShown = true; }
  void SetNoOneLabelVisible(bool v) override { NoOneShown = v; }
  void ShowNoticeBoard(const std::string& text) override { Board = text, ++BoardShows; }
  void RefreshPlayerGrid(const std::vector<net::LobbyPlayer>& p) override { Grid = p, ++GridRefreshes; }
  void CloseRoom() override { ++Closings; }
};

}  // namespace roomtest
