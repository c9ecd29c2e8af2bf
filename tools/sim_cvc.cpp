// plimberstone-sim cvc: whole frames (pool games, nine-ball matches) computer against
// computer, one JSON object per frame.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cvc_run.h"
#include "sim_args.h"
#include "sim_commands.h"
#include "sim_design.h"

namespace {

// The upper bound for --frames, as checked by ParseInt.
constexpr int64_t kMaxFrames = 100000;
// A frame still going after this many shots is stopped, so that nothing runs for ever.
constexpr int kMaxShotsPerFrame = 5000;

// An option that was not given is marked by a value it cannot take: family 0, frames 0, seed -1.
// The skill needs its own flag, because Easy is both the default and a valid choice.
struct CvcOptions {
  GameChoice game;
  bool skillGiven = false;
  Game::Skill skill = Game::Skill::Easy;
  int64_t legs = 5;
  int64_t frames = 0;
  int64_t seed = -1;
};

CvcOptions ParseCvc(const std::vector<std::string_view>& args) {
  CvcOptions o;
  ForEachOption(args, [&](std::string_view flag, std::string_view value) {
    if (flag == "--game") {
      o.game = ParseGame(value);
    } else if (flag == "--skill") {
      if (value == "easy") o.skill = Game::Skill::Easy;
      else if (value == "normal") o.skill = Game::Skill::Normal;
      else if (value == "hard") o.skill = Game::Skill::Hard;
      else throw BadArguments{"unknown skill " + Quoted(value)};
      o.skillGiven = true;
    } else if (flag == "--legs") {
      o.legs = ParseLegs(value);
    } else if (flag == "--frames") {
      o.frames = ParseInt(value, "--frames", 1, kMaxFrames);
    } else if (flag == "--seed") {
      o.seed = ParseSeed(value);
    } else {
      return false;
    }
    return true;
  });
  // These checks run after every flag is read, so the flags may come in any order. The first
  // missing one is reported.
  if (o.game.family == 0) throw BadArguments{"--game is required"};
  if (!o.skillGiven) throw BadArguments{"--skill is required"};
  if (o.frames == 0) throw BadArguments{"--frames is required"};
  if (o.seed < 0) throw BadArguments{"--seed is required"};
  return o;
}

// Sixteen lowercase hex digits padded with zeros, plus the terminator. For example, 255 gives
// "00000000000000ff".
std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

int CvcCommand(const std::vector<std::string_view>& args) {
  const CvcOptions o = ParseCvc(args);
  CvcSetup setup;
  setup.family = o.game.family;
  setup.shortSnooker = o.game.shortSnooker;
  setup.skill = o.skill;
  // ParseLegs limits legs to 1..99 and ParseSeed limits the seed to 0..86399, so both casts keep
  // the value.
  setup.legs = static_cast<int16_t>(o.legs);
  setup.seed = static_cast<uint64_t>(o.seed);
  setup.maxShots = kMaxShotsPerFrame;
  // TakeDesignOption has already set the game from this design.
  if (const SimDesign* d = CurrentDesign()) setup.design = d->bytes;
  CvcRun run(setup);

  for (int64_t n = 1; n <= o.frames; ++n) {
    const CvcFrame f = run.PlayFrame();
    nlohmann::ordered_json out;
    out["frame"] = n;
    out["winner"] = f.winner;
    out["scores"] = {f.score[1], f.score[2]};
    out["shots"] = f.shots;
    out["fouls"] = f.fouls;
    out["highestBreak"] = f.highestBreak;
    out["deepestOverlap"] = f.deepestOverlap;
    out["offTheCloth"] = f.offTheCloth;
    // Rounds to one decimal: 12.34 becomes 123.4, plus 0.5 is 123.9, truncated to 123, then 12.3.
    out["ms"] = static_cast<double>(static_cast<int64_t>(f.ms * 10 + 0.5)) / 10;
    out["hash"] = Hex(f.hash);
    // The line is printed and flushed before the check below, so a frame that did not end still
    // shows its result. The frames after it are not played.
    std::cout << out.dump() << '\n' << std::flush;
    if (!f.ended) {
      std::cerr << "plimberstone-sim: frame " << n << " did not end within " << kMaxShotsPerFrame
                << " shots\n";
      return 1;
    }
  }
  return 0;
}
