// Ball motion: the step count, one step of a ball's velocity, friction, heading and speed.
#include <cmath>
#include <cstdlib>

#include "table/geometry.h"
#include "table/heading_trig.h"
#include "table/marking_roll.h"
#include "table/numeric.h"
#include "table/table.h"

using numeric::RoundI32;

double Table::SpeedFactorFor(int32_t n) { return std::pow(0.995, 100.0 / n); }
int32_t Table::DecelerationFor(int32_t n) { return RoundI32(100.0 / n * 140); }

void Table::SetSimulationSteps(int16_t n) {
  SimulationSteps = n;
  SpeedFactor = SpeedFactorFor(n);
  Deceleration = DecelerationFor(n);
}

bool Table::AllBallsStopped() const {
  for (int i = 1; i <= BallCount; ++i) {
    const Ball& b = Balls[i];
    if (b.OnTable && (b.VX != 0 || b.VY != 0)) return false;
  }
  return true;
}

void Table::MoveBall(int16_t i) {
  Ball& b = Balls[i];
  const int32_t n = SimulationSteps;
  // Summed in 64 bits: a ball far off the table must not overflow its coordinate.
  b.X = numeric::SaturateI32(int64_t(b.X) + b.VX / n);
  b.Y = numeric::SaturateI32(int64_t(b.Y) + b.VY / n);
  if (i != 1 && Listener->MarkingsRoll())
    RollMarking(b.MarkX, b.MarkY, b.VX, b.VY);
}

void Table::ApplyFriction(int16_t i) {
  Ball& b = Balls[i];
  b.VX = RoundI32(b.VX * SpeedFactor);
  b.VY = RoundI32(b.VY * SpeedFactor);
  // The stored heading points along the motion, so this takes Deceleration off the speed.
  const HeadingSinCos h = SinCosOfHeading(b.Heading);
  b.VX = RoundI32(b.VX + Deceleration * h.Sin);
  b.VY = RoundI32(b.VY + Deceleration * h.Cos);
  if (b.JustCollided) {
    b.VX = RoundI32(b.VX * 0.87);
    b.VY = RoundI32(b.VY * 0.87);
    CalcHeading(i);
    b.JustCollided = false;
  }
  if (std::llabs(b.VX) + std::llabs(b.VY) < 1000) {
    b.VX = 0;
    b.VY = 0;
    b.Speed = 0;
  }
}

void Table::CalcHeading(int16_t i) {
  using numeric::Pi;
  using numeric::TwoPi;
  Ball& b = Balls[i];
  float h;
  if (b.VY == 0) h = b.VX < 0 ? numeric::HalfPi : 4.712389f;
  else if (b.VY > 0) h = static_cast<float>(std::atan(double(b.VX) / b.VY) + Pi);
  else h = static_cast<float>(std::atan(double(b.VX) / b.VY));
  if (h > Pi) h = h - TwoPi;
  if (h < -Pi) h = h + TwoPi;
  b.Heading = h;
  b.Speed = RoundI32(Distance(0, 0, b.VX, b.VY));
}
