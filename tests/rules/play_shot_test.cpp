// What every refereed shot shares: the shot record cleared but for the strike's own
// wrong-ball foul, a window closing during the shot, and the ruling on the screen before
// anyone is asked or waited for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wire_text.h"
#include "referee_table.h"

namespace {

using namespace layout;

struct PlayShot : RefereeTable {
  void SetUp() override { NewFrame(FamilySnooker); }
  // What a trial shot of the computer player may leave in the record.
  void LeaveTrialRecord() {
    g.Shot.Foul = true;
    g.Shot.FoulValue = 7;
    g.Shot.FirstHit = 22;
    g.Shot.ShotScore = 5;
    g.Shot.RedPotted = true;
    g.Shot.Potted = {0, 3, 4};
    g.Shot.PottedCount = 2;
    g.table.CushionTieToggle = true;
    for (Ball& b : g.table.Balls) b.HitCushion = true;
  }
};

TEST_F(PlayShot, AShotNeverInheritsAFoulLeftInTheRecord) {
  Lay({CueOnMiddle, {2, HitX, HitY}});
  LeaveTrialRecord();
  g.table.Balls[1].VX = SoftVX;  // a computer's strike: the velocity alone
  g.table.CalcHeading(1);
  g.PlayShot();
  EXPECT_FALSE(g.Shot.Foul);
  EXPECT_EQ(g.Shot.FoulValue, 0);
  EXPECT_EQ(g.Shot.FirstHit, 2);
  EXPECT_EQ(g.Shot.PottedCount, 0);
  EXPECT_FALSE(g.Shot.RedPotted);
  EXPECT_EQ(g.Players[2].Score, 0);
  EXPECT_EQ(g.CurrentPlayer, 2);  // a miss, not a foul
  EXPECT_FALSE(g.table.Balls[5].HitCushion);
}

TEST_F(PlayShot, TheStrikesWrongBallFoulIsKeptForItsOwnShotOnly) {
  struct Case {
    const char* what;
    int16_t struck;
    int16_t penalty;
  };
  for (const Case c : {Case{"a red: 4", 2, 4}, Case{"the pink: 6", 21, 6}}) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    Lay({CueAlone, {c.struck, HitX, HitY}});
    LeaveTrialRecord();
    Strike(SoftVX, 0, 0, c.struck);
    EXPECT_TRUE(g.Shot.Foul);
    EXPECT_EQ(g.Shot.FoulValue, c.penalty);
    EXPECT_EQ(g.Players[2].Score, c.penalty);
    EXPECT_FALSE(g.Shot.WrongBallFoulRecorded);
  }
  // The cue ball struck records nothing, and the next shot starts clean.
  g.RecordWrongBallFoul(1);
  EXPECT_FALSE(g.Shot.WrongBallFoulRecorded);
  Lay({CueOnMiddle, {2, HitX, HitY}});
  g.BallOn[g.CurrentPlayer] = g.AnyRed;
  Strike(SoftVX, 0);
  EXPECT_FALSE(g.Shot.Foul);
}

TEST_F(PlayShot, AWindowClosingDuringTheShotIsNotRefereedButClosed) {
  Lay({CueAlone, {2, HitX, HitY}});
  g.Closing = true;  // the exit command ran inside the shot
  Strike(0, NudgeVY);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.Players[2].Score, 0);
  EXPECT_EQ(H.Ports.CountOf("UnloadMainWindow"), 1);
  EXPECT_EQ(H.Ports.CountOf("PaintPanel"), 0);
}

TEST_F(PlayShot, AFamilyWithoutRulesIsPlayedOutButNotRefereed) {
  Lay({CueAlone, {2, HitX, HitY}});
  g.GameFamily = 0;
  Strike(0, NudgeVY);
  EXPECT_TRUE(g.table.AllBallsStopped());
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(H.Ports.CountOf("PaintPanel"), 0);
  EXPECT_EQ(H.Ports.CountOf("UnloadMainWindow"), 0);
}

// The double, keeping what the screen shows: the table with or without the foul sign and the
// cue ball, and the panel as last painted. Every decision (a box, a question to the peer, a
// placement) notes what on the screen is not yet the ruling.
struct Screen : HeadlessPorts {
  const Game* game = nullptr;
  struct Panel {
    int16_t player = 0, score1 = 0, score2 = 0;
    bool inHand = false;
    bool operator==(const Panel&) const = default;
  };
  Panel panel;
  bool sign = false, cueDrawn = false;
  std::vector<std::string> decisions, stale;

  Panel Ruled() const {
    return {game->CurrentPlayer, game->Players[1].Score, game->Players[2].Score, game->table.Balls[1].NeedsRespot};
  }
  void Decide(const std::string& what) {
    decisions.push_back(what);
    if (sign) stale.push_back(what + ": the foul sign");
    if (!(panel == Ruled())) stale.push_back(what + ": the panel");
    if (cueDrawn && game->table.Balls[1].NeedsRespot) stale.push_back(what + ": the cue ball in hand");
  }
  void DrawTableBase() override {
    HeadlessPorts::DrawTableBase();
    sign = cueDrawn = false;
  }
  void DrawBalls() override {
    HeadlessPorts::DrawBalls();
    cueDrawn = game->table.Balls[1].OnTable;
  }
  void DrawBall(int i) override {
    HeadlessPorts::DrawBall(i);
    cueDrawn = cueDrawn || i == 1;
  }
  void EraseBall(int i) override {
    HeadlessPorts::EraseBall(i);
    cueDrawn = cueDrawn && i != 1;
  }
  void PaintFoulSign() override {
    HeadlessPorts::PaintFoulSign();
    sign = true;
  }
  void PaintPanel() override {
    HeadlessPorts::PaintPanel();
    panel = Ruled();
  }
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    Decide(std::string(title));
    return HeadlessPorts::MsgBox(text, title, kind);
  }
  void ShowWhiteCursor(int32_t diameter) override {
    Decide("placement");
    HeadlessPorts::ShowWhiteCursor(diameter);
  }
  void Send(const PeerMessage& m) override {
    const std::string text = net::WireText(m);
    if (text.find("QUESTION") != std::string::npos) Decide(text);
    HeadlessPorts::Send(m);
  }
};

struct ScreenGame {
  Screen Ports;
  std::unique_ptr<Game> G = std::make_unique<Game>(Ports.Ports());
  ScreenGame() { Ports.game = G.get(); }
};

struct Ruling : BasicRefereeTable<ScreenGame> {};

TEST_F(Ruling, IsOnTheScreenBeforeEveryDecisionAndThePlacedBallAfterIt) {
  struct Case {
    const char* what;
    int32_t family;
    std::vector<At> balls;
    int32_t vx, vy;
    bool breakOff, pushout, network;
    std::vector<std::string> decisions;
  };
  // Pool's black and nine-ball's nine stay on the table, far from the shot: the game goes on.
  const At far8{9, 20000, 10000}, far9{10, 20000, 10000};
  const std::vector<At> alone{CueAlone, {2, HitX, HitY}}, inOff{CueBelowPot, {2, HitX, HitY}},
      inOffPool{CueBelowPot, {2, HitX, HitY}, far8}, alone9{CueAlone, {2, HitX, HitY}, far9},
      fair9{CueOnMiddle, {2, HitX, HitY}, far9};
  const Case cases[] = {
      {"snooker: nothing touched, the other player asked", FamilySnooker, alone, 0, NudgeVY, false, false, false,
       {"Message for P 2"}},
      {"snooker: an in-off, the cue ball placed", FamilySnooker, inOff, PotVX, PotVY, false, false, false,
       {"placement"}},
      {"snooker: nothing touched, the peer asked", FamilySnooker, alone, 0, NudgeVY, false, false, true,
       {"RETAKESHOTQUESTION^]"}},
      {"pool: an in-off, the cue ball placed", FamilyPool, inOffPool, PotVX, PotVY, false, false, false, {"placement"}},
      {"nine-ball: nothing touched, the cue ball taken up and placed", FamilyNineBall, alone9, 0, NudgeVY, false,
       false, false, {"placement"}},
      {"nine-ball: a pushout, the other player decides", FamilyNineBall, fair9, SoftVX, 0, false, true, false,
       {"Same shooter after pushout"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(c.family);
    Lay({});
    for (const At& a : c.balls) Lay1(a);
    g.BreakOffPending = c.breakOff;
    g.PushoutClaimed = c.pushout;
    if (c.network) {
      g.NetworkGame = true;
      g.LocalPlayer = 1;
    }
    H.Ports.OnPump = [this] {
      if (g.PositioningWhite) g.SettleCueBallAt(g.table.BaulkX + 4000, g.table.DCentre.Y + 1000);
    };
    H.Ports.decisions.clear();
    H.Ports.stale.clear();
    Strike(c.vx, c.vy);
    H.Ports.OnPump = nullptr;
    g.NetworkGame = false;
    EXPECT_EQ(H.Ports.decisions, c.decisions);
    EXPECT_EQ(H.Ports.stale, std::vector<std::string>{});
    // Once placed, the cue ball is drawn where it was put and the panel says so.
    EXPECT_FALSE(g.table.Balls[1].NeedsRespot);
    EXPECT_TRUE(H.Ports.cueDrawn);
    EXPECT_FALSE(H.Ports.sign);
    EXPECT_TRUE(H.Ports.panel == H.Ports.Ruled());
  }
}

}  // namespace
