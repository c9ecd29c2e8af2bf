/*
 * Plays WAV sound effects on a separate audio thread. ThreadedWavePlayer posts each request to a
 * WaveWorker that lives on that thread. Play cuts the running sound, takes decoded samples from a
 * per-path cache, and starts them on one sink that is rebuilt only when the format or the default
 * output changes. Preload only fills the cache, and Sync waits until every earlier request has
 * run. Any thread can read the Handled and Started counters.
 */
#include "platform/play_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <map>
#include <memory>
#include <span>

#include "platform/wave_file.h"

namespace {

// Larger files are not sound effects; refusing them keeps a stray file from filling memory.
constexpr qint64 MaxWaveFileBytes = 64 << 20;

struct Decoded {
  QAudioFormat Format;
  QByteArray Samples;
};

// Returns null when the file cannot be opened, is over the limit, fails to decode or has no
// samples; each decoded sample kind maps onto one Qt sample format.
std::shared_ptr<const Decoded> ReadWave(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > MaxWaveFileBytes) return nullptr;
  const QByteArray bytes = file.readAll();
  const auto wave = DecodeWave(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                         size_t(bytes.size())));
  if (!wave || wave->Samples.empty()) return nullptr;
  auto d = std::make_shared<Decoded>();
  d->Format.setSampleRate(wave->SampleRate);
  d->Format.setChannelCount(wave->Channels);
  switch (wave->Kind) {
    case WaveSampleKind::UInt8: d->Format.setSampleFormat(QAudioFormat::UInt8); break;
    case WaveSampleKind::Int16: d->Format.setSampleFormat(QAudioFormat::Int16); break;
    case WaveSampleKind::Int32: d->Format.setSampleFormat(QAudioFormat::Int32); break;
    case WaveSampleKind::Float32: d->Format.setSampleFormat(QAudioFormat::Float); break;
  }
  d->Samples = QByteArray(reinterpret_cast<const char*>(wave->Samples.data()),
                          qsizetype(wave->Samples.size()));
  return d;
}

}  // namespace

// Lives on the audio thread; every member runs there.
class WaveWorker : public QObject {
 public:
  std::atomic<int> Handled{0};
  std::atomic<int> Started{0};

  void Play(const std::string& path) {
    Cut();
    const auto sound = Load(path);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (sound && !device.isNull()) {
      // A sink is reused across sounds; a different format or default device forces a new one.
      if (!Sink || SinkFormat != sound->Format || SinkDevice != device) {
        Sink = std::make_unique<QAudioSink>(device, sound->Format);
        SinkFormat = sound->Format;
        SinkDevice = device;
      }
      // Cut closed Source, so reopening it here reads the new samples from the start.
      Source.setData(sound->Samples);
      Source.open(QIODevice::ReadOnly);
      Sink->start(&Source);
      // Started counts only sounds whose start gave no error, while Handled counts every request,
      // including unplayable ones.
      if (Sink->error() == QAudio::NoError) Started.fetch_add(1);
    }
    Handled.fetch_add(1);
  }

  void Cut() {
    if (Sink) {
      Sink->reset();   // drop what is buffered, so the old sound stops at once
      Sink->stop();
    }
    Source.close();
  }

  std::shared_ptr<const Decoded> Load(const std::string& path) {
    auto it = Cache.find(path);
    // A failed read is cached as null too, so an unplayable file is read once and then skipped.
    if (it == Cache.end()) it = Cache.emplace(path, ReadWave(path)).first;
    return it->second;
  }

  ~WaveWorker() override {
    Cut();
    Sink.reset();
  }

 private:
  std::map<std::string, std::shared_ptr<const Decoded>> Cache;   // null: unplayable
  std::unique_ptr<QAudioSink> Sink;
  QAudioFormat SinkFormat;
  QAudioDevice SinkDevice;
  QBuffer Source{this};   // a child, so it moves to the audio thread with the worker
};

ThreadedWavePlayer::ThreadedWavePlayer() : Thread(new QThread), Worker(new WaveWorker) {
  Thread->setObjectName("audio");
  Worker->moveToThread(Thread);
  // The worker is deleted on its own thread once the event loop ends, so Cut and the sink teardown
  // run there.
  QObject::connect(Thread, &QThread::finished, Worker, &QObject::deleteLater);
  Thread->start();
}

ThreadedWavePlayer::~ThreadedWavePlayer() {
  Thread->quit();
  Thread->wait();
  delete Thread;
}

void ThreadedWavePlayer::StartBackend() {
  if (BackendStarted) return;
  BackendStarted = true;
  // The back end starts on this thread, not on the audio thread.
  (void)QMediaDevices::audioOutputs();
}

void ThreadedWavePlayer::PlaySoundFile(const std::string& path) {
  StartBackend();
  WaveWorker* w = Worker;
  // The path is captured by value because the lambda runs later on the audio thread.
  QMetaObject::invokeMethod(w, [w, path] { w->Play(path); }, Qt::QueuedConnection);
}

void ThreadedWavePlayer::Preload(const std::string& path) {
  WaveWorker* w = Worker;
  QMetaObject::invokeMethod(w, [w, path] { w->Load(path); }, Qt::QueuedConnection);
}

void ThreadedWavePlayer::Sync() {
  // An empty call queued behind the earlier ones; blocking until it runs means all of them are
  // done. Calling this from the audio thread would deadlock.
  QMetaObject::invokeMethod(Worker, [] {}, Qt::BlockingQueuedConnection);
}

int ThreadedWavePlayer::Handled() const { return Worker->Handled.load(); }
int ThreadedWavePlayer::Started() const { return Worker->Started.load(); }
