// The win report: after winning a network snooker frame on the regular table, the winner
// may send "REPORTWIN" to the waiting-room server over a fresh connection on `ScoreSocket`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/socket_port.h"
#include "rules/outward.h"

namespace net {

struct ReportServer {
  std::string Host;
  uint16_t Port = 0;
};
// The answer "host" or "host:port", the port defaultPort when none is given; nullopt when
// it cannot be used (no host, or a port that is not a whole number from 1 to 65535).
std::optional<ReportServer> ParseReportServer(std::string_view answer, uint16_t defaultPort);

struct WinReport {
  std::string OwnToken, OpponentSerial;
  int32_t OwnScore = 0, OpponentScore = 0;
};

class ScoreReporter {
 public:
  ScoreReporter(ISocket& scoreSocket, IDialogs& dialogs, IHost& host);

  // Monotonic seconds and a sleep that lets no events run; tests may install their own.
  std::function<double()> Elapsed;
  std::function<void(double)> Sleep;
  double ConnectTimeout = 10;   // seconds
  double Linger = 1;
  // The port of an answer without one: the waiting room's (RoomPort).
  uint16_t Port;

  // Asks whether to report, and where, then sends the report. Whatever fails, it returns:
  // the frame end goes on.
  void ScoreReport(const WinReport& report, std::string_view defaultHost);

 private:
  ISocket& socket_;
  IDialogs& dialogs_;
  IHost& host_;
};

}  // namespace net
