// The waiting-room client on an in-memory socket: entering and the INTRODUCE it sends,
// posting, and the read loop with what a hostile server can send it.
#include <gtest/gtest.h>

#include "headless_ports.h"
#include "net/waiting_room.h"
#include "room_fake_socket.h"

namespace {

using roomtest::FakeSocket;
using roomtest::FakeWindow;

// The fixture builds one WaitingRoom over the fake socket and window, with ports filling the last
// three roles; MessageBoxesComeOneAtATime swaps only the second of them for its own dialogs.
struct Room : ::testing::Test {
  HeadlessPorts ports;
  FakeSocket socket;
  FakeWindow window;
  net::WaitingRoom room{socket, window, ports, ports, ports};
  // INTRODUCE does not keep this order: it sends the name, then an address the room supplies, then
  // the sixth field, the statistics, city, message, version, game and mail.
  net::PlayerDetails me{"Ann", "Leeds", "Hello", "9 Ball", "ann@example.com", "1112345678", "6.1.10"};

  Room() {
    // Waits are timed on the ports' clock, so AConnectionThatFailsSaysSoAndShowsNoWindow can bound
    // them in that clock's seconds.
    room.Elapsed = [this] { return ports.Now; };
    // tm_wday 3 and tm_mon 1 (months count from zero) make the stamp "Wed 07 Feb 09:05" that a
    // posted notice carries.
    room.LocalTime = [] {
      std::tm t{};
      t.tm_wday = 3, t.tm_mday = 7, t.tm_mon = 1, t.tm_hour = 9, t.tm_min = 5;
      return t;
    };
    room.Form_Load();
  }
  // Entered with the statistics already reset once.
  void Enter() {
    // With the version already "2", Connect skips the first-visit reset and its warning box.
    // TheFirstVisitResetsTheStatisticsAndIntroducesThePlayer shows the reset writing "2" itself.
    ports.SettingsStore["LeaderBoard/Version"] = "2";
    ASSERT_TRUE(room.Connect(me));
    // Cleared so a test sees only what follows the entry.
    socket.Sent.clear();
    ports.BoxesShown.clear();
  }
  // Boxes are recorded as title and text joined by '|'.
  static constexpr const char* kAsked = "Internet Multi Player|Enter the waiting room at:";
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const net::LobbyPlayer& p : room.LobbyPlayers()) names.push_back(p.Name);
    return names;
  }
};

TEST_F(Room, TheFirstVisitResetsTheStatisticsAndIntroducesThePlayer) {
  ports.SettingsStore["Scores/Wins"] = "12";
  // The host typed into the input box; the room is then reached on port 1002.
  ports.InputAnswers.push_back("room.example");
  ASSERT_TRUE(room.Connect(me));
  EXPECT_EQ(socket.Host, "room.example");
  EXPECT_EQ(socket.Port, 1002);
  ASSERT_EQ(ports.BoxesShown.size(), 2u);
  EXPECT_EQ(ports.BoxesShown[0], kAsked);
  EXPECT_NE(ports.BoxesShown[1].find("Your scores will be reset"), std::string::npos);
  for (const char* key : {"Wins", "Losses", "QuitsWinning", "QuitsLosing", "HighestBreak"})
    EXPECT_EQ(ports.SettingsStore[std::string("Scores/") + key], "0") << key;
  EXPECT_EQ(ports.SettingsStore["LeaderBoard/Version"], "2");
  // The five statistics were reset to "0". The first three go out as " 0", with a leading space,
  // and the last two as "0".
  EXPECT_EQ(socket.Sent, (std::vector<std::string>{
                             "INTRODUCE^Ann^192.168.1.5^1112345678^ 0^ 0^ 0^True^0^0^Leeds^Hello^6.1.10^9 Ball^ann@example.com]"}));
  EXPECT_TRUE(window.PostingShown);
  EXPECT_TRUE(window.NoOneShown);

  // A later visit: no message, the statistics as stored.
  ports.BoxesShown.clear();
  socket.Sent.clear();
  // Closed again, so Connect asks for a host instead of reporting "already connected".
  socket.StateNow = net::sckClosed;
  ASSERT_TRUE(room.Connect(me));
  EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{kAsked}));
  EXPECT_EQ(socket.Sent.size(), 1u);
}

// Statistics are read as 32-bit numbers. 70000 is sent as " 70000" and -3 as "-3". 99999999999 is
// clamped to 2147483647 and -2147483649 to -2147483648. "4 quits" gives 4.
TEST_F(Room, StatisticsAreReadIn32BitsAndFreeTextIsCleaned) {
  ports.SettingsStore["LeaderBoard/Version"] = "2";
  ports.SettingsStore["Scores/Wins"] = "70000";
  ports.SettingsStore["Scores/Losses"] = "-3";
  ports.SettingsStore["Scores/HighestBreak"] = "99999999999";
  ports.SettingsStore["Scores/QuitsWinning"] = "4 quits";
  ports.SettingsStore["Scores/QuitsLosing"] = "-2147483649";
  // '^' and ']' are dropped from free text and spaces are trimmed, so "A^n]n" becomes "Ann". A
  // message of only a space is sent empty.
  me = {"A^n]n", "  Le^eds ", " ", "", "", " 1112345678 ", "6.1.10"};
  ASSERT_TRUE(room.Connect(me));
  EXPECT_EQ(socket.Sent, (std::vector<std::string>{
                             "INTRODUCE^Ann^192.168.1.5^1112345678^ 70000^-3^ 2147483647^True^-2147483648^4^Leeds^^6.1.10^^]"}));
}

TEST_F(Room, AConnectionThatFailsSaysSoAndShowsNoWindow) {
  struct Case {
    const char* label;
    const char* answer;
    int16_t gives;
  };
  const Case cases[] = {
      {"no host typed (or cancelled)", "", net::sckConnected},
      {"the socket's error state", "nowhere.invalid", net::sckError},
      {"a server that never answers", "silent.example", net::sckConnecting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ports.BoxesShown.clear();
    socket.StateNow = net::sckClosed;
    // ConnectGives is the state the socket is left in by the connect attempt. sckConnecting is a
    // server that never answers.
    socket.ConnectGives = c.gives;
    ports.InputAnswers.push_back(c.answer);
    const double start = ports.Now;
    EXPECT_FALSE(room.Connect(me));
    EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{kAsked, "Could not connect|There was an error connecting"}));
    EXPECT_TRUE(socket.Sent.empty());
    EXPECT_NE(socket.StateNow, net::sckConnected);
    // A connection that stays pending is given up in under 16 seconds of the ports' clock.
    EXPECT_LT(ports.Now - start, 16.0);
  }
}

TEST_F(Room, AlreadyConnectedAndClosedWhileWaiting) {
  socket.StateNow = net::sckConnected;
  EXPECT_TRUE(room.Connect(me));
  EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{"Network Play|You are already connected"}));
  EXPECT_TRUE(ports.InputAnswers.empty());

  // The window unloaded during the wait: shown without an introduction.
  socket.StateNow = net::sckClosed;
  socket.ConnectGives = net::sckConnecting;
  // The window is closed during the wait. Connect still returns true but sends no INTRODUCE.
  ports.OnPump = [this] { room.WaitingClosed = true; };
  EXPECT_TRUE(room.Connect(me));
  EXPECT_TRUE(socket.Sent.empty());
}

TEST_F(Room, PostingANoticeAndRefusingABlankOne) {
  Enter();
  // Whitespace, and '^' and ']' (which are stripped), leave nothing, so the notice counts as blank
  // and is refused with a box.
  for (const char* blank : {"", "  \r\n ", "^]"}) {
    ports.BoxesShown.clear();
    EXPECT_FALSE(room.PostMessage(blank, "Ann"));
    EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{
                                    "Plimberstone|Please dont post blank or meaningless messages - people can see you're here"}));
  }
  EXPECT_TRUE(socket.Sent.empty());
  // Neither ']' nor '^' reaches the wire, in the body or in the sender's name.
  EXPECT_TRUE(room.PostMessage("Anyone for [snooker]^?", "A]nn"));
  const std::string line(40, '-');
  // The body sits between two rules of 40 dashes, after the sender and the stamp from LocalTime.
  EXPECT_EQ(socket.Sent, (std::vector<std::string>{"POSTMESSAGE^MESSAGE:-From Ann\r\nPosted:Wed 07 Feb 09:05\r\n" + line +
                                                   "\r\nAnyone for [snooker? \r\n" + line + "]"}));
}

TEST_F(Room, ServerMessagesFillTheListAndTheBoard) {
  Enter();
  // Each message ends with ']' and its fields are split by '^'. NOTICEBOARD replaces the board,
  // and MESSAGE shows a box.
  socket.Arrive("NOTICEBOARD^Notices\r\nhello]MESSAGE^Welcome]");
  EXPECT_EQ(window.Board, "Notices\r\nhello");
  EXPECT_EQ(ports.BoxesShown, (std::vector<std::string>{"Plimberstone|Welcome"}));
  // BOARDMESSAGE appends to the board. The trailing "PLAY" has no ']' yet, so it is held until the
  // next arrival completes it.
  socket.Arrive("BOARDMESSAGE^ and more]PLAY");
  EXPECT_EQ(room.NoticeBoard(), "Notices\r\nhello and more");
  EXPECT_TRUE(room.LobbyPlayers().empty());   // cut in the middle: waits for the rest
  // A full PLAYER line of 16 fields. "True" becomes Flag -1, the 14-digit token is kept as text,
  // and the date gives a serial above 46000.
  socket.Arrive("ER^Bob^10.0.0.2^True^7^2026-12-16 10:00:00^1^2^30^40^5^York^Hi there^12345678901234^6.1.10^Pool]");
  ASSERT_EQ(room.LobbyPlayers().size(), 1u);
  const net::LobbyPlayer& bob = room.LobbyPlayers()[0];
  EXPECT_EQ(bob.Flag, -1);
  EXPECT_EQ(bob.Token, "12345678901234");
  EXPECT_GT(bob.DateSerial, 46000);
  // The grid row takes the name, city, rank, the eighth and ninth fields, then the seventh and
  // sixth fields, then the message.
  EXPECT_EQ(net::GridRow(bob),
            (std::array<std::string, 8>{"Bob", "York", "7", "30", "40", "2", "1", "Hi there"}));
  EXPECT_FALSE(window.NoOneShown);
  // Rows count from 1; row 0 and rows past the list give nothing.
  EXPECT_EQ(room.PlayerAtRow(1)->Address, "10.0.0.2");
  EXPECT_FALSE(room.PlayerAtRow(0));
  EXPECT_FALSE(room.PlayerAtRow(2));

  // Field 4 empty: the name only. PLAYERLEFT takes the first of an address listed twice.
  socket.Arrive("PLAYER^Cy^10.0.0.3^]PLAYER^Bob again^10.0.0.2^True]PLAYERLEFT^10.0.0.2]");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cy", "Bob again"}));
  EXPECT_EQ(net::GridRow(room.LobbyPlayers()[0]),
            (std::array<std::string, 8>{"Cy", "", "0", "0", "0", "0", "0", ""}));
  const int refreshes = window.GridRefreshes;
  // An unknown address, an unknown keyword and a lower-case keyword change nothing, and the whole
  // arrival costs one grid refresh.
  socket.Arrive("PLAYERLEFT^10.9.9.9]SOMETHING^else]player^lower]");
  EXPECT_EQ(window.GridRefreshes, refreshes + 1);
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(Room, HostileServerInput) {
  struct Case {
    const char* label;
    std::string bytes;
    size_t listed;
    bool closed;
  };
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  std::string manyPlayers;
  // 100,000 PLAYER lines are listed only up to kMaxPlayers.
  for (int i = 0; i < 100000; ++i) manyPlayers += "PLAYER^P" + std::to_string(i) + "^10.1.0.1^True^1]";
  const Case cases[] = {
      {"fewer than 16 fields", "PLAYER^Al^10.0.0.9^True^3]", 1, false},
      {"bad truth value and date", "PLAYER^Al^10.0.0.9^maybe^3^not a date^1^1^1^1^1^T^C^9^x^y]", 1, false},
      {"a keyword and nothing else", "PLAYER]", 1, false},
      {"1 MB without a \"]\"", std::string(1 << 20, 'x'), 0, true},
      {"bytes of every value", "PLAYER^" + everyByte + everyByte, 1, false},
      {"100,000 PLAYER messages", manyPlayers, net::WaitingRoom::kMaxPlayers, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a fresh Form_Load with the socket connected, so its count and closing
    // are its own.
    room.Form_Load();
    socket.Closes = 0;
    socket.StateNow = net::sckConnected;
    ports.BoxesShown.clear();
    const int refreshes = window.GridRefreshes;
    socket.Arrive(c.bytes);
    EXPECT_EQ(room.LobbyPlayers().size(), c.listed);
    // Only the megabyte with no ']' closes the socket, and it then shows exactly one box.
    EXPECT_EQ(socket.Closes > 0, c.closed);
    EXPECT_EQ(ports.BoxesShown.size(), c.closed ? 1u : 0u);
    EXPECT_LE(window.GridRefreshes, refreshes + 1);
  }
  // Bad fields are listed with what they carry.
  room.Form_Load();
  socket.StateNow = net::sckConnected;
  // Bad fields are kept rather than rejected. "maybe" gives Flag 0, and the impossible 31 February
  // gives DateSerial 0 with the text kept.
  socket.Arrive("PLAYER^Al^10.0.0.9^maybe^3^31/02/2026^1]");
  ASSERT_EQ(room.LobbyPlayers().size(), 1u);
  EXPECT_EQ(room.LobbyPlayers()[0].Flag, 0);
  EXPECT_EQ(room.LobbyPlayers()[0].Rank, 3);
  EXPECT_EQ(room.LobbyPlayers()[0].DateSerial, 0);
  EXPECT_EQ(room.LobbyPlayers()[0].Date, "31/02/2026");
}

TEST_F(Room, TheBoardKeepsItsLastCharacters) {
  Enter();
  socket.Arrive("NOTICEBOARD^" + std::string(20000, 'a') + "]");
  for (int i = 0; i < 10; ++i) socket.Arrive("BOARDMESSAGE^" + std::string(5000, 'b') + "]BOARDMESSAGE^end]");
  // The board keeps at most kBoardChars, dropping its oldest characters, so it still ends in the
  // last "end".
  EXPECT_EQ(room.NoticeBoard().size(), net::WaitingRoom::kBoardChars);
  EXPECT_EQ(room.NoticeBoard().substr(room.NoticeBoard().size() - 3), "end");
  // 11 shows: one for the NOTICEBOARD arrival and one for each of the ten later arrivals, though
  // each of those carries two messages.
  EXPECT_EQ(window.BoardShows, 11);   // once an arrival
}

TEST_F(Room, MessageBoxesComeOneAtATime) {
  // Boxes that let events run, as real ones do: a flood arrives while the first is open.
  struct Boxes : IDialogs {
    std::function<void()> WhileOpen;
    int Shown = 0, Depth = 0, Deepest = 0;
    Answer MsgBox(std::string_view, std::string_view, Box) override {
      // Depth counts boxes open at once, and Deepest keeps the most seen together.
      ++Shown, Deepest = std::max(Deepest, ++Depth);
      if (WhileOpen) WhileOpen();
      --Depth;
      return Answer::Ok;
    }
    std::string InputBox(std::string_view, std::string_view, std::string_view d) override { return std::string(d); }
    std::string OpenFile(std::string_view i, std::string_view) override { return std::string(i); }
  } boxes;
  net::WaitingRoom nesting{socket, window, boxes, ports, ports};
  socket.StateNow = net::sckConnected;
  std::string flood;
  for (int i = 0; i < 100000; ++i) flood += "MESSAGE^again]";
  boxes.WhileOpen = [&] {
    // The flood arrives only while the first box is open, mimicking events that run under a real
    // modal box.
    if (boxes.Shown == 1) socket.Arrive(flood);
  };
  socket.Arrive("MESSAGE^first]");
  EXPECT_EQ(boxes.Deepest, 1);
  // Deepest 1 means no box opened inside another. Arrivals queue, and after the first box closes
  // only kMaxQueuedMessages of them are shown.
  EXPECT_EQ(boxes.Shown, 1 + int(net::WaitingRoom::kMaxQueuedMessages));
}

}  // namespace
