// The computer player: trial shots a second, the search time of a computer turn per game and
// skill (median and 95th percentile over the turns of a fixed set of seeded frames), and
// whole frames computer against computer a second. The waits the turns prescribe cost
// nothing on the headless double, so the figures are the searches' own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cvc_run.h"
#include "table/numeric.h"

namespace {

// Seconds of the day at which the frames' clocks start: five frames per game and skill.
constexpr uint64_t kSeeds[] = {3600, 7200, 10800, 14400, 18000};

CvcSetup Setup(int64_t family, int64_t shortSnooker, int64_t skill) {
  CvcSetup s;
  s.family = static_cast<int32_t>(family);
  s.shortSnooker = shortSnooker != 0;
  s.skill = static_cast<Game::Skill>(skill);
  s.legs = 3;
  s.maxShots = 3000;
  return s;
}

void GameArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"family", "short", "skill"});
  for (int skill = 0; skill < 3; ++skill) {
    b->Args({FamilySnooker, 0, skill});
    b->Args({FamilySnooker, 1, skill});
    b->Args({FamilyPool, 0, skill});
    b->Args({FamilyNineBall, 0, skill});
  }
}

// One trial shot of each kind the searches run, from a position in the middle of a full
// snooker frame: a pot-stage trial at 120000 (limits 3, 1, 25), a safety at 112500 (2, 2, 6),
// a sweep trial at 150000 (1, 1, 3), each in 36 directions around the cue ball.
void BM_TrialShot(benchmark::State& state) {
  CvcSetup s = Setup(FamilySnooker, 0, 1);
  s.seed = 3600;
  s.maxShots = 12;
  CvcRun run(s);
  run.PlayFrame();   // stopped after a dozen shots, the balls at rest
  Game& g = run.G();
  g.GameHalted = false;
  g.Players[1].IsComputer = g.Players[2].IsComputer = true;
  g.table.SetSimulationSteps(100);
  struct Kind {
    int32_t speed;
    int16_t cue, object, contacts;
  };
  const Kind kinds[] = {{120000, 3, 1, 25}, {112500, 2, 2, 6}, {150000, 1, 1, 3}};
  const Kind kind = kinds[state.range(0)];
  int64_t trials = 0;
  int direction = 0;
  for (auto _ : state) {
    int16_t targets = 0;
    const float d = static_cast<float>(direction * (numeric::TwoPi / 36));
    benchmark::DoNotOptimize(
        g.SimulateShotAndCountSnookers(d, kind.speed, kind.cue, kind.object, kind.contacts, targets));
    direction = (direction + 1) % 36;
    ++trials;
  }
  state.counters["trials/s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrialShot)->ArgName("kind")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Trial shots in the positions that cost the most: the table just after the break-off (full
// snooker, pool) struck at full power, and a nine-ball table after a few shots struck as a
// pot is tried, each with the pot-stage limits (3, 1, 25), in 36 directions, at 100 steps.
// Arguments: family, shots played before (1 is the break-off), strike speed.
void BM_TrialShotHard(benchmark::State& state) {
  CvcSetup s = Setup(state.range(0), 0, 1);
  s.seed = 3600;
  s.maxShots = static_cast<int>(state.range(1));
  CvcRun run(s);
  run.PlayFrame();
  Game& g = run.G();
  g.GameHalted = false;
  g.Players[1].IsComputer = g.Players[2].IsComputer = true;
  g.BreakOffPending = false;
  g.table.SetSimulationSteps(100);
  const auto speed = static_cast<int32_t>(state.range(2));
  int64_t trials = 0;
  int direction = 0;
  for (auto _ : state) {
    int16_t targets = 0;
    const float d = static_cast<float>(direction * (numeric::TwoPi / 36));
    benchmark::DoNotOptimize(g.SimulateShotAndCountSnookers(d, speed, 3, 1, 25, targets));
    direction = (direction + 1) % 36;
    ++trials;
  }
  int onTable = 0;
  for (int i = 1; i <= g.table.BallCount; ++i) onTable += g.table.Balls[i].OnTable;
  state.counters["balls"] = onTable;
  state.counters["trials/s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrialShotHard)
    ->ArgNames({"family", "shots", "speed"})
    ->Args({FamilySnooker, 1, 300000})
    ->Args({FamilyPool, 1, 300000})
    ->Args({FamilyNineBall, 4, 120000})
    ->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(k, v.size() - 1)];
}

// The search of every computer turn over the seeded frames: median and 95th percentile.
void BM_TurnSearch(benchmark::State& state) {
  std::vector<double> searches;
  int frames = 0;
  for (auto _ : state) {
    for (uint64_t seed : kSeeds) {
      CvcSetup s = Setup(state.range(0), state.range(1), state.range(2));
      s.seed = seed;
      CvcRun run(s);
      const CvcFrame f = run.PlayFrame();
      searches.insert(searches.end(), f.searchSeconds.begin(), f.searchSeconds.end());
      ++frames;
    }
  }
  state.counters["turns"] = static_cast<double>(searches.size());
  state.counters["median_ms"] = Percentile(searches, 0.5) * 1000;
  state.counters["p95_ms"] = Percentile(searches, 0.95) * 1000;
  state.counters["max_ms"] = Percentile(searches, 1.0) * 1000;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_TurnSearch)->Apply(GameArgs)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole frames (pool games, nine-ball matches of three legs) at Normal skill.
void BM_WholeFrame(benchmark::State& state) {
  int64_t frames = 0, shots = 0;
  for (auto _ : state) {
    for (uint64_t seed : kSeeds) {
      CvcSetup s = Setup(state.range(0), state.range(1), 1);
      s.seed = seed;
      CvcRun run(s);
      shots += run.PlayFrame().shots;
      ++frames;
    }
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["shots/frame"] = static_cast<double>(shots) / static_cast<double>(frames);
}
BENCHMARK(BM_WholeFrame)
    ->ArgNames({"family", "short"})
    ->Args({FamilySnooker, 0})
    ->Args({FamilySnooker, 1})
    ->Args({FamilyPool, 0})
    ->Args({FamilyNineBall, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
