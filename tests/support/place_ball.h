// Puts a ball on a test table at a place, with a velocity and the heading and speed to match.
#pragma once

#include <cstdint>

#include "table/table.h"

inline void PlaceBall(Table& t, int i, int32_t x, int32_t y, int32_t vx = 0, int32_t vy = 0) {
  Ball& b = t.Balls[i];
  b.OnTable = true;
  b.X = x;
  b.Y = y;
  b.VX = vx;
  b.VY = vy;
  t.CalcHeading(static_cast<int16_t>(i));
}
