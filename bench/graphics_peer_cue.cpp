// Receiving the peer's cue line ("CUE2") with the table view at 1920 x 1080: the tiles of
// the last line presented, the new line drawn on the table picture and its tiles marked.
// The cue ball near the brown spot is aimed by the peer at the pack of a full-snooker rack,
// its tip swinging from side to side each message. Reports the median and the worst of 2000
// messages, the window's part alone and with the pending events handled once after it, as
// the message's handler does.
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench --benchmark_filter=PeerCue
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/holder.h"
#include "full_snooker_window.h"
#include "platform/events.h"

namespace {

constexpr int kMessages = 2000;

void BM_PeerCueLineReceived(benchmark::State& state) {
  const bool pump = state.range(2) != 0;
  Holder h;
  h.game.NetworkGame = true;
  ShowFullSnookerWindow(h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));

  Ball& cue = h.game.table.Balls[1];
  cue.X = h.game.table.Balls[h.game.BrownBall].X + 3000;
  cue.Y = h.game.table.Balls[h.game.BrownBall].Y + 2000;
  h.DrawTableBase();
  h.DrawBalls();
  h.PresentDirtyTiles();
  const Point start{cue.X, cue.Y};

  std::vector<double> us;
  for (auto _ : state) {
    us.clear();
    for (int k = 0; k < kMessages; ++k) {
      // A pull of 8000 to 16000 behind the ball, swinging 3000 either side.
      const Point tip{start.X + 8000 + 4 * (k % 2000), start.Y + (k % 2 ? 3000 : -3000)};
      const auto t0 = std::chrono::steady_clock::now();
      h.ShowPeerCue(start, tip);
      if (pump) platform::DoEvents();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["worst_us"] = us.back();
  state.counters["picture_px"] = h.view.Table->width() * 1000.0 + h.view.Table->height();
}

// The window's part alone, then with the events handled once.
BENCHMARK(BM_PeerCueLineReceived)
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
