#include "graphics/aim_prediction.h"

#include "table/geometry.h"
#include "table/numeric.h"

void FirstBallOnPath(const Game& game, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                     int16_t skip, int32_t& contactX, int32_t& contactY, int16_t& index) {
  int32_t best = 100000;
  index = 0;
  const int count = UpperBound(game.table.Balls);
  const int64_t reach = skip >= 0 && skip <= count ? 2 * int64_t(game.table.Balls[skip].Radius) : 0;
  for (int i = 1; i <= count; ++i) {
    if (i == skip || !game.table.Balls[i].OnTable) continue;
    const Ball& b = game.table.Balls[i];
    int32_t nx = 0, ny = 0;
    const int32_t margin = numeric::SaturateI32(2 * int64_t(b.Radius));
    const int32_t d = DistanceToSegment(fromX, fromY, toX, toY, b.X, b.Y, margin, nx, ny);
    if (d > reach) continue;   // the two balls would not touch
    // The first met is the one whose centre is nearest the start; ties keep the lower index.
    const int32_t e = numeric::RoundI32(Distance(fromX, fromY, b.X, b.Y));
    if (e < best) {
      best = e;
      index = static_cast<int16_t>(i);
      contactX = nx;
      contactY = ny;
    }
  }
}
