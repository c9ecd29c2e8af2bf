// Setting up a standard table of a game, with the players at the start of a frame and a
// clean shot record, for tests, tools and benchmarks that play shots headless.
#pragma once

#include <cmath>

#include "table/numeric.h"

#include "headless_ports.h"

inline void ClearShotRecord(Game& g) {
  g.Shot.Foul = false;
  g.Shot.FirstHit = 0;
  g.Shot.FoulValue = 0;
  g.Shot.ShotScore = 0;
  g.Shot.RedPotted = false;
  g.Shot.PottedCount = 0;
  g.table.CushionTieToggle = false;
  for (Ball& b : g.table.Balls) b.HitCushion = false;
}

// Racks a standard table of the given family (short snooker when shortSnooker is set).
inline void SetUpStandardTable(Game& g, HeadlessPorts& /*ports*/, int32_t family,
                               bool shortSnooker = false) {
  g.GameFamily = family;
  g.SetChosenGame(shortSnooker ? Game::GameChoice::ShortSnooker : Game::GameChoice::FullSnooker);
  g.table.SetStandardTableFields();
  g.SetupBalls();
  g.SetupCushions();
  g.SetupPockets();
  g.CurrentPlayer = 1;
  for (int seat = 1; seat <= 2; ++seat) {
    g.BallOn[seat] = g.AnyRed;
    g.Players[seat].TargetGroup = 0;
    g.Players[seat].Group = 0;
  }
  ClearShotRecord(g);
}

// Takes every ball but the listed ones off the table, at rest.
inline void KeepOnly(Game& g, std::initializer_list<int> keep) {
  for (int i = 1; i <= g.table.BallCount; ++i) {
    bool kept = false;
    for (int k : keep) kept = kept || k == i;
    g.table.Balls[i].OnTable = kept;
  }
}

// The nine-ball cue ball is racked in hand, off the table: this starts it on the pool cue spot.
inline void PutNineBallCueOnSpot(Game& g) {
  if (g.GameFamily != FamilyNineBall) return;
  g.table.Balls[1].X = 76000;
  g.table.Balls[1].Y = 21000;
}

// Racks a game and strikes the cue ball at full power toward the rack's front ball (ball 2)
// moved sideways by `offset`.
inline void SetUpBreakOff(Game& g, HeadlessPorts& ports, int32_t family, bool shortSnooker,
                          int16_t steps, int32_t offset) {
  SetUpStandardTable(g, ports, family, shortSnooker);
  g.table.SetSimulationSteps(steps);
  PutNineBallCueOnSpot(g);
  Ball& cue = g.table.Balls[1];
  const double dx = g.table.Balls[2].X - cue.X, dy = g.table.Balls[2].Y + offset - cue.Y;
  const double len = std::hypot(dx, dy);
  cue.VX = numeric::RoundI32(300000 * dx / len);
  cue.VY = numeric::RoundI32(300000 * dy / len);
  g.table.CalcHeading(1);
}

// Runs the shot to rest, unpaced, as the shot loop does; returns the steps run.
inline int RunToRest(Game& g) {
  int steps = 0;
  do {
    int16_t a = 0, b = 0, c = 0;
    g.table.StepBalls(a, b, c);
    ++steps;
  } while (!g.table.AllBallsStopped() && steps < 1000000);
  return steps;
}
