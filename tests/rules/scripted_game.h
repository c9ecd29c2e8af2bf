// A game whose computer turns are played by a script, for tests of the turn loops.
#pragma once

#include <functional>

#include "headless_ports.h"

struct ScriptedGame : Game {
  using Game::Game;
  std::function<void()> Turn;   // one computer turn; the real turn when empty
  int Turns = 0;
  void PlayComputerTurn() override {
    ++Turns;
    if (Turn) Turn();
    else Game::PlayComputerTurn();
  }
};

struct ScriptedHeadlessGame {
  HeadlessPorts Ports;
  ScriptedGame G{Ports.Ports()};
};
