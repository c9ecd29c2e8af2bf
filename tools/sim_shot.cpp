// plimberstone-sim shot: racks a game, plays one strike to rest, unpaced, straight through
// the table steps (no refereeing), and prints the outcome as one JSON object.
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_args.h"
#include "sim_commands.h"
#include "sim_design.h"
#include "sim_outcome.h"
#include "strike_script.h"
#include "table_setup.h"

namespace {

// One --set I:X,Y, held as int64 until CheckBall has seen the game's ball count.
struct Placement {
  int64_t ball, x, y;
};

struct Options {
  int32_t family = 0;
  bool shortSnooker = false;
  uint64_t seed = 1;
  std::vector<Placement> sets;
  std::vector<int64_t> removes;
  int64_t ball = 1;
  // Optional so a missing velocity can be told from a zero one.
  std::optional<int64_t> vx, vy;
  int64_t side = 0, follow = 0;
  int64_t steps = 200;
  std::string state;
};

Options Parse(const std::vector<std::string_view>& args) {
  Options o;
  // Returning false hands an unknown flag back to ForEachOption.
  ForEachOption(args, [&](std::string_view flag, std::string_view value) {
    if (flag == "--game") {
      const GameChoice game = ParseGame(value);
      o.family = game.family;
      o.shortSnooker = game.shortSnooker;
    } else if (flag == "--seed") {
      // Parsed within 0 to INT64_MAX, so the cast to uint64_t keeps the value.
      o.seed = static_cast<uint64_t>(ParseInt(value, "--seed", 0, std::numeric_limits<int64_t>::max()));
    } else if (flag == "--set") {
      // The first ':' and the first ',' split the value, and the comma must follow the colon, e.g.
      // "3:-100,250" gives ball 3, X -100, Y 250.
      const size_t colon = value.find(':'), comma = value.find(',');
      if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon)
        throw BadArguments{"--set wants I:X,Y, not " + Quoted(value)};
      o.sets.push_back({ParseInt(value.substr(0, colon), "--set ball", 1, INT16_MAX),
                        ParseInt(value.substr(colon + 1, comma - colon - 1), "--set X",
                                 -kMaxCoordinate, kMaxCoordinate),
                        ParseInt(value.substr(comma + 1), "--set Y", -kMaxCoordinate, kMaxCoordinate)});
    } else if (flag == "--remove") {
      o.removes.push_back(ParseInt(value, "--remove", 1, INT16_MAX));
    } else if (flag == "--ball") {
      o.ball = ParseInt(value, "--ball", 1, INT16_MAX);
    } else if (flag == "--vx") {
      o.vx = ParseInt(value, "--vx", -kMaxStrikeSpeed, kMaxStrikeSpeed);
    } else if (flag == "--vy") {
      o.vy = ParseInt(value, "--vy", -kMaxStrikeSpeed, kMaxStrikeSpeed);
    } else if (flag == "--side") {
      o.side = ParseInt(value, "--side", -kMaxStrikeSpin, kMaxStrikeSpin);
    } else if (flag == "--follow") {
      o.follow = ParseInt(value, "--follow", -kMaxStrikeSpin, kMaxStrikeSpin);
    } else if (flag == "--state") {
      o.state = value;
    } else if (flag == "--steps") {
      // The step counts of the game: 200 for every shot played, 100 for the computer's trials.
      o.steps = ParseInt(value, "--steps", 100, 200);
      // The range check admits 100 to 200, and this line then rejects everything between, e.g.
      // 150.
      if (o.steps != 100 && o.steps != 200) throw BadArguments{"--steps must be 100 or 200"};
    } else {
      return false;
    }
    return true;
  });
  if (o.family == 0) throw BadArguments{"--game is required"};
  if (!o.vx || !o.vy) throw BadArguments{"--vx and --vy are required"};
  return o;
}

// Only the upper bound is checked here, since parsing already required at least 1.
void CheckBall(const Game& g, int64_t i, std::string_view what) {
  if (i > g.table.BallCount)
    throw BadArguments{std::string(what) + " " + std::to_string(i) + ": this game has balls 1 to " +
                       std::to_string(g.table.BallCount)};
}

nlohmann::ordered_json Shot(const Options& o, HeadlessGame& h) {
  Game& g = *h.G;
  h.Ports.RecordCalls = false;   // a shot's drawing calls, by the thousand
  // Seeded before the table is set up, so the rack or design sees the chosen seed.
  g.Rng.Seed(o.seed);
  SetUpStandardTable(g, h.Ports, o.family, o.shortSnooker);
  // A design's cue ball starts where the design puts it; the rack's is in hand.
  if (PlayOnDesign(g, h.Ports)) g.SetUpDesignedFrame(false);
  else PutNineBallCueOnSpot(g);
  g.table.SetSimulationSteps(static_cast<int16_t>(o.steps));
  // The state file is applied before --set and --remove, so those flags override it.
  if (!o.state.empty()) ApplyStateFile(g, o.state);
  for (const Placement& p : o.sets) {
    CheckBall(g, p.ball, "--set");
    g.table.Balls[p.ball].X = static_cast<int32_t>(p.x);
    g.table.Balls[p.ball].Y = static_cast<int32_t>(p.y);
  }
  for (int64_t i : o.removes) {
    CheckBall(g, i, "--remove");
    g.table.Balls[i].OnTable = false;
  }
  // The struck ball is checked after removals, so a ball both removed and struck is refused.
  CheckBall(g, o.ball, "--ball");
  Ball& struck = g.table.Balls[o.ball];
  if (!struck.OnTable) throw BadArguments{"--ball " + std::to_string(o.ball) + " is not on the table"};
  // Speed and spin were ranged at parse time, so these casts keep the given values.
  struck.VX = static_cast<int32_t>(*o.vx);
  struck.VY = static_cast<int32_t>(*o.vy);
  struck.SideSpin = static_cast<int16_t>(o.side);
  struck.FollowSpin = static_cast<int16_t>(o.follow);
  // The heading is worked out only after both velocity components are set.
  g.table.CalcHeading(static_cast<int16_t>(o.ball));

  const StepTotals t = RunStepsToRest(g);

  nlohmann::ordered_json out;
  out["steps"] = t.steps;
  out["result"] = t.result;
  // No referee runs, so foul, foul value and first hit are whatever the table steps left in the
  // shot record.
  out["foul"] = g.Shot.Foul;
  out["foulValue"] = g.Shot.FoulValue;
  out["firstHit"] = g.Shot.FirstHit;
  out["potted"] = nlohmann::json::array();
  // Potted entries start at index 1 and run to PottedCount.
  for (int k = 1; k <= g.Shot.PottedCount; ++k) out["potted"].push_back(g.Shot.Potted[k]);
  out["counters"] = CountersJson(t);
  out["balls"] = BallsJson(g);
  return out;
}

}  // namespace

// Prints exactly one JSON line and returns 0; bad options and a shot that never stops leave by
// exception.
int ShotCommand(const std::vector<std::string_view>& args) {
  const Options o = Parse(args);
  HeadlessGame h;
  std::cout << Shot(o, h).dump() << '\n';
  return 0;
}

