// The snooker referee: penalties, the break and the turn, colours back on their spots, the
// foul sign and the redraw, and the end of the frame.
#include <gtest/gtest.h>

#include "referee_table.h"

namespace {

using namespace layout;

// Full snooker: reds 2 to 16, yellow 17, green 18, brown 19, blue 20, pink 21, black 22.
constexpr int16_t Red = 2, Red2 = 3, Yellow = 17, Green = 18, Brown = 19, Blue = 20, Pink = 21, Black = 22;
constexpr int16_t AnyRed = Game::AnyRedCode, AnyColour = Game::AnyColourCode;

struct SnookerReferee : RefereeTable {
  void SetUp() override { NewFrame(FamilySnooker); }
};

TEST_F(SnookerReferee, OneStrikeEach) {
  struct Case {
    const char* what;
    int16_t ballOn, breakBefore;
    std::vector<At> balls;
    int16_t struck;
    int32_t vx, vy;
    int16_t follow;
    bool foul;
    int16_t penalty;           // the opponent's points
    int16_t breakAfter, next, nextBallOn;
    std::vector<int16_t> potted;
    bool cueInHand;
  };
  const At redAtPot{Red, PotX, PotY}, redOnLine{Red, HitX, HitY};
  const At pinkSpot{Pink, 0, 0}, blackSpot{Black, 0, 0};  // placed on their own spots below
  const Case cases[] = {
      {"a red potted: one point, a colour next", AnyRed, 0, {CueBelowPot, redAtPot}, 1, PotVX, PotVY, 0,
       false, 0, 1, 1, AnyColour, {Red}, false},
      {"a red hit, nothing potted: the visit ends", AnyRed, 3, {CueOnMiddle, redOnLine}, 1, SoftVX, 0, 0,
       false, 0, 0, 2, AnyRed, {}, false},
      {"nothing touched on a red: 4", AnyRed, 0, {CueAlone, redOnLine}, 1, 0, NudgeVY, 0, true, 4, 0, 2, AnyRed,
       {}, false},
      {"nothing touched on the yellow: 4", Yellow, 0, {CueAlone, {Yellow, HitX, HitY}, blackSpot}, 1, 0, NudgeVY, 0,
       true, 4, 0, 2, Yellow, {}, false},
      {"nothing touched on the blue: 5", Blue, 0, {CueAlone, {Blue, HitX, HitY}, blackSpot}, 1, 0, NudgeVY, 0, true,
       5, 0, 2, Blue, {}, false},
      {"nothing touched on the pink: 6", Pink, 0, {CueAlone, pinkSpot, blackSpot}, 1, 0, NudgeVY, 0, true, 6, 0, 2,
       Pink, {}, false},
      {"nothing touched on the black: 7", Black, 0, {CueAlone, blackSpot}, 1, 0, NudgeVY, 0, true, 7, 0, 2, Black, {},
       false},
      {"the blue hit and potted on a red: 5", AnyRed, 0, {CueBelowPot, {Blue, PotX, PotY}, redOnLine}, 1, PotVX,
       PotVY, 0, true, 5, 0, 2, AnyRed, {Blue}, false},
      // A wrong first contact costs the ball hit, at least 4; the ball on counts only when
      // nothing is touched.
      {"the brown hit on the pink: 4", Pink, 0, {CueOnMiddle, {Brown, HitX, HitY}, {Pink, 20000, 40000}, blackSpot},
       1, SoftVX, 0, 0, true, 4, 0, 2, Brown, {}, false},
      {"the black hit on the yellow: 7", Yellow, 0, {CueOnMiddle, {Black, HitX, HitY}, {Yellow, 20000, 40000}}, 1,
       SoftVX, 0, 0, true, 7, 0, 2, Yellow, {}, false},
      {"in-off after potting a red: 4, cue ball in hand", AnyRed, 5, {CueBelowPot, redAtPot, {Red2, HitX, HitY}}, 1,
       PotVX, PotVY, 1000, true, 4, 0, 2, AnyRed, {Red, 1}, true},
      {"a colour after a red: the pink potted and back", AnyColour, 1, {CueBelowPot, {Pink, PotX, PotY}, redOnLine},
       1, PotVX, PotVY, 0, false, 0, 7, 1, AnyRed, {Pink}, false},
      {"a wrong-ball strike of the black: 7", AnyRed, 0, {CueAlone, {Black, HitX, HitY}, redAtPot}, Black, SoftVX, 0,
       0, true, 7, 0, 2, AnyRed, {}, false},
      {"a wrong-ball strike of a red: 4", AnyRed, 0, {CueAlone, redOnLine}, Red, SoftVX, 0, 0, true, 4, 0, 2, AnyRed,
       {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    std::vector<At> balls = c.balls;
    for (At& a : balls)
      if (a.x == 0) a = At{a.ball, g.table.Balls[a.ball].SpotX, g.table.Balls[a.ball].SpotY};
    Lay({});
    for (const At& a : balls) Lay1(a);
    g.BallOn[1] = c.ballOn;
    g.CurrentBreak = c.breakBefore;
    Strike(c.vx, c.vy, c.follow, c.struck);

    EXPECT_EQ(g.Shot.Foul, c.foul);
    EXPECT_EQ(g.Players[2].Score, c.penalty);
    EXPECT_EQ(g.Players[1].Score, c.foul || c.breakAfter == 0 ? c.breakBefore : 0);
    EXPECT_EQ(g.CurrentBreak, c.breakAfter);
    EXPECT_EQ(g.CurrentPlayer, c.next);
    EXPECT_EQ(g.BallOn[c.next], c.nextBallOn);
    EXPECT_EQ(Potted(), c.potted);
    EXPECT_EQ(g.table.Balls[1].NeedsRespot, c.cueInHand);
    // Colours never stay down while reds remain or after a foul; reds potted stay down.
    for (int16_t b : c.potted) {
      if (b == 1) continue;
      const bool colour = b > g.RedCount + 1;
      EXPECT_EQ(g.table.Balls[b].OnTable, colour) << b;
      if (colour) {
        EXPECT_EQ(g.table.Balls[b].X, g.table.Balls[b].SpotX);
        EXPECT_EQ(g.table.Balls[b].Y, g.table.Balls[b].SpotY);
      }
    }
    EXPECT_EQ(H.Ports.CountOf("PaintFoulSign") > 0, c.foul);
    EXPECT_FALSE(g.GameHalted);
  }
}

TEST_F(SnookerReferee, ARedThenAColourThenARedMakeOneBreak) {
  Lay({CueBelowPot, {Red, PotX, PotY}, {Red2, 20000, 10000}});
  Strike(PotVX, PotVY);
  EXPECT_EQ(g.CurrentBreak, 1);
  EXPECT_EQ(g.BallOn[1], AnyColour);

  // The pink potted from the same place: back on its spot, a red on again.
  g.table.Balls[1].X = CueBelowPot.x;
  g.table.Balls[1].Y = CueBelowPot.y;
  g.table.Balls[Pink].X = PotX;
  g.table.Balls[Pink].Y = PotY;
  g.table.Balls[Pink].OnTable = true;
  Strike(PotVX, PotVY);
  EXPECT_EQ(g.CurrentBreak, 7);
  EXPECT_EQ(g.BallOn[1], AnyRed);
  EXPECT_TRUE(g.table.Balls[Pink].OnTable);
  EXPECT_EQ(g.table.Balls[Pink].X, g.table.Balls[Pink].SpotX);
  EXPECT_EQ(H.Ports.CountOf("QueueWav(Seven.wav,0.200000)"), 1);

  g.table.Balls[1].X = CueBelowPot.x;
  g.table.Balls[1].Y = CueBelowPot.y;
  g.table.Balls[Red2].X = PotX;
  g.table.Balls[Red2].Y = PotY;
  Strike(PotVX, PotVY);
  EXPECT_EQ(g.CurrentBreak, 8);
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.Players[1].Score, 0);  // the break counts when the visit ends
}

TEST_F(SnookerReferee, AColourOnAFoulGoesToTheHighestFreeSpot) {
  struct Case {
    const char* what;
    std::vector<int16_t> spotsCovered;  // a red lies on each of these colours' spots
    int16_t spotTaken;                  // the colour whose spot the black takes
  };
  const Case cases[] = {
      {"own spot free", {}, Black},
      {"own spot covered", {Black}, Pink},
      {"black and pink spots covered", {Black, Pink}, Blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    Lay({CueBelowPot, {Black, PotX, PotY}});
    int16_t red = Red;
    for (int16_t spot : c.spotsCovered) {
      g.table.Balls[red].OnTable = true;
      g.table.Balls[red].X = g.table.Balls[spot].SpotX;
      g.table.Balls[red].Y = g.table.Balls[spot].SpotY;
      ++red;
    }
    for (int16_t colour = Yellow; colour < Black; ++colour) {  // the other colours stay off their spots
      g.table.Balls[colour].OnTable = true;
      g.table.Balls[colour].X = 20000 + 2000 * (colour - Yellow);
      g.table.Balls[colour].Y = 40000;
    }
    Strike(PotVX, PotVY);
    EXPECT_TRUE(g.Shot.Foul);
    EXPECT_EQ(g.Players[2].Score, 7);
    EXPECT_TRUE(g.table.Balls[Black].OnTable);
    EXPECT_EQ(g.table.Balls[Black].X, g.table.Balls[c.spotTaken].SpotX);
    EXPECT_EQ(g.table.Balls[Black].Y, g.table.Balls[c.spotTaken].SpotY);
  }
}

TEST_F(SnookerReferee, TheFrameEndsOnTheLastBlackWithAWinnerOrADraw) {
  struct Case {
    int16_t scoreBefore1, scoreBefore2;
    const char* box;
  };
  const Case cases[] = {
      {10, 5, "Game over|P 1 wins!"},
      {0, 7, "Game over|It's a draw!\r\n(I know you don't have draws in snooker but you do in this one OK)"},
      {0, 20, "Game over|P 2 wins!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    NewFrame(FamilySnooker);
    Lay({CueBelowPot, {Black, PotX, PotY}});
    g.BallOn[1] = Black;
    g.Players[1].Score = c.scoreBefore1;
    g.Players[2].Score = c.scoreBefore2;
    Strike(PotVX, PotVY);
    EXPECT_FALSE(g.Shot.Foul);
    EXPECT_FALSE(g.table.Balls[Black].OnTable);
    EXPECT_EQ(g.Players[1].Score, c.scoreBefore1 + 7);
    EXPECT_EQ(g.CurrentBreak, 0);
    EXPECT_TRUE(g.GameHalted);
    EXPECT_EQ(H.Ports.BoxesShown, std::vector<std::string>{c.box});
  }
}

TEST_F(SnookerReferee, AFoulShowsTheSignForASecondBeforeTheRedraw) {
  Lay({CueAlone, {Red, HitX, HitY}});
  const double before = H.Ports.Now;
  Strike(0, NudgeVY);
  // The ruling is shown before the non-offender is asked whether the offender plays on.
  const std::vector<std::string> tail(H.Ports.Calls.end() - 12, H.Ports.Calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"PaintFoulSign", "PresentDirtyTiles", "DrawTableBase", "DrawBalls",
                                            "PresentDirtyTiles", "PaintPanel", "DrawTableBase", "DrawBalls",
                                            "PresentDirtyTiles", "PaintPanel", "ResetSpinMarker",
                                            "WaitForSoundQueue"}));
  EXPECT_EQ(H.Ports.BoxesShown.size(), 1u);
  EXPECT_GE(H.Ports.Now - before, 1.0);

  // A fair shot: no sign, no pause, and the player made to play on is no longer an offender.
  g.OffenderPlayingAgain = true;
  Lay({CueOnMiddle, {Red, HitX, HitY}});
  const double then = H.Ports.Now;
  Strike(SoftVX, 0);
  EXPECT_EQ(H.Ports.CountOf("PaintFoulSign"), 0);
  EXPECT_LT(H.Ports.Now - then, 1.0);
  EXPECT_FALSE(g.OffenderPlayingAgain);
  const std::vector<std::string> fairTail(H.Ports.Calls.end() - 6, H.Ports.Calls.end());
  EXPECT_EQ(fairTail, (std::vector<std::string>{"DrawTableBase", "DrawBalls", "PresentDirtyTiles", "PaintPanel",
                                                "ResetSpinMarker", "WaitForSoundQueue"}));
}

// A designed table of the colours alone, and the regular table racked after it with its
// count of no reds: both seats start on the lowest colour, which scores when potted.
TEST_F(SnookerReferee, WithNoRedTheFrameStartsOnTheLowestColour) {
  for (const bool regularTableAfter : {false, true}) {
    SCOPED_TRACE(regularTableAfter ? "the regular table after the design" : "the design");
    NewFrame(FamilySnooker);
    DesignOf({1, Yellow, Green, Brown, Blue, Pink, Black});
    if (regularTableAfter) {
      g.RegularTableCommand();
      ASSERT_FALSE(g.DesignedTableInUse);
      Forget();
    }
    ASSERT_EQ(g.RedCount, 0);
    const int16_t yellow = g.YellowBall, green = g.GreenBall, black = g.BlackBall;
    EXPECT_EQ(g.BallOn[1], yellow);
    EXPECT_EQ(g.BallOn[2], yellow);
    Lay({CueBelowPot, {yellow, PotX, PotY}, {black, g.table.Balls[black].SpotX, g.table.Balls[black].SpotY},
         {green, 20000, 40000}});
    Strike(PotVX, PotVY);
    EXPECT_FALSE(g.Shot.Foul);
    EXPECT_EQ(g.Players[2].Score, 0);
    EXPECT_EQ(g.CurrentBreak, 2);
    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(g.BallOn[1], green);
    EXPECT_FALSE(g.table.Balls[yellow].OnTable);
  }
}

// The offender made to play on after a foul is on a red while one is left, and on the lowest
// colour once none is: potting it is a fair shot.
TEST_F(SnookerReferee, AnOffenderMadeToPlayOnIsOnABallThatIsLeft) {
  struct Case {
    const char* what;
    bool design;                  // the colours alone, the foul at the frame's first shot
    std::vector<At> lastRedPot;   // a red potted before the foul, or none
    std::vector<At> onTable;      // besides the cue ball, at the foul and after it
    int16_t ballOn;
  };
  const At yellowAside{Yellow, 20000, 40000}, blackAside{Black, 80000, 40000};
  const Case cases[] = {
      {"the last red potted, then nothing touched", false, {CueBelowPot, {Red, PotX, PotY}, yellowAside, blackAside},
       {yellowAside, blackAside}, Yellow},
      {"a red still on", false, {CueBelowPot, {Red, PotX, PotY}, {Red2, 20000, 10000}, yellowAside, blackAside},
       {{Red2, 20000, 10000}, yellowAside, blackAside}, AnyRed},
      {"a design of the colours alone", true, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    H.Ports.AnswerByTitle["Message for P 2"] = Answer::Yes;
    std::vector<At> onTable = c.onTable;
    int16_t ballOn = c.ballOn;
    if (c.design) {
      DesignOf({1, Yellow, Green, Brown, Blue, Pink, Black});
      onTable = {{g.YellowBall, 20000, 40000}, {g.BlackBall, 80000, 40000}};
      ballOn = g.YellowBall;
    }
    if (!c.lastRedPot.empty()) {
      Lay({});
      for (const At& a : c.lastRedPot) Lay1(a);
      Strike(PotVX, PotVY);
      ASSERT_EQ(g.BallOn[1], AnyColour);
    }
    Lay({CueAlone});
    for (const At& a : onTable) Lay1(a);
    Strike(0, NudgeVY);
    ASSERT_TRUE(g.Shot.Foul);
    ASSERT_TRUE(g.OffenderPlayingAgain);
    ASSERT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(g.BallOn[1], ballOn);
    if (ballOn != AnyRed) {
      const int32_t score2 = g.Players[2].Score;
      Lay({CueBelowPot, {ballOn, PotX, PotY}});
      for (const At& a : onTable)
        if (a.ball != ballOn) Lay1(a);
      Strike(PotVX, PotVY);
      EXPECT_FALSE(g.Shot.Foul);
      EXPECT_EQ(g.Players[2].Score, score2);
      EXPECT_EQ(g.CurrentBreak, g.table.Balls[ballOn].Value);
    }
  }
}

}  // namespace

namespace {

// A new game begun inside one of the referee's waits: the foul's calls, or the box of a
// colour whose spots are all covered.
struct NewGameInWaitPorts : HeadlessPorts {
  std::function<void()> NewGame;
  bool InCalls = false;
  void WaitForSoundQueue() override {
    HeadlessPorts::WaitForSoundQueue();
    if (InCalls) Begin();
  }
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    if (!InCalls && text.find("are covered") != std::string_view::npos) Begin();
    return HeadlessPorts::MsgBox(text, title, kind);
  }
  void Begin() {
    if (NewGame) std::exchange(NewGame, nullptr)();
  }
};
struct NewGameInWaitGame {
  NewGameInWaitPorts Ports;
  std::unique_ptr<Game> G = std::make_unique<Game>(Ports.Ports());
};
using SnookerRefereeWaits = BasicRefereeTable<NewGameInWaitGame>;

TEST_F(SnookerRefereeWaits, AFrameBegunMeanwhileKeepsItsOwnTurnScoresAndBalls) {
  using namespace layout;
  for (const bool inCalls : {true, false}) {
    SCOPED_TRACE(inCalls ? "while the foul's calls are said" : "while the covered spots are told");
    NewFrame(FamilySnooker);
    Lay({CueBelowPot, {Black, PotX, PotY}});
    // Every colour's spot covered by a red, the other colours aside.
    int16_t red = Red;
    for (int16_t colour = Yellow; colour <= Black; ++colour) {
      Lay1({red++, g.table.Balls[colour].SpotX, g.table.Balls[colour].SpotY});
      if (colour != Black) Lay1({colour, 20000 + 2000 * (colour - Yellow), 40000});
    }
    g.Players[1].Score = 10;
    g.CurrentBreak = 3;
    H.Ports.InCalls = inCalls;
    H.Ports.NewGame = [&] { g.StartNewFrame(false, false); };
    Strike(PotVX, PotVY);  // the black potted on a red: a foul of 7
    ASSERT_EQ(H.Ports.NewGame, nullptr);

    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(g.BallOn[1], AnyRed);
    EXPECT_EQ(g.BallOn[2], AnyRed);
    EXPECT_EQ(g.Players[1].Score, 0);
    EXPECT_EQ(g.Players[2].Score, 0);
    EXPECT_EQ(g.CurrentBreak, 0);
    for (int16_t colour = Yellow; colour <= Black; ++colour) {
      EXPECT_TRUE(g.table.Balls[colour].OnTable) << colour;
      EXPECT_EQ(g.table.Balls[colour].X, g.table.Balls[colour].SpotX) << colour;
      EXPECT_EQ(g.table.Balls[colour].Y, g.table.Balls[colour].SpotY) << colour;
    }
  }
}

}  // namespace
