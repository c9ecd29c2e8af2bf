// Fuzzes the reader of strike scripts: any input is read or refused with a ScriptError, and
// every line read keeps to the script's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "strike_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ScriptLine> script;
  try {
    script = ReadStrikeScript(in);
  } catch (const ScriptError&) {
    return 0;
  }
  int previous = 0;
  for (const ScriptLine& s : script) {
    const bool inLimits =
        s.line > previous && std::llabs(s.vx) <= kMaxStrikeSpeed &&
        std::llabs(s.vy) <= kMaxStrikeSpeed && std::abs(s.side) <= kMaxStrikeSpin &&
        std::abs(s.follow) <= kMaxStrikeSpin && s.ball >= 1 &&
        std::llabs(s.x) <= kMaxCoordinate && std::llabs(s.y) <= kMaxCoordinate &&
        (s.place || (s.x == 0 && s.y == 0));
    if (!inLimits) std::abort();
    previous = s.line;
  }
  return 0;
}
