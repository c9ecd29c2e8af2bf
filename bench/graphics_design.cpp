// Loading the largest sample design and rebuilding the table view at 1920 x 1080: the file
// read and checked, the frame reset on it, the background composed and the view rebuilt.
//
//   QT_QPA_PLATFORM=offscreen build/bin/graphics_bench --benchmark_filter=Design
//   (PLIMBERSTONE_DATA names the data folder; default: data/ beside build/)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <span>

#include "app/holder.h"
#include "platform/events.h"
#include "table/design.h"

namespace {

QDir DataDir() {
  QString dir = QString::fromLocal8Bit(qgetenv("PLIMBERSTONE_DATA"));
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + "/../../data";
  return QDir(dir);
}

// The largest design file of the data folder; empty when it has none.
QString LargestDesign() {
  QString largest;
  qint64 size = -1;
  for (const QFileInfo& f : DataDir().entryInfoList({"*.tdf"}, QDir::Files))
    if (f.size() > size) size = f.size(), largest = f.absoluteFilePath();
  return largest;
}

// The window shown at 1920 x 1080 on the data folder, laid out.
void ShowAtFullHd(Holder& h) {
  h.DataFolder = DataDir().absolutePath().toStdString() + "/";
  h.PlacementRestored = true;
  h.resize(1920, 1080);
  h.show();
  platform::PumpUntil([] { return false; }, 0.3);
  h.LayoutTable();
}

void BM_LoadLargestDesignAndRebuildView(benchmark::State& state) {
  const QString largest = LargestDesign();
  if (largest.isEmpty()) {
    state.SkipWithError("no design in the data folder");
    return;
  }
  Holder h;
  ShowAtFullHd(h);
  const std::string file = largest.toStdString();
  for (auto _ : state) {
    if (!h.game.LoadTableDesign(file)) state.SkipWithError("the design is unusable");
  }
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(largest).size());
  state.counters["picture_px"] = h.view.Table->width() * 1000.0 + h.view.Table->height();
}
BENCHMARK(BM_LoadLargestDesignAndRebuildView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two parts of it on their own: the file read and checked, and the view rebuilt on the
// design in play (the frame reset and the layout around them are the rest).
void BM_ReadLargestDesignFile(benchmark::State& state) {
  const QString file = LargestDesign();
  if (file.isEmpty()) {
    state.SkipWithError("no design in the data folder");
    return;
  }
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (auto _ : state) benchmark::DoNotOptimize(ReadTableDesignFile(view));
}
BENCHMARK(BM_ReadLargestDesignFile)->Unit(benchmark::kMicrosecond);

void BM_RebuildViewOnLargestDesign(benchmark::State& state) {
  const QString file = LargestDesign();
  if (file.isEmpty()) {
    state.SkipWithError("no design in the data folder");
    return;
  }
  Holder h;
  ShowAtFullHd(h);
  if (!h.game.LoadTableDesign(file.toStdString())) state.SkipWithError("the design is unusable");
  for (auto _ : state) h.RebuildTableView();
}
BENCHMARK(BM_RebuildViewOnLargestDesign)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
