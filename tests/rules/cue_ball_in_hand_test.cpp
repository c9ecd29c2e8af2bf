// A cue ball in hand settled before the next shot: by the computer inside the D or anywhere,
// by the human with the pointer, or by the peer in a network game.
#include <gtest/gtest.h>

#include "bare_table.h"

static void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

struct InHand : ::testing::Test {
  BareTable t{FamilySnooker};
  Game& g = t.G;
  void InHandFor(bool computer, int32_t family = FamilySnooker) {
    t.Rack(family);
    t.ClearTable();
    g.BreakOffPending = false;
    g.Players[g.CurrentPlayer].IsComputer = computer;
    Ball& cue = g.table.Balls[1];
    cue.NeedsRespot = true;
    cue.OnTable = false;
    cue.VX = 500;   // left from the shot that potted it
    cue.VY = -500;
    t.Ports.ClearCalls();
  }
  Point Cue() const { return {g.table.Balls[1].X, g.table.Balls[1].Y}; }
  void ExpectPlacedAtRest() {
    const Ball& cue = g.table.Balls[1];
    EXPECT_TRUE(cue.OnTable);
    EXPECT_FALSE(cue.NeedsRespot);
    EXPECT_EQ(cue.VX, 0);
    EXPECT_EQ(cue.VY, 0);
    EXPECT_FALSE(g.PositioningWhite);
  }
};

TEST_F(InHand, TheComputerPlacesInsideTheDUnlessBlockedOrSnookeredThere) {
  struct Case {
    const char* what;
    std::vector<Point> balls;  // balls 2, 3, ... ; ball 2 (a red) is on
    Point expected;
  };
  const Case cases[] = {
      {"the point inside the D", {{20000, 25000}}, {80000, 22000}},
      {"a ball lying there: the D's edge", {{20000, 25000}, {80500, 22000}}, {75000, 17000}},
      // The black straight between that point and the only red, not between the red and
      // the edge of the D.
      {"the red hidden from there", {{20000, 16000}, {50000, 19000}}, {75000, 17000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InHandFor(true);
    for (size_t k = 0; k < c.balls.size(); ++k) {
      const int i = k == 0 ? 2 : g.BlackBall;
      t.Put(i, c.balls[k].X, c.balls[k].Y);
    }
    g.PositionWhite();
    EXPECT_EQ(Cue(), c.expected);
    ExpectPlacedAtRest();
    EXPECT_TRUE(t.Ports.Sent.empty());
    EXPECT_EQ(t.Ports.Calls, (std::vector<std::string>{"ShowWhiteCursor(2400)", "HideWhiteCursor"}));
  }
}

TEST_F(InHand, TheNineBallComputerPlacesAnywhere) {
  InHandFor(true, FamilyNineBall);
  t.Put(2, 63000, 25000);
  g.PositionWhite();
  EXPECT_EQ(Cue(), (Point{60000, 25000}));
  ExpectPlacedAtRest();
}

TEST_F(InHand, AHumanPlacesWhileEventsRun) {
  InHandFor(false);
  int pumps = 0;
  t.Ports.OnPump = [&] {
    EXPECT_TRUE(g.PositioningWhite);
    if (++pumps == 3) {   // the accepted press
      g.table.Balls[1].X = 79000;
      g.table.Balls[1].Y = 26000;
      g.PositioningWhite = false;
    }
  };
  g.PositionWhite();
  EXPECT_EQ(pumps, 3);
  EXPECT_EQ(Cue(), (Point{79000, 26000}));
  ExpectPlacedAtRest();
}

TEST_F(InHand, NetworkGames) {
  // The shooting side sends the placement once it is made; the other side places nothing.
  InHandFor(false);
  g.NetworkGame = true;
  g.LocalPlayer = 1;
  g.CurrentPlayer = 2;
  g.PositionWhite();
  EXPECT_TRUE(g.table.Balls[1].NeedsRespot);
  EXPECT_TRUE(t.Ports.Calls.empty());
  EXPECT_TRUE(t.Ports.Sent.empty());

  g.CurrentPlayer = 1;
  t.Ports.OnPump = [&] {
    g.table.Balls[1].X = 78000;
    g.table.Balls[1].Y = 24000;
    g.PositioningWhite = false;
  };
  g.PositionWhite();
  ExpectPlacedAtRest();
  EXPECT_EQ(t.Ports.Sent, (std::vector<std::string>{"POSITIONWHITE^1^78000^24000]"}));
}

// A frame that is over takes no placement: nothing is shown, waited for, placed or sent, so
// that the shot that ended it is acknowledged at once.
TEST_F(InHand, AFrameThatIsOverWaitsForNoPlacement) {
  struct Case {
    const char* what;
    int32_t family;
    bool computer, network, halted;
  };
  const Case cases[] = {
      {"a pool game lost on a foul, here", FamilyPool, false, false, true},
      {"a nine-ball match won on the peer's foul-out", FamilyNineBall, false, true, true},
      {"a frame halted with the computer in hand", FamilyNineBall, true, false, true},
      {"a snooker frame whose last ball went on a foul", FamilySnooker, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InHandFor(c.computer, c.family);
    g.NetworkGame = c.network;
    g.LocalPlayer = c.network ? g.CurrentPlayer : 0;
    g.GameHalted = c.halted;
    if (c.family == FamilySnooker) g.BallOn[g.CurrentPlayer] = 0;
    int pumps = 0;
    t.Ports.OnPump = [&] { ++pumps; };
    g.PositionWhite();
    EXPECT_EQ(pumps, 0);
    EXPECT_TRUE(g.table.Balls[1].NeedsRespot);
    EXPECT_FALSE(g.PositioningWhite);
    EXPECT_TRUE(t.Ports.Calls.empty());
    EXPECT_TRUE(t.Ports.Sent.empty());
  }
}

// The frame ends while the placement waits (a concession answered, a quit, the link lost):
// the wait ends there, with the ball still in hand and its outline gone.
TEST_F(InHand, AFrameEndedDuringThePlacementEndsTheWait) {
  InHandFor(false);
  g.NetworkGame = true;
  g.LocalPlayer = g.CurrentPlayer;
  int pumps = 0;
  t.Ports.OnPump = [&] {
    if (++pumps == 3) g.GameHalted = true;
  };
  g.PositionWhite();
  EXPECT_EQ(pumps, 3);
  EXPECT_TRUE(g.table.Balls[1].NeedsRespot);
  EXPECT_EQ(t.Ports.Calls, (std::vector<std::string>{"ShowWhiteCursor(2400)", "HideWhiteCursor"}));
  EXPECT_TRUE(t.Ports.Sent.empty());
}

TEST_F(InHand, NothingInHandNothingHappens) {
  InHandFor(true);
  g.table.Balls[1].NeedsRespot = false;
  g.NetworkGame = true;
  g.LocalPlayer = g.CurrentPlayer;
  const Point before = Cue();
  g.PositionWhite();
  EXPECT_EQ(Cue(), before);
  EXPECT_TRUE(t.Ports.Calls.empty());
  EXPECT_TRUE(t.Ports.Sent.empty());
}

}  // namespace
