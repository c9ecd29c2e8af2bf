// Computer turns as a whole: the snooker pause, concession, skill error and cue animation;
// the nine-ball pushout decisions; and every turn's end when the players or the frame change
// while its search lets events run.
#include <gtest/gtest.h>

#include <cmath>

#include "bare_table.h"
#include "table/numeric.h"

namespace {

using numeric::RoundI32;

// The double, noting the moment of the strike and the cue ball's velocity then.
struct StrikePorts : HeadlessPorts {
  Game* G = nullptr;
  double StruckAt = -1;
  int32_t VX = 0, VY = 0;
  void PlayWave(std::string_view name) override {
    HeadlessPorts::PlayWave(name);
    if (name != "strike.wav" || !G) return;
    StruckAt = Now;
    VX = G->table.Balls[1].VX;
    VY = G->table.Balls[1].VY;
  }
};

struct Turn : ::testing::Test {
  StrikePorts Ports;
  Game g{Ports.Ports()};

  void SetUp() override { Ports.G = &g; }
  // A frame of the game at this computer, the seat to shoot the computer's, the table empty.
  void Rack(int32_t family, Game::Skill skill = Game::Skill::Easy) {
    g.SetChosenSkill(skill);
    g.SetChosenGame(Game::GameChoice::FullSnooker);
    g.GameFamily = family;
    g.table.SetStandardTableFields();
    g.ResetFrame();
    for (int i = 2; i <= g.table.BallCount; ++i) {
      g.table.Balls[i].OnTable = false;
      g.table.Balls[i].X = g.table.Balls[i].Y = -1000000;
    }
    g.BreakOffPending = false;
    g.table.Balls[1].NeedsRespot = false;
    g.Players[1].IsComputer = g.Players[2].IsComputer = true;
    Ports.ClearCalls();
  }
  void Put(int i, int32_t x, int32_t y) {
    g.table.Balls[i].X = x;
    g.table.Balls[i].Y = y;
    g.table.Balls[i].OnTable = true;
  }
  void PlayTurn() { g.PlayComputerTurn(); }
  bool Struck() const { return Ports.StruckAt >= 0; }
  void ExpectEndedWithoutShot() {
    EXPECT_FALSE(Struck());
    EXPECT_EQ(g.table.SimulationSteps, 200);
    ASSERT_FALSE(Ports.Calls.empty());
    EXPECT_EQ(Ports.Calls.back(), "HideThinkingPane");
  }
  // The lowest ball (ball 3, the one-ball potted) hidden from the cue ball behind three others;
  // the nine out of the way.
  void CageTheLowestBall() {
    Put(1, 20000, 25000);
    Put(10, 80000, 40000);
    Put(3, 50000, 25000);
    Put(4, 44000, 22500);
    Put(5, 44000, 25000);
    Put(6, 44000, 27500);
  }
};

TEST_F(Turn, SnookerPotAfterThePausePlusTheSkillErrorWithTheCueDrawnBack) {
  for (Game::Skill skill : {Game::Skill::Easy, Game::Skill::Normal, Game::Skill::Hard}) {
    SCOPED_TRACE(static_cast<int>(skill));
    Rack(FamilySnooker, skill);
    Put(1, 50000, 20000);
    Put(2, 50000, 8000);   // the one red, straight in front of the middle pocket
    ComputerShot chosen;
    ASSERT_TRUE(g.FindSnookerShot(g.FrameSerial, chosen));
    ASSERT_EQ(chosen.Speed, 60000);
    g.Rng.Seed(99);
    Random r(99);
    Ports.ClearCalls();
    Ports.StruckAt = -1;
    const double start = Ports.Now;

    PlayTurn();

    ComputerShot expected = chosen;
    if (skill == Game::Skill::Easy) {
      const float r1 = r.Next(), r2 = r.Next();
      expected.Direction = static_cast<float>(chosen.Direction + (r1 - 0.5) * 0.01);
      expected.Speed = RoundI32((r2 - 0.4) * 300000 / 20 + chosen.Speed);
    } else if (skill == Game::Skill::Normal) {
      const float r1 = r.Next(), r2 = r.Next();
      expected.Direction = static_cast<float>(chosen.Direction + (r1 - 0.5) * 0.005);
      expected.Speed = RoundI32((r2 - 0.2) * 300000 / 40 + chosen.Speed);
    }
    ASSERT_TRUE(Struck());
    EXPECT_EQ(Ports.VX, RoundI32(std::sin(double(expected.Direction)) * expected.Speed));
    EXPECT_EQ(Ports.VY, RoundI32(std::cos(double(expected.Direction)) * expected.Speed));
    // The pause of a second, the cue drawn back over half a second and held for another half.
    EXPECT_GE(Ports.StruckAt - start, 2.0 - 1e-9);

    // The pane goes before the cue is drawn; fifty frames, each erased; then the strike.
    std::vector<std::string> tail;
    bool hidden = false;
    for (const std::string& c : Ports.Calls) {
      if (c == "HideThinkingPane") hidden = true;
      else if (hidden) tail.push_back(c);
      if (c == "PlayWave(strike.wav)") break;
    }
    ASSERT_EQ(tail.size(), 101u);
    for (size_t k = 0; k < 100; ++k) EXPECT_EQ(tail[k], k % 2 ? "EraseCueFromTable" : "DrawCueOnTable");
    EXPECT_EQ(g.table.SimulationSteps, 200);
  }
}

TEST_F(Turn, SnookerComputerConcedesAFrameItCannotWin) {
  for (int16_t lead : {27, 28}) {   // the black's 7 and 20
    SCOPED_TRACE(lead);
    Rack(FamilySnooker);
    Put(1, 50000, 20000);
    Put(g.BlackBall, 20000, 25000);
    g.BallOn[1] = g.BallOn[2] = g.BlackBall;
    g.Players[1].Name = "C1";
    g.Players[2].Score = lead;
    Ports.BoxesShown.clear();
    Ports.StruckAt = -1;
    const double start = Ports.Now;
    PlayTurn();
    EXPECT_GE(Ports.Now - start, 1.0);
    const bool conceded = lead == 28;
    EXPECT_EQ(!Ports.BoxesShown.empty() && Ports.BoxesShown[0] == "Too far behind|C1 concedes", conceded);
    EXPECT_EQ(Struck(), !conceded);
    if (conceded) {
      EXPECT_TRUE(g.GameHalted);
      EXPECT_EQ(g.Players[1].Score, 0);
      EXPECT_EQ(g.Players[2].Score, 28);
    }
  }
}

TEST_F(Turn, NoShotWhenThePlayersOrTheFrameChangeDuringTheSearch) {
  struct Case {
    const char* what;
    int32_t family;
    bool newFrame;   // else: two humans seated instead
  };
  for (const Case c : {Case{"snooker, humans", FamilySnooker, false}, Case{"pool, humans", FamilyPool, false},
                       Case{"nine-ball, humans", FamilyNineBall, false},
                       Case{"snooker, new frame", FamilySnooker, true}, Case{"pool, new frame", FamilyPool, true},
                       Case{"nine-ball, new frame", FamilyNineBall, true}}) {
    SCOPED_TRACE(c.what);
    Rack(c.family);
    Put(1, 50000, 20000);
    Put(2, 50000, 8000);
    Ports.StruckAt = -1;
    int pumps = 0;
    Ports.OnPump = [&] {
      if (++pumps > 1) return;
      if (c.newFrame) g.ResetFrame();   // as a New Game handled here would
      else g.Players[1].IsComputer = g.Players[2].IsComputer = false;
    };
    PlayTurn();
    Ports.OnPump = nullptr;
    ExpectEndedWithoutShot();
    // A new frame ends the search at once: no trial runs on its table.
    if (c.newFrame) {
      EXPECT_EQ(Ports.CountOf("ThinkingMeterTick"), 1);
    }
  }
}

// Against a person the box waits for them; with the computer on both seats nobody would close
// it, so the notice closes itself and names the seats.
struct NineBallNotice {
  bool humanOpponent;
  const char* box;
  bool waits;
};

TEST_F(Turn, NineBallHandsTheTableBackAfterThePushoutWhenNothingIsFound) {
  for (const NineBallNotice c : {NineBallNotice{true, "Take Next Shot|The computer would like you to take the next shot", true},
                                 NineBallNotice{false, "Take Next Shot|C2 would like C1 to take the next shot", false}}) {
    SCOPED_TRACE(c.box);
    Rack(FamilyNineBall);
    CageTheLowestBall();
    g.Players[1].Name = "C1";
    g.Players[2].Name = "C2";
    g.Players[1].IsComputer = !c.humanOpponent;
    g.AfterPushout = true;
    g.CurrentPlayer = 2;
    Ports.StruckAt = -1;
    Ports.BoxesShown.clear();
    Ports.NoticesShown.clear();
    PlayTurn();
    EXPECT_EQ(Ports.BoxesShown, (std::vector<std::string>{c.box}));
    EXPECT_EQ(Ports.NoticesShown.size(), c.waits ? 0u : 1u);
    EXPECT_EQ(g.CurrentPlayer, 1);
    // The player who pushed out must now shoot: a computer may not hand it back in turn.
    EXPECT_FALSE(g.AfterPushout);
    EXPECT_EQ(Ports.CountOf("PaintPanel"), 1);
    ExpectEndedWithoutShot();
  }
}

TEST_F(Turn, NineBallClaimsAPushoutBeforeItsSweep) {
  for (const NineBallNotice c : {NineBallNotice{true, "Computer pushout|The computer is claiming a pushout", true},
                                 NineBallNotice{false, "Computer pushout|C1 is claiming a pushout", false}}) {
    SCOPED_TRACE(c.box);
    Rack(FamilyNineBall);
    CageTheLowestBall();
    g.Players[1].Name = "C1";
    g.Players[2].IsComputer = !c.humanOpponent;
    g.PushoutAllowed = true;
    int sweepTrials = 0, claimedDuringSweep = 0;
    Ports.OnPump = [&] {
      ++sweepTrials;
      claimedDuringSweep += g.PushoutClaimed;
    };
    Ports.StruckAt = -1;
    Ports.BoxesShown.clear();
    Ports.NoticesShown.clear();
    PlayTurn();
    Ports.OnPump = nullptr;
    EXPECT_EQ(Ports.BoxesShown.at(0), c.box);
    EXPECT_EQ(Ports.NoticesShown.size(), c.waits ? 0u : 1u);
    EXPECT_GT(sweepTrials, 0);
    EXPECT_EQ(claimedDuringSweep, sweepTrials);
    EXPECT_TRUE(Struck());
  }
}

}  // namespace
