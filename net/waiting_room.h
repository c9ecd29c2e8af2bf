// The internet waiting room's client protocol on the window's socket `ServerSocket`:
// connecting and introducing this player, posting notices, and the read loop that lists
// the players, keeps the notice board and shows the server's messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/socket_port.h"
#include "net/waiting_room_window.h"
#include "rules/outward.h"

namespace net {

// The room's TCP port: 1002, or PLIMBERSTONE_ROOM_PORT when set (read once).
uint16_t RoomPort();
// The waiting-room server host of this installation: "WaitingRoom"/"ServerHost", else
// "localhost".
std::string RoomServerHost(ISettings& settings);

// One player listed by the server. Texts are UTF-8; the token stays the text received.
struct LobbyPlayer {
  std::string Name, Address;
  int16_t Flag = 0;
  int32_t Rank = 0;
  std::string Date;            // the field as received; never shown
  double DateSerial = 0;       // days since 30 Dec 1899; 0 when the field is not a date
  int32_t QuitsWinning = 0, QuitsLosing = 0, Wins = 0, Losses = 0, Extra = 0;
  std::string Town, Comments;
  std::string Token;
  std::string Text15, Text16;
};

// A PLAYER message's fields, 1-based as split (field 1 the keyword); fields it lacks read
// as empty.
LobbyPlayer ReadLobbyPlayer(const std::vector<std::string>& fields);
// The grid's eight cells for a player: Name, Town, Rank, Wins, Losses, Quits(L), Quits(W),
// Comments.
std::array<std::string, 8> GridRow(const LobbyPlayer& p);
inline const std::array<const char*, 8> GridHeadings = {
    "Name", "Town", "Rank", "Wins", "Losses", "Quits(L)", "Quits(W)", "Comments"};

// A truth value as text: "True"/"False" in any case, or a number (non-zero true); -1/0.
// Anything else is false.
int16_t ReadTruthValue(std::string_view text);
// A date and time as text, "yyyy-mm-dd[ hh:mm[:ss]]" or "dd/mm/yyyy[ hh:mm[:ss]]", as days
// since 30 Dec 1899; nullopt when it is neither.
std::optional<double> ReadDateSerial(std::string_view text);

// Who this player is to the server, as INTRODUCE carries it (UTF-8).
struct PlayerDetails {
  std::string Name, Town, Comments, PreferredGame, Email;
  std::string Token;       // the InstallationToken
  std::string Version;     // major.minor.revision
};

class WaitingRoom : public ISocketEvents {
 public:
  // Beyond these the room stays usable: more pending bytes without a "]" close the
  // connection, the board keeps its last characters, later players are not listed and
  // later MESSAGE boxes are dropped.
  static constexpr size_t kMaxPendingBytes = 65536;
  static constexpr size_t kBoardChars = 30000;
  static constexpr size_t kMaxPlayers = 2000;
  static constexpr size_t kMaxQueuedMessages = 20;

  WaitingRoom(ISocket& serverSocket, IWaitingWindow& window, IDialogs& dialogs,
              ISettings& settings, IHost& host);
  ~WaitingRoom() override;

  // Seconds of a monotonic clock, for the bounded waits; tests may install their own.
  std::function<double()> Elapsed;
  // The local time for the date of a notice, as a broken-down time.
  std::function<std::tm()> LocalTime;
  uint16_t Port = RoomPort();   // the server's port
  double ConnectTimeout = 15;   // seconds
  double CloseTimeout = 5;

  // ---- Window life (the window's own events call these) ------------------------------
  void Form_Load();
  // Connects to the server the player names and introduces this player; true when the
  // window is to be shown.
  bool Connect(const PlayerDetails& me);
  // Closes the connection, waiting (bounded) until it reports closed.
  void Form_Unload();

  // Posts the typed notice (UTF-8); false when it is blank and nothing was sent.
  bool PostMessage(std::string_view typed, std::string_view name);
  // The listed player of a grid row (1-based), when there is one.
  std::optional<LobbyPlayer> PlayerAtRow(int row) const;

  const std::vector<LobbyPlayer>& LobbyPlayers() const { return players_; }
  // The board's text as received, in code-page bytes.
  const std::string& NoticeBoard() const { return board_; }
  bool WaitingClosed = false;

  // ---- Socket events ---------------------------------------------------------------
  void DataArrival(size_t bytesTotal) override;
  void ConnectionRequest(int64_t) override {}
  // The server closed the connection: the player is told and the room closes.
  void Close() override;

  // The read loop on bytes already taken from the socket (the fuzz target feeds it).
  void ReadMessages(std::string_view bytes);

 private:
  // Sends one message; on failure closes the connection and says so.
  void Send(const std::string& message);
  void Handle(const std::vector<std::string>& f);
  void AppendToBoard(std::string_view ansi);
  void ShowQueuedMessages();
  void DropConnection();
  // The connection is gone: says so once and closes the room.
  void LoseConnection();

  ISocket& socket_;
  IWaitingWindow& window_;
  IDialogs& dialogs_;
  ISettings& settings_;
  IHost& host_;
  std::vector<LobbyPlayer> players_;
  std::string board_;            // code-page bytes, one a character
  std::string pending_;          // received bytes after the last "]"
  std::deque<std::string> messages_;
  bool showingMessage_ = false;
  bool gridDirty_ = false;
  bool boardDirty_ = false;
  bool lost_ = false;            // the loss of this connection has been shown
};

}  // namespace net
