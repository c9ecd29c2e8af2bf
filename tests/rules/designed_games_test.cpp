// Whole games computer against computer on each sample design: every frame ends, and no
// ball ever rests inside another or outside the cloth.
#include <gtest/gtest.h>

#include "cvc_run.h"
#include "design_fixture.h"

namespace {

TEST(DesignedGames, ComputerAgainstComputerOnEachSample) {
  for (const std::string& name : SampleDesigns()) {
    CvcSetup setup;
    setup.design = SampleDesignBytes(name);
    ASSERT_FALSE(setup.design.empty()) << name;
    setup.skill = Game::Skill::Normal;
    setup.legs = 3;
    setup.seed = 4000;
    CvcRun run(setup);
    for (int frame = 1; frame <= 2; ++frame) {
      const CvcFrame f = run.PlayFrame();
      EXPECT_TRUE(run.G().DesignedTableInUse) << name;
      EXPECT_TRUE(f.ended) << name << " frame " << frame;
      EXPECT_GT(f.shots, 0) << name;
      EXPECT_EQ(f.offTheCloth, 0) << name;
      EXPECT_EQ(f.deepestOverlap, 0) << name;
      for (const std::string& fault : f.faults) ADD_FAILURE() << name << ": " << fault;
    }
  }
}

}  // namespace
