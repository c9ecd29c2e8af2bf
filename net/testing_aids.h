// The environment variables that tests use to choose ports, and what they may choose when
// the program runs with privilege granted to its file.
#pragma once

#include <cstdint>

namespace net {

// Whether the program runs in secure-execution mode: started from a file that grants it
// more than its user has (a capability such as cap_net_bind_service, setuid or setgid).
bool SecureExecution();

// Whether the port that the environment variable `name` chose may be used. Ports below 1024
// need privilege; a program running with privilege takes none of them from the environment,
// and says so on standard error, naming the port kept in its place.
bool EnvironmentPortAllowed(const char* name, long port, uint16_t kept, bool secure = SecureExecution());

}  // namespace net
