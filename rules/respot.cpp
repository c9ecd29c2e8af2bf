// Re-spotting: balls the rules bring back are put on a free spot after the shot, or as
// close to their own spot as the other balls allow.
#include <algorithm>
#include <string>

#include "table/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;
using numeric::SaturateI32;

bool Game::SpotIsClear(int16_t ball) const {
  const Ball& b = Balls[ball];
  const int32_t reach = SaturateI32(int64_t(2) * b.Radius);
  for (int i = 1; i <= BallCount; ++i)
    if (Distance(Balls[i].X, Balls[i].Y, b.SpotX, b.SpotY) <= reach) return false;
  return true;
}

bool Game::PositionIsClear(int32_t x, int32_t y, int16_t exceptedBall) const {
  for (int i = 1; i <= BallCount; ++i) {
    if (i == exceptedBall) continue;
    if (Distance(x, y, Balls[i].X, Balls[i].Y) < SaturateI32(int64_t(2) * Balls[i].Radius)) return false;
  }
  return true;
}

void Game::PutBallOn(int16_t ball, int32_t x, int32_t y) {
  Ball& b = Balls[ball];
  b.X = x;
  b.Y = y;
  b.VX = b.VY = 0;
  b.OnTable = true;
  b.NeedsRespot = false;
}

// A spot outside the rail margin (the nine-ball cue ball's, or a design's) cannot take a ball.
bool Game::SpotUsable(int16_t spotBall) const {
  const Ball& s = Balls[spotBall];
  return s.SpotX >= BorderWidth && s.SpotX <= TableLength - BorderWidth && s.SpotY >= BorderWidth &&
         s.SpotY <= TableWidth - BorderWidth;
}

namespace {

// The x of the cushion face that a ball moving toward the top end along row y meets first
// below x0; the rail margin where no cushion crosses the row.
double TopCushionFace(const std::vector<Cushion>& cushions, int32_t borderWidth, int32_t x0, int32_t y) {
  double face = borderWidth;
  for (int c = 1; c <= UpperBound(cushions); ++c) {
    const auto& pts = cushions[c].Points;
    for (int k = 1; k + 1 <= UpperBound(pts); ++k) {
      const Point a = pts[k], b = pts[k + 1];
      if (y < std::min(a.Y, b.Y) || y > std::max(a.Y, b.Y)) continue;
      const double x = a.Y == b.Y ? std::max(a.X, b.X)
                                  : a.X + double(y - a.Y) * double(b.X - a.X) / double(b.Y - a.Y);
      if (x < x0 && x > face) face = x;
    }
  }
  return face;
}

}  // namespace

// Every spot is covered: say so, then walk from the ball's own spot toward the top cushion
// in steps of a tenth of its radius until the ball fits, stopping at the cushion.
void Game::PlaceAsCloseAsPossible(int16_t ball) {
  const Ball& b = Balls[ball];
  Dialogs.MsgBox(b.Name + "'s spot and all other spots are covered - positioning " + b.Name +
                     " as close as possible",
                 AppTitle, Box::Ok);
  const int32_t r = b.Radius;
  auto inside = [r](int32_t v, int32_t margin, int32_t length) {
    const int64_t lo = int64_t(margin) + r, hi = int64_t(length) - margin - r;
    return lo > hi ? v : static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
  };
  int32_t x = inside(b.SpotX, BorderWidth, TableLength);
  const int32_t y = inside(b.SpotY, BorderWidth, TableWidth);
  const int32_t stop = RoundI32(TopCushionFace(Cushions, BorderWidth, x, y) + r);
  while (!PositionIsClear(x, y, ball) && x > stop) {
    int32_t next = RoundI32(double(x) - double(r) / 10.0);
    if (next >= x) next = x - 1;  // a tiny ball still moves
    x = std::max(next, stop);
  }
  PutBallOn(ball, x, y);
}

bool Game::RespotOnSpotOf(int16_t ball, int16_t spotBall) {
  if (!SpotUsable(spotBall) || !SpotIsClear(spotBall)) return false;
  PutBallOn(ball, Balls[spotBall].SpotX, Balls[spotBall].SpotY);
  return true;
}

void Game::RespotBalls() {
  const int firstColour = RedCount + 2;
  for (int i = BallCount; i >= firstColour; --i) {
    if (!Balls[i].NeedsRespot) continue;
    const int16_t ball = static_cast<int16_t>(i);
    // Its own spot, else the highest-valued free colour spot.
    bool placed = RespotOnSpotOf(ball, ball);
    for (int j = BallCount; j >= firstColour && !placed; --j) placed = RespotOnSpotOf(ball, int16_t(j));
    if (!placed) PlaceAsCloseAsPossible(ball);
  }
}

void Game::RespotBallsPool() {
  for (int i = 2; i <= BallCount; ++i) {
    if (!Balls[i].NeedsRespot) continue;
    const int16_t ball = static_cast<int16_t>(i);
    // Its own spot, then the spots of the higher balls, then of the lower ones.
    bool placed = false;
    for (int j = i; j <= BallCount && !placed; ++j) placed = RespotOnSpotOf(ball, int16_t(j));
    for (int j = i - 1; j >= 1 && !placed; --j) placed = RespotOnSpotOf(ball, int16_t(j));
    if (!placed) PlaceAsCloseAsPossible(ball);
  }
}
