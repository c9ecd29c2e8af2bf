// One side of a network game run headless: the engine with the real peer link over POSIX
// sockets and no window. It listens or challenges, plays its strikes whenever its seat is at
// the table (sending the grab, the aim, the spin and the strike as the mouse does, and the
// placement of a cue ball in hand), types its chat key by key, answers boxes from a table,
// and reports each shot on either side once refereed, each box and each chat line received.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net_ports.h"
#include "strike_script.h"

struct NetSideOptions {
  bool listen = false;
  std::string host;                  // the challenger's peer
  uint16_t port = 0;
  int32_t family = FamilySnooker;
  bool shortSnooker = false;
  int16_t legs = 5;
  std::string name;
  double seed = 1;                   // the headless clock's start, seconds of the day
  // The next strike or placement when this seat is at the table; nullopt when the script is
  // used up. A placement line is used only when the cue ball is in hand.
  std::function<std::optional<ScriptLine>(const Game&)> next;
  std::map<std::string, Answer, std::less<>> answers;   // Yes/No boxes by title; else No
  std::vector<std::string> inputs;   // input boxes, in order (a decline message)
  std::string type;                  // chat, key by key; "\n" is Enter
  double timeout = 60;               // seconds of wall time
  std::string design;                // a design file loaded before the game (then sent to the peer)
  int concedeAfter = -1;             // leave the frame (as a confirmed Esc) after this many own strikes
};

struct ShotReport {
  int shot = 0;
  int16_t shooter = 0;
  bool local = false;
  bool foul = false;
  int16_t foulValue = 0;
  int16_t scores[2] = {0, 0};
  int16_t next = 0;
  uint64_t hash = 0;
};

// FNV-1a over every ball's place (x, y, on the table), as the cvc command hashes it; with
// cueBallInHand the cue ball counts as in hand wherever it lies.
uint64_t BallsHash(const Game& g, bool cueBallInHand = false);

// Each shot as the referee left it, told alike on both computers at the end of the outermost
// PlayShot: the decisions that belong to the other seat (a foul question, the choice after a
// pushout) and the placement of a cue ball in hand reach the two computers at different
// moments, so the report is taken before them, the cue ball counted as in hand.
class ShotReporter {
 public:
  explicit ShotReporter(const Game& g) : g_(g) {}
  void Sending(std::string_view text);      // every message the engine sends, before it goes
  void BeforeBox(std::string_view title);   // every box, before it is shown
  void Placed();                             // a cue ball in hand was put down here
  ShotReport Refereed(int16_t shooter);      // the outermost PlayShot has refereed its shot

 private:
  ShotReport Now() const;
  const Game& g_;
  int shots_ = 0;
  bool placedInShot_ = false;
  std::optional<ShotReport> decided_;
  // The shot record as a nine-ball leg's end found it (a new leg resets it).
  bool legEnded_ = false;
  bool legFoul_ = false;
  int16_t legFoulValue_ = 0;
};

class NetSide {
 public:
  explicit NetSide(NetSideOptions options);
  ~NetSide();
  // Plays until the script is used up with its last shot acknowledged, the game is over,
  // the link closes or the time-out strikes. 0 when the script was played, the game ended
  // or the peer ended it fairly (its concession answered, its quit while ahead); 1 when the
  // link was lost (the peer gone with the frame in play, a refused message, a failed send)
  // or the time ran out, with Failure saying which. Throws ScriptError for a placement the
  // rules refuse.
  int Run();
  const std::string& Failure() const;

  std::function<void(const ShotReport&)> OnShot;
  std::function<void(const std::string& title, const std::string& text, Answer)> OnBox;
  std::function<void(const std::string& line)> OnChatLine;
  std::function<void()> OnListening;   // the listening side has started to listen

  // The port the listening side took (listening on port 0 lets the system choose), and the
  // port a challenger is to use, set before Run.
  uint16_t ListeningPort();
  void SetPort(uint16_t port);
  NetPorts& Ports();
  HeadlessNetWindow& Window();
  net::PeerLink& Link();
  Game& G();

 private:
  struct Impl;
  Impl* impl_;
};
