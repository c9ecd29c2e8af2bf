// The step's broad phase changes nothing: steps with the cushion boxes and the pair test of
// the balls' places, and steps with every cushion and every pair tested exactly, give the
// same balls, tie toggle, counters, outcomes and calls, on the edge cases of the boxes and
// the places and on many random placements and break-offs of each table.
#include <gtest/gtest.h>

#include <climits>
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
// step up to `steps` (or to rest), and reports the first step at which they differ.
void ExpectSameSteps(const std::string& what, const Placement& setup, int32_t family = FamilySnooker,
                     int steps = 40, const Placement& between = {}) {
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
  exact.G->table.PairBroadPhase = false;
  exact.G->table.PocketBroadPhase = false;
  int16_t c1 = 0, o1 = 0, n1 = 0, c2 = 0, o2 = 0, n2 = 0;
  for (int s = 0; s < steps && !fast.G->table.AllBallsStopped(); ++s) {
    const int32_t r1 = fast.G->table.StepBalls(c1, o1, n1);
    const int32_t r2 = exact.G->table.StepBalls(c2, o2, n2);
    ASSERT_EQ(State(*fast.G, r1, c1, o1, n1), State(*exact.G, r2, c2, o2, n2)) << what << ", step " << s;
    ASSERT_EQ(fast.Ports.Calls, exact.Ports.Calls) << what << ", step " << s;
    if (between) {
      between(*fast.G);
      between(*exact.G);
    }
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

// The open cloth clear of the pockets: balls just inside and just out of a pocket's reach and
// on the table's edges (placed by a speed too low to move a unit), pockets that leave no open
// area or have a negative radius, and pockets moved under resting balls between steps.
TEST(BroadPhase, PocketAreaEdgesStepAsTheExactTestDoes) {
  auto atReach = [](Game& g) {
    const Pocket& p = g.table.Pockets[1];
    const int32_t reach = p.Radius + g.table.Balls[1].Radius;
    Put(g, 1, p.X + reach, p.Y + reach, 0, 50);
    Put(g, 2, p.X + reach + 1, p.Y + 3 * reach, 0, 50);
    Put(g, 3, p.X + 3 * reach, p.Y + reach + 1, 0, -50);
    Put(g, 4, g.table.TableLength, g.table.TableWidth / 2, 50, 0);
    Put(g, 5, g.table.Balls[5].Radius, g.table.TableWidth / 2, -50, 0);
    Put(g, 6, g.table.TableLength / 2, g.table.TableWidth - g.table.Balls[6].Radius, 0, 50);
    Put(g, 7, 30000, 20000, 300000, 120000);
  };
  const Placement changes[] = {
      [](Game&) {},
      [](Game& g) { g.table.Pockets[2] = Pocket{g.table.TableLength / 2, g.table.TableWidth / 2, 3000}; },
      [](Game& g) { g.table.Pockets[1].Radius = -2 * g.table.Balls[1].Radius; },
      [](Game& g) { g.table.PocketCount = 0; },
  };
  for (int k = 0; k < int(std::size(changes)); ++k) {
    ExpectSameSteps("pockets " + std::to_string(k), [&](Game& g) { changes[k](g); atReach(g); });
  }
  // Between steps a pocket goes under or beside a ball set creeping, and the table narrows.
  int calls = 0;
  ExpectSameSteps("pockets moved between steps", atReach, FamilySnooker, 12, [&calls](Game& g) {
    Table& t = g.table;
    const int s = calls++ / 2, i = s % 7 + 1;   // the fast game, then the exact one
    t.Pockets[3] = Pocket{t.Balls[i].X, t.Balls[i].Y + (s % 2) * t.Balls[i].Radius, 400};
    t.Balls[i].VX = 50;
    if (s == 5) t.TableWidth -= 100;
  });
}

// Balls beyond the standard records: `n` balls, the extra ones copies of the last.
void UseBalls(Game& g, int n) {
  const Ball last = g.table.Balls[g.table.BallCount];
  g.table.Balls.resize(n + 1, last);
  g.table.BallCount = static_cast<int16_t>(n);
  KeepOnly(g, {});
}

TEST(BroadPhase, PairEdgeCasesStepAsTheExactTestDoes) {
  struct Case {
    const char* what;
    Placement setup;
  };
  // Ball 1 moves a unit a step along x at 200 steps; each other ball is placed against
  // where it is after its move.
  const Case cases[] = {
      {"centres exactly at reach and a unit beyond, on each axis and on both",
       [](Game& g) {
         const int32_t reach = 2 * g.table.Balls[1].Radius;
         Put(g, 1, 40000, 20000, 200 * 400, 0);
         Put(g, 2, 40400 + reach, 20000, 0, 0);
         Put(g, 3, 40400, 20000 + reach + 1, 0, 0);
         Put(g, 4, 40400 - reach, 20000 - reach, 0, 0);
         Put(g, 5, 40400 - reach - 1, 20000 + reach, 0, 0);
       }},
      {"equal centres, one ball moving and both",
       [](Game& g) {
         Put(g, 1, 40000, 20000, 90000, 20000);
         Put(g, 2, 40450, 20100, 0, 0);
         Put(g, 3, 80000, 20000, -50000, 0);
         Put(g, 4, 80000, 20000, 50000, 1000);
       }},
      {"a ball off the table where a moving ball passes, and a ball potted in the step",
       [](Game& g) {
         Put(g, 1, 40000, 20000, 120000, 0);
         Put(g, 2, 41000, 20000, 0, 0);
         g.table.Balls[2].OnTable = false;
         const Pocket& p = g.table.Pockets[1];
         Put(g, 3, p.X + 600, p.Y + 600, -200000, -200000);
         Put(g, 4, p.X + 5000, p.Y + 5000, -200000, -200000);
       }},
      {"one ball moving alone, then others set moving in its step",
       [](Game& g) {
         const int32_t r = g.table.Balls[1].Radius;
         Put(g, 1, 30000, 20000, 250000, 0);
         for (int i = 2; i <= 8; ++i) Put(g, i, 30000 + 2 * r * i + 40, 20000 + (i % 2) * 30, 0, 0);
       }},
      {"centres beyond the clamp of the places and at the coordinates' ends",
       [](Game& g) {
         const int32_t cap = BallPlaces::CoordinateCap, r = g.table.Balls[1].Radius;
         Put(g, 1, cap - 1000, 5000, 200000, 0);
         Put(g, 2, cap + 2 * r - 300, 5000, 0, 0);
         Put(g, 3, -cap - 2 * r + 100, -cap - 1000, 0, 0);
         Put(g, 4, -cap + 600, -cap + 200, -200000, 0);
         Put(g, 5, INT32_MAX - 100, INT32_MIN + 100, 300000, -300000);
         Put(g, 6, INT32_MAX - 100 - 2 * r, INT32_MIN + 100, 0, 0);
       }},
      {"the largest design radius in a row",
       [](Game& g) {
         const int32_t r = design_limits::MaxBallRadius;
         for (int i = 1; i <= 3; ++i) g.table.Balls[i].Radius = r;
         Put(g, 1, 40000, 20000, 200000, 0);
         Put(g, 2, 40000 + 2 * r + 500, 20100, 0, 0);
         Put(g, 3, 40000 + 4 * r + 1100, 19800, 0, 0);
       }},
      {"70 balls in a tight block, many moving, either side of the 64th",
       [](Game& g) {
         UseBalls(g, 70);
         const int32_t r = g.table.Balls[1].Radius;
         for (int i = 1; i <= 70; ++i) {
           const int col = (i - 1) % 10, row = (i - 1) / 10;
           const int32_t vx = i % 3 == 0 ? 150000 - 4000 * i : 0, vy = i % 5 == 0 ? 3000 * i - 100000 : 0;
           Put(g, i, 20000 + col * (2 * r + 3), 8000 + row * (2 * r + 3), vx, vy);
         }
       }},
  };
  for (const Case& c : cases) ExpectSameSteps(c.what, c.setup, FamilySnooker, 400);
}

// The places found in reach: every ball on the table that the exact test leaves in reach,
// for coordinates and radii at the clamps and at the ends of 32 bits, in blocks of 64.
TEST(BroadPhase, BallPlacesMissNoBallInReach) {
  const int32_t cap = BallPlaces::CoordinateCap, big = BallPlaces::RadiusCap;
  const int32_t coordinates[] = {INT32_MIN, INT32_MIN + 1, -cap - 1, -cap, -cap + 1, -5, 0, 3, 2000,
                                 cap - 1, cap, cap + 1, INT32_MAX - 1, INT32_MAX};
  const int32_t radii[] = {INT32_MIN, -7, 0, 1, 2625, design_limits::MaxBallRadius, big - 1, big, big + 1,
                           INT32_MAX};
  std::mt19937 rng(64);
  std::vector<Ball> balls(1);
  for (int i = 1; i <= 150; ++i) {
    Ball b;
    auto pick = [&](const auto& set) { return set[rng() % std::size(set)]; };
    b.X = rng() % 3 == 0 ? pick(coordinates) : static_cast<int32_t>(rng() % 8000);
    b.Y = rng() % 3 == 0 ? pick(coordinates) : static_cast<int32_t>(rng() % 8000);
    b.Radius = rng() % 3 == 0 ? pick(radii) : 2625;
    b.OnTable = rng() % 6 != 0;
    balls.push_back(b);
  }
  const int n = static_cast<int>(balls.size()) - 1;
  BallPlaces places;
  places.Gather(balls, n);
  for (int i = 1; i <= n; ++i) {
    for (int first = 1; first <= n; first += 64) {
      const int last = std::min(n, first + 63);
      const uint64_t near = places.InReach(first, last, balls[i]);
      if (last - first < 63) {
        EXPECT_EQ(near >> (last - first + 1), 0u) << "bits past the last ball";
      }
      for (int j = first; j <= last; ++j) {
        if (!balls[j].OnTable || BallsOutOfReach(balls[i], balls[j])) continue;
        EXPECT_TRUE(near >> (j - first) & 1) << "ball " << i << " (" << balls[i].X << ',' << balls[i].Y << " r "
                                             << balls[i].Radius << ") misses ball " << j << " (" << balls[j].X
                                             << ',' << balls[j].Y << " r " << balls[j].Radius << ')';
      }
    }
  }
}

// Break-offs of each game at full power in random directions, to rest.
TEST(BroadPhase, BreakOffsStepAsTheExactTestDoes) {
  std::mt19937 rng(300000);
  for (int round = 0; round < 9; ++round) {
    const int32_t family = round % 3 == 0 ? FamilyPool : round % 3 == 1 ? FamilyNineBall : FamilySnooker;
    const double angle = (static_cast<double>(rng() % 1000) / 1000 - 0.5) * 0.2;
    auto setup = [&](Game& g) {
      g.SetupBalls();
      g.table.SetSimulationSteps(100);
      PutNineBallCueOnSpot(g);
      Ball& cue = g.table.Balls[1];
      const double a = std::atan2(double(g.table.Balls[2].Y) - cue.Y, double(g.table.Balls[2].X) - cue.X) + angle;
      Put(g, 1, cue.X, cue.Y, numeric::RoundI32(300000 * std::cos(a)), numeric::RoundI32(300000 * std::sin(a)));
    };
    ExpectSameSteps("break-off " + std::to_string(round), setup, family, 100000);
  }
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
