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
    G.SetStandardTableFields();
    G.ResetFrame();
    Ports.ClearCalls();
    Ports.BoxesShown.clear();
  }
  // Every object ball potted and parked far off the table, where no path or overlap test
  // meets it.
  void ClearTable() {
    for (int i = 2; i <= G.BallCount; ++i) {
      G.Balls[i].OnTable = false;
      G.Balls[i].X = G.Balls[i].Y = -1000000;
    }
  }
  void Put(int i, int32_t x, int32_t y) {
    G.Balls[i].X = x;
    G.Balls[i].Y = y;
    G.Balls[i].OnTable = true;
  }
  // Potted, its record left where it lies.
  void PotAt(int i, int32_t x, int32_t y) {
    Put(i, x, y);
    G.Balls[i].OnTable = false;
  }
  int32_t R() const { return G.Balls[1].Radius; }
};
