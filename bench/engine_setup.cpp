// Setting up a frame's table: balls, cushions and pockets of a full-snooker frame.
#include <benchmark/benchmark.h>

#include "headless_ports.h"

static void BM_SetupFullSnookerTable(benchmark::State& state) {
  HeadlessGame h;
  h.G->SetChosenGame(Game::GameChoice::FullSnooker);
  for (auto _ : state) {
    h.G->SetupBalls();
    h.G->SetupCushions();
    h.G->SetupPockets();
    benchmark::DoNotOptimize(h.G->table.Balls.data());
  }
}
BENCHMARK(BM_SetupFullSnookerTable);
