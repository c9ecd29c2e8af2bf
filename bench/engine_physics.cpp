// The physics of a shot: one step of a full-snooker break-off, whole break-offs to rest at
// both step counts, and a long single-ball shot. The view and sound do nothing here, as in
// the computer player's trial shots.
#include <benchmark/benchmark.h>

#include <chrono>

#include "table_setup.h"

namespace {

// Outward operations that cost nothing, so the figures are the engine's own.
struct QuietPorts : HeadlessPorts {
  void EraseBall(int) override {}
  void DrawBall(int) override {}
  void PaintFoulSign() override {}
  void PresentDirtyTiles() override {}
  void PlayWave(std::string_view) override {}
  void dbug(std::string_view) override {}
};

struct QuietGame {
  QuietPorts Ports;
  Game G{Ports.Ports()};
};

int MovingBalls(const Game& g) {
  int n = 0;
  for (int i = 1; i <= g.BallCount; ++i) n += g.Balls[i].OnTable && (g.Balls[i].VX || g.Balls[i].VY);
  return n;
}

// One StepBalls, averaged over every step of a full-snooker break-off at full power.
void BM_StepBalls_FullSnookerBreakOff(benchmark::State& state) {
  QuietGame q;
  SetUpBreakOff(q.G, q.Ports, FamilySnooker, false, 200, -2750);
  const std::vector<Ball> start = q.G.Balls;
  int64_t steps = 0;
  for (auto _ : state) {
    int16_t a = 0, b = 0, c = 0;
    benchmark::DoNotOptimize(q.G.StepBalls(a, b, c));
    ++steps;
    if (q.G.AllBallsStopped()) {
      q.G.Balls = start;
      ClearShotRecord(q.G);
    }
  }
  state.counters["balls"] = q.G.BallCount;
}
BENCHMARK(BM_StepBalls_FullSnookerBreakOff);

// The busiest step of that break-off (most balls moving at once), timed alone.
void BM_StepBalls_FullSnookerBusiestStep(benchmark::State& state) {
  QuietGame q;
  SetUpBreakOff(q.G, q.Ports, FamilySnooker, false, 200, -2750);
  std::vector<Ball> busiest;
  int most = -1;
  while (!q.G.AllBallsStopped()) {
    if (MovingBalls(q.G) > most) {
      most = MovingBalls(q.G);
      busiest = q.G.Balls;
    }
    int16_t a = 0, b = 0, c = 0;
    q.G.StepBalls(a, b, c);
  }
  for (auto _ : state) {
    q.G.Balls = busiest;
    ClearShotRecord(q.G);
    int16_t a = 0, b = 0, c = 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(q.G.StepBalls(a, b, c));
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["moving"] = most;
}
BENCHMARK(BM_StepBalls_FullSnookerBusiestStep)->UseManualTime();

// A whole full-snooker break-off to rest; arguments: step count, DontDraw.
void BM_BreakOffToRest(benchmark::State& state) {
  QuietGame q;
  const auto steps = static_cast<int16_t>(state.range(0));
  int run = 0;
  for (auto _ : state) {
    SetUpBreakOff(q.G, q.Ports, FamilySnooker, false, steps, -2750);
    q.G.DontDraw = q.G.TrialShot = state.range(1) != 0;
    run = RunToRest(q.G);
    benchmark::DoNotOptimize(q.G.Balls.data());
  }
  state.counters["steps"] = run;
}
BENCHMARK(BM_BreakOffToRest)->Args({200, 0})->Args({200, 1})->Args({100, 1})->Unit(benchmark::kMillisecond);

// The cue ball alone at full power at a shallow angle, round the cushions until it rests.
void BM_LongSingleBallShot(benchmark::State& state) {
  QuietGame q;
  int run = 0;
  for (auto _ : state) {
    SetUpStandardTable(q.G, q.Ports, FamilySnooker);
    KeepOnly(q.G, {1});
    q.G.Balls[1].VX = -290000;
    q.G.Balls[1].VY = 75000;
    q.G.CalcHeading(1);
    run = RunToRest(q.G);
    benchmark::DoNotOptimize(q.G.Balls.data());
  }
  state.counters["steps"] = run;
}
BENCHMARK(BM_LongSingleBallShot)->Unit(benchmark::kMicrosecond);

}  // namespace
