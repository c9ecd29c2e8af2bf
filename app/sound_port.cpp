// The main window's sound: the wave player, the sound queue and its timer.
#include "app/holder.h"
#include "platform/events.h"

void Holder::StartSound() {
  WavePlayer = std::make_unique<ThreadedWavePlayer>();
  Sounds = std::make_unique<SnookerSound>(
      *WavePlayer, SoundHooks{[this] { return DataFolder; }, [this] { return ShownGame().DontDraw; },
                              [this] { return TimeOfDay(); }, [this] { DoEvents(); },
                              [this] { YieldTimeSlice(); }});
  WavQueTimer = new platform::Timer(this);
  WavQueTimer->OnTimer = [this] { Sounds->WavQueTimer_Timer(); };
  WavQueTimer->SetInterval(SnookerSound::WavQueTimerInterval);
  WavQueTimer->SetEnabled(true);
  // The sound server is reached once the table has been drawn, unless a sound comes first.
  platform::AfterNextPaint(view.Table, [this] { WavePlayer->StartBackend(); });
}

void Holder::PlayWave(std::string_view name) {
  if (Sounds) Sounds->PlayWave(name);
}

void Holder::QueueWav(std::string_view name, float delay) {
  if (Sounds) Sounds->QueueWav(name, delay);
}

void Holder::WaitForSoundQueue() {
  if (Sounds) Sounds->WaitForSoundQueue();
}
