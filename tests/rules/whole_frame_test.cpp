// A whole short-snooker frame from a script of strikes, refereed shot by shot to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "headless_ports.h"
#include "strike_script.h"

namespace {

TEST(WholeFrame, AShortSnookerFrameIsPlayedToItsEnd) {
  std::ifstream file(TEST_DATA_DIR "/short_snooker_frame.txt");
  ASSERT_TRUE(file);
  const std::vector<ScriptLine> script = ReadStrikeScript(file);

  HeadlessGame h;
  Game& g = *h.G;
  g.SetChosenGame(Game::GameChoice::ShortSnooker);
  g.GameFamily = FamilySnooker;
  g.table.SetStandardTableFields();
  g.StartNewFrame(false, false);
  ASSERT_EQ(g.RedCount, 10);

  int fouls = 0, pots = 0;
  for (const ScriptLine& s : script) {
    SCOPED_TRACE("line " + std::to_string(s.line));
    ASSERT_FALSE(g.GameHalted);
    const int before = g.Players[1].Score + g.Players[2].Score + g.CurrentBreak;
    PlayScriptLine(g, s);
    if (s.place) continue;
    // Every point comes from a fair pot or a penalty, and is counted once.
    const int after = g.Players[1].Score + g.Players[2].Score + g.CurrentBreak;
    EXPECT_EQ(after - before, g.Shot.Foul ? g.Shot.FoulValue : g.Shot.ShotScore);
    fouls += g.Shot.Foul;
    pots += !g.Shot.Foul && g.Shot.PottedCount > 0;
    h.Ports.ClearCalls();
  }

  EXPECT_TRUE(g.GameHalted);
  for (int i = 2; i <= g.table.BallCount; ++i) EXPECT_FALSE(g.table.Balls[i].OnTable) << i;
  EXPECT_EQ(g.BallOn[g.CurrentPlayer], 0);
  EXPECT_EQ(g.CurrentBreak, 0);
  EXPECT_EQ(g.Players[1].Score, 34);
  EXPECT_EQ(g.Players[2].Score, 65);
  EXPECT_GT(fouls, 0);
  EXPECT_GE(pots, 16);  // ten reds and the six colours, at least
  // Every foul offered the non-offender the choice (declined by the script's default); the
  // frame's end is the last box.
  ASSERT_FALSE(h.Ports.BoxesShown.empty());
  EXPECT_EQ(h.Ports.BoxesShown.back(), "Game over|P 2 wins!");
  for (size_t i = 0; i + 1 < h.Ports.BoxesShown.size(); ++i)
    EXPECT_NE(h.Ports.BoxesShown[i].find("has fouled - would you like them to take the next shot ?"),
              std::string::npos) << h.Ports.BoxesShown[i];
  EXPECT_EQ(static_cast<int>(h.Ports.BoxesShown.size()) - 1, fouls);
  EXPECT_FALSE(g.Players[1].IsComputer || g.Players[2].IsComputer);
}

TEST(WholeFrame, AScriptThatDoesNotFitTheGameIsRefusedByLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"1 2 3", "line 1: a strike is \"VX VY [SIDE FOLLOW [BALL]]\""},
      {"# fine\n\n1 x", "line 3: VY is not an integer: \"x\""},
      {"300001 0", "line 1: VX must be from -300000 to 300000"},
      {"place 1", "line 1: a placement is \"place X Y\""},
      {"place 80000 25000", "line 1: the cue ball is not in hand"},
      {"0 -60000 0 0 23", "line 1: ball 23: this game has balls 1 to 17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    HeadlessGame h;
    Game& g = *h.G;
    g.table.SetStandardTableFields();
    g.StartNewFrame(false, false);
    std::istringstream in(c.script);
    try {
      for (const ScriptLine& s : ReadStrikeScript(in)) PlayScriptLine(g, s);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
