// Command-line reading shared by the commands of plimberstone-sim.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "table/records.h"

// A bad command line or input file: a one-line message, exit code 2.
struct BadArguments {
  std::string message;
};

// Text of the command line as a message echoes it: in double quotes, with quotes, backslashes
// and control characters escaped, so that every message stays on one line.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

inline int64_t ParseInt(std::string_view text, std::string_view what, int64_t lo, int64_t hi) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw BadArguments{std::string(what) + " is not an integer: " + Quoted(text)};
  if (v < lo || v > hi)
    throw BadArguments{std::string(what) + " must be from " + std::to_string(lo) + " to " +
                       std::to_string(hi)};
  return v;
}

// Calls handle(flag, value) for each "--flag value" pair after the command word; handle
// answers false for a flag it does not know.
template <typename Handle>
void ForEachOption(const std::vector<std::string_view>& args, Handle handle) {
  for (size_t k = 1; k < args.size(); ++k) {
    const std::string_view flag = args[k];
    if (k + 1 >= args.size()) throw BadArguments{Quoted(flag) + " needs a value"};
    if (!handle(flag, args[++k])) throw BadArguments{"unknown option " + Quoted(flag)};
  }
}

struct GameChoice {
  int32_t family = 0;
  bool shortSnooker = false;
};

// "full", "short", "pool" or "nineball".
inline GameChoice ParseGame(std::string_view value) {
  if (value == "full") return {FamilySnooker, false};
  if (value == "short") return {FamilySnooker, true};
  if (value == "pool") return {FamilyPool, false};
  if (value == "nineball") return {FamilyNineBall, false};
  throw BadArguments{"unknown game " + Quoted(value)};
}

// --seed: the second of the day at which the headless clock starts (every frame reset seeds
// the random generator from the time of day).
inline int64_t ParseSeed(std::string_view value) { return ParseInt(value, "--seed", 0, 86400 - 1); }

// --legs: the length of a nine-ball match, odd.
inline int64_t ParseLegs(std::string_view value) {
  const int64_t legs = ParseInt(value, "--legs", 1, 99);
  if (legs % 2 == 0) throw BadArguments{"--legs must be odd"};
  return legs;
}
