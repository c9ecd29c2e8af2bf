/*
 * Runs the waiting-room client: Connect asks for a host, pumps events until the socket connects,
 * fails, the window unloads or the time-out passes, then sends INTRODUCE with the stored
 * statistics. DataArrival feeds ReadMessages, which cuts the stream at each "]", passes each
 * message to Handle and keeps the unfinished tail in pending_. Handle updates the player list, the
 * notice board and the message queue, and marks grid and board dirty so each is redrawn once per
 * arrival. WaitingClosed and lost_ let waits, sends and the message loop running nested inside
 * dialogs or pumps stop once the room closes or the connection is lost.
 */
#include "net/waiting_room.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "net/message.h"
#include "net/testing_aids.h"
#include "net/waiting_room_text.h"
#include "table/ansi.h"
#include "table/lenient_number.h"
#include "table/numeric.h"

namespace net {

namespace {

constexpr const char* kAppTitle = "Plimberstone";

// A missing field returns a reference to one static empty string, so any index is allowed and the
// result may be held without a copy.
const std::string& Field(const std::vector<std::string>& f, size_t k) {
  static const std::string empty;
  return k < f.size() ? f[k] : empty;
}

int32_t Number32(std::string_view text) { return numeric::RoundI32(LeadingNumber(text)); }

// A statistic of "Scores": read as a 32-bit number, an empty value 0.
int32_t Statistic(ISettings& settings, const char* key) {
  return Number32(settings.GetSetting("Scores", key, ""));
}

// Only space, tab, CR and LF count; an empty text is blank too, since all_of holds over no
// characters.
bool Blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// "ddd dd mmm hh:mm" in English names, as a notice is dated.
std::string NoticeDate(const std::tm& t) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  // Each field is clamped before it indexes a table or is printed, so an out-of-range tm never
  // reads past days or months and the text fits the 32-byte buffer; day 5 prints as "05".
  std::snprintf(text, sizeof text, "%s %02d %s %02d:%02d", days[std::clamp(t.tm_wday, 0, 6)],
                std::clamp(t.tm_mday, 0, 99), months[std::clamp(t.tm_mon, 0, 11)],
                std::clamp(t.tm_hour, 0, 99), std::clamp(t.tm_min, 0, 99));
  return text;
}

bool IsDigits(std::string_view s) {
  // One to four decimal digits, so atoi cannot overflow; an empty piece or a sign fails.
  return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Days from 30 Dec 1899 to the civil date (proleptic Gregorian).
double DaysFromEpoch(int y, int m, int d) {
  // Days from 1 Mar 0000 by the usual era arithmetic.
  auto days = [](int64_t yy, int64_t mm, int64_t dd) {
    // The year is counted from March so a leap day falls at its end; January and February belong
    // to the previous year.
    yy -= mm <= 2;
    const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
  };
  // A difference from the epoch: the day after 30 Dec 1899 gives 1, a day before it a negative
  // count.
  return static_cast<double>(days(y, m, d) - days(1899, 12, 30));
}

}  // namespace

uint16_t RoomPort() {
  // Computed on the first call and fixed for the process; a value outside 1..65535, or one refused
  // under privilege, falls back to 1002, so 80 under secure execution gives 1002.
  static const uint16_t port = [] {
    const char* text = std::getenv("PLIMBERSTONE_ROOM_PORT");
    if (!text) return uint16_t(1002);
    const double v = LeadingNumber(text);
    return v >= 1 && v <= 65535 && EnvironmentPortAllowed("PLIMBERSTONE_ROOM_PORT", long(v), 1002)
               ? static_cast<uint16_t>(v)
               : uint16_t(1002);
  }();
  return port;
}

std::string RoomServerHost(ISettings& settings) {
  std::string host = settings.GetSetting("WaitingRoom", "ServerHost", "");
  // Only an empty setting gives localhost; a setting of spaces is returned as it is.
  return host.empty() ? std::string("localhost") : host;
}

int16_t ReadTruthValue(std::string_view text) {
  // Spaces at both ends are dropped and the case folded, so " TRUE " gives -1.
  const std::string t = Trimmed(text);
  std::string lower(t);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return -1;
  if (lower == "false" || lower.empty()) return 0;
  // A text counts as numeric when it starts with a digit, or with a sign or point followed by
  // more; "+" alone or "yes" gives 0 without being read as a number, and a numeric text is true
  // when LeadingNumber reads it as non-zero.
  const bool numeric = (lower[0] >= '0' && lower[0] <= '9') ||
                       ((lower[0] == '-' || lower[0] == '+' || lower[0] == '.') && lower.size() > 1);
  return numeric && LeadingNumber(lower) != 0 ? int16_t(-1) : int16_t(0);
}

std::optional<double> ReadDateSerial(std::string_view text) {
  const std::string t = Trimmed(text);
  // The date is everything before the first space; the time, trimmed, is everything after it, and
  // empty when there is no space.
  const size_t space = t.find(' ');
  const std::string date = t.substr(0, space);
  const std::string time = space == std::string::npos ? std::string() : Trimmed(t.substr(space + 1));
  // Splitting keeps empty pieces, so "1--2" gives three parts with an empty middle, which IsDigits
  // then rejects.
  auto split = [](const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
      if (i == s.size() || s[i] == sep) parts.push_back(s.substr(start, i - start)), start = i + 1;
    return parts;
  };
  int y = 0, m = 0, d = 0;
  std::vector<std::string> p = split(date, '-');
  // Year-first with dashes is tried first; otherwise the date is re-split on slashes, day first,
  // and the last part must be the four-character year.
  if (p.size() == 3 && p[0].size() == 4) {
    if (!IsDigits(p[0]) || !IsDigits(p[1]) || !IsDigits(p[2])) return std::nullopt;
    y = std::atoi(p[0].c_str()), m = std::atoi(p[1].c_str()), d = std::atoi(p[2].c_str());
  } else if ((p = split(date, '/')).size() == 3 && p[2].size() == 4) {
    if (!IsDigits(p[0]) || !IsDigits(p[1]) || !IsDigits(p[2])) return std::nullopt;
    d = std::atoi(p[0].c_str()), m = std::atoi(p[1].c_str()), y = std::atoi(p[2].c_str());
  } else {
    return std::nullopt;
  }
  // February is listed with 29 days; the leap test rejects 29 February in a common year, and years
  // below 100 are refused.
  static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 100 || m < 1 || m > 12 || d < 1 || d > monthDays[m - 1] || (m == 2 && d == 29 && !leap))
    return std::nullopt;
  double fraction = 0;
  if (!time.empty()) {
    const std::vector<std::string> hms = split(time, ':');
    // Hours and minutes are required and seconds optional, each one or two digits; "18:00" gives
    // 64800 / 86400 = 0.75 of a day.
    if (hms.size() < 2 || hms.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (size_t i = 0; i < hms.size(); ++i) {
      if (!IsDigits(hms[i]) || hms[i].size() > 2) return std::nullopt;
      v[i] = std::atoi(hms[i].c_str());
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
    fraction = (v[0] * 3600.0 + v[1] * 60.0 + v[2]) / 86400.0;
  }
  return DaysFromEpoch(y, m, d) + fraction;
}

LobbyPlayer ReadLobbyPlayer(const std::vector<std::string>& f) {
  LobbyPlayer p;
  p.Name = FromAnsi(Field(f, 2));
  p.Address = Field(f, 3);
  // When field 4 is empty the player carries only a name and an address, every other member left
  // at its default.
  if (Field(f, 4).empty()) return p;
  // Whatever a field carries, the player is listed with it: a bad truth value reads as
  // false and a bad date as none.
  p.Flag = ReadTruthValue(Field(f, 4));
  p.Rank = Number32(Field(f, 5));
  p.Date = Field(f, 6);
  // DateSerial reads 0 both for an unreadable date and for the epoch day itself.
  p.DateSerial = ReadDateSerial(p.Date).value_or(0);
  p.QuitsWinning = Number32(Field(f, 7));
  p.QuitsLosing = Number32(Field(f, 8));
  p.Wins = Number32(Field(f, 9));
  p.Losses = Number32(Field(f, 10));
  p.Extra = Number32(Field(f, 11));
  p.Town = FromAnsi(Field(f, 12));
  p.Comments = FromAnsi(Field(f, 13));
  // Kept as text: a number would lose the token's digits when it is passed on.
  p.Token = Trimmed(Field(f, 14));
  p.Text15 = FromAnsi(Field(f, 15));
  p.Text16 = FromAnsi(Field(f, 16));
  return p;
}

std::array<std::string, 8> GridRow(const LobbyPlayer& p) {
  auto n = [](int32_t v) { return std::to_string(v); };
  // Quits(L) comes before Quits(W), matching GridHeadings, the reverse of the order of fields 7
  // and 8.
  return {p.Name, p.Town, n(p.Rank), n(p.Wins), n(p.Losses), n(p.QuitsLosing), n(p.QuitsWinning),
          p.Comments};
}

WaitingRoom::WaitingRoom(ISocket& serverSocket, IWaitingWindow& window, IDialogs& dialogs,
                         ISettings& settings, IHost& host)
    : socket_(serverSocket), window_(window), dialogs_(dialogs), settings_(settings), host_(host) {
  Elapsed = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  LocalTime = [] {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
  };
  // The destructor removes this registration, so no socket event reaches a destroyed room.
  socket_.SetEvents(this);
}

WaitingRoom::~WaitingRoom() { socket_.SetEvents(nullptr); }

void WaitingRoom::Form_Load() {
  players_.clear();
  pending_.clear();
  messages_.clear();
}

bool WaitingRoom::Connect(const PlayerDetails& me) {
  // Both flags are reset so a room reopened after an earlier loss or unload waits and reports
  // afresh.
  WaitingClosed = false;
  lost_ = false;
  if (socket_.State() == sckConnected) {
    // An existing connection is kept, and true still shows the window.
    dialogs_.MsgBox("You are already connected", "Network Play", Box::OkExclamation);
    return true;
  }
  const std::string host =
      dialogs_.InputBox("Enter the waiting room at:", "Internet Multi Player", RoomServerHost(settings_));
  auto fail = [this] {
    socket_.Close();
    dialogs_.MsgBox("There was an error connecting", "Could not connect", Box::Ok);
    return false;
  };
  if (Trimmed(host).empty()) return fail();
  // The old connection is closed and leftover bytes dropped first, so a stale state cannot end the
  // wait and a partial message cannot prefix the new stream.
  socket_.Close();
  pending_.clear();
  socket_.Connect(Trimmed(host), Port);
  // The wait ends on a connection, on the window's unloading, on the socket's error and
  // after the time-out.
  const double start = Elapsed();
  host_.PumpUntil([&] {
    const int16_t s = socket_.State();
    return s == sckConnected || s == sckError || WaitingClosed || Elapsed() - start >= ConnectTimeout;
  });
  // The room was closed during the wait, as Form_Unload does, so nothing is introduced and no
  // error box is shown.
  if (WaitingClosed) return true;
  if (socket_.State() != sckConnected) return fail();

  window_.ShowPostingControls();
  std::string version = settings_.GetSetting("LeaderBoard", "Version", "0");
  // A stored version reading as 0 resets the five statistics and records version 2, so later
  // connections skip this.
  if (LeadingNumber(version) == 0) {
    dialogs_.MsgBox("The exisitng Plimberstone LeaderBoard is being phased out, This version is "
                    "compatible with the new Version 2 leaderboard. Your scores will be reset. "
                    "Good luck for the new contest !",
                    kAppTitle, Box::Ok);
    for (const char* key : {"Wins", "Losses", "QuitsWinning", "QuitsLosing", "HighestBreak"})
      settings_.SaveSetting("Scores", key, "0");
    settings_.SaveSetting("LeaderBoard", "Version", "2");
  }
  const int32_t wins = Statistic(settings_, "Wins"), losses = Statistic(settings_, "Losses"),
                highest = Statistic(settings_, "HighestBreak"),
                quitsWinning = Statistic(settings_, "QuitsWinning"),
                quitsLosing = Statistic(settings_, "QuitsLosing");
  auto text = [](std::string_view utf8) { return Trimmed(StripFreeText(ToAnsi(utf8))); };
  // The fields go in this fixed order: name, local address, token, the three signed statistics, a
  // constant "True", quits losing then winning, then the free texts, each converted to the code
  // page and stripped.
  Send(Message("INTRODUCE", {StripFreeText(ToAnsi(me.Name)), socket_.LocalIP(), Trimmed(me.Token),
                                  SignPositionNumber(wins), SignPositionNumber(losses), SignPositionNumber(highest),
                                  "True", std::to_string(quitsLosing), std::to_string(quitsWinning),
                                  text(me.Town), text(me.Comments), Trimmed(me.Version),
                                  text(me.PreferredGame), text(me.Email)}));
  // The no-one label stays shown until the first PLAYER message hides it.
  window_.SetNoOneLabelVisible(true);
  return true;
}

void WaitingRoom::Form_Unload() {
  socket_.Close();
  const double start = Elapsed();
  // The close is awaited through the event pump for at most CloseTimeout seconds; WaitingClosed is
  // set last, after which LoseConnection and the message loop do nothing.
  host_.PumpUntil([&] { return socket_.State() == sckClosed || Elapsed() - start >= CloseTimeout; });
  messages_.clear();
  pending_.clear();
  WaitingClosed = true;
}

bool WaitingRoom::PostMessage(std::string_view typed, std::string_view name) {
  const std::string text = StripFreeText(ToAnsi(typed));
  // Blankness is judged after conversion and stripping, so a text that stripping empties is
  // refused too.
  if (Blank(text)) {
    dialogs_.MsgBox("Please dont post blank or meaningless messages - people can see you're here",
                    kAppTitle, Box::Ok);
    return false;
  }
  const std::string line(40, '-');
  // The notice is a sender line, a Posted line dated by NoticeDate, a 40-dash rule, the text with
  // a trailing space and a closing rule, joined by CRLF.
  const std::string notice = "MESSAGE:-From " + StripFreeText(ToAnsi(name)) + "\r\nPosted:" +
                             NoticeDate(LocalTime()) + "\r\n" + line + "\r\n" + text + " \r\n" + line;
  Send(Message("POSTMESSAGE", {notice}));
  return true;
}

std::optional<LobbyPlayer> WaitingRoom::PlayerAtRow(int row) const {
  // Rows are 1-based, so row 0, a negative row or a row past the last player gives nullopt.
  if (row < 1 || static_cast<size_t>(row) > players_.size()) return std::nullopt;
  return players_[static_cast<size_t>(row) - 1];
}

void WaitingRoom::Send(const std::string& message) {
  // Once the loss is known nothing more is sent, so a send from a handler running inside the loss
  // box causes no second box.
  if (lost_) return;
  if (!socket_.SendData(message)) {
    LoseConnection();
    return;
  }
  // A successful send yields and runs pending events, so socket handlers may run before Send
  // returns.
  host_.YieldTimeSlice();
  host_.DoEvents();
}

void WaitingRoom::DataArrival(size_t) {
  // Bytes arriving while not connected stay in the socket; with none pending the read loop still
  // runs on empty input and shows any queued messages.
  if (socket_.State() != sckConnected) return;
  const size_t n = socket_.BytesPending();
  ReadMessages(n ? socket_.GetData(n) : std::string());
}

void WaitingRoom::Close() {
  // The unfinished tail is dropped before the loss is reported.
  pending_.clear();
  LoseConnection();
}

void WaitingRoom::LoseConnection() {
  // Once: a post tried while the box is open, or the room closing on its own, adds nothing.
  if (lost_ || WaitingClosed) return;
  // The flag is set before the box opens, since the box may run events that call back here or into
  // Send.
  lost_ = true;
  socket_.Close();
  messages_.clear();
  dialogs_.MsgBox("Your connection has been lost (or could not be made)", kAppTitle, Box::Ok);
  window_.CloseRoom();
}

void WaitingRoom::ReadMessages(std::string_view bytes) {
  // What was kept holds no "]": only the new bytes need searching for the first one.
  size_t searchFrom = pending_.size();
  pending_.append(bytes);
  size_t start = 0;
  bool tooLong = false;
  for (;;) {
    // Example: pending "ab" and new bytes "c]de": the search starts at 2, finds "]" at 3, handles
    // "abc" and moves start to 4; nothing more is found and "de" is kept.
    const size_t end = pending_.find(']', searchFrom);
    // The span from start to the next "]", or to the end when none is found, is measured; messages
    // before an oversized one are still handled.
    tooLong = (end == std::string::npos ? pending_.size() : end) - start > kMaxPendingBytes;
    if (end == std::string::npos || tooLong) break;
    Handle(Fields(std::string_view(pending_).substr(start, end - start)).slots);
    start = searchFrom = end + 1;
  }
  pending_.erase(0, start);
  // Dropping the connection still lets the redraw and the queued messages below run.
  if (tooLong) DropConnection();
  // The grid and the board are redrawn once for all the messages of one arrival.
  if (gridDirty_) window_.RefreshPlayerGrid(players_);
  if (boardDirty_) window_.ShowNoticeBoard(FromAnsi(board_));
  gridDirty_ = boardDirty_ = false;
  ShowQueuedMessages();
}

void WaitingRoom::DropConnection() {
  // The room window stays open here: only the tail is dropped, the socket closed and the player
  // told.
  pending_.clear();
  socket_.Close();
  dialogs_.MsgBox("The waiting room server sent more than this game can read, so the "
                  "connection has been closed.",
                  "Network Play", Box::Ok);
}

void WaitingRoom::Handle(const std::vector<std::string>& f) {
  // Field 1 is the keyword; unknown keywords are ignored.
  const std::string& keyword = Field(f, 1);
  if (keyword == "PLAYER") {
    window_.SetNoOneLabelVisible(false);
    // Beyond kMaxPlayers a PLAYER still marks the grid dirty but adds no row; an address already
    // listed is not checked, so it gets a second row.
    if (players_.size() < kMaxPlayers) players_.push_back(ReadLobbyPlayer(f));
    gridDirty_ = true;
  } else if (keyword == "NOTICEBOARD") {
    // NOTICEBOARD starts the board afresh; BOARDMESSAGE only adds to it.
    board_.clear();
    AppendToBoard(Field(f, 2));
  } else if (keyword == "BOARDMESSAGE") {
    AppendToBoard(Field(f, 2));
  } else if (keyword == "MESSAGE") {
    if (messages_.size() < kMaxQueuedMessages) messages_.push_back(FromAnsi(Field(f, 2)));
  } else if (keyword == "PLAYERLEFT") {
    const std::string& address = Field(f, 2);
    // Only the first player with that address is removed; an unknown address removes nothing but
    // still marks the grid for redrawing.
    const auto it = std::find_if(players_.begin(), players_.end(),
                                 [&](const LobbyPlayer& p) { return p.Address == address; });
    if (it != players_.end()) players_.erase(it);
    gridDirty_ = true;
  }
}

void WaitingRoom::AppendToBoard(std::string_view ansi) {
  board_.append(ansi);
  // Only the last kBoardChars bytes are kept: 29990 bytes plus 20 gives 30010, and the first 10
  // are dropped.
  if (board_.size() > kBoardChars) board_.erase(0, board_.size() - kBoardChars);
  boardDirty_ = true;
}

void WaitingRoom::ShowQueuedMessages() {
  // One box at a time: a MESSAGE that arrives while a box is open waits its turn.
  if (showingMessage_) return;
  // MsgBox runs events, so a nested DataArrival can reach this method; the guard makes that call
  // return, and the outer loop shows the messages it queued.
  showingMessage_ = true;
  while (!messages_.empty() && !WaitingClosed) {
    // The text is taken out of the queue before the box opens, so handlers pushing to the queue
    // during the box leave the shown text untouched.
    const std::string text = std::move(messages_.front());
    messages_.pop_front();
    dialogs_.MsgBox(text, kAppTitle, Box::Ok);
  }
  showingMessage_ = false;
}

}  // namespace net
