// A test fixture: a full-snooker table with every ball off it, to place a few balls by hand.
#pragma once

#include <gtest/gtest.h>

#include "table_setup.h"
#include "tests/support/place_ball.h"

struct EmptyTable : ::testing::Test {
  HeadlessGame H;
  Game& g = *H.G;
  int16_t cueCushions = 0, objectCushions = 0, contacts = 0;  // the step counters

  void SetUp() override {
    SetUpStandardTable(g, H.Ports, FamilySnooker);
    KeepOnly(g, {});
  }
  Ball& B(int i) { return g.table.Balls[i]; }
  // Ball i on the table at (x, y) with the velocity given, its heading and speed to match.
  void Place(int i, int32_t x, int32_t y, int32_t vx = 0, int32_t vy = 0) { PlaceBall(g.table, i, x, y, vx, vy); }
};
