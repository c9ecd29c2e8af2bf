/*
 * Plays a struck table to rest while totalling what each step reports, and turns those totals and
 * every ball's state into JSON for the shot and play commands. RunStepsToRest expects motion
 * already given to the balls. CountersJson and BallsJson then read its totals and the table it
 * left. ApplyStateFile reads a --state file, capped at one byte past kMaxStateBytes, and hands the
 * text to ApplyPlayState. Read failures and state errors both become BadArguments that name the
 * file.
 */
#include "sim_outcome.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "play_state.h"
#include "sim_args.h"

namespace {

// Step cap for one shot; a shot still moving at this count is reported as never coming to rest.
constexpr int kMaxStepsRun = 1000000;

}  // namespace

StepTotals RunStepsToRest(Game& g) {
  StepTotals t;
  // A do-while, so at least one step runs even when every ball is already stopped.
  do {
    int16_t cue = 0, object = 0, balls = 0;
    const int32_t result = g.table.StepBalls(cue, object, balls);
    // Once t.result holds an outcome other than ResultNone, later steps' outcomes are not
    // recorded.
    if (t.result == ResultNone) t.result = result;
    t.cueCushions += cue;
    t.objectCushions += object;
    t.contacts += balls;
    // The step is counted before the check, so the millionth step that leaves a ball moving
    // throws.
    if (++t.steps >= kMaxStepsRun) throw std::runtime_error("the shot did not come to rest");
  } while (!g.table.AllBallsStopped());
  return t;
}

nlohmann::ordered_json CountersJson(const StepTotals& t) {
  return {{"cueCushions", t.cueCushions}, {"objectCushions", t.objectCushions}, {"contacts", t.contacts}};
}

nlohmann::ordered_json BallsJson(const Game& g) {
  nlohmann::ordered_json out = nlohmann::json::array();
  // Balls are indexed from 1 to BallCount inclusive.
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = g.table.Balls[i];
    out.push_back(nlohmann::ordered_json{{"i", i},
                                         {"x", b.X},
                                         {"y", b.Y},
                                         {"onTable", b.OnTable},
                                         {"vx", b.VX},
                                         {"vy", b.VY},
                                         {"justCollided", b.JustCollided},
                                         {"sideSpin", b.SideSpin},
                                         {"followSpin", b.FollowSpin}});
  }
  return out;
}

void ApplyStateFile(Game& g, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadArguments{"cannot read " + Quoted(path)};
  std::string text;
  // One byte more than the reader takes, so that it tells a file too long.
  std::istreambuf_iterator<char> it(in), end;
  for (; it != end && text.size() <= kMaxStateBytes; ++it) text.push_back(*it);
  // Only bad() counts as a read error; reaching the end of the file is expected.
  if (in.bad()) throw BadArguments{"cannot read " + Quoted(path)};
  try {
    ApplyPlayState(g, text);
  } catch (const StateError& e) {
    throw BadArguments{Quoted(path) + ": " + e.what()};
  }
}
