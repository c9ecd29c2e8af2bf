// The main window of the drawing benchmarks: a full-snooker rack on the standard table,
// shown at the benchmark's own size (not a placement stored by an earlier run), laid out.
#pragma once

#include "app/holder.h"
#include "platform/events.h"

inline void ShowFullSnookerWindow(Holder& h, int width, int height) {
  h.game.SetChosenGame(Game::GameChoice::FullSnooker);
  h.game.table.SetStandardTableFields();
  h.game.SetupBalls();
  h.game.SetupCushions();
  h.game.SetupPockets();
  h.game.SetTableSize();
  h.PlacementRestored = true;
  h.resize(width, height);
  h.show();
  platform::PumpUntil([] { return false; }, 0.3);
  h.LayoutTable();
}
