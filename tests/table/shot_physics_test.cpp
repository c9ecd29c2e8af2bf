// Whole shots: no tunnelling at full power, determinism, and break-offs that come to rest.
#include <gtest/gtest.h>

#include <cmath>

#include "table/geometry.h"

#include "cvc_run.h"
#include "table_setup.h"

namespace {

// Hashes the state at rest with 64-bit FNV-1a: the raw bytes of each ball's position, velocity and
// marking, its on-table flag, the potted list and the first ball hit. The bytes are taken in
// memory order, so the pinned fingerprints below hold for the byte order they were taken on.
uint64_t Fingerprint(const Game& g) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    for (size_t k = 0; k < n; ++k) h = (h ^ static_cast<const uint8_t*>(p)[k]) * 1099511628211ull;
  };
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = g.table.Balls[i];
    mix(&b.X, 4), mix(&b.Y, 4), mix(&b.VX, 4), mix(&b.VY, 4), mix(&b.MarkX, 4), mix(&b.MarkY, 4);
    // The flag is copied into one byte of known value before hashing.
    const uint8_t on = b.OnTable;
    mix(&on, 1);
  }
  // The potted list is read from index 1 to PottedCount, two bytes per entry.
  for (int k = 1; k <= g.Shot.PottedCount; ++k) mix(&g.Shot.Potted[k], 2);
  mix(&g.Shot.FirstHit, 2);
  return h;
}

TEST(ShotPhysics, FullPowerBallNeverPassesThroughAnother) {
  // The cue ball at full power moves 1500 units a step at 200 steps and 3000 at 100; a ball
  // is 2400 across. Every starting phase over two steps, straight and cut.
  struct Case { int16_t steps; int32_t widestOffset; };
  // Both widest offsets stay below the 2400 units between centres at contact, so a hit always
  // happens. Phases 0 to 2950 in steps of 50 cover every starting position across one full-power
  // step at 100 steps, or two at 200.
  for (const Case c : {Case{200, 2200}, Case{100, 1800}}) {
    for (int32_t offset : {0, 600, 1200, c.widestOffset}) {
      for (int32_t phase = 0; phase < 3000; phase += 50) {
        HeadlessGame h;
        Game& g = *h.G;
        SetUpStandardTable(g, h.Ports, FamilySnooker);
        KeepOnly(g, {1, 2});
        g.table.SetSimulationSteps(c.steps);
        Ball &cue = g.table.Balls[1], &red = g.table.Balls[2];
        cue.X = 80000 + phase;
        cue.Y = 25000;
        red.X = 50000;
        red.Y = 25000 + offset;
        // -300000 moves the cue ball 1500 units a step at 200 steps, which is full power.
        cue.VX = -300000;
        g.table.CalcHeading(1);
        // The three counters are only passed through to StepBalls, which takes them by reference;
        // their values are not checked.
        int16_t a = 0, b = 0, k = 0;
        while (g.Shot.FirstHit == 0 && cue.X > 40000) g.table.StepBalls(a, b, k);
        ASSERT_EQ(g.Shot.FirstHit, 2) << c.steps << " offset " << offset << " phase " << phase;
        // At the first contact the centres must be at least two radii (2400) apart, so the cue
        // ball has not entered the red.
        ASSERT_GE(Distance(cue.X, cue.Y, red.X, red.Y), 2400.0);
        if (offset == 0) {
          RunToRest(*h.G);
          // In a straight hit the cue ball comes to rest still on the larger-x side of the red, so
          // it never passed through it.
          ASSERT_GT(cue.X, red.X) << c.steps << " phase " << phase;  // stayed behind it
        }
      }
    }
  }
}

TEST(ShotPhysics, SameShotTwiceGivesIdenticalResults) {
  for (int32_t family : {FamilySnooker, FamilyPool, FamilyNineBall}) {
    // Two separately built games with the same break-off must agree on the steps run, the hashed
    // state and the recorded port calls.
    HeadlessGame first, second;
    SetUpBreakOff(*first.G, first.Ports, family, false, 200, -2750);
    SetUpBreakOff(*second.G, second.Ports, family, false, 200, -2750);
    EXPECT_EQ(RunToRest(*first.G), RunToRest(*second.G));
    EXPECT_EQ(Fingerprint(*first.G), Fingerprint(*second.G)) << family;
    EXPECT_EQ(first.Ports.Calls, second.Ports.Calls) << family;
  }
}

TEST(ShotPhysics, BreakOffsComeToRestOnTheClothWithoutOverlaps) {
  struct Game_ { int32_t family; bool shortSnooker; };
  for (const Game_ game : {Game_{FamilySnooker, false}, Game_{FamilySnooker, true},
                           Game_{FamilyPool, false}, Game_{FamilyNineBall, false}}) {
    for (int16_t steps : {200, 100}) {
      for (int32_t offset : {-2750, -1000, 0, 1500, 2750}) {
        HeadlessGame h;
        SetUpBreakOff(*h.G, h.Ports, game.family, game.shortSnooker, steps, offset);
        RunToRest(*h.G);
        const Game& g = *h.G;
        ASSERT_TRUE(g.table.AllBallsStopped());
        EXPECT_NE(g.Shot.FirstHit, 0);
        // Cloth outline points 1 and 3 serve as the low and high corners of a box that every
        // on-table ball centre must lie within.
        const Point lo = g.table.ClothOutline[1], hi = g.table.ClothOutline[3];
        for (int i = 1; i <= g.table.BallCount; ++i) {
          const Ball& p = g.table.Balls[i];
          if (!p.OnTable) continue;
          EXPECT_TRUE(p.X >= lo.X && p.X <= hi.X && p.Y >= lo.Y && p.Y <= hi.Y)
              << game.family << " steps " << steps << " offset " << offset << " ball " << i;
          for (int j = i + 1; j <= g.table.BallCount; ++j) {
            const Ball& q = g.table.Balls[j];
            if (!q.OnTable) continue;
            // Every pair of balls on the table must be at least the sum of their radii apart.
            EXPECT_GE(Distance(p.X, p.Y, q.X, q.Y), double(p.Radius + q.Radius))
                << game.family << " steps " << steps << " offset " << offset << " balls " << i << "," << j;
          }
        }
      }
    }
  }
}

TEST(ShotPhysics, AGlancingContactLeavesNoBallRestingInAnother) {
  // A 12%-power cue ball into a loose cluster: a slow glancing contact late in the shot once
  // walked a ball 270 units back, into a third ball, where it rested 188 deep.
  HeadlessGame h;
  Game& g = *h.G;
  SetUpStandardTable(g, h.Ports, FamilySnooker);
  const struct { int i; int32_t x, y; } balls[] = {
      {1, 13453, 21068},  {2, 30189, 24980},  {3, 28797, 23024},  {5, 26440, 23624},
      {6, 27825, 26060},  {7, 71466, 18027},  {9, 23811, 24329},  {10, 25042, 27710},
      {15, 24586, 21736}, {16, 96106, 45667}, {17, 75428, 16993}, {18, 75000, 33000},
      {19, 86221, 7444},  {20, 73803, 39028}, {21, 18471, 24614}, {22, 5216, 32405}};
  // Clears the table, then puts back only the listed balls at their recorded positions.
  KeepOnly(g, {});
  for (const auto& b : balls) {
    g.table.Balls[b.i].OnTable = true;
    g.table.Balls[b.i].X = b.x;
    g.table.Balls[b.i].Y = b.y;
  }
  // 35309 against the full 300000 is about 12% power.
  g.table.Balls[1].VX = 35309;
  g.table.Balls[1].VY = 821;
  g.table.CalcHeading(1);
  RunToRest(g);
  for (int i = 1; i <= g.table.BallCount; ++i)
    for (int j = i + 1; j <= g.table.BallCount; ++j) {
      const Ball &p = g.table.Balls[i], &q = g.table.Balls[j];
      if (p.OnTable && q.OnTable) {
        // Pairs may overlap at rest only by kRestingOverlapAllowed.
        EXPECT_GE(Distance(p.X, p.Y, q.X, q.Y), 2400.0 - kRestingOverlapAllowed) << i << "," << j;
      }
    }
}

TEST(ShotPhysics, BreakOffOutcomesArePinned) {
  // Network peers must compute every shot alike, and so must every later build: the order
  // of contacts, their ties and every rounding are part of the result.
  struct Case { int32_t family; int16_t steps; int32_t offset; int stepsRun; uint64_t fingerprint; };
  // The step counts and fingerprints are fixed. Any change to the contact order, tie-breaking or
  // rounding changes at least one of them.
  const Case cases[] = {
      {FamilySnooker, 200, -2750, 540, 0xec4dd0658016f256ull},
      {FamilyPool, 200, 0, 573, 0x8dbe2ea989022eeull},
      {FamilyNineBall, 100, 1500, 287, 0x564f586c6b8d1258ull},
  };
  for (const auto& c : cases) {
    HeadlessGame h;
    SetUpBreakOff(*h.G, h.Ports, c.family, false, c.steps, c.offset);
    const int steps = RunToRest(*h.G);
    EXPECT_EQ(steps, c.stepsRun) << c.family;
    EXPECT_EQ(Fingerprint(*h.G), c.fingerprint) << c.family;
  }
}

}  // namespace
