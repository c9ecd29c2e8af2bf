// plimberstone-room: a waiting-room server for players on one network, and for the tests.
//   plimberstone-room [--port P] [--address A] | --help | --version
// Listens on TCP port P of IPv4 address A (default 1002 on 0.0.0.0) and prints each win
// report as a line on standard output.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/plimberstone_room_server.h"

namespace {

// Set only after Listen succeeds and just before the handlers are installed. StopOnSignal only
// sets the flag that Run checks between polls, and each poll waits at most 200 ms.
room::RoomServer* running = nullptr;
void StopOnSignal(int) {
  if (running) running->Stop();
}

constexpr const char* kUsage = "plimberstone-room [--port P] [--address A]";

// Exit code 2 marks a bad command line. A failure to listen uses 1.
int Usage(const std::string& why) {
  std::cerr << "plimberstone-room: " << why << " (usage: " << kUsage << ")\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string address = "0.0.0.0";
  long port = 1002;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << "Usage: " << kUsage << "\n"
                << "A waiting room for Plimberstone players on one network.\n"
                << "  --port P     the TCP port to listen on (default 1002; 0: the system chooses)\n"
                << "  --address A  the IPv4 address to listen on (default 0.0.0.0, every address)\n"
                << "  --help       print this and exit\n"
                << "  --version    print the version and exit\n";
      return 0;
    }
    if (arg == "--version") {
      std::cout << "plimberstone-room " << PLIMBERSTONE_VERSION << "\n";
      return 0;
    }
    // Every option except --help and --version takes a value. A flag at the end is refused here,
    // before it is checked as known or unknown.
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--port") {
      char* end = nullptr;
      port = std::strtol(value.c_str(), &end, 10);
      // The check on *end refuses trailing text such as "80x", and the empty check refuses "". The
      // range check keeps the later cast to uint16_t exact, and "65536" is refused.
      if (value.empty() || *end || port < 0 || port > 65535) return Usage("bad port " + value);
    } else if (arg == "--address") {
      address = value;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  room::RoomServer server(std::cout);
  std::string error;
  if (!server.Listen(address, static_cast<uint16_t>(port), error)) {
    std::cerr << "plimberstone-room: cannot listen on " << address << ":" << port << ": " << error << "\n";
    return 1;
  }
  // Port() gives the port actually bound, which differs from port when 0 was asked for. std::endl
  // flushes the line at once.
  std::cerr << "plimberstone-room: listening on " << address << ":" << server.Port() << std::endl;
  running = &server;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  // Blocks until Stop is called. The exit code is then 0.
  server.Run();
  return 0;
}
