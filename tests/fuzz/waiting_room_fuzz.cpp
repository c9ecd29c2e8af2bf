// Fuzz target: the waiting-room read loop on whatever a server sends, cut into arrivals at
// the input's own "\n" bytes, with message boxes that let a nested arrival run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/waiting_room.h"

namespace {

// Fake socket that starts connected, has no data pending and accepts sends only while connected,
// so the room's replies go nowhere.
struct Socket : net::ISocket {
  void SetEvents(net::ISocketEvents*) override {}
  int16_t State() override { return state; }
  bool Listen(uint16_t) override { return false; }
  bool Accept(int64_t) override { return false; }
  void Connect(std::string_view, uint16_t) override { state = net::sckConnected; }
  bool SendData(std::string_view) override { return state == net::sckConnected; }
  std::string PeekData() override { return {}; }
  std::string GetData(size_t) override { return {}; }
  size_t BytesPending() override { return 0; }
  void Close() override { state = net::sckClosed; }
  std::string LocalIP() override { return "127.0.0.1"; }
  std::string RemoteHostIP() override { return "127.0.0.1"; }
  int16_t state = net::sckConnected;
};

// Formats every lobby player into a grid row, so each row built from fuzzed data is exercised;
// only the notice board's length is kept.
struct Window : net::IWaitingWindow {
  void ShowPostingControls() override {}
  void SetNoOneLabelVisible(bool) override {}
  void ShowNoticeBoard(const std::string& text) override { boardSize = text.size(); }
  void RefreshPlayerGrid(const std::vector<net::LobbyPlayer>& players) override {
    for (const net::LobbyPlayer& p : players) (void)net::GridRow(p);
  }
  void CloseRoom() override {}
  size_t boardSize = 0;
};

// Serves as host, dialogs and settings at once; the stubs return their defaults without waiting.
struct Host : IHost, IDialogs, ISettings {
  net::WaitingRoom* room = nullptr;
  std::string nested;   // bytes that arrive while a box is open
  void DoEvents() override {}
  // Calls the condition once and returns, so nothing waits on a loop that never advances.
  void PumpUntil(const std::function<bool()>& done) override { (void)done(); }
  void BlockFor(double) override {}
  void YieldTimeSlice() override {}
  float TimeOfDay() override { return 0; }
  bool HaveCounter() override { return false; }
  int64_t Counter() override { return 0; }
  int64_t CounterFrequency() override { return 0; }
  // A message box feeds the held-back bytes into the room, so a read can re-enter ReadMessages
  // while an outer read is still running.
  Answer MsgBox(std::string_view, std::string_view, Box) override {
    if (!nested.empty()) {
      std::string bytes;
      // Swapping empties nested before the inner read, so a box opened inside that read finds
      // nothing and the nesting stops at one level.
      bytes.swap(nested);
      room->ReadMessages(bytes);
    }
    return Answer::Ok;
  }
  std::string InputBox(std::string_view, std::string_view, std::string_view d) override { return std::string(d); }
  std::string OpenFile(std::string_view i, std::string_view) override { return std::string(i); }
  std::string GetSetting(std::string_view, std::string_view, std::string_view d) override { return std::string(d); }
  void SaveSetting(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Socket socket;
  Window window;
  Host host;
  net::WaitingRoom room(socket, window, host, host, host);
  // Must be set before any read, because MsgBox dereferences it.
  host.room = &room;
  room.Form_Load();
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The last piece arrives while the first box is open.
  const size_t lastCut = input.rfind('\n');
  // With no newline the whole input is read below and nothing is held back.
  if (lastCut != std::string::npos) host.nested = input.substr(lastCut + 1);
  size_t start = 0;
  const std::string first = lastCut == std::string::npos ? input : input.substr(0, lastCut);
  // The loop test is <=, so empty input or a trailing newline still gives one empty arrival. For
  // "a\nb\nc", "c" is held back and "a" then "b" arrive.
  while (start <= first.size()) {
    const size_t cut = first.find('\n', start);
    const size_t end = cut == std::string::npos ? first.size() : cut;
    room.ReadMessages(std::string_view(first).substr(start, end - start));
    start = end + 1;
  }
  if (room.LobbyPlayers().size() > net::WaitingRoom::kMaxPlayers) __builtin_trap();
  if (room.NoticeBoard().size() > net::WaitingRoom::kBoardChars) __builtin_trap();
  // Asks for every row from 0 to two more than the player count, including rows past the end of
  // the list.
  for (size_t row = 0; row <= room.LobbyPlayers().size() + 1; ++row) (void)room.PlayerAtRow(static_cast<int>(row));
  return 0;
}
