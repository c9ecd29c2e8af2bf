// The step's broad phase changes nothing: steps with the cushion boxes and steps with every
// cushion tested exactly give the same balls, tie toggle, counters, outcomes and calls, on
// the edge cases of the boxes and on many random placements of each table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>

#include "table/design.h"
#include "table_setup.h"
#include "tests/support/place_ball.h"

namespace {

// Everything a step may change, as text, so that a difference shows where it is.
std::string State(const Game& g, int32_t outcome, int16_t cue, int16_t object, int16_t contacts) {
  std::ostringstream o;
  o << "outcome " << outcome << " counters " << cue << ' ' << object << ' ' << contacts << " toggle "
    << g.table.CushionTieToggle << " foul " << g.Shot.Foul << ' ' << g.Shot.FirstHit << ' ' << g.Shot.FoulValue
    << " potted " << g.Shot.PottedCount << '\n';
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = g.table.Balls[i];
    o << i << ": " << b.OnTable << ' ' << b.X << ',' << b.Y << ' ' << b.VX << ',' << b.VY << ' '
      << b.Heading << ' ' << b.Speed << ' ' << b.JustCollided << b.HitCushion << ' ' << b.SideSpin << ' '
      << b.FollowSpin << '\n';
  }
  return o.str();
}

using Placement = std::function<void(Game&)>;

// Runs the same placement in two games, one with the broad phase and one without, step by
// step up to `steps`, and reports the first step at which they differ.
void ExpectSameSteps(const std::string& what, const Placement& setup, int32_t family = FamilySnooker,
                     int steps = 40) {
  HeadlessGame fast, exact;
  for (HeadlessGame* h : {&fast, &exact}) {
    SetUpStandardTable(*h->G, h->Ports, family);
    KeepOnly(*h->G, {});
    setup(*h->G);
    h->G->table.RenewCushionBoxes();
    h->Ports.ClearCalls();
  }
  ASSERT_EQ(fast.G->table.CushionBoxes.size(), fast.G->table.Cushions.size());
  exact.G->table.CushionBoxes.clear();
  int16_t c1 = 0, o1 = 0, n1 = 0, c2 = 0, o2 = 0, n2 = 0;
  for (int s = 0; s < steps && !fast.G->table.AllBallsStopped(); ++s) {
    const int32_t r1 = fast.G->table.StepBalls(c1, o1, n1);
    const int32_t r2 = exact.G->table.StepBalls(c2, o2, n2);
    ASSERT_EQ(State(*fast.G, r1, c1, o1, n1), State(*exact.G, r2, c2, o2, n2)) << what << ", step " << s;
    ASSERT_EQ(fast.Ports.Calls, exact.Ports.Calls) << what << ", step " << s;
  }
}

void Put(Game& g, int i, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t radius = 0) {
  if (radius) g.table.Balls[i].Radius = radius;
  PlaceBall(g.table, i, x, y, vx, vy);
}

void SetCushions(Game& g, std::vector<std::vector<Point>> cushions) {
  g.table.Cushions.assign(1, Cushion{});
  for (auto& pts : cushions) {
    pts.insert(pts.begin(), Point{});
    g.table.Cushions.push_back(Cushion{0, pts});
  }
}

TEST(BroadPhase, EdgeCasesStepAsTheExactTestDoes) {
  struct Case {
    const char* what;
    Placement setup;
  };
  const Case cases[] = {
      // Radii at and beyond the segment test's "outside the box" answer, which then counts as
      // a contact with every segment: the boxes must not skip them.
      {"radius just below the sentinel", [](Game& g) { Put(g, 1, 40000, 20000, 90000, 30000, 9999); }},
      {"radius of the sentinel", [](Game& g) { Put(g, 1, 40000, 20000, 90000, 30000, OutsideSegmentBox); }},
      {"largest design radius, mid-table",
       [](Game& g) {
         Put(g, 1, 40000, 20000, -60000, 10000, design_limits::MaxBallRadius);
         Put(g, 2, 80000, 18000, 0, 0, design_limits::MaxBallRadius);
       }},
      {"cushions of one point, none and a repeated point",
       [](Game& g) {
         SetCushions(g, {{{30000, 20000}}, {}, {{50000, 5000}, {50000, 5000}}, {{60000, 2000}, {60000, 40000}}});
         Put(g, 1, 30500, 20500, 40000, -20000);
         Put(g, 2, 50000, 6000, 10000, -90000);
         Put(g, 3, 57000, 20000, 150000, 0);
       }},
      {"balls beyond the outline",
       [](Game& g) {
         Put(g, 1, -50000, 20000, -200000, 0);
         Put(g, 2, 2147480000, -2147480000, 300000, -300000);
         Put(g, 3, 40000, -8000, 0, 120000);
       }},
      {"centre on the grown box's edge and a unit beyond it",
       [](Game& g) {
         SetCushions(g, {{{20000, 10000}, {30000, 10000}}, {{20000, 30000}, {30000, 30000}}});
         const int32_t r = g.table.Balls[1].Radius;
         Put(g, 1, 25000, 10000 - r, 0, -50);      // at the edge, too slow to move a unit
         Put(g, 2, 25000, 30000 + r + 1, 0, 50);   // a unit beyond it
         Put(g, 3, 30000 + r, 20000, 0, 300000);
       }},
      {"ties at a corner alternate",
       [](Game& g) {
         SetCushions(g, {{{20000, 10000}, {30000, 10000}, {30000, 20000}}});
         const int32_t r = g.table.Balls[1].Radius;
         Put(g, 1, 30000 - r / 2, 10000 + r / 2, 90000, -90000);
         Put(g, 2, 30000 - r / 3, 10000 + r / 3, 70000, -70000);
       }},
  };
  for (const Case& c : cases) ExpectSameSteps(c.what, c.setup);
}

// Many balls placed at random over each standard table and a design, many near a cushion,
// struck in random directions.
TEST(BroadPhase, RandomPlacementsStepAsTheExactTestDoes) {
  std::ifstream f(std::string(GAME_DATA_DIR) + "hex.tdf", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
  const DesignReading hex = ReadTableDesignFile(bytes);
  ASSERT_TRUE(hex.Design) << hex.Why;
  std::mt19937 rng(37);
  for (int round = 0; round < 120; ++round) {
    const int32_t family = round % 4 == 0 ? FamilyPool : round % 4 == 1 ? FamilyNineBall : FamilySnooker;
    const bool design = round % 4 == 3;
    const uint32_t seed = rng();
    auto setup = [&](Game& g) {
      if (design) g.MakeDesignTheTable(*hex.Design, false);
      std::mt19937 r(seed);
      KeepOnly(g, {});
      const int balls = std::min<int>(g.table.BallCount, 4 + static_cast<int>(r() % 12));
      for (int i = 1; i <= balls; ++i) {
        const int32_t x = static_cast<int32_t>(r() % (g.table.TableLength + 20000)) - 10000;
        const int32_t y = static_cast<int32_t>(r() % (g.table.TableWidth + 20000)) - 10000;
        const int32_t vx = static_cast<int32_t>(r() % 600001) - 300000;
        const int32_t vy = static_cast<int32_t>(r() % 600001) - 300000;
        Put(g, i, x, y, vx, vy);
      }
    };
    ExpectSameSteps("round " + std::to_string(round), setup, family, 200);
  }
}

}  // namespace
