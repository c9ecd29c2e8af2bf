/*
 * Plays wave files from the data folder, either at once or from a timed queue. PlayWave drops a
 * sound while DontDraw is set, when the file is known missing, or when the same name passed less
 * than RepeatWindow seconds ago. Whether a file exists is checked once per name and remembered in
 * comma-joined lists. QueueWav adds entries with a due time, and the timer tick plays those that
 * are due. WaitForSoundQueue pumps events until every entry is marked PlayedDue.
 */
#include "graphics/sound_queue.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr float SecondsPerDay = 86400.0f;
constexpr float RepeatWindow = 0.1f;

bool Listed(const std::string& list, std::string_view name) {
  return list.find(name) != std::string::npos;
}

bool IsNormalFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

float SecondsSince(float now, float then) {
  float d = now - then;
  // A backward jump of more than half a day means midnight passed: now 10 and then 86390 give
  // -86380, plus 86400 makes 20.
  if (d < -SecondsPerDay / 2.0f) d += SecondsPerDay;
  return d;
}

SnookerSound::SnookerSound(IWavePlayer& player, SoundHooks hooks)
    : Player(player), Hooks(std::move(hooks)) {}

void SnookerSound::PlayWave(std::string_view Name) {
  if (Hooks.DontDraw()) return;
  SoundCacheRecord& c = SoundCache;
  if (Listed(c.MissingList, Name)) return;
  const float elapsed = SecondsSince(Hooks.TimeOfDay(), c.LastTime);
  // The repeat test only looks at the one last name, so alternating names are never suppressed.
  if (Name == c.LastName && elapsed < RepeatWindow) return;
  c.LastTime = Hooks.TimeOfDay();
  c.LastName = Name;
  // Each name is looked up once per run; later changes to the folder go unnoticed.
  const std::string path = Hooks.DataFolder() + std::string(Name);
  if (!Listed(c.FoundList, Name)) {
    // A name is looked up only while it is not in FoundList, so it lands in exactly one of the two
    // lists.
    std::string& list = IsNormalFile(path) ? c.FoundList : c.MissingList;
    list += ',';
    list += Name;
  }
  if (Listed(c.FoundList, Name)) Player.PlaySoundFile(path);
}

void SnookerSound::QueueWav(std::string_view Name, float Delay) {
  const float due = Hooks.TimeOfDay() + Delay;
  SoundQueue.push_back(WavQueueEntry{std::string(Name), due});
}

void SnookerSound::WavQueTimer_Timer() {
  // Slot 0 is the spare entry, so n is the number of queued entries.
  const size_t n = SoundQueue.size() - 1;
  for (size_t i = 1; i <= n; ++i) {
    if (SoundQueue[i].Due == PlayedDue) continue;
    // An entry plays only once its due time has strictly passed.
    if (SecondsSince(Hooks.TimeOfDay(), SoundQueue[i].Due) > 0.0f) {
      const std::string name = SoundQueue[i].Name;
      PlayWave(name);
      // Marked played whatever PlayWave did, so the queue always drains.
      SoundQueue[i].Due = PlayedDue;
    }
  }
}

bool SnookerSound::WavQueueIdle() const {
  // The scan starts past the spare slot 0 and stops at the first entry still waiting.
  size_t i = 1;
  while (i < SoundQueue.size() && SoundQueue[i].Due == PlayedDue) ++i;
  return i == SoundQueue.size();
}

void SnookerSound::WaitForSoundQueue() {
  do {
    Hooks.DoEvents();
    Hooks.YieldTimeSlice();
  } while (!WavQueueIdle());
}
