// The pacing of a shot in the window: full-power break-offs of full snooker played out by
// the shot loop at 200 steps, with the real clock, and the time between one step's
// presentation and the next recorded. A step is due every 10 ms; reports the median, the
// 99th percentile and the longest interval, and how many were longer than 20 ms.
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
  std::vector<std::chrono::steady_clock::time_point> presented;
  void PresentDirtyTiles() override {
    Holder::PresentDirtyTiles();
    presented.push_back(std::chrono::steady_clock::now());
  }
};

void BM_PacingOfShotsInTheWindow(benchmark::State& state) {
  TimedHolder h;
  ShowFullSnookerWindow(h, 1920, 1080);

  std::vector<double> ms;
  int steps = 0;
  for (auto _ : state) {
    ms.clear();
    steps = 0;
    for (int shot = 0; shot < kShots; ++shot) {
      h.SetupBalls();
      h.DrawTableBase();
      h.DrawBalls();
      h.PresentDirtyTiles();
      // The cue ball into the apex of the pack (the red nearest to it), a little off the
      // middle each time.
      int apexIndex = 2;
      for (int i = 2; i <= h.BallCount; ++i)
        if (h.Balls[i].Value == 1 && h.Balls[i].X > h.Balls[apexIndex].X) apexIndex = i;
      const Ball& apex = h.Balls[apexIndex];
      const double dx = apex.X - h.Balls[1].X, dy = apex.Y + 200.0 * shot - h.Balls[1].Y;
      h.DontDraw = false;
      h.SetSimulationSteps(200);
      h.StrikeCueBall(static_cast<float>(std::atan2(dx, dy)), 300000);
      h.presented.clear();
      h.RunShotAnimation();
      steps += static_cast<int>(h.presented.size());
      for (size_t k = 1; k < h.presented.size(); ++k)
        ms.push_back(std::chrono::duration<double, std::milli>(h.presented[k] - h.presented[k - 1]).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) {
    state.SkipWithError("no shot was played");
    return;
  }
  state.counters["steps"] = steps;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["over_20ms"] = static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 20.0));
}
BENCHMARK(BM_PacingOfShotsInTheWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
