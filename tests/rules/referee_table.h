// A test fixture for refereed shots: a frame of a game started as at the table (two players
// at this computer), a few balls laid out by hand, and one strike played through PlayShot.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "headless_ports.h"
#include "strike.h"
#include "table/design.h"

// A ball laid on the table at rest.
struct At {
  int16_t ball;
  int32_t x, y;
};

// Shots that work on every standard table (all balls of one radius, no other ball near):
// a straight pot into the top middle pocket, and a ball hit along the table's middle line.
namespace layout {
constexpr At CueBelowPot{1, 50000, 20000};
constexpr int32_t PotX = 50000, PotY = 8000;    // object ball in front of the top middle pocket
constexpr int32_t PotVX = 0, PotVY = -60000;
constexpr At CueOnMiddle{1, 40000, 25000};
constexpr int32_t HitX = 30000, HitY = 25000;   // object ball ahead of it on the middle line
constexpr int32_t SoftVX = -20000;              // reaches no cushion
constexpr int32_t HardVX = -100000;             // the object ball meets the top cushion
constexpr At CueAlone{1, 60000, 40000};
constexpr int32_t NudgeVY = 5000;               // the cue ball rolls a little and touches nothing
}  // namespace layout

// Headless is HeadlessGame, or a test's own kind of it.
template <class Headless>
struct BasicRefereeTable : ::testing::Test {
  Headless H;
  Game& g = *H.G;

  void NewFrame(int32_t family, bool shortSnooker = false) {
    g.SetChosenGame(Game::GameChoiceOf(family, shortSnooker ? 10 : 15));
    g.GameFamily = family;
    g.table.SetStandardTableFields();  // as the main window's creation does before the first frame
    g.StartNewFrame(false, false);
    Forget();
  }
  // A nine-ball frame: the rack with the cue ball on its break-off spot when no balls are
  // given, else those balls in the middle of a leg (the break-off played); seat 1 to shoot
  // after that many fouls in a row, on a pushout it has claimed or not.
  void NineBallFrame(const std::vector<At>& balls, uint8_t foulsInARow = 0, bool pushout = false) {
    NewFrame(FamilyNineBall);
    if (balls.empty()) {
      g.SettleCueBallAt(76000, 21000);
    } else {
      Lay(balls);
      g.BreakOffPending = false;
    }
    g.Players[1].FoulsInARow = foulsInARow;
    g.PushoutClaimed = pushout;
  }
  // Every ball off the table, lying in the first pocket as a potted ball does, but those given.
  void Lay(std::initializer_list<At> balls) { Lay(std::vector<At>(balls)); }
  void Lay(const std::vector<At>& balls) {
    for (int i = 1; i <= g.table.BallCount; ++i) {
      Ball& b = g.table.Balls[i];
      b.OnTable = false;
      b.NeedsRespot = false;
      b.X = g.table.Pockets[1].X;
      b.Y = g.table.Pockets[1].Y;
      b.VX = b.VY = 0;
    }
    for (const At& a : balls) Lay1(a);
  }
  // One more ball on the table, at rest.
  void Lay1(const At& a) {
    Ball& b = g.table.Balls[a.ball];
    b.OnTable = true;
    b.X = a.x;
    b.Y = a.y;
    b.VX = b.VY = 0;
  }
  // A human strike, with what the double recorded before it forgotten.
  void Strike(int32_t vx, int32_t vy, int16_t follow = 0, int16_t ball = 1) {
    Forget();
    StrikeAndPlay(g, ball, vx, vy, 0, follow);
  }
  void Forget() {
    H.Ports.ClearCalls();
    H.Ports.BoxesShown.clear();
  }
  // The standard table as a design that holds only the given balls, the cue ball first, each
  // on its spot: the design's frame started as a designed table starts every frame.
  void DesignOf(std::initializer_list<int16_t> balls) {
    TableDesign d;
    for (int16_t i : balls) d.Balls.push_back(g.table.Balls[i]);
    d.Cushions = g.table.Cushions;
    d.Pockets = g.table.Pockets;
    d.TableLength = g.table.TableLength;
    d.TableWidth = g.table.TableWidth;
    d.GameFamily = g.GameFamily;
    d.DCentre = {g.table.BaulkX, g.table.TableWidth / 2};
    d.DRadius = g.table.DRadius;
    g.MakeDesignTheTable(d, false);
    Forget();
  }
  std::vector<int16_t> Potted() const { return {g.Shot.Potted.begin() + 1, g.Shot.Potted.begin() + 1 + g.Shot.PottedCount}; }
  bool Shown(const std::string& box) const {
    for (const auto& b : H.Ports.BoxesShown)
      if (b == box) return true;
    return false;
  }
};

using RefereeTable = BasicRefereeTable<HeadlessGame>;
