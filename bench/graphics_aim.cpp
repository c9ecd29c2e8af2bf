// One aiming move with every aid on: the last cue, aiming line, exit line and power erased
// tile by tile, the new ones drawn, the close-up refreshed, everything presented. The cue
// ball in the D is aimed at the pack of a full-snooker rack and swung a little each move.
// Reports the median and the worst of 2000 moves, and how many of them changed the target
// (those redraw the close-up's picture as well).
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench --benchmark_filter=Aim
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "full_snooker_window.h"

namespace {

constexpr int kMoves = 2000;

void BM_OneAimingMoveWithTheAidsOn(benchmark::State& state) {
  Holder h;
  for (MenuItem m : {MenuItem::TargetCloseup, MenuItem::CueBallImpact, MenuItem::TargetExit})
    h.SetChecked(m, true);
  ShowFullSnookerWindow(h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  h.SetCursorPos = [](Point) {};   // the pointer of the machine running the benchmark stays put

  // The grab: the cue ball on the brown spot, the cue pulled back toward the baulk cushion.
  Ball& cue = h.game.table.Balls[1];
  cue.X = h.game.table.Balls[h.game.BrownBall].X + 3000;
  cue.Y = h.game.table.Balls[h.game.BrownBall].Y + 2000;
  h.DrawTableBase();
  h.DrawBalls();
  h.PresentDirtyTiles();
  h.StruckBall = 1;
  h.PressPoint = {cue.X, cue.Y};
  h.CueLineStart = h.PressPoint;
  h.CueVector = {8000, 300};
  h.CueTip = {cue.X + 8000, cue.Y + 300};
  h.Aiming = true;

  std::vector<double> us;
  int targetChanges = 0;
  for (auto _ : state) {
    us.clear();
    targetChanges = 0;
    for (int k = 0; k < kMoves; ++k) {
      const int16_t before = h.LastPredictedTarget;
      const float dy = k % 2 ? 3000.0f : -3000.0f;
      const auto t0 = std::chrono::steady_clock::now();
      h.Table_MouseMove(1, 0, static_cast<float>(h.PressPoint.X), h.PressPoint.Y + dy);
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      targetChanges += h.LastPredictedTarget != before;
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["worst_us"] = us.back();
  state.counters["target_changes"] = targetChanges;
  state.counters["picture_px"] = h.view.Table->width() * 1000.0 + h.view.Table->height();
}

// The window of the drawing-step benchmark, and one whose table picture is 1920 wide.
BENCHMARK(BM_OneAimingMoveWithTheAidsOn)
    ->Args({1920, 1080})
    ->Args({2134, 1372})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
