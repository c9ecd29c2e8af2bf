// Drawing one animation step of a full-snooker break with the table view at 1920 x 1080:
// every moving ball erased and drawn again, then the dirty tiles presented. Reports the
// median and the worst of 1000 steps.
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench
//   xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb build/bin/graphics_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "full_snooker_window.h"

namespace {

constexpr int kSteps = 1000;

// Ball motion standing in for the physics: the cue ball runs into the pack at full power,
// then every ball spreads out, slowing down and bouncing off the cushions.
struct Break {
  Holder& h;
  std::vector<double> x, y, vx, vy;
  bool scattered = false;

  explicit Break(Holder& holder) : h(holder) {
    for (int i = 0; i <= h.game.table.BallCount; ++i) {
      x.push_back(h.game.table.Balls[i].X);
      y.push_back(h.game.table.Balls[i].Y);
      vx.push_back(0);
      vy.push_back(0);
    }
    vx[1] = -1500;   // 300000 / 200 units a step
    vy[1] = (h.game.table.Balls[2].Y - y[1]) * 1500 / (x[1] - h.game.table.Balls[2].X);
  }

  bool Moving(int i) const { return vx[i] != 0 || vy[i] != 0; }

  void Move(int i) {
    const double lo = h.game.table.BorderWidth + h.game.table.Balls[i].Radius;
    const double hiX = h.game.table.TableLength - lo, hiY = h.game.table.TableWidth - lo;
    x[i] += vx[i];
    y[i] += vy[i];
    if (x[i] < lo || x[i] > hiX) vx[i] = -vx[i], x[i] = std::clamp(x[i], lo, hiX);
    if (y[i] < lo || y[i] > hiY) vy[i] = -vy[i], y[i] = std::clamp(y[i], lo, hiY);
    vx[i] *= 0.997;
    vy[i] *= 0.997;
    if (std::hypot(vx[i], vy[i]) < 5) vx[i] = vy[i] = 0;
    h.game.table.Balls[i].X = static_cast<int32_t>(x[i]);
    h.game.table.Balls[i].Y = static_cast<int32_t>(y[i]);
  }

  void Scatter() {
    scattered = true;
    for (int i = 1; i <= h.game.table.BallCount; ++i) {
      const double a = i * 2.399963;   // spread evenly round the circle
      const double speed = i <= h.game.RedCount + 1 ? 600 + 60 * (i % 9) : 0;
      vx[i] = speed * std::cos(a);
      vy[i] = speed * std::sin(a);
    }
  }

  // One step: erase, move and draw every moving ball, then present.
  void Step() {
    if (!scattered && x[1] < h.game.table.Balls[2].X + 3 * h.game.table.Balls[1].Radius) Scatter();
    for (int i = 1; i <= h.game.table.BallCount; ++i) {
      if (!Moving(i)) continue;
      h.EraseBall(i);
      Move(i);
      h.DrawBall(i);
    }
    h.PresentDirtyTiles();
  }
};

void BM_DrawOneStepOfAFullSnookerBreak(benchmark::State& state) {
  Holder h;
  ShowFullSnookerWindow(h, 1920, 1080);

  std::vector<double> us;
  for (auto _ : state) {
    state.PauseTiming();
    h.game.SetupBalls();
    h.DrawTableBase();
    h.DrawBalls();
    h.PresentDirtyTiles();
    Break shot(h);
    us.clear();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) {
      const auto t0 = std::chrono::steady_clock::now();
      shot.Step();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["worst_us"] = us.back();
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["picture_px"] = h.view.Table->width() * 1000.0 + h.view.Table->height();
}

BENCHMARK(BM_DrawOneStepOfAFullSnookerBreak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Every benchmark's settings (the window placement among them) go to a folder of this run,
  // so that a run changes neither the next one nor the user's own game.
  QTemporaryDir settings;
  if (settings.isValid()) qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
