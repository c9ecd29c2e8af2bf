// The responses to a contact: separation, the rebound from a cushion or the transfer of
// velocity between balls, each with the moving ball's spin added and then used up.
#include <cmath>
#include <cstdio>
#include <string>

#include "table/geometry.h"
#include "table/numeric.h"
#include "table/table.h"

using numeric::RoundI32;

namespace {

// 2*pi rounded to single, used as a double.
constexpr double T = 6.2831854820251465;

// A single-precision number in its short decimal form, for the debug lines.
std::string Short(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// Pushes ball b 10 units off the cushion segment from a to c until its centre is farther
// than its radius from it. A centre lying on the segment is pushed along the segment's
// normal, toward the side the ball came from (against its velocity).
void SeparateFromSegment(Ball& b, Point a, Point c) {
  for (;;) {
    int32_t fx = 0, fy = 0;
    const int32_t margin = 5 * b.Radius;
    const int32_t d = DistanceToSegment(a.X, a.Y, c.X, c.Y, b.X, b.Y, margin, fx, fy);
    if (d > b.Radius) return;
    // Outside the segment's box grown by the margin the answer is a marker, not a distance: a
    // radius as large as the marker must not read it as touching and push the ball for ever.
    if (d == OutsideSegmentBox && (OutsideSpan(b.X, a.X, c.X, margin) || OutsideSpan(b.Y, a.Y, c.Y, margin)))
      return;
    const float e = static_cast<float>(Distance(b.X, b.Y, fx, fy));
    if (e > 0) {
      b.X = RoundI32(b.X - 10.0 * (int64_t(fx) - b.X) / e);
      b.Y = RoundI32(b.Y - 10.0 * (int64_t(fy) - b.Y) / e);
      continue;
    }
    double nx = -(double(c.Y) - a.Y), ny = double(c.X) - a.X;
    const double len = std::sqrt(nx * nx + ny * ny);
    if (nx * -double(b.VX) + ny * -double(b.VY) < 0) {
      nx = -nx;
      ny = -ny;
    }
    b.X = RoundI32(b.X + 10.0 * nx / len);
    b.Y = RoundI32(b.Y + 10.0 * ny / len);
  }
}

}  // namespace

void Table::CushionResponse(int16_t i, int16_t c, int16_t segment, int16_t& CueCushionCount,
                           int16_t& ObjectCushionCount) {
  Ball& b = Balls[i];
  const Point ps = Cushions[c].Points[segment];
  const Point pe = Cushions[c].Points[segment + 1];
  SeparateFromSegment(b, pe, ps);
  if (i == Listener->FirstHit()) ++ObjectCushionCount;
  if (i == 1) ++CueCushionCount;
  Listener->ContactSound("bounce.wav");
  CalcHeading(i);
  const double H = b.Heading;
  const double S = b.Speed;
  const float sa = static_cast<float>((GetAngle(ps.X, ps.Y, pe.X, pe.Y) - 0.5) * T);

  // Spin kick, with the incoming velocity.
  float kx = 0, ky = 0;
  if (b.SideSpin != 0) {
    kx = static_cast<float>(-std::sin(H - numeric::HalfPi) * S * b.SideSpin / 800);
    ky = static_cast<float>(-std::cos(H - numeric::HalfPi) * S * b.SideSpin / 800);
    b.SideSpin = 0;
  }
  if (b.FollowSpin != 0) {
    kx = static_cast<float>(kx + double(int64_t(b.FollowSpin) * b.VX) / 1000);
    ky = static_cast<float>(ky + double(int64_t(b.FollowSpin) * b.VY) / 1000);
    b.FollowSpin = 0;
  }
  // The mirror image of the incoming direction in the segment's line, 0.9 of the speed.
  const float h = static_cast<float>(2.0 * sa - H + numeric::Pi);
  b.VX = RoundI32(std::sin(double(h)) * S * 0.9 + kx);
  b.VY = RoundI32(std::cos(double(h)) * S * 0.9 + ky);
  b.JustCollided = true;
  CalcHeading(i);
  if (Listener->FirstHit() != 0) b.HitCushion = true;
}

bool Table::MovesIntoAnotherBall(int16_t i, int16_t j, int32_t x, int32_t y) const {
  const Ball& b = Balls[i];
  for (int16_t k = 1; k <= BallCount; ++k) {
    const Ball& other = Balls[k];
    if (k == i || k == j || !other.OnTable) continue;
    const double apart = Distance(x, y, other.X, other.Y);
    if (apart < double(b.Radius) + other.Radius && apart < Distance(b.X, b.Y, other.X, other.Y))
      return true;
  }
  return false;
}

void Table::BallResponse(int16_t i, int16_t j, int16_t& ContactCount) {
  Ball& b = Balls[i];
  Ball& o = Balls[j];
  const double reach = 2.0 * b.Radius + 1;
  // Moving back along its velocity parts a ball that comes toward j, as long as each move of
  // 10 units takes it farther from j and into no other ball. Otherwise it is pushed out along
  // the line of centres: a ball whose velocity already points away from j (a cut of a quarter
  // turn or more, found by its truncated step) would be carried through j, and near a tangent
  // the rounded moves can lead a ball deeper into j and hundreds of units back, into others.
  bool alongCentres =
      double(b.VX) * (double(b.X) - o.X) + double(b.VY) * (double(b.Y) - o.Y) > 0;
  for (double apart; (apart = Distance(b.X, b.Y, o.X, o.Y)) < reach;) {
    if (!alongCentres) {
      const double e = Distance(0, 0, b.VX, b.VY);
      const int32_t x = RoundI32(b.X - 10.0 * b.VX / e);
      const int32_t y = RoundI32(b.Y - 10.0 * b.VY / e);
      if (Distance(x, y, o.X, o.Y) > apart && !MovesIntoAnotherBall(i, j, x, y)) {
        b.X = x;
        b.Y = y;
        continue;
      }
      alongCentres = true;
    }
    b.X = RoundI32(b.X + 10.0 * (double(b.X) - o.X) / apart);
    b.Y = RoundI32(b.Y + 10.0 * (double(b.Y) - o.Y) / apart);
  }
  const float aV = GetAngle(0, 0, b.VX, b.VY);
  const float aL = GetAngle(b.X, b.Y, o.X, o.Y);
  const float s = static_cast<float>(Distance(0, 0, b.VX, b.VY));
  // The share passed on: all of it straight on, none from a quarter turn.
  float k = 1 - 4 * AngleDiff(aL, aV);
  if (k < 0) k = 0;
  if (k > 1) k = 1;
  if (Listener->TraceShown()) {
    Listener->Trace(b.Name);
    Listener->Trace("traveling at " + Short(aV * 360));
    Listener->Trace("has hit " + o.Name);
    Listener->Trace("At an angle of " + Short(aL * 360));
    Listener->Trace("with velocity " + Short(s));
    Listener->Trace("and an incidence of " + Short(k * 100) + "%");
  }
  const double along = (aL + 0.5) * T;
  const float tx = static_cast<float>(std::sin(along) * s * k);
  const float ty = static_cast<float>(std::cos(along) * s * k);
  o.VX = RoundI32(tx + double(o.VX));
  o.VY = RoundI32(ty + double(o.VY));

  if (b.SideSpin != 0) {
    CalcHeading(i);
    const double H = b.Heading;
    const double S = b.Speed;
    b.VX = RoundI32(b.VX - S * std::sin(H - numeric::HalfPi) * b.SideSpin / 800);
    b.VY = RoundI32(b.VY - S * std::cos(H - numeric::HalfPi) * b.SideSpin / 800);
  }
  b.VX = RoundI32(double(int64_t(b.FollowSpin) * b.VX) / 1000 + (b.VX - double(tx)));
  b.VY = RoundI32(double(int64_t(b.FollowSpin) * b.VY) / 1000 + (b.VY - double(ty)));
  b.SideSpin = 0;
  b.FollowSpin = 0;
  b.JustCollided = true;
  o.JustCollided = true;
  CalcHeading(j);
  CalcHeading(i);
  ++ContactCount;
}
