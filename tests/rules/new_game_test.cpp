// New-game requests: the nine-ball legs question with its refusals, the request sent to the
// peer in a network game, and the game items' check marks set from the game in play.
#include <gtest/gtest.h>

#include "headless_ports.h"

namespace {

// Each test starts with a frame already in play. Frames() counts the recorded CreateBallSprites
// calls, so a test notes the count before a request and compares it afterwards to see whether a
// frame was started.
struct NewGame : ::testing::Test {
  HeadlessGame h;
  HeadlessPorts& ports = h.Ports;
  Game& g = *h.G;
  NewGame() { g.StartNewFrame(false, false); }
  int Frames() const { return ports.CountOf("CreateBallSprites"); }
};

// A wrong number is told and asked again (here answered 3); a cancelled box drops the request.
TEST_F(NewGame, LegsAnswerIsRoundedAndMustBeOddAndPositive) {
  struct Case {
    const char* answer;
    const char* box;       // the "Bad Frames" text, or nullptr when accepted
    int16_t bestOf;
  };
  // The bestOf column is the expected match length only for an accepted first answer. When a Bad
  // Frames box appears, the scripted second answer "3" is taken instead. A cancelled box leaves
  // BestOf at 5.
  const Case cases[] = {
      {"3", nullptr, 3},
      {"4", "You must enter an odd number.", 5},
      {"0", "You must enter an odd number.", 5},
      {"-3", "You must enter a positive number.", 5},
      {"2.5", "You must enter an odd number.", 5},   // 2
      {"3.5", "You must enter an odd number.", 5},   // 4
      {"", "You must enter an odd number.", 5},      // cancelled: reads as 0
      {"seven", "You must enter an odd number.", 5},
      {" 7 legs", nullptr, 7},
      {"999", nullptr, 999},
      // The longest match that travels to the peer ("9BALL999").
      {"1001", "You must enter a number below 1000.", 5},
      {"40001", "You must enter a number below 1000.", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    g.GameFamily = FamilyNineBall;
    g.BestOf = 5;
    ports.BoxesShown.clear();
    // Answers are consumed in order: the case's answer first, then "3" for the question asked
    // again after a refusal.
    ports.InputAnswers = {c.answer, "3"};
    const int framesBefore = Frames();

    const bool started = g.RequestNewGame(true);

    // An empty answer stands for the cancelled box, which reads as 0 but ends the request instead
    // of asking again.
    const bool cancelled = *c.answer == 0;
    const std::string ask = "Best of|How many legs should be played?";
    ASSERT_GE(ports.BoxesShown.size(), 1u);
    EXPECT_EQ(ports.BoxesShown[0], ask);
    // Worked cases: "4" is refused and re-asked, "3" is accepted, so BestOf is 3. "" shows the box
    // and stops, so BestOf stays 5. " 7 legs" is accepted directly as 7.
    EXPECT_EQ(g.BestOf, c.box ? (cancelled ? 5 : 3) : c.bestOf);
    EXPECT_EQ(started, !cancelled);
    // Exactly one frame is started for each request that ends with an accepted answer.
    EXPECT_EQ(Frames(), framesBefore + (cancelled ? 0 : 1));
    if (c.box) {
      // A refusal shows three boxes: the question, the Bad Frames box and the question again. A
      // cancelled one stops after the second.
      ASSERT_EQ(ports.BoxesShown.size(), cancelled ? 2u : 3u);
      EXPECT_EQ(ports.BoxesShown[1], std::string("Bad Frames|") + c.box);
      if (!cancelled) {
        EXPECT_EQ(ports.BoxesShown[2], ask);
      }
    }
  }
}

TEST_F(NewGame, TheLegsQuestionOffersTheMatchLengthAndOtherGamesAskNothing) {
  g.GameFamily = FamilyNineBall;
  g.BestOf = 7;
  ports.InputAnswers.clear();   // the default answer is taken
  // No scripted answer is queued here, yet BestOf keeps its 7, so the question's default is the
  // current match length.
  EXPECT_TRUE(g.RequestNewGame(false));
  EXPECT_EQ(g.BestOf, 7);

  // Snooker and pool start their game without any box, even when asked with true.
  for (int32_t family : {FamilySnooker, FamilyPool}) {
    g.GameFamily = family;
    ports.BoxesShown.clear();
    EXPECT_TRUE(g.RequestNewGame(true));
    EXPECT_TRUE(ports.BoxesShown.empty());
  }
}

TEST_F(NewGame, InANetworkGameThePeerIsAskedAndNoFrameStarts) {
  struct Case {
    const char* what;
    int32_t family;
    bool full;
    const char* design;
    const char* legs;
    const char* sent;   // nullptr: nothing sent
  };
  // The request names the game: the reds count from the chosen snooker size, POOL, or 9BALL
  // followed by the accepted legs. A loaded design file sends DESIGN whatever the family. The "4"
  // row is refused, then cancelled by the empty second answer, so nothing goes out.
  const Case cases[] = {
      {"short snooker", FamilySnooker, false, "", "", "NEWGAMEREQUEST^10REDS]"},
      {"full snooker", FamilySnooker, true, "", "", "NEWGAMEREQUEST^15REDS]"},
      {"pool", FamilyPool, false, "", "", "NEWGAMEREQUEST^POOL]"},
      {"nine-ball with the new legs", FamilyNineBall, false, "", "9", "NEWGAMEREQUEST^9BALL9]"},
      {"nine-ball, a bad answer and the box cancelled", FamilyNineBall, false, "", "4", nullptr},
      {"a designed table, whatever the game", FamilyPool, false, "hex.tdf", "", "NEWGAMEREQUEST^DESIGN]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.NetworkGame = true;
    g.GameFamily = c.family;
    g.LoadedDesignFile = c.design;
    // Only the snooker rows read this choice; it selects between the 10REDS and 15REDS requests.
    g.SetChosenGame(c.full ? Game::GameChoice::FullSnooker : Game::GameChoice::ShortSnooker);
    ports.InputAnswers = {c.legs, ""};   // a wrong number is asked again
    ports.Sent.clear();
    g.PendingNewGame.reset();   // the peer answered the last offer
    const int framesBefore = Frames();

    g.RequestNewGame(true);

    EXPECT_EQ(ports.Sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    // In a network game the request only asks the peer; no local frame is started for any row.
    EXPECT_EQ(Frames(), framesBefore);
  }
}

TEST_F(NewGame, GameItemsFollowTheFamilyAndTheRedsOnTheTable) {
  struct Case {
    const char* what;
    int32_t family;
    int16_t ballCount;
    bool shortSnooker, fullSnooker, pool, nineBall;
  };
  // Snooker menus are chosen from the ball count: 17 balls (10 reds plus 7 others) checks short,
  // 22 checks full, and 13 checks neither snooker item.
  const Case cases[] = {
      {"10 reds", FamilySnooker, 17, true, false, false, false},
      {"15 reds", FamilySnooker, 22, false, true, false, false},
      {"a designed snooker table of 6 reds", FamilySnooker, 13, false, false, false, false},
      {"pool", FamilyPool, 16, false, false, true, false},
      {"nine-ball", FamilyNineBall, 10, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.GameFamily = c.family;
    g.table.BallCount = c.ballCount;
    g.RedCount = 99;
    // Every item is first set checked, so an expected false proves CheckGameTypeMenus cleared it.
    for (MenuItem m : {MenuItem::ShortSnooker, MenuItem::FullSnooker, MenuItem::Pool, MenuItem::NineBall})
      ports.Checks[m] = true;

    g.CheckGameTypeMenus();

    EXPECT_EQ(ports.Checks[MenuItem::ShortSnooker], c.shortSnooker);
    EXPECT_EQ(ports.Checks[MenuItem::FullSnooker], c.fullSnooker);
    EXPECT_EQ(ports.Checks[MenuItem::Pool], c.pool);
    EXPECT_EQ(ports.Checks[MenuItem::NineBall], c.nineBall);
    // For snooker the red count is derived from the table, for example 22 - 7 = 15. Other families
    // leave the 99 set above untouched.
    if (c.family == FamilySnooker) EXPECT_EQ(g.RedCount, c.ballCount - 7);
    else EXPECT_EQ(g.RedCount, 99);
  }
}

}  // namespace
