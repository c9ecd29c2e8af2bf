// One physics step with 99 balls moving, on a designed pool table of 99 balls (the most a
// design text carries): every ball struck at once in its own direction.
#include <benchmark/benchmark.h>

#include <cmath>

#include "headless_ports.h"
#include "table/design.h"

namespace {

struct QuietPorts : HeadlessPorts {
  void EraseBall(int) override {}
  void DrawBall(int) override {}
  void PresentDirtyTiles() override {}
  void PlayWave(std::string_view) override {}
};

// 99 balls in a grid of 11 x 9 on a table of 200000 x 100000 walled by four cushions.
TableDesign NinetyNineBalls() {
  TableDesign d;
  d.GameFamily = FamilyPool;
  d.TableLength = 200000;
  d.TableWidth = 100000;
  d.DCentre = {150000, 50000};
  d.DRadius = 10000;
  d.Balls.assign(100, Ball{});
  for (int i = 1; i <= 99; ++i) {
    Ball& b = d.Balls[i];
    b.SpotX = b.X = 20000 + ((i - 1) % 11) * 15000;
    b.SpotY = b.Y = 10000 + ((i - 1) / 11) * 10000;
    b.Radius = 1300;
    b.Value = 1;
  }
  const Point corners[5] = {{2000, 2000}, {198000, 2000}, {198000, 98000}, {2000, 98000}, {2000, 2000}};
  d.Cushions.assign(5, Cushion{});
  d.Cushions[0].Points.assign(1, Point{});
  for (int c = 1; c <= 4; ++c) d.Cushions[c].Points = {Point{}, corners[c - 1], corners[c]};
  d.Pockets.assign(1, Pocket{});
  return d;
}

void BM_StepBalls_NinetyNineBallsMoving(benchmark::State& state) {
  QuietPorts ports;
  Game g(ports.Ports());
  ports.RecordCalls = false;
  g.MakeDesignTheTable(NinetyNineBalls(), false);
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const double a = i * 2.399963;
    g.table.Balls[i].VX = static_cast<int32_t>(150000 * std::cos(a));
    g.table.Balls[i].VY = static_cast<int32_t>(150000 * std::sin(a));
    g.table.CalcHeading(static_cast<int16_t>(i));
  }
  g.Shot.FirstHit = 2;   // no first-contact judging: every ball is just moving
  const std::vector<Ball> start = g.table.Balls;
  for (auto _ : state) {
    g.table.Balls = start;
    int16_t a = 0, b = 0, c = 0;
    benchmark::DoNotOptimize(g.table.StepBalls(a, b, c));
  }
  int moving = 0;
  for (int i = 1; i <= g.table.BallCount; ++i) moving += g.table.Balls[i].VX != 0 || g.table.Balls[i].VY != 0;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_StepBalls_NinetyNineBallsMoving);

}  // namespace
