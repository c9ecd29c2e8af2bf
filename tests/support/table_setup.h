// Setting up a standard table of a game, with the players at the start of a frame and a
// clean shot record, for tests, tools and benchmarks that play shots headless.
#pragma once

#include "headless_ports.h"

inline void ClearShotRecord(Game& g) {
  g.Foul = false;
  g.FirstHit = 0;
  g.FoulValue = 0;
  g.ShotScore = 0;
  g.RedPotted = false;
  g.PottedCount = 0;
  g.CushionTieToggle = false;
  for (Ball& b : g.Balls) b.HitCushion = false;
}

// Racks a standard table of the given family (short snooker when shortSnooker is set).
inline void SetUpStandardTable(Game& g, HeadlessPorts& ports, int32_t family,
                               bool shortSnooker = false) {
  g.GameFamily = family;
  ports.Checks[MenuItem::ShortSnooker] = shortSnooker;
  ports.Checks[MenuItem::FullSnooker] = !shortSnooker;
  g.SetStandardTableFields();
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
  for (int i = 1; i <= g.BallCount; ++i) {
    bool kept = false;
    for (int k : keep) kept = kept || k == i;
    g.Balls[i].OnTable = kept;
  }
}
