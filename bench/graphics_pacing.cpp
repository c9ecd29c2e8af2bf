// The pacing of a shot in the window: full-power break-offs of full snooker played out by
// the shot loop at 200 steps, with the real clock, and the time between one step's
// presentation and the next recorded. A step is due every 10 ms; reports the median, the
// 99th percentile and the longest interval, and how many were longer than 20 ms; then where
// an interval goes, as 99th percentiles: how late a step began after its due time, its
// computation, and its presentation.
//
//   xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb
//     build/bin/graphics_bench --benchmark_filter=Pacing
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "full_snooker_window.h"

namespace {

constexpr int kShots = 6;

// The window, with the time of every presentation of the table view.
struct TimedHolder : Holder {
  using Time = std::chrono::steady_clock::time_point;
  std::vector<Time> presented;
  // Where each interval went: the last counter read before the step (its wake), and the
  // start of its present.
  std::vector<Time> woke, presenting;
  Time firstRead, lastRead;
  bool anyRead = false;
  int64_t Counter() override {
    const int64_t c = Holder::Counter();
    lastRead = std::chrono::steady_clock::now();
    if (!anyRead) firstRead = lastRead;
    anyRead = true;
    return c;
  }
  void PresentDirtyTiles() override {
    woke.push_back(lastRead);
    presenting.push_back(std::chrono::steady_clock::now());
    Holder::PresentDirtyTiles();
    presented.push_back(std::chrono::steady_clock::now());
  }
};

void BM_PacingOfShotsInTheWindow(benchmark::State& state) {
  TimedHolder h;
  ShowFullSnookerWindow(h, 1920, 1080);

  std::vector<double> ms, late, compute, present;
  int steps = 0;
  auto millis = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  for (auto _ : state) {
    ms.clear();
    late.clear();
    compute.clear();
    present.clear();
    steps = 0;
    for (int shot = 0; shot < kShots; ++shot) {
      h.game.SetupBalls();
      h.DrawTableBase();
      h.DrawBalls();
      h.PresentDirtyTiles();
      // The cue ball into the apex of the pack (the red nearest to it), a little off the
      // middle each time.
      int apexIndex = 2;
      for (int i = 2; i <= h.game.table.BallCount; ++i)
        if (h.game.table.Balls[i].Value == 1 && h.game.table.Balls[i].X > h.game.table.Balls[apexIndex].X) apexIndex = i;
      const Ball& apex = h.game.table.Balls[apexIndex];
      const double dx = apex.X - h.game.table.Balls[1].X, dy = apex.Y + 200.0 * shot - h.game.table.Balls[1].Y;
      h.game.DontDraw = false;
      h.game.table.SetSimulationSteps(200);
      h.game.StrikeCueBall(static_cast<float>(std::atan2(dx, dy)), 300000);
      h.presented.clear();
      h.woke.clear();
      h.presenting.clear();
      h.anyRead = false;
      h.game.RunShotAnimation();
      steps += static_cast<int>(h.presented.size());
      for (size_t k = 1; k < h.presented.size(); ++k) {
        ms.push_back(millis(h.presented[k] - h.presented[k - 1]));
        late.push_back(millis(h.woke[k] - h.firstRead) - 10.0 * static_cast<double>(k));
        compute.push_back(millis(h.presenting[k] - h.woke[k]));
        present.push_back(millis(h.presented[k] - h.presenting[k]));
      }
    }
  }
  for (auto* v : {&ms, &late, &compute, &present}) std::sort(v->begin(), v->end());
  if (ms.empty()) {
    state.SkipWithError("no shot was played");
    return;
  }
  auto p99 = [](const std::vector<double>& v) { return v[v.size() * 99 / 100]; };
  state.counters["steps"] = steps;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = p99(ms);
  state.counters["max_ms"] = ms.back();
  state.counters["late_p99_ms"] = p99(late);
  state.counters["compute_p99_ms"] = p99(compute);
  state.counters["present_p99_ms"] = p99(present);
  state.counters["over_20ms"] = static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 20.0));
}
BENCHMARK(BM_PacingOfShotsInTheWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
