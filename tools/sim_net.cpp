// plimberstone-sim net: one side of a network game with the real peer link and no window.
// It listens or challenges, plays the script's lines whenever its seat is at the table, types
// its chat key by key, and prints one JSON line per shot on either side as soon as it is
// refereed, per box shown and per chat line received.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/peer_link.h"
#include "net_side.h"
#include "sim_args.h"
#include "sim_commands.h"
#include "sim_design.h"

namespace {

const char* AnswerName(Answer a) { return a == Answer::Yes ? "yes" : a == Answer::No ? "no" : "ok"; }

void Print(const nlohmann::ordered_json& j) {
  std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

std::string Hex(uint64_t v) {
  char text[17];
  snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

int NetCommand(const std::vector<std::string_view>& args) {
  NetSideOptions o;
  o.port = net::PeerPort();
  bool role = false;
  GameChoice game;
  std::string strikes;
  int64_t legs = 5;
  for (size_t k = 1; k < args.size(); ++k) {
    const std::string_view flag = args[k];
    if (flag == "--listen") {
      if (role) throw BadArguments{"give one of --listen and --challenge"};
      role = true;
      o.listen = true;
      continue;
    }
    if (k + 1 >= args.size()) throw BadArguments{std::string(flag) + " needs a value"};
    const std::string_view value = args[++k];
    if (flag == "--challenge") {
      if (role) throw BadArguments{"give one of --listen and --challenge"};
      if (value.empty()) throw BadArguments{"--challenge needs a host"};
      role = true;
      o.host = value;
    } else if (flag == "--port") {
      o.port = static_cast<uint16_t>(ParseInt(value, "--port", 1, 65535));
    } else if (flag == "--game") {
      game = ParseGame(value);
    } else if (flag == "--legs") {
      legs = ParseLegs(value);
    } else if (flag == "--name") {
      o.name = value;
    } else if (flag == "--seed") {
      o.seed = static_cast<double>(ParseSeed(value));
    } else if (flag == "--strikes") {
      strikes = value;
    } else if (flag == "--answer") {
      const size_t eq = value.rfind('=');
      const std::string_view answer = eq == std::string_view::npos ? "" : value.substr(eq + 1);
      if (eq == 0 || (answer != "yes" && answer != "no"))
        throw BadArguments{"--answer wants TITLE=yes or TITLE=no, not \"" + std::string(value) + "\""};
      o.answers[std::string(value.substr(0, eq))] = answer == "yes" ? Answer::Yes : Answer::No;
    } else if (flag == "--type") {
      o.type = value;
    } else if (flag == "--timeout") {
      o.timeout = static_cast<double>(ParseInt(value, "--timeout", 1, 86400));
    } else {
      throw BadArguments{"unknown option " + std::string(flag)};
    }
  }
  if (!role) throw BadArguments{"--listen or --challenge HOST is required"};
  if (game.family == 0) throw BadArguments{"--game is required"};
  o.family = game.family;
  o.shortSnooker = game.shortSnooker;
  o.legs = static_cast<int16_t>(legs);
  // A design is loaded before the game: a challenge names its game and sends it as the window
  // does; a listener's own design gives way to what the challenger plays.
  if (const SimDesign* d = CurrentDesign()) o.design = d->path;

  std::vector<ScriptLine> script;
  if (!strikes.empty()) {
    std::ifstream file(strikes, std::ios::binary);
    if (!file) throw BadArguments{"cannot read " + strikes};
    try {
      script = ReadStrikeScript(file);
    } catch (const ScriptError& e) {
      throw BadArguments{strikes + ": " + e.what()};
    }
  }
  size_t next = 0;
  o.next = [&](const Game&) -> std::optional<ScriptLine> {
    if (next >= script.size()) return std::nullopt;
    return script[next++];
  };

  NetSide side(std::move(o));
  side.OnShot = [](const ShotReport& r) {
    Print({{"shot", r.shot}, {"shooter", r.shooter}, {"local", r.local}, {"foul", r.foul},
           {"foulValue", r.foulValue}, {"scores", {r.scores[0], r.scores[1]}}, {"next", r.next},
           {"hash", Hex(r.hash)}});
  };
  side.OnBox = [](const std::string& title, const std::string& text, Answer a) {
    Print({{"box", {{"title", title}, {"text", text}, {"answer", AnswerName(a)}}}});
  };
  side.OnChatLine = [](const std::string& line) { Print({{"chat", line}}); };
  try {
    const int code = side.Run();
    // A lost link or a time-out, in one line saying which.
    if (code != 0) std::cerr << "plimberstone-sim: " << side.Failure() << '\n';
    return code;
  } catch (const ScriptError& e) {
    throw BadArguments{strikes + ": " + e.what()};
  }
}
