// The six pockets, the cloth outline and the six cushions of the standard tables, all
// sized from the cue ball's radius.
#include "rules/game.h"
#include "table/numeric.h"

using numeric::RoundI16;
using numeric::RoundI32;

void Game::SetupPockets() {
  // Everything is sized from the cue ball's radius, which is taken as 0 when the list has no ball
  // 1.
  const double r = table.Balls.size() > 1 ? table.Balls[1].Radius : 0;
  const double B = table.BorderWidth;
  const double L = table.TableLength, W = table.TableWidth;

  table.PocketCount = 6;
  table.Pockets.assign(7, Pocket{});

  // d is the inset from the table edge: the border plus 0.2 r (0.5 r for nine-ball). With r = 1300
  // and a border of 1000, pool gets d = 1260.
  int16_t d = RoundI16(0.2 * r + B);
  double R;
  float f;
  if (GameFamily == FamilyPool) {
    R = 1.8 * r;
    f = 1.5f;
  } else if (GameFamily == FamilyNineBall) {
    R = 1.5 * r;
    f = 1.1f;
    d = RoundI16(0.5 * r + B);
  } else {
    R = 1.55 * r;
    f = 1.0f;
  }
  const int16_t radius = RoundI16(R);
  // Corner pockets sit d times f in from both edges, and middle pockets sit d in from their rail;
  // pool's corners come to 1890.
  const double df = static_cast<float>(d) * f;  // the product of two singles
  const double aim = 1.9 * d;
  const double side = 1.75 * d;

  // Each pocket keeps its rounded centre, the shared radius and an aim point deeper on the cloth.
  auto set = [&](int n, double x, double y, double ax, double ay) {
    table.Pockets[n] = Pocket{RoundI32(x), RoundI32(y), radius, RoundI32(ax), RoundI32(ay)};
  };
  set(1, df, df, aim, aim);
  set(2, L / 2, d, L / 2, side);
  set(3, L - df, df, L - aim, aim);
  set(4, L - df, W - df, L - aim, W - aim);
  set(5, L / 2, W - d, L / 2, W - side);
  set(6, df, W - df, aim, W - aim);

  const int32_t di = d;
  // Cloth corners 1 to 4 run round the table in the same order as pockets 1, 3, 4 and 6.
  table.ClothOutline.assign(5, Point{});
  table.ClothOutline[1] = {di, di};
  table.ClothOutline[2] = {table.TableLength - di, di};
  table.ClothOutline[3] = {table.TableLength - di, table.TableWidth - di};
  table.ClothOutline[4] = {di, table.TableWidth - di};
}

void Game::SetupCushions() {
  const double r = table.Balls.size() > 1 ? table.Balls[1].Radius : 0;
  table.Cushions.assign(7, Cushion{});
  for (int n = 1; n <= 6; ++n) table.Cushions[n].Points.assign(5, Point{});

  // A family with no sizes leaves these at 0 and CushionDepth unchanged, so each cushion collapses
  // onto the border inset.
  int32_t C1 = 0, C2 = 0, M = 0, J = 0;
  // All sizes are multiples of r: snooker with r = 1200 gets depth 1920, C1 2400, C2 2280, and M
  // and J 1800.
  auto size = [&](double dc, double c1, double c2, double m, double j) {
    table.CushionDepth = RoundI32(dc * r);
    C1 = RoundI32(c1 * r);
    C2 = RoundI32(c2 * r);
    M = RoundI32(m * r);
    J = RoundI32(j * r);
  };
  if (GameFamily == FamilySnooker) size(1.6, 2, 1.9, 1.5, 1.5);
  else if (GameFamily == FamilyPool) size(2, 2.3, 2.5, 1.5, 1.5);
  else if (GameFamily == FamilyNineBall) size(1.7, 2, 1.9, 1.2, 1.5);

  const int32_t Dc = table.CushionDepth;
  const int32_t L = table.TableLength, W = table.TableWidth;
  const int32_t h = RoundI32(table.TableLength / 2.0);
  const int32_t b = RoundI32(0.8 * table.BorderWidth);

  auto set = [&](int n, Point p1, Point p2, Point p3, Point p4) {
    auto& pts = table.Cushions[n].Points;
    pts[1] = p1;
    pts[2] = p2;
    pts[3] = p3;
    pts[4] = p4;
  };
  set(1, {h - M, b}, {h - M - J, b + Dc}, {b + C1 + C2, b + Dc}, {b + C1, b});
  set(2, {h + M, b}, {h + M + J, b + Dc}, {L - C1 - C2 - b, b + Dc}, {L - C1 - b, b});
  set(3, {b, b + C1}, {b + Dc, b + C1 + C2}, {b + Dc, W - (b + C1 + C2)}, {b, W - (b + C1)});
  set(4, {h + M, W - b}, {h + M + J, W - Dc - b}, {L - C1 - C2 - b, W - Dc - b}, {L - C1 - b, W - b});
  set(5, {h - M, W - b}, {h - M - J, W - Dc - b}, {b + C1 + C2, W - Dc - b}, {b + C1, W - b});
  set(6, {L - b, b + C1}, {L - Dc - b, b + C1 + C2}, {L - Dc - b, W - (b + C1 + C2)}, {L - b, W - (b + C1)});
  // Called once every cushion's four points are in place.
  table.RenewCushionBoxes();
}
