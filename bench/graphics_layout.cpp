// One re-layout of the table view at 1920 x 1080, as a window resize makes it: the table
// picture placed, the background composed from the game's table picture, every ball sprite
// made, the panel and the panes laid out and painted, and the view presented. Full snooker
// (22 sprites) and pool (16 sprites and the marking sheets), on the project's data folder.
// Then a burst of 20 resize events, as dragging a window edge gives, handled until the view
// shows the last size: the cost of the whole burst.
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench --benchmark_filter=Layout
#include <benchmark/benchmark.h>

#include <string>

#include "app/holder.h"
#include "platform/events.h"

namespace {

std::string ProjectDataFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../data/";
}

void SetUpTable(Holder& h, bool pool) {
  h.DataFolder = ProjectDataFolder();
  h.game.SetChosenGame(pool ? Game::GameChoice::Pool : Game::GameChoice::FullSnooker);
  h.game.GameFamily = pool ? FamilyPool : FamilySnooker;
  h.game.table.SetStandardTableFields();
  h.game.SetupBalls();
  h.game.SetupCushions();
  h.game.SetupPockets();
  h.game.SetTableSize();
}

void BM_LayoutTableAt1920x1080(benchmark::State& state) {
  const bool pool = state.range(0) == 1;
  Holder h;
  SetUpTable(h, pool);
  h.PlacementRestored = true;   // the stored placement of the user's own game stays out
  h.show();
  h.resize(1920, 1080);
  platform::PumpUntil([] { return false; }, 0.3);
  for (auto _ : state) h.LayoutTable();
  state.counters["picture_px"] = h.view.Table->width() * 1000.0 + h.view.Table->height();
  state.SetLabel(pool ? "pool" : "full snooker");
}

BENCHMARK(BM_LayoutTableAt1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BurstOf20ResizesTo1920x1080(benchmark::State& state) {
  Holder h;
  SetUpTable(h, false);
  h.PlacementRestored = true;
  h.show();
  h.resize(1920, 1080);
  platform::PumpUntil([] { return false; }, 0.3);
  h.LayoutTable();
  const int settledWidth = h.view.Table->width();
  for (auto _ : state) {
    const Backbuff* before = h.view.TableBackBuffer.get();
    for (int i = 20; i >= 1; --i) h.resize(1920 - 4 * i, 1080 - 2 * i);
    h.resize(1920, 1080);
    platform::PumpUntil([&] { return h.view.TableBackBuffer.get() != before && h.view.Table->width() == settledWidth; }, 5.0);
  }
}

BENCHMARK(BM_BurstOf20ResizesTo1920x1080)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
