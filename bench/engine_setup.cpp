// Setting up a frame's table: balls, cushions and pockets of a full-snooker frame.
#include <benchmark/benchmark.h>

#include "headless_ports.h"

static void BM_SetupFullSnookerTable(benchmark::State& state) {
  HeadlessGame h;
  h.Ports.Checks[MenuItem::ShortSnooker] = false;
  h.Ports.Checks[MenuItem::FullSnooker] = true;
  for (auto _ : state) {
    h.G->SetupBalls();
    h.G->SetupCushions();
    h.G->SetupPockets();
    benchmark::DoNotOptimize(h.G->Balls.data());
  }
}
BENCHMARK(BM_SetupFullSnookerTable);
