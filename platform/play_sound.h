// Asynchronous playback of wave files by path, one sound at a time.
#pragma once

#include <string>

class QThread;
class WaveWorker;

// What the game's sound procedures play through; tests put a recorder in its place.
struct IWavePlayer {
  virtual ~IWavePlayer() = default;
  // Starts the wave file at path and returns at once; a sound still playing is cut off.
  // A file that is missing or cannot be decoded plays nothing and reports nothing.
  virtual void PlaySoundFile(const std::string& path) = 0;
};

// Plays through Qt Multimedia on an audio thread of its own, so that sound goes on while
// the game thread is busy. Decoded files are kept for the whole run, keyed by path.
// Without an audio device every request is silent. Create it after the application object,
// and use it from the thread that made it.
class ThreadedWavePlayer final : public IWavePlayer {
 public:
  ThreadedWavePlayer();
  ~ThreadedWavePlayer() override;   // cuts off the sound and ends the audio thread
  ThreadedWavePlayer(const ThreadedWavePlayer&) = delete;
  ThreadedWavePlayer& operator=(const ThreadedWavePlayer&) = delete;

  // Starts the media back end (the device list, the sound server's connection) on this
  // thread, once; the first PlaySoundFile starts it if nothing has. Making the player does
  // not, so that a window need not wait for the sound server before it shows.
  void StartBackend();
  void PlaySoundFile(const std::string& path) override;
  // Reads and decodes a file ahead of its first use, so that its first play starts at once.
  void Preload(const std::string& path);
  // Returns when the audio thread has handled every earlier request.
  void Sync();
  // Requests handled so far, and of them those that started a sound on a device.
  int Handled() const;
  int Started() const;

 private:
  QThread* Thread;
  WaveWorker* Worker;
  bool BackendStarted = false;
};
