// Loading the largest sample design and rebuilding the table view at 1920 x 1080: the file
// read and checked, the frame reset on it, the background composed and the view rebuilt.
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench --benchmark_filter=Design
//   (PLIMBERSTONE_DATA names the data folder; default: data/ beside build/)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/holder.h"
#include "platform/events.h"

namespace {

void BM_LoadLargestDesignAndRebuildView(benchmark::State& state) {
  QString dataDir = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_DATA"));
  if (dataDir.isEmpty()) dataDir = QCoreApplication::applicationDirPath() + "/../../data";
  const QDir data(dataDir);
  QString largest;
  qint64 size = -1;
  for (const QFileInfo& f : data.entryInfoList({"*.tdf"}, QDir::Files))
    if (f.size() > size) size = f.size(), largest = f.absoluteFilePath();
  if (largest.isEmpty()) {
    state.SkipWithError("no design in the data folder");
    return;
  }
  Holder h;
  h.DataFolder = data.absolutePath().toStdString() + "/";
  h.PlacementRestored = true;
  h.resize(1920, 1080);
  h.show();
  platform::PumpUntil([] { return false; }, 0.3);
  h.LayoutTable();
  const std::string file = largest.toStdString();
  for (auto _ : state) {
    if (!h.LoadTableDesign(file)) state.SkipWithError("the design is unusable");
  }
  state.counters["file_bytes"] = static_cast<double>(size);
  state.counters["picture_px"] = h.Table->width() * 1000.0 + h.Table->height();
}
BENCHMARK(BM_LoadLargestDesignAndRebuildView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
