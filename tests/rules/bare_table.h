// A standard table racked for one game on the headless double, with helpers to empty it and
// lay out positions ball by ball.
#pragma once

#include "headless_ports.h"

struct BareTable {
  HeadlessPorts Ports;
  Game G{Ports.Ports()};

  explicit BareTable(int32_t family = FamilySnooker) { Rack(family); }

  void Rack(int32_t family) {
    G.SetChosenGame(Game::GameChoice::FullSnooker);
    G.GameFamily = family;
    G.table.SetStandardTableFields();
    G.ResetFrame();
    Ports.ClearCalls();
    Ports.BoxesShown.clear();
  }
  // Every object ball potted and parked far off the table, where no path or overlap test
  // meets it.
  void ClearTable() {
    for (int i = 2; i <= G.table.BallCount; ++i) {
      G.table.Balls[i].OnTable = false;
      G.table.Balls[i].X = G.table.Balls[i].Y = -1000000;
    }
  }
  void Put(int i, int32_t x, int32_t y) {
    G.table.Balls[i].X = x;
    G.table.Balls[i].Y = y;
    G.table.Balls[i].OnTable = true;
  }
  // Potted, its record left where it lies.
  void PotAt(int i, int32_t x, int32_t y) {
    Put(i, x, y);
    G.table.Balls[i].OnTable = false;
  }
  int32_t R() const { return G.table.Balls[1].Radius; }
};
