// Each sample design written as text and read back by another computer gives the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "design_fixture.h"

namespace {

TEST(DesignRoundTrip, EachSampleTravelsWhole) {
  for (const std::string& name : SampleDesigns()) {
    SCOPED_TRACE(name);
    DesignGame owner(SampleDesignBytes(name));
    Game& a = owner.g();
    a.BestOf = 9;
    ASSERT_TRUE(a.LoadTableDesign("t.tdf"));
    // The text describes the table as racked, wherever the balls now stand.
    a.table.Balls[2].X += 5000;
    const DesignText text = a.WriteTableDesign();
    ASSERT_TRUE(text.Text) << text.Why;

    DesignGame receiver;
    Game& b = receiver.g();
    b.BestOf = 3;
    ASSERT_TRUE(b.ReadTableDesign(*text.Text));
    ASSERT_EQ(b.table.BallCount, a.table.BallCount);
    for (int i = 1; i <= a.table.BallCount; ++i) {
      const Ball &x = a.table.Balls[i], &y = b.table.Balls[i];
      EXPECT_EQ(y.SpotX, x.SpotX);
      EXPECT_EQ(y.SpotY, x.SpotY);
      EXPECT_EQ(y.X, x.SpotX);
      EXPECT_EQ(y.Radius, x.Radius);
      EXPECT_EQ(y.Colour, x.Colour);
      EXPECT_EQ(y.Value, x.Value);
      EXPECT_EQ(y.Group, x.Group);
      EXPECT_EQ(y.Name, "Ball " + std::to_string(i));
    }
    ASSERT_EQ(UpperBound(b.table.Cushions), UpperBound(a.table.Cushions));
    for (int c = 1; c <= UpperBound(a.table.Cushions); ++c) {
      ASSERT_EQ(UpperBound(b.table.Cushions[c].Points), UpperBound(a.table.Cushions[c].Points));
      for (int k = 1; k <= UpperBound(a.table.Cushions[c].Points); ++k)
        EXPECT_EQ(b.table.Cushions[c].Points[k], a.table.Cushions[c].Points[k]);
    }
    ASSERT_EQ(b.table.PocketCount, a.table.PocketCount);
    for (int k = 1; k <= a.table.PocketCount; ++k) {
      EXPECT_EQ(b.table.Pockets[k].X, a.table.Pockets[k].X);
      EXPECT_EQ(b.table.Pockets[k].Y, a.table.Pockets[k].Y);
      EXPECT_EQ(b.table.Pockets[k].Radius, a.table.Pockets[k].Radius);
      EXPECT_EQ(b.table.Pockets[k].AimX, a.table.Pockets[k].X);
    }
    EXPECT_EQ(b.table.TableLength, a.table.TableLength);
    EXPECT_EQ(b.table.TableWidth, a.table.TableWidth);
    EXPECT_EQ(b.GameFamily, a.GameFamily);
    EXPECT_EQ(b.table.DCentre, a.table.DCentre);
    EXPECT_EQ(b.table.DRadius, a.table.DRadius);
    EXPECT_EQ(b.table.BaulkX, a.table.BaulkX);
    EXPECT_EQ(b.RedCount, a.RedCount);
    EXPECT_EQ(b.BlackBall, a.BlackBall);
    EXPECT_EQ(b.BestOf, a.GameFamily == FamilyNineBall ? 9 : 3);
    EXPECT_TRUE(b.DesignedTableInUse);
    EXPECT_TRUE(b.LoadedDesignFile.empty());
    EXPECT_TRUE(b.PendingDesignFile.empty());
    // Its own text is the same but for the match length, which only nine-ball reads.
    const std::string back = *b.WriteTableDesign().Text;
    EXPECT_EQ(back.substr(0, back.size() - 3), text.Text->substr(0, text.Text->size() - 3));
  }
}

// The receiver of a nine-ball design starts the same frame as its sender: a new match, seat 1
// to break, the cue ball where the design puts it, whatever the frame before had left.
TEST(DesignRoundTrip, ReceivedNineBallDesignStartsTheSendersFrame) {
  DesignGame owner(SampleDesignBytes("nine_centre.tdf"));
  Game& a = owner.g();
  a.PendingDesignFile = "t.tdf";
  a.StartNewFrame(false, true);
  ASSERT_TRUE(a.DesignedTableInUse);
  const DesignText text = a.WriteTableDesign();
  ASSERT_TRUE(text.Text) << text.Why;

  DesignGame receiver;
  Game& b = receiver.g();
  b.GameFamily = FamilyNineBall;
  b.StartNewFrame(false, true);
  b.Players[1].Score = 2;
  b.Players[2].Score = 1;
  b.CurrentPlayer = 2;
  b.AwaitingPeerAck = true;
  b.AwaitingTableDesign = true;
  ASSERT_TRUE(b.ApplyReceivedDesign(*text.Text));
  EXPECT_EQ(b.Players[1].Score, a.Players[1].Score);
  EXPECT_EQ(b.Players[2].Score, a.Players[2].Score);
  EXPECT_EQ(b.CurrentPlayer, a.CurrentPlayer);
  EXPECT_EQ(b.BreakOffPending, a.BreakOffPending);
  EXPECT_EQ(b.table.Balls[1].NeedsRespot, a.table.Balls[1].NeedsRespot);
  EXPECT_EQ(b.table.Balls[1].X, a.table.Balls[1].X);
  EXPECT_EQ(b.PositioningWhite, a.PositioningWhite);
  EXPECT_EQ(b.BestOf, a.BestOf);
  EXPECT_FALSE(b.AwaitingPeerAck);
}

// Every design shipped in data/: the owner sends it as it does to a peer, the receiver takes
// it as from the peer, and both then judge every point of a 500-unit grid over the table
// alike, at a nine-ball break-off and after it, and draw the same cloth.
TEST(DesignRoundTrip, BothComputersJudgeEveryCueBallPlacementAlike) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(GAME_DATA_DIR))
    if (entry.path().extension() == ".tdf") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), SampleDesigns().size());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    DesignGame owner(SampleDesignBytes(name));
    Game& a = owner.g();
    ASSERT_TRUE(a.LoadTableDesign("t.tdf"));
    const std::optional<std::string> text = a.DesignTextForPeer();
    ASSERT_TRUE(text);
    DesignGame receiver;
    Game& b = receiver.g();
    b.AwaitingTableDesign = true;
    ASSERT_TRUE(b.ApplyReceivedDesign(*text));
    EXPECT_EQ(b.table.ClothOutline, a.table.ClothOutline);
    EXPECT_GT(UpperBound(a.table.ClothOutline), 2);

    for (const bool breakOff : {false, true}) {
      a.BreakOffPending = b.BreakOffPending = breakOff;
      int legal = 0, differ = 0;
      for (int32_t x = 0; x <= a.table.TableLength; x += 500)
        for (int32_t y = 0; y <= a.table.TableWidth; y += 500) {
          const Game::Placement va = a.JudgeCueBallPlacement(x, y), vb = b.JudgeCueBallPlacement(x, y);
          legal += va == Game::Placement::Legal;
          if (va != vb && ++differ <= 3) ADD_FAILURE() << "(" << x << ", " << y << ") judged differently";
        }
      EXPECT_EQ(differ, 0);
      EXPECT_GT(legal, 100);
    }
  }
}

// On the hexagon the cloth reaches beyond the standard table's width: the upper D is cloth.
TEST(DesignRoundTrip, ReceivedHexagonTakesTheUpperD) {
  DesignGame owner(SampleDesignBytes("hex.tdf"));
  Game& a = owner.g();
  ASSERT_TRUE(a.LoadTableDesign("t.tdf"));
  DesignGame receiver;
  Game& b = receiver.g();
  b.AwaitingTableDesign = true;
  ASSERT_TRUE(b.ApplyReceivedDesign(*a.DesignTextForPeer()));
  EXPECT_EQ(b.JudgeCueBallPlacement(75500, 47500), Game::Placement::Legal);
  EXPECT_EQ(b.JudgeCueBallPlacement(76000, 50500), Game::Placement::Legal);
}

}  // namespace
