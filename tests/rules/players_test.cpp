// Players, seats and turns: creation, the turn, seating from the player mode, and the
// computer-turn loops of a new frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "scripted_game.h"

namespace {

struct Players : ::testing::Test {
  ScriptedHeadlessGame H;
  ScriptedGame& g = H.G;

  void Mode(MenuItem item) {
    using M = Game::PlayerMode;
    g.SetChosenPlayers(item == MenuItem::P1VComputer         ? M::P1VComputer
                       : item == MenuItem::P2VComputer       ? M::P2VComputer
                       : item == MenuItem::ComputerVComputer ? M::ComputerVComputer
                                                             : M::TwoLocalPlayers);
  }
  void NewFrame() {
    g.GameFamily = FamilySnooker;
    g.ResetFrame();
  }
};

TEST_F(Players, InitPlayersMakesTwoFreshPlayers) {
  g.Players[1] = Player{"X", 40, 2, 2, 2, true};
  g.CurrentPlayer = 2;
  g.CurrentBreak = 12;
  g.BallOn = {0, 5, 0};
  g.InitPlayers();
  EXPECT_EQ(g.PlayerCount, 2);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.CurrentBreak, 0);
  ASSERT_EQ(g.Players.size(), 3u);
  ASSERT_EQ(g.BallOn.size(), 3u);
  for (int seat : {1, 2}) {
    const Player& p = g.Players[seat];
    EXPECT_EQ(p.Name, "P " + std::to_string(seat));
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(p.TargetGroup, 0);
    EXPECT_EQ(p.Group, 0);
    EXPECT_EQ(p.FoulsInARow, 0);
    EXPECT_FALSE(p.IsComputer);
    EXPECT_EQ(g.BallOn[seat], g.AnyRed);
  }
}

TEST_F(Players, TurnOperations) {
  struct Case { int16_t current, next, other; };
  for (const Case c : {Case{1, 2, 2}, Case{2, 1, 1}}) {
    g.CurrentPlayer = c.current;
    EXPECT_EQ(g.OtherPlayer(), c.other);
    g.NextPlayer();
    EXPECT_EQ(g.CurrentPlayer, c.next);
  }
  struct Of { int16_t seat, other; };
  for (const Of c : {Of{1, 2}, Of{2, 1}, Of{0, 1}, Of{3, 1}, Of{-1, 1}})
    EXPECT_EQ(g.OtherPlayerOf(c.seat), c.other) << c.seat;
}

TEST_F(Players, SeatsFollowThePlayerModeAndTheNetworkRoles) {
  struct Case {
    const char* label;
    MenuItem mode;
    bool network, challenger;
    const char* iam;
    const char* name1; bool computer1;
    const char* name2; bool computer2;
    int16_t local;
  };
  const Case cases[] = {
      {"two at one PC", MenuItem::p_2LocalPlayers, false, false, "Ann", "P 1", false, "P 2", false, 0},
      {"P1 v computer, no name", MenuItem::P1VComputer, false, false, "", "Human", false, "Computer", true, 1},
      {"P1 v computer", MenuItem::P1VComputer, false, false, "Ann", "Ann", false, "Computer", true, 1},
      {"P2 v computer", MenuItem::P2VComputer, false, false, "", "Computer", true, "Human", false, 2},
      {"computer v computer", MenuItem::ComputerVComputer, false, false, "Ann", "C1", true, "C2", true, 0},
      // In a network game the roles decide, whatever the menu shows.
      {"challenger", MenuItem::ComputerVComputer, true, true, "Ann", "Ann", false, "Bob", false, 1},
      {"listener", MenuItem::P1VComputer, true, false, "Ann", "Bob", false, "Ann", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Mode(c.mode);
    g.NetworkGame = c.network;
    g.IsChallenger = c.challenger;
    g.Iam = c.iam;
    g.OpponentName = "Bob";
    NewFrame();
    g.Turn = [&] { g.GameHalted = true; };
    g.Turns = 0;
    H.Ports.ClearCalls();
    g.SetUpPlayers();
    EXPECT_EQ(g.Players[1].Name, c.name1);
    EXPECT_EQ(g.Players[2].Name, c.name2);
    EXPECT_EQ(g.LocalPlayer, c.local);
    EXPECT_EQ(g.Players[1].IsComputer, c.computer1);
    EXPECT_EQ(g.Players[2].IsComputer, c.computer2);
    // The computer in seat 1 breaks off at once; otherwise play waits for the human or peer.
    EXPECT_EQ(g.Turns, c.computer1 ? 1 : 0);
    EXPECT_EQ(H.Ports.Calls, (std::vector<std::string>{"PaintPanel", "RebuildTableView"}));
  }
}

TEST_F(Players, ComputerInSeatOneBreaksAndPlaysUntilTheTurnPasses) {
  Mode(MenuItem::P2VComputer);
  NewFrame();
  // The first turn keeps the table (a pot), the second misses.
  g.Turn = [&] {
    if (g.Turns == 2) g.NextPlayer();
  };
  g.SetUpPlayers();
  EXPECT_EQ(g.Turns, 2);
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_FALSE(g.GameHalted);
}

TEST_F(Players, ComputerAgainstComputerPlaysTheWholeGameBeforeReturning) {
  Mode(MenuItem::ComputerVComputer);
  NewFrame();
  std::vector<int16_t> shooters;
  int pumps = 0;
  H.Ports.OnPump = [&] { ++pumps; };
  g.Turn = [&] {
    shooters.push_back(g.CurrentPlayer);
    if (g.Turns % 3 != 0) g.NextPlayer();   // every third shot keeps the table
    if (g.Turns == 7) g.GameHalted = true;  // the game ends on the seventh shot
  };
  g.SetUpPlayers();
  EXPECT_EQ(shooters, (std::vector<int16_t>{1, 2, 1, 1, 2, 1, 1}));
  EXPECT_EQ(pumps, 3);  // once per cycle of both seats
  EXPECT_TRUE(g.GameHalted);
}

TEST_F(Players, TurnLoopsEndWhenTheSeatIsNoLongerTheComputers) {
  // A new frame started from inside a turn seats a human in seat 1; a computer turn for a
  // human plays nothing, so the loop must not go on.
  for (MenuItem mode : {MenuItem::P2VComputer, MenuItem::ComputerVComputer}) {
    Mode(mode);
    NewFrame();
    g.Turns = 0;
    g.Turn = [&] { g.Players[1].IsComputer = g.Players[2].IsComputer = false; };
    g.SetUpPlayers();
    EXPECT_EQ(g.Turns, 1);
    EXPECT_FALSE(g.GameHalted);
  }
}

TEST_F(Players, AFrameSeatedInsideATurnIsPlayedOnceThatTurnHasReturned) {
  // A new game started while a search lets events run: its turns follow the turn that
  // started it, instead of running inside it.
  Mode(MenuItem::ComputerVComputer);
  NewFrame();
  int depth = 0, deepest = 0;
  uint32_t firstFrame = g.FrameSerial;
  std::vector<uint32_t> frames;
  g.Turn = [&] {
    deepest = std::max(deepest, ++depth);
    frames.push_back(g.FrameSerial);
    if (g.Turns == 1) g.StartNewFrame(false, false);
    else if (g.Turns == 4) g.GameHalted = true;
    else g.NextPlayer();
    --depth;
  };
  g.SetUpPlayers();
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(frames, (std::vector<uint32_t>{firstFrame, firstFrame + 1, firstFrame + 1, firstFrame + 1}));
  EXPECT_FALSE(g.ComputerTurnsRunning);
}

TEST_F(Players, AComputerNineBallMatchPlaysEveryLegFromOneLoop) {
  Mode(MenuItem::ComputerVComputer);
  g.GameFamily = FamilyNineBall;
  g.table.SetStandardTableFields();
  g.BestOf = 5;
  int depth = 0, deepest = 0;
  g.Turn = [&] {
    deepest = std::max(deepest, ++depth);
    g.Game::PlayComputerTurn();
    --depth;
  };
  g.StartNewFrame(false, false);
  EXPECT_TRUE(g.GameHalted);
  EXPECT_EQ(std::max(g.Players[1].Score, g.Players[2].Score), 3);
  EXPECT_EQ(deepest, 1);
  // Nobody plays here: every leg's end and the match's were told without waiting for anyone.
  EXPECT_GE(H.Ports.NoticesShown.size(), 4u);
  EXPECT_EQ(H.Ports.BoxesShown, H.Ports.NoticesShown);
}

TEST_F(Players, TheComputerRepliesToAHumanShotWhileItIsToShoot) {
  struct Case {
    MenuItem mode;
    int16_t computerSeat;
  };
  for (const Case c : {Case{MenuItem::P1VComputer, 2}, Case{MenuItem::P2VComputer, 1}}) {
    Mode(c.mode);
    NewFrame();
    g.Turn = [&] { g.GameHalted = true; };
    g.SetUpPlayers();   // the computer in seat 1 breaks off
    g.GameHalted = false;
    g.CurrentPlayer = c.computerSeat;   // the human's shot has passed the turn
    g.Turns = 0;
    g.Turn = [&] {
      if (g.Turns == 3) g.NextPlayer();   // two pots, then a miss
    };
    g.ComputerTurnsAfterHumanShot();
    EXPECT_EQ(g.Turns, 3);
    EXPECT_NE(g.CurrentPlayer, c.computerSeat);
    EXPECT_FALSE(g.ComputerTurnsRunning);
  }
}

TEST_F(Players, AComputerTurnWithoutRulesToPlayByStopsTheGame) {
  Mode(MenuItem::ComputerVComputer);
  g.GameFamily = FamilySnooker;
  g.ResetFrame();
  g.GameFamily = 7;
  g.Turn = nullptr;
  g.Turns = 0;
  g.SetUpPlayers();
  EXPECT_EQ(g.Turns, 1);
  EXPECT_TRUE(g.GameHalted);
}

}  // namespace
