// The physics of a shot: one step of a full-snooker break-off, whole break-offs to rest at
// both step counts, and a long single-ball shot. The view and sound do nothing here, as in
// the computer player's trial shots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "table_setup.h"

namespace {

// Outward operations that cost nothing, so the figures are the engine's own.
struct QuietPorts : HeadlessPorts {
  QuietPorts() { RecordCalls = false; }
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
  for (int i = 1; i <= g.table.BallCount; ++i) n += g.table.Balls[i].OnTable && (g.table.Balls[i].VX || g.table.Balls[i].VY);
  return n;
}

// One StepBalls, averaged over every step of a full-snooker break-off at full power.
void BM_StepBalls_FullSnookerBreakOff(benchmark::State& state) {
  QuietGame q;
  SetUpBreakOff(q.G, q.Ports, FamilySnooker, false, 200, -2750);
  const std::vector<Ball> start = q.G.table.Balls;
  int64_t steps = 0;
  for (auto _ : state) {
    int16_t a = 0, b = 0, c = 0;
    benchmark::DoNotOptimize(q.G.table.StepBalls(a, b, c));
    ++steps;
    if (q.G.table.AllBallsStopped()) {
      q.G.table.Balls = start;
      ClearShotRecord(q.G);
    }
  }
  state.counters["balls"] = q.G.table.BallCount;
}
BENCHMARK(BM_StepBalls_FullSnookerBreakOff);

// The busiest step of that break-off (most balls moving at once), timed alone.
void BM_StepBalls_FullSnookerBusiestStep(benchmark::State& state) {
  QuietGame q;
  SetUpBreakOff(q.G, q.Ports, FamilySnooker, false, 200, -2750);
  std::vector<Ball> busiest;
  int most = -1;
  while (!q.G.table.AllBallsStopped()) {
    if (MovingBalls(q.G) > most) {
      most = MovingBalls(q.G);
      busiest = q.G.table.Balls;
    }
    int16_t a = 0, b = 0, c = 0;
    q.G.table.StepBalls(a, b, c);
  }
  for (auto _ : state) {
    q.G.table.Balls = busiest;
    ClearShotRecord(q.G);
    int16_t a = 0, b = 0, c = 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(q.G.table.StepBalls(a, b, c));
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
    benchmark::DoNotOptimize(q.G.table.Balls.data());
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
    q.G.table.Balls[1].VX = -290000;
    q.G.table.Balls[1].VY = 75000;
    q.G.table.CalcHeading(1);
    run = RunToRest(q.G);
    benchmark::DoNotOptimize(q.G.table.Balls.data());
  }
  state.counters["steps"] = run;
}
BENCHMARK(BM_LongSingleBallShot)->Unit(benchmark::kMicrosecond);

// The thread's processor time in seconds: the steps below are timed one at a time, and on
// a busy machine the wall clock would count the time others ran.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A full-snooker table with all 22 balls spread over the cloth, none touching another or a
// cushion, each moving at 150000 in a direction of its own, at 100 steps.
void SetUpEveryBallMoving(QuietGame& q) {
  SetUpStandardTable(q.G, q.Ports, FamilySnooker);
  q.G.table.SetSimulationSteps(100);
  for (int i = 1; i <= q.G.table.BallCount; ++i) {
    Ball& b = q.G.table.Balls[i];
    const int col = (i - 1) % 6, row = (i - 1) / 6;
    b.OnTable = true;
    b.X = q.G.table.TableLength * (col + 1) / 7;
    b.Y = q.G.table.TableWidth * (row + 1) / 5;
    const double a = 2.39996 * i;
    b.VX = numeric::RoundI32(150000 * std::sin(a));
    b.VY = numeric::RoundI32(150000 * std::cos(a));
    q.G.table.CalcHeading(static_cast<int16_t>(i));
  }
}

// One StepBalls with every ball moving, in processor time. Its brute-force counterpart follows: the two are
// meant to be read side by side from one run.
void BM_StepBalls_EveryBallMoving(benchmark::State& state) {
  QuietGame q;
  SetUpEveryBallMoving(q);
  q.G.DontDraw = q.G.TrialShot = true;
  const std::vector<Ball> start = q.G.table.Balls;
  for (auto _ : state) {
    q.G.table.Balls = start;
    ClearShotRecord(q.G);
    int16_t a = 0, b = 0, c = 0;
    const double t0 = ThreadSeconds();
    benchmark::DoNotOptimize(q.G.table.StepBalls(a, b, c));
    state.SetIterationTime(ThreadSeconds() - t0);
  }
  state.counters["moving"] = MovingBalls(q.G);
}
BENCHMARK(BM_StepBalls_EveryBallMoving)->UseManualTime();

// The reference for the step above: the same balls, each moved by its step and tested in
// doubles against each of the other 21 balls, 30 cushion segments (the table's 18, then
// the first 12 again) and the 6 pockets, with no broad phase and no response.
void BM_BruteForceStep_EveryBallMoving(benchmark::State& state) {
  QuietGame q;
  SetUpEveryBallMoving(q);
  const Game& g = q.G;
  struct Segment {
    double ax, ay, bx, by;
  };
  std::vector<Segment> all;
  for (int c = 1; c <= UpperBound(g.table.Cushions); ++c) {
    const std::vector<Point>& pts = g.table.Cushions[c].Points;
    for (int k = 1; k < UpperBound(pts); ++k)
      all.push_back({double(pts[k].X), double(pts[k].Y), double(pts[k + 1].X), double(pts[k + 1].Y)});
  }
  std::vector<Segment> segments;
  for (size_t k = 0; segments.size() < 30; ++k) segments.push_back(all[k % all.size()]);
  const std::vector<Ball> start = g.table.Balls;
  const int n = g.table.BallCount;
  std::vector<double> x(n + 1), y(n + 1);
  int64_t touches = 0;
  for (auto _ : state) {
    for (int i = 1; i <= n; ++i) {
      x[i] = start[i].X;
      y[i] = start[i].Y;
    }
    const double t0 = ThreadSeconds();
    for (int i = 1; i <= n; ++i) {
      const Ball& b = start[i];
      x[i] += b.VX / 100;
      y[i] += b.VY / 100;
      const double r = b.Radius;
      for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        const double dx = x[j] - x[i], dy = y[j] - y[i], reach = r + start[j].Radius;
        touches += dx * dx + dy * dy < reach * reach;
      }
      for (const Segment& s : segments) {
        const double ex = s.bx - s.ax, ey = s.by - s.ay;
        double t = ((x[i] - s.ax) * ex + (y[i] - s.ay) * ey) / (ex * ex + ey * ey);
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double dx = s.ax + t * ex - x[i], dy = s.ay + t * ey - y[i];
        touches += dx * dx + dy * dy < r * r;
      }
      for (int p = 1; p <= g.table.PocketCount; ++p) {
        const double dx = g.table.Pockets[p].X - x[i], dy = g.table.Pockets[p].Y - y[i];
        touches += std::sqrt(dx * dx + dy * dy) < g.table.Pockets[p].Radius;
      }
    }
    benchmark::DoNotOptimize(touches);
    benchmark::ClobberMemory();
    state.SetIterationTime(ThreadSeconds() - t0);
  }
  state.counters["moving"] = n;
  state.counters["segments"] = static_cast<double>(segments.size());
}
BENCHMARK(BM_BruteForceStep_EveryBallMoving)->UseManualTime();

}  // namespace
