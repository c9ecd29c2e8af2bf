// The frame life cycle: reset and start of a frame, the end of a snooker frame, a pool
// game and a nine-ball match, and the statistics kept in the settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "scripted_game.h"

namespace {

// Each test gets a fresh fixture wrapping a scripted headless game. SetUp gives the table its
// standard fields before any test runs, so a test that racks starts from a known table.
struct Frame : ::testing::Test {
  ScriptedHeadlessGame H;
  ScriptedGame& g = H.G;

  void SetUp() override { g.table.SetStandardTableFields(); }
  // Rack picks full or short snooker, sets the family and resets the frame. It then clears the
  // recorded calls and boxes so that later assertions see only what the test itself sets off.
  void Rack(int32_t family, bool fullSnooker = true) {
    g.SetChosenGame(fullSnooker ? Game::GameChoice::FullSnooker : Game::GameChoice::ShortSnooker);
    g.GameFamily = family;
    g.ResetFrame();
    H.Ports.ClearCalls();
    H.Ports.BoxesShown.clear();
  }
  std::string Setting(const std::string& key) {
    auto it = H.Ports.SettingsStore.find("Scores/" + key);
    return it == H.Ports.SettingsStore.end() ? "<none>" : it->second;
  }
};

TEST_F(Frame, ResetFrameRacksTheFamilyAndClearsTheFrameState) {
  struct Case { int32_t family; bool full; int16_t balls; };
  // The expected ball counts are 22 for full snooker, 17 for short, 16 for pool and 10 for
  // nine-ball, each with six pockets. SCOPED_TRACE labels a failure by that count.
  for (const Case c : {Case{FamilySnooker, true, 22}, Case{FamilySnooker, false, 17}, Case{FamilyPool, true, 16},
                       Case{FamilyNineBall, true, 10}}) {
    SCOPED_TRACE(c.balls);
    // Every flag set true here must come back false after the reset, so a single assertion catches
    // any one that ResetFrame leaves behind.
    g.GameHalted = g.FreeBall = g.PositioningWhite = g.Closing = g.Shot.Foul = true;
    g.LocalPlayer = 2;
    g.Players[1].IsComputer = g.Players[2].IsComputer = true;
    g.Players[1].Score = 9;
    g.CurrentPlayer = 2;
    g.Shot.ShotScore = 5;
    g.CurrentBreak = 30;
    g.Shot.FirstHit = 3;
    g.Shot.FoulValue = 7;
    H.Ports.ClearCalls();
    g.SetChosenGame(c.full ? Game::GameChoice::FullSnooker : Game::GameChoice::ShortSnooker);
    g.GameFamily = c.family;
    // Besides racking, the reset gives both seats back to humans and renames player 1 "P 1". It
    // hands the first turn to player 1, with a red on for both players.
    g.ResetFrame();

    EXPECT_EQ(g.table.BallCount, c.balls);
    EXPECT_EQ(g.table.PocketCount, 6);
    EXPECT_TRUE(g.BreakOffPending);
    EXPECT_FALSE(g.GameHalted || g.FreeBall || g.PositioningWhite || g.Closing || g.Shot.Foul);
    EXPECT_EQ(g.LocalPlayer, 0);
    EXPECT_FALSE(g.Players[1].IsComputer || g.Players[2].IsComputer);
    EXPECT_EQ(g.Players[1].Name, "P 1");
    EXPECT_EQ(g.Players[1].Score, 0);
    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(g.BallOn[1], g.AnyRed);
    EXPECT_EQ(g.BallOn[2], g.AnyRed);
    EXPECT_EQ(g.Shot.ShotScore, 0);
    EXPECT_EQ(g.CurrentBreak, 0);
    EXPECT_EQ(g.Shot.FirstHit, 0);
    EXPECT_EQ(g.Shot.FoulValue, 0);
    // These four calls must be the only ones and must come in this order, since ClearCalls ran
    // just before the reset.
    EXPECT_EQ(H.Ports.Calls, (std::vector<std::string>{"SetClothColourAndDrawTable", "CreateBallSprites",
                                                       "ShowMainWindow", "CentreSpinMarker"}));
  }
  struct Word { int n; const char* stem; };
  // The number-word table is checked at sample indices, including two expected to be empty. The
  // stems keep their stored capitals, e.g. "eight" but "Seventeen".
  for (const Word w : {Word{0, ""}, Word{1, "One"}, Word{8, "eight"}, Word{17, "Seventeen"}, Word{18, ""},
                       Word{19, "Nineteen"}, Word{20, "Twenty"}})
    EXPECT_EQ(g.NumberWords[w.n], w.stem) << w.n;
}

TEST_F(Frame, StartNewFrameHidesTheTableAndSeatsThePlayers) {
  Rack(FamilySnooker);
  g.AwaitingPeerAck = true;
  g.Players[1].Score = 50;
  g.CurrentPlayer = 2;
  // With the second argument true, the table is hidden first and the pointer reset. It is shown
  // again later, and then the panel paint and the view rebuild are the last two calls. The first
  // argument false clears the scores and seats player 1.
  g.StartNewFrame(false, true);
  EXPECT_FALSE(g.AwaitingPeerAck);
  EXPECT_EQ(g.Players[1].Score, 0);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_FALSE(g.DesignedTableInUse);
  const auto& c = H.Ports.Calls;
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c.front(), "SetTableVisible(0)");
  EXPECT_EQ(c[1], "SetTableDefaultPointer");
  // Shown again before the players are seated (panel, then the table view).
  const auto shown = std::find(c.begin(), c.end(), "SetTableVisible(1)");
  ASSERT_NE(shown, c.end());
  EXPECT_EQ(std::vector<std::string>(shown + 1, c.end()), (std::vector<std::string>{"PaintPanel", "RebuildTableView"}));

  H.Ports.ClearCalls();
  // With the second argument false, table visibility is never touched, so no SetTableVisible call
  // appears at all.
  g.StartNewFrame(false, false);
  EXPECT_EQ(H.Ports.CountOf("SetTableVisible"), 0);
}

TEST_F(Frame, NewNetworkNineBallMatchRacksAsIfNoLegsWereWon) {
  // The network rack is computed from the names and the legs won: a new match must rack
  // as a fresh one, whatever the last match left in the scores.
  auto rackOf = [](int16_t legs1, int16_t legs2, bool keepScores) {
    // Each rack is built in its own game, so nothing carries over between the racks being
    // compared.
    ScriptedHeadlessGame other;
    ScriptedGame& o = other.G;
    o.table.SetStandardTableFields();
    o.GameFamily = FamilyNineBall;
    o.NetworkGame = true;
    o.IsChallenger = true;
    o.Iam = "Ann";
    o.OpponentName = "Bob";
    o.Players[1].Name = "Ann";
    o.Players[2].Name = "Bob";
    o.Players[1].Score = legs1;
    o.Players[2].Score = legs2;
    o.StartNewFrame(keepScores, true);
    std::vector<Point> spots;
    // Spots are collected from ball 2 upward, leaving out ball 1, which these tests treat as the
    // cue ball.
    for (int i = 2; i <= o.table.BallCount; ++i) spots.push_back({o.table.Balls[i].SpotX, o.table.Balls[i].SpotY});
    return spots;
  };
  // Without keepScores, legs of 1 and 2 must not affect the rack, so it matches a 0-0 rack. With
  // keepScores the legs feed in and the rack differs.
  EXPECT_EQ(rackOf(1, 2, false), rackOf(0, 0, false));
  EXPECT_NE(rackOf(1, 2, true), rackOf(0, 0, false));  // the next leg of a match racks from its legs
}

TEST_F(Frame, PoolGameEndsWhenTheBlackDrops) {
  struct Case { bool foul; int16_t winner; };
  // A clean pot of ball 9 wins for the player at the table (2). A foul on it gives the game to the
  // other player (1).
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    Rack(FamilyPool);
    g.Players[1].Name = "Ann";
    g.Players[2].Name = "Bob";
    // Both seats are computers so that the test can check the end of the game hands them back to
    // humans.
    g.Players[1].IsComputer = g.Players[2].IsComputer = true;
    g.CurrentPlayer = 2;
    g.CheckGameOver();
    EXPECT_FALSE(g.GameHalted);  // the black still on the table
    g.table.Balls[9].OnTable = false;
    g.Shot.Foul = c.foul;
    g.CheckGameOver();
    EXPECT_TRUE(g.GameHalted);
    EXPECT_FALSE(g.Players[1].IsComputer || g.Players[2].IsComputer);
    EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{"Plimberstone|Game over " +
                                                            g.Players[c.winner].Name + " wins"}));
  }
}

// With BestOf 5, three legs win the match. Player 2 takes legs one, three and four, so the match
// ends on the fourth leg with the legs standing at 1 to 3.
TEST_F(Frame, NineBallLegsCarryOverAndTheWinnerBreaksUntilTheMatchIsWon) {
  Rack(FamilyNineBall);
  g.BestOf = 5;
  // Winners of successive legs: player 2 reaches three legs in the fourth.
  const int16_t winners[] = {2, 1, 2, 2};
  for (size_t leg = 0; leg < std::size(winners); ++leg) {
    SCOPED_TRACE(leg);
    const int16_t w = winners[leg];
    H.Ports.BoxesShown.clear();
    g.CurrentPlayer = w;
    // Ball 10 leaving the table ends the leg. The rack that follows puts it back on, which the
    // next-leg branch checks.
    g.table.Balls[10].OnTable = false;
    g.CheckGameOver();
    const std::string name = g.Players[w].Name;
    ASSERT_FALSE(H.Ports.BoxesShown.empty());
    EXPECT_EQ(H.Ports.BoxesShown[0], "Frame Over|" + name + " wins this frame");
    if (leg + 1 < std::size(winners)) {
      // The next leg is racked with the legs kept and the winner to break.
      EXPECT_EQ(H.Ports.BoxesShown.size(), 1u);
      EXPECT_FALSE(g.GameHalted);
      EXPECT_TRUE(g.table.Balls[10].OnTable);
      EXPECT_TRUE(g.BreakOffPending);
      EXPECT_EQ(g.CurrentPlayer, w);
    } else {
      EXPECT_EQ(H.Ports.BoxesShown.size(), 2u);
      EXPECT_EQ(H.Ports.BoxesShown[1], "Match over|Game over - " + name + " wins the match");
      EXPECT_TRUE(g.GameHalted);
    }
  }
  EXPECT_EQ(g.Players[1].Score, 1);
  EXPECT_EQ(g.Players[2].Score, 3);
}

// The opponent reaching three fouls in a row ends the leg for the current player, while two fouls
// do not. A claimed pushout holds the leg open even at three.
TEST_F(Frame, NineBallLegEndsOnThreeFoulsInARowButNotOnAPushout) {
  // Best of one ends the match with the first leg; so does a length of 0 or less.
  for (int16_t bestOf : {1, 0, -1}) {
    SCOPED_TRACE(bestOf);
    Rack(FamilyNineBall);
    g.BestOf = bestOf;
    g.CurrentPlayer = 1;
    g.Players[2].FoulsInARow = 2;
    g.CheckGameOver();
    EXPECT_TRUE(H.Ports.BoxesShown.empty());
    g.Players[2].FoulsInARow = 3;
    g.PushoutClaimed = true;
    g.CheckGameOver();
    EXPECT_TRUE(H.Ports.BoxesShown.empty());
    g.PushoutClaimed = false;
    g.CheckGameOver();
    // Every BestOf tried here ends the match at once, so a frame box and a match box appear and
    // player 1 gets the leg.
    EXPECT_EQ(H.Ports.BoxesShown.size(), 2u);  // frame and match over
    EXPECT_EQ(g.Players[1].Score, 1);
    EXPECT_TRUE(g.GameHalted);
  }
}

// The frame ends once BallOn[1] drops to 0. The break of 10 is then added to player 1's score (50
// + 10 = 60) and zeroed.
TEST_F(Frame, SnookerFrameEndsWithNoBallOnAndCountsNetworkResults) {
  // In the network cases, a local win raises a stored Wins of "3" to "4", and a local loss writes
  // Losses "1" where none existed. A draw, a designed table and a game against the computer write
  // neither. Only the network win offers a score report.
  struct Case {
    const char* label;
    int16_t score1, score2, localPlayer;
    bool network, designed;
    const char* box;
    const char* wins;
    const char* losses;
    bool report;
  };
  const char* draw = "Game over|It's a draw!\r\n(I know you don't have draws in snooker but you do in this one OK)";
  const Case cases[] = {
      {"network win", 60, 40, 1, true, false, "Game over|Ann wins!", "4", "<none>", true},
      {"network loss", 60, 40, 2, true, false, "Game over|Ann wins!", "<none>", "1", false},
      {"network draw", 50, 50, 1, true, false, draw, "<none>", "<none>", false},
      {"designed table", 60, 40, 1, true, true, "Game over|Ann wins!", "<none>", "<none>", false},
      {"against the computer", 40, 60, 1, false, false, "Game over|Bob wins!", "<none>", "<none>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rack(FamilySnooker);
    H.Ports.SettingsStore.clear();
    H.Ports.SettingsStore["Scores/Wins"] = "3";
    // Where Wins must stay absent, the preset is removed so the check runs against a missing key.
    if (c.wins[0] == '<') H.Ports.SettingsStore.erase("Scores/Wins");
    g.Players[1].Name = "Ann";
    g.Players[2].Name = "Bob";
    g.Players[1].IsComputer = true;
    g.NetworkGame = c.network;
    g.DesignedTableInUse = c.designed;
    g.LocalPlayer = c.localPlayer;
    // The last ball potted by player 1 in a break of 10.
    g.Players[1].Score = static_cast<int16_t>(c.score1 - 10);
    g.CurrentBreak = 10;
    g.Players[2].Score = c.score2;
    g.CheckGameOver();
    EXPECT_FALSE(g.GameHalted);  // a ball is still on
    g.BallOn[1] = 0;
    g.CheckGameOver();
    EXPECT_TRUE(g.GameHalted);
    EXPECT_EQ(g.Players[1].Score, c.score1);
    EXPECT_EQ(g.CurrentBreak, 0);
    EXPECT_FALSE(g.Players[1].IsComputer);
    EXPECT_EQ(H.Ports.BoxesShown, (std::vector<std::string>{c.box}));
    EXPECT_EQ(Setting("Wins"), c.wins);
    EXPECT_EQ(Setting("Losses"), c.losses);
    EXPECT_EQ(H.Ports.CountOf("OfferScoreReport"), c.report ? 1 : 0);
  }
}

// The stored text is read as a leading number. Missing, empty or non-numeric text counts as 0 and
// becomes 1. A leading space is accepted and trailing words are ignored. The int maximum stays
// where it is rather than wrapping.
TEST_F(Frame, StatisticsRiseByOneFromTheNumberTheyHold) {
  struct Case { const char* stored; const char* raised; };
  for (const Case c : {Case{nullptr, "1"}, Case{"", "1"}, Case{"12", "13"}, Case{" 7", "8"}, Case{"5 wins", "6"},
                       Case{"many", "1"}, Case{"2147483647", "2147483647"}}) {
    H.Ports.SettingsStore.clear();
    if (c.stored) H.Ports.SettingsStore["Scores/QuitsLosing"] = c.stored;
    g.RaiseScoreStatistic("QuitsLosing");
    EXPECT_EQ(Setting("QuitsLosing"), c.raised) << (c.stored ? c.stored : "missing");
  }
}

// RepaintPanel records HighestBreak only when the break belongs to the local seat and LocalPlayer
// is not 0. It also needs snooker, the regular table, and a break above the stored record (or no
// record yet). The panel is painted once in every case.
TEST_F(Frame, HighestBreakIsKeptForTheLocalPlayerOnTheRegularTable) {
  struct Case {
    const char* label;
    int32_t family;
    int16_t local, current, breakPoints;
    bool designed;
    const char* stored;
    const char* after;
  };
  const Case cases[] = {
      {"a new record", FamilySnooker, 1, 1, 35, false, "20", "35"},
      {"no record yet", FamilySnooker, 2, 2, 9, false, nullptr, "9"},
      {"below the record", FamilySnooker, 1, 1, 35, false, "40", "40"},
      {"the opponent's break", FamilySnooker, 1, 2, 35, false, "20", "20"},
      {"two players at one computer", FamilySnooker, 0, 1, 35, false, "20", "20"},
      {"designed table", FamilySnooker, 1, 1, 35, true, "20", "20"},
      {"pool", FamilyPool, 1, 1, 35, false, "20", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rack(c.family);
    H.Ports.SettingsStore.clear();
    if (c.stored) H.Ports.SettingsStore["Scores/HighestBreak"] = c.stored;
    g.LocalPlayer = c.local;
    g.CurrentPlayer = c.current;
    g.CurrentBreak = c.breakPoints;
    g.DesignedTableInUse = c.designed;
    g.RepaintPanel();
    EXPECT_EQ(Setting("HighestBreak"), c.after);
    EXPECT_EQ(H.Ports.CountOf("PaintPanel"), 1);
  }
}

TEST_F(Frame, PauseBlocksAndShotFlagsClear) {
  Rack(FamilyPool);
  int pumps = 0;
  H.Ports.OnPump = [&] { ++pumps; };
  const double before = H.Ports.Now;
  // The pause moves the ports' clock forward by exactly one second without pumping messages, so it
  // blocks rather than letting events run.
  g.PauseSeconds(1);
  EXPECT_DOUBLE_EQ(H.Ports.Now - before, 1.0);
  EXPECT_EQ(pumps, 0);

  // ResetBallShotFlags must clear HitCushion on every ball from 1 to BallCount.
  for (int i = 1; i <= g.table.BallCount; ++i) g.table.Balls[i].HitCushion = true;
  g.ResetBallShotFlags();
  for (int i = 1; i <= g.table.BallCount; ++i) EXPECT_FALSE(g.table.Balls[i].HitCushion) << i;
}

}  // namespace
