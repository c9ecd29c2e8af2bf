// The main window's sound: the queue timer plays the referee's calls while a shot's end
// waits for them.
#include <gtest/gtest.h>

#include "tests/graphics/view_fixture.h"

namespace {

struct HolderSound : viewtest::ViewFixture {};

TEST_F(HolderSound, QueueDrainsThroughTheTimerWhileTheShotWaits) {
  ASSERT_NE(h.WavQueTimer, nullptr);
  EXPECT_TRUE(h.WavQueTimer->Enabled());
  EXPECT_EQ(h.WavQueTimer->Interval(), 100);
  h.QueueWav("foul.wav", 0.0f);
  h.QueueWav("Four.wav", 0.2f);
  EXPECT_FALSE(h.Sounds->WavQueueIdle());
  h.WaitForSoundQueue();   // returns only once the timer has played both
  EXPECT_TRUE(h.Sounds->WavQueueIdle());
}

TEST_F(HolderSound, TrialShotsAreSilent) {
  h.game.DontDraw = true;
  h.PlayWave("click.wav");
  EXPECT_EQ(h.Sounds->SoundCache.LastName, "");
  h.game.DontDraw = false;
}

}  // namespace
