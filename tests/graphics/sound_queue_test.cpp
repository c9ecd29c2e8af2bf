// The sound procedures on a clock and an event pump that the test drives, playing into a
// recorder: the repeat filter, missing files, DontDraw, due times and the wait.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <utility>

#include "graphics/sound_queue.h"

namespace {

struct RecordingPlayer : IWavePlayer {
  std::vector<std::string> Played;   // full paths, in order
  void PlaySoundFile(const std::string& path) override { Played.push_back(path); }
};

// A data folder with "strike.wav", "click.wav" and "foul.wav"; every other name is missing.
struct SoundFixture : ::testing::Test {
  QTemporaryDir Dir;
  std::string Folder = Dir.path().toStdString() + "/";
  RecordingPlayer Player;
  float Now = 43200.0f;
  bool DontDraw = false;
  int Pumps = 0;
  std::function<void()> OnPump;
  SnookerSound Sound{Player, SoundHooks{[this] { return Folder; }, [this] { return DontDraw; },
                                        [this] { return Now; },
                                        [this] {
                                          ++Pumps;
                                          if (OnPump) OnPump();
                                        },
                                        [] {}}};

  void SetUp() override {
    for (const char* name : {"strike.wav", "click.wav", "foul.wav"}) AddFile(name);
  }
  void AddFile(const std::string& name) { std::ofstream(Folder + name) << "RIFF"; }
  // The names played so far, relative to the data folder.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : Player.Played) names.push_back(p.substr(Folder.size()));
    return names;
  }
};

using Calls = std::vector<std::pair<float, std::string>>;   // time of day, name
using Names = std::vector<std::string>;

TEST_F(SoundFixture, RepeatOfTheSameNameWithinATenthOfASecondIsDropped) {
  struct Case {
    const char* what;
    Calls calls;
    Names played;
  };
  const Case cases[] = {
      {"0.05 s apart", {{10.0f, "click.wav"}, {10.05f, "click.wav"}}, {"click.wav"}},
      // 0.6f - 0.5f is not below 0.1f in single precision, so this is exactly on the limit.
      {"0.1 s apart", {{0.5f, "click.wav"}, {0.6f, "click.wav"}}, {"click.wav", "click.wav"}},
      {"different names at once", {{10.0f, "click.wav"}, {10.0f, "strike.wav"}},
       {"click.wav", "strike.wav"}},
      {"a dropped repeat does not restart the window",
       {{10.0f, "click.wav"}, {10.0625f, "click.wav"}, {10.125f, "click.wav"}},
       {"click.wav", "click.wav"}},
      {"another name in between lets it through",
       {{10.0f, "click.wav"}, {10.01f, "strike.wav"}, {10.02f, "click.wav"}},
       {"click.wav", "strike.wav", "click.wav"}},
      {"0.05 s apart across midnight", {{86399.97f, "click.wav"}, {0.02f, "click.wav"}},
       {"click.wav"}},
      {"0.25 s apart across midnight", {{86399.95f, "click.wav"}, {0.2f, "click.wav"}},
       {"click.wav", "click.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player.Played.clear();
    Sound.SoundCache = {};
    for (const auto& [time, name] : c.calls) {
      Now = time;
      Sound.PlayWave(name);
    }
    EXPECT_EQ(Played(), c.played);
  }
}

TEST_F(SoundFixture, MissingFileIsRememberedAndNeverLookedUpAgain) {
  Sound.PlayWave("strike.wav");
  Now += 1.0f;
  Sound.PlayWave("pot.wav");
  EXPECT_EQ(Sound.SoundCache.MissingList, ",pot.wav");
  EXPECT_EQ(Sound.SoundCache.FoundList, ",strike.wav");
  EXPECT_EQ(Sound.SoundCache.LastName, "pot.wav");   // it passed the repeat test first

  AddFile("pot.wav");   // too late: the name is known missing for the rest of the run
  Now += 1.0f;
  Sound.PlayWave("pot.wav");
  // The spoken 18 is ".wav", which any listed name contains.
  Sound.PlayWave(".wav");
  EXPECT_EQ(Sound.SoundCache.MissingList, ",pot.wav");
  EXPECT_EQ(Played(), Names{"strike.wav"});
  EXPECT_EQ(Player.Played[0], Folder + "strike.wav");
}

TEST_F(SoundFixture, NothingPlaysOrChangesWhileDontDrawIsSet) {
  Sound.PlayWave("click.wav");
  const SoundCacheRecord before = Sound.SoundCache;
  DontDraw = true;
  for (const char* name : {"strike.wav", "pot.wav", "click.wav"}) {
    Now += 1.0f;
    Sound.PlayWave(name);
  }
  Sound.QueueWav("foul.wav", 0.0f);
  Now += 1.0f;
  Sound.WavQueTimer_Timer();
  EXPECT_EQ(Sound.SoundCache, before);
  EXPECT_EQ(Played(), Names{"click.wav"});
  EXPECT_TRUE(Sound.WavQueueIdle());   // marked played all the same
}

TEST_F(SoundFixture, QueuedEntriesPlayAtTheFirstTickStrictlyAfterTheirDueTime) {
  struct Case {
    const char* what;
    float queuedAt;
    std::vector<std::pair<float, Names>> ticks;   // time of the tick, names played by it
  };
  // The foul call with delay 0, then the penalty with 0.7.
  const Case cases[] = {
      {"midday", 100.0f,
       {{100.0f, {}}, {100.1f, {"foul.wav"}}, {100.7f, {}}, {100.8f, {"Four.wav"}}}},
      {"both due in one tick, in queue order", 100.0f, {{101.0f, {"foul.wav", "Four.wav"}}}},
      {"the penalty falls due after midnight", 86399.9f,
       {{86399.95f, {"foul.wav"}}, {0.5f, {}}, {0.75f, {"Four.wav"}}}},
      {"both fall due after midnight", 86399.99f,
       {{86399.99f, {}}, {0.001f, {"foul.wav"}}, {0.5f, {}}, {0.75f, {"Four.wav"}}}},
  };
  AddFile("Four.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sound.SoundQueue.resize(1);
    Sound.SoundCache = {};
    Now = c.queuedAt;
    Sound.QueueWav("foul.wav", 0.0f);
    Sound.QueueWav("Four.wav", 0.7f);
    EXPECT_FALSE(Sound.WavQueueIdle());
    for (const auto& [time, names] : c.ticks) {
      SCOPED_TRACE(time);
      Player.Played.clear();
      Now = time;
      Sound.WavQueTimer_Timer();
      EXPECT_EQ(Played(), names);
    }
    EXPECT_TRUE(Sound.WavQueueIdle());
    EXPECT_EQ(Sound.SoundQueue.size(), 3u);   // played entries stay in place
    EXPECT_EQ(Sound.SoundQueue[2].Due, SnookerSound::PlayedDue);
  }
}

TEST_F(SoundFixture, WaitForSoundQueuePumpsUntilEveryEntryHasPlayed) {
  // Pumps 62.5 ms apart (exact in single precision); the queue's timer ticks at every second.
  OnPump = [this] {
    Now += 0.0625f;
    if (Pumps % 2 == 0) Sound.WavQueTimer_Timer();
  };
  Now = 1000.0f;
  Sound.WaitForSoundQueue();
  EXPECT_EQ(Pumps, 1) << "an idle queue still lets events run once";

  Now = 1000.0f;
  Pumps = 0;
  Sound.QueueWav("foul.wav", 0.0f);
  Sound.QueueWav("Seven.wav", 0.7f);   // missing: it drains all the same
  Sound.WaitForSoundQueue();
  EXPECT_TRUE(Sound.WavQueueIdle());
  EXPECT_EQ(Pumps, 12) << "returns after the first tick more than 0.7 s on, at 0.75 s";
  EXPECT_EQ(Played(), Names{"foul.wav"});
}

}  // namespace
