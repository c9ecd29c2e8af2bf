/*
 * Offers to report a local win, then asks where to send it. The answer is parsed as a host with an
 * optional port, the score socket connects and the host pumps events until it is connected, has
 * failed or ConnectTimeout passes. One REPORTWIN message is sent, a Linger wait follows on every
 * path past the connect, and the socket is closed.
 */
#include "net/score_report.h"

#include <chrono>
#include <thread>

#include "net/message.h"
#include "net/waiting_room.h"
#include "net/waiting_room_text.h"

namespace net {

namespace {

constexpr const char* kAppTitle = "Plimberstone";

}  // namespace

// Examples: "abc : 0801" gives host abc and port 801; "abc" keeps defaultPort; "abc:", "abc:70000"
// and "abc:8x" give nothing. The five-digit cap keeps the sum far from overflow before the range
// check.
std::optional<ReportServer> ParseReportServer(std::string_view answer, uint16_t defaultPort) {
  ReportServer server;
  server.Port = defaultPort;
  const size_t colon = answer.find(':');
  server.Host = Trimmed(answer.substr(0, colon));
  if (server.Host.empty()) return std::nullopt;
  if (colon == std::string_view::npos) return server;
  const std::string port = Trimmed(answer.substr(colon + 1));
  if (port.empty() || port.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  server.Port = static_cast<uint16_t>(value);
  return server;
}

// Elapsed and Sleep are replaceable members; by default they read the steady clock in seconds and
// sleep the thread.
ScoreReporter::ScoreReporter(ISocket& scoreSocket, IDialogs& dialogs, IHost& host)
    : Port(RoomPort()), socket_(scoreSocket), dialogs_(dialogs), host_(host) {
  Elapsed = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  Sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
}

void ScoreReporter::ScoreReport(const WinReport& report, std::string_view defaultHost) {
  if (dialogs_.MsgBox("Would you like to report your win to the waiting room:", kAppTitle,
                      Box::YesNoQuestion) != Answer::Yes)
    return;
  const std::optional<ReportServer> server =
      ParseReportServer(dialogs_.InputBox("Report scores to:", "Your Win", defaultHost), Port);
  if (!server) return;

  socket_.Close();
  socket_.Connect(server->Host, server->Port);
  // Bounded: a wrong host, a refused connection or a silent server ends the wait.
  const double start = Elapsed();
  // Checked repeatedly by PumpUntil, sleeping 5 ms between checks until the socket connects, fails
  // or times out.
  host_.PumpUntil([&] {
    const int16_t s = socket_.State();
    if (s == sckConnected || s == sckError || Elapsed() - start >= ConnectTimeout) return true;
    Sleep(0.005);
    return false;
  });
  const std::string message =
      Message("REPORTWIN", {Trimmed(report.OwnToken), Trimmed(report.OpponentSerial),
                                 std::to_string(report.OwnScore), std::to_string(report.OpponentScore)});
  // A timeout leaves the state short of connected, so it is reported as lost like a failed send.
  if (socket_.State() != sckConnected || !socket_.SendData(message)) {
    socket_.Close();
    dialogs_.MsgBox("Your connection has been lost (or could not be made)", kAppTitle, Box::Ok);
  } else {
    host_.YieldTimeSlice();
    host_.DoEvents();
  }
  // The message leaves before the connection closes; measured on a monotonic clock.
  const double lingerStart = Elapsed();
  while (Elapsed() - lingerStart < Linger) Sleep(0.005);
  socket_.Close();
}

}  // namespace net
