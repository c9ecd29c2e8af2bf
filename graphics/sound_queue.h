// The game's sounds: wave files of the data folder played at once (PlayWave) or from a
// timed queue (QueueWav) that a 100 ms timer plays out, with the wait for it to drain.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/play_sound.h"
#include "rules/outward.h"

// One queued sound.
struct WavQueueEntry {
  std::string Name;   // relative to the data folder, e.g. "foul.wav"
  float Due = 0.0f;   // time of day from which it may play; PlayedDue once played
};

// What PlayWave remembers for the whole run.
struct SoundCacheRecord {
  std::string LastName;      // the last sound that passed the repeat test
  std::string MissingList;   // ",name" for each wave file found missing
  std::string FoundList;     // ",name" for each wave file found present
  float LastTime = 0.0f;     // time of day at which LastName passed the repeat test

  bool operator==(const SoundCacheRecord&) const = default;
};

// What the sounds need from the main window; every member must be set.
struct SoundHooks {
  std::function<std::string()> DataFolder;   // ends in "/"
  std::function<bool()> DontDraw;            // set while the computer tries shots unseen
  std::function<float()> TimeOfDay;          // seconds since midnight
  std::function<void()> DoEvents;            // lets pending events (the queue's tick) run
  std::function<void()> YieldTimeSlice;
};

class SnookerSound final : public ISound {
 public:
  static constexpr float PlayedDue = 100000.0f;     // later than any time of day
  static constexpr int WavQueTimerInterval = 100;   // milliseconds between ticks

  SnookerSound(IWavePlayer& player, SoundHooks hooks);

  SoundCacheRecord SoundCache;
  // Slot 0 is spare; entries follow in the order queued and are never removed.
  std::vector<WavQueueEntry> SoundQueue = std::vector<WavQueueEntry>(1);

  // Plays DataFolder & Name at once, unless DontDraw is set, the file is known missing or
  // the same name passed less than 0.1 s ago.
  void PlayWave(std::string_view Name) override;
  // Queues Name to play no earlier than Delay seconds from now.
  void QueueWav(std::string_view Name, float Delay) override;
  // The queue timer's tick: plays every entry whose time has come, in queue order.
  void WavQueTimer_Timer();
  // True when no queued entry is waiting.
  bool WavQueueIdle() const;
  // Lets events run, at least once, until every queued entry has played.
  void WaitForSoundQueue() override;

 private:
  IWavePlayer& Player;
  SoundHooks Hooks;
};

// Seconds from then to now on the time of day. A difference of more than half a day
// backwards means midnight has passed in between, and a day is added.
float SecondsSince(float now, float then);
