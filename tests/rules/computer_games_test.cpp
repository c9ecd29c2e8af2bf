// Whole frames computer against computer, of every game at every skill, from fixed seeds:
// each ends, its bookkeeping holds, no ball rests overlapping another or off the table, and
// the same seed plays the same frame again.
#include <gtest/gtest.h>

#include "cvc_run.h"

namespace {

struct Case {
  const char* what;
  int32_t family;
  bool shortSnooker;
  Game::Skill skill;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ComputerGames : public ::testing::TestWithParam<Case> {};

TEST_P(ComputerGames, RunToTheirEndAndRepeatExactly) {
  const Case& c = GetParam();
  CvcSetup setup;
  setup.family = c.family;
  setup.shortSnooker = c.shortSnooker;
  setup.skill = c.skill;
  setup.legs = 3;
  setup.seed = 20240;
  setup.maxShots = 1500;

  CvcRun first(setup);
  const CvcFrame a = first.PlayFrame();
  EXPECT_TRUE(a.ended) << a.shots << " shots";
  EXPECT_GT(a.shots, 0);
  EXPECT_TRUE(a.faults.empty()) << ::testing::PrintToString(a.faults);
  if (c.family != FamilySnooker) {
    EXPECT_NE(a.winner, 0);
  }
  EXPECT_FALSE(first.G().ComputerTurnsRunning);
  EXPECT_EQ(first.G().table.SimulationSteps, 200);

  CvcRun again(setup);
  const CvcFrame b = again.PlayFrame();
  EXPECT_EQ(b.hash, a.hash);
  EXPECT_EQ(b.shots, a.shots);
  EXPECT_EQ(b.fouls, a.fouls);
  EXPECT_EQ(b.winner, a.winner);
  EXPECT_EQ(b.score[1], a.score[1]);
  EXPECT_EQ(b.score[2], a.score[2]);
}

// Pool plays the same at every skill level: one level stands for all three.
INSTANTIATE_TEST_SUITE_P(
    EveryGameAndSkill, ComputerGames,
    ::testing::Values(Case{"FullEasy", FamilySnooker, false, Game::Skill::Easy},
                      Case{"FullNormal", FamilySnooker, false, Game::Skill::Normal},
                      Case{"FullHard", FamilySnooker, false, Game::Skill::Hard},
                      Case{"ShortEasy", FamilySnooker, true, Game::Skill::Easy},
                      Case{"ShortNormal", FamilySnooker, true, Game::Skill::Normal},
                      Case{"ShortHard", FamilySnooker, true, Game::Skill::Hard},
                      Case{"Pool", FamilyPool, false, Game::Skill::Normal},
                      Case{"NineBallEasy", FamilyNineBall, false, Game::Skill::Easy},
                      Case{"NineBallNormal", FamilyNineBall, false, Game::Skill::Normal},
                      Case{"NineBallHard", FamilyNineBall, false, Game::Skill::Hard}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// Many loose frames at the easy level, where balls often come to rest touching: no ball ever
// rests behind a cushion or inside another deeper than one move of the separation; a ball
// thrown back through another lands hundreds or thousands of units deep.
struct Sweep {
  const char* what;
  int32_t family;
  bool shortSnooker;
  int seeds;
};

void PrintTo(const Sweep& c, std::ostream* os) { *os << c.what; }

class ComputerGameSweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(ComputerGameSweep, NoBallRestsInAnotherOrBehindACushion) {
  const Sweep& c = GetParam();
  for (int seed = 1; seed <= c.seeds; ++seed) {
    CvcSetup setup;
    setup.family = c.family;
    setup.shortSnooker = c.shortSnooker;
    setup.skill = Game::Skill::Easy;
    setup.legs = 1;
    setup.seed = static_cast<uint64_t>(seed);
    setup.maxShots = 1500;
    CvcRun run(setup);
    const CvcFrame f = run.PlayFrame();
    EXPECT_TRUE(f.ended) << "seed " << seed << ": " << f.shots << " shots";
    EXPECT_EQ(f.offTheCloth, 0) << "seed " << seed << ": " << ::testing::PrintToString(f.faults);
    EXPECT_LE(f.deepestOverlap, kRestingOverlapAllowed)
        << "seed " << seed << ": " << ::testing::PrintToString(f.faults);
  }
}

// Pool draws no random numbers: one frame stands for every seed.
INSTANTIATE_TEST_SUITE_P(
    EasySeeds, ComputerGameSweep,
    ::testing::Values(Sweep{"Full", FamilySnooker, false, 30}, Sweep{"Short", FamilySnooker, true, 30},
                      Sweep{"Pool", FamilyPool, false, 1}, Sweep{"NineBall", FamilyNineBall, false, 30}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.what); });

// Full snooker frames at easy in which slow glancing contacts once left balls resting 149 to
// 188 units inside one another.
TEST(ComputerGameSweep, GlancingContactsOfPastFramesLeaveNoBallInAnother) {
  const struct { uint64_t seed; int frames; } cases[] = {{83, 1}, {313, 1}, {4242, 5}};
  for (const auto& c : cases) {
    CvcSetup setup;
    setup.skill = Game::Skill::Easy;
    setup.seed = c.seed;
    CvcRun run(setup);
    for (int frame = 1; frame <= c.frames; ++frame) {
      const CvcFrame f = run.PlayFrame();
      EXPECT_TRUE(f.ended) << "seed " << c.seed << " frame " << frame;
      EXPECT_EQ(f.offTheCloth, 0) << "seed " << c.seed << " frame " << frame;
      EXPECT_LE(f.deepestOverlap, kRestingOverlapAllowed)
          << "seed " << c.seed << " frame " << frame << ": " << ::testing::PrintToString(f.faults);
    }
  }
}

}  // namespace
