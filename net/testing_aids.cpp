/*
 * Checks a port taken from the environment: a process in secure-execution mode refuses any port
 * below 1024.
 */
#include "net/testing_aids.h"

#include <sys/auxv.h>

#include <iostream>

namespace net {

bool SecureExecution() { return getauxval(AT_SECURE) != 0; }

bool EnvironmentPortAllowed(const char* name, long port, uint16_t kept, bool secure) {
  // Outside secure mode any port passes; 1024 itself always passes.
  if (!secure || port >= 1024) return true;
  std::cerr << "plimberstone: " << name << "=" << port
            << " refused: a port below 1024 is not taken from the environment of a program "
               "running with privilege; using "
            << kept << "\n";
  return false;
}

}  // namespace net
