// Re-spotting: balls the rules bring back are put on a free spot after the shot, or as
// close to their own spot as the other balls allow. The places are planned on a copy of the
// balls, each ball placed before the next is tried, and then put on the table.
#include <algorithm>
#include <string>

#include "rules/game.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RoundI32;
using numeric::SaturateI32;

namespace {

bool SpotClearAmong(const std::vector<Ball>& balls, int16_t count, int16_t ball) {
  const Ball& b = balls[ball];
  const int32_t reach = SaturateI32(int64_t(2) * b.Radius);
  for (int i = 1; i <= count; ++i)
    if (Distance(balls[i].X, balls[i].Y, b.SpotX, b.SpotY) <= reach) return false;
  return true;
}

bool PositionClearAmong(const std::vector<Ball>& balls, int16_t count, int32_t x, int32_t y,
                        int16_t exceptedBall) {
  for (int i = 1; i <= count; ++i) {
    if (i == exceptedBall) continue;
    if (Distance(x, y, balls[i].X, balls[i].Y) < SaturateI32(int64_t(2) * balls[i].Radius)) return false;
  }
  return true;
}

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

void PutOn(Ball& b, Point at) {
  b.X = at.X;
  b.Y = at.Y;
  b.VX = b.VY = 0;
  b.OnTable = true;
  b.NeedsRespot = false;
}

}  // namespace

bool Game::SpotIsClear(int16_t ball) const { return SpotClearAmong(table.Balls, table.BallCount, ball); }

bool Game::PositionIsClear(int32_t x, int32_t y, int16_t exceptedBall) const {
  return PositionClearAmong(table.Balls, table.BallCount, x, y, exceptedBall);
}

void Game::PutBallOn(int16_t ball, int32_t x, int32_t y) { PutOn(table.Balls[ball], {x, y}); }

// A spot outside the rail margin (the nine-ball cue ball's, or a design's) cannot take a ball.
bool Game::SpotUsable(int16_t spotBall) const {
  const Ball& s = table.Balls[spotBall];
  return s.SpotX >= table.BorderWidth && s.SpotX <= table.TableLength - table.BorderWidth && s.SpotY >= table.BorderWidth &&
         s.SpotY <= table.TableWidth - table.BorderWidth;
}

// Every spot covered: from the ball's own spot toward the top cushion in steps of a tenth of
// its radius until the ball fits, stopping at the cushion.
Point Game::AsCloseAsPossibleAmong(const std::vector<Ball>& balls, int16_t ball) const {
  const Ball& b = balls[ball];
  const int32_t r = b.Radius;
  auto inside = [r](int32_t v, int32_t margin, int32_t length) {
    const int64_t lo = int64_t(margin) + r, hi = int64_t(length) - margin - r;
    return lo > hi ? v : static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
  };
  int32_t x = inside(b.SpotX, table.BorderWidth, table.TableLength);
  const int32_t y = inside(b.SpotY, table.BorderWidth, table.TableWidth);
  const int32_t stop = RoundI32(TopCushionFace(table.Cushions, table.BorderWidth, x, y) + r);
  while (!PositionClearAmong(balls, table.BallCount, x, y, ball) && x > stop) {
    int32_t next = RoundI32(double(x) - double(r) / 10.0);
    if (next >= x) next = x - 1;  // a tiny ball still moves
    x = std::max(next, stop);
  }
  return {x, y};
}

Respot Game::PlanRespot(std::vector<Ball>& balls, int16_t ball, const std::vector<int16_t>& spots) const {
  Respot r{ball, {}, true};
  for (int16_t spot : spots)
    if (SpotUsable(spot) && SpotClearAmong(balls, table.BallCount, spot)) {
      r = Respot{ball, {table.Balls[spot].SpotX, table.Balls[spot].SpotY}, false};
      break;
    }
  if (r.AsCloseAsPossible) r.At = AsCloseAsPossibleAmong(balls, ball);
  PutOn(balls[ball], r.At);
  return r;
}

std::vector<Respot> Game::PlanSnookerRespots(std::vector<Ball>& balls) const {
  std::vector<Respot> plan;
  const int firstColour = RedCount + 2;
  for (int i = table.BallCount; i >= firstColour; --i) {
    if (!balls[i].NeedsRespot) continue;
    // Its own spot, else the highest-valued free colour spot.
    std::vector<int16_t> spots{int16_t(i)};
    for (int j = table.BallCount; j >= firstColour; --j) spots.push_back(int16_t(j));
    plan.push_back(PlanRespot(balls, int16_t(i), spots));
  }
  return plan;
}

std::vector<Respot> Game::PlanPoolRespots(std::vector<Ball>& balls) const {
  std::vector<Respot> plan;
  for (int i = 2; i <= table.BallCount; ++i) {
    if (!balls[i].NeedsRespot) continue;
    // Its own spot, then the spots of the higher balls, then of the lower ones.
    std::vector<int16_t> spots;
    for (int j = i; j <= table.BallCount; ++j) spots.push_back(int16_t(j));
    for (int j = i - 1; j >= 1; --j) spots.push_back(int16_t(j));
    plan.push_back(PlanRespot(balls, int16_t(i), spots));
  }
  return plan;
}

bool Game::PutRespotsOn(const std::vector<Respot>& plan) {
  for (const Respot& r : plan) {
    if (r.AsCloseAsPossible) {
      const std::string name = table.Balls[r.Ball].Name;
      Tell(name + "'s spot and all other spots are covered - positioning " + name + " as close as possible", AppTitle);
      // The places were planned on this frame's balls: a frame begun meanwhile keeps its own.
      if (ShotFrameChanged()) return false;
    }
    PutBallOn(r.Ball, r.At.X, r.At.Y);
  }
  return true;
}

void Game::RespotBalls() {
  std::vector<Ball> balls = table.Balls;
  PutRespotsOn(PlanSnookerRespots(balls));
}

void Game::RespotBallsPool() {
  std::vector<Ball> balls = table.Balls;
  PutRespotsOn(PlanPoolRespots(balls));
}
