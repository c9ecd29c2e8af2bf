// Designed tables in play: a design file made the table, kept for the match, sent to the
// peer as text and received from it; and the table commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "design_fixture.h"
#include "table_setup.h"

namespace {

// The fields a design writes, to tell that an unusable one changed none of them.
struct TableFields {
  int32_t length, width, family, baulk, dradius;
  Point dcentre;
  int16_t balls, pockets, redCount;
  size_t cushions, outline;
  uint32_t frames;
  std::string loaded;
  bool designed;
  explicit TableFields(const Game& g)
      : length(g.table.TableLength), width(g.table.TableWidth), family(g.GameFamily), baulk(g.table.BaulkX),
        dradius(g.table.DRadius), dcentre(g.table.DCentre), balls(g.table.BallCount), pockets(g.table.PocketCount),
        redCount(g.RedCount), cushions(g.table.Cushions.size()), outline(g.table.ClothOutline.size()),
        frames(g.FrameSerial), loaded(g.LoadedDesignFile), designed(g.DesignedTableInUse) {}
  bool operator==(const TableFields&) const = default;
};

TEST(DesignedTable, SnookerDesignFollowsItsRedCount) {
  DesignGame t(SampleDesignBytes("snooker12.tdf"));
  Game& g = t.g();
  t.Ports.Checks[MenuItem::mnuRegularTable] = true;
  ASSERT_TRUE(g.LoadTableDesign("t.tdf"));
  EXPECT_EQ(g.GameFamily, FamilySnooker);
  EXPECT_EQ(g.table.BallCount, 19);
  EXPECT_EQ(g.RedCount, 12);
  EXPECT_EQ(g.YellowBall, 14);
  EXPECT_EQ(g.BlackBall, 19);
  EXPECT_EQ(g.table.Balls[19].Name, "Black");
  for (MenuItem m : {MenuItem::ShortSnooker, MenuItem::FullSnooker, MenuItem::Pool, MenuItem::NineBall,
                     MenuItem::mnuRegularTable})
    EXPECT_FALSE(t.Ports.Checks[m]);
  EXPECT_TRUE(g.DesignedTableInUse);
  EXPECT_EQ(g.LoadedDesignFile, "t.tdf");
  EXPECT_EQ(g.table.BaulkX, g.table.DCentre.X);
  EXPECT_EQ(g.table.BorderWidth, 2500);
  for (int i = 1; i <= g.table.BallCount; ++i) EXPECT_EQ(g.table.Balls[i].Group, 0);

  // Back to the regular table: the next frame racks twelve reds on the standard table.
  g.RegularTableCommand();
  EXPECT_TRUE(t.Ports.Checks[MenuItem::mnuRegularTable]);
  EXPECT_FALSE(g.DesignedTableInUse);
  EXPECT_EQ(g.table.TableLength, 100000);
  EXPECT_EQ(g.table.BallCount, 19);
  EXPECT_EQ(g.table.PocketCount, 6);
  EXPECT_EQ(g.table.Balls[2].Radius, 1200);
}

TEST(DesignedTable, LoadingADesignDrawsTheTableOnceInItsOwnLayout) {
  DesignGame t(SampleDesignBytes("snooker12.tdf"));
  t.Ports.ClearCalls();
  ASSERT_TRUE(t.g().LoadTableDesign("t.tdf"));
  // Neither the standard table of the frame reset nor the design at the old layout is drawn:
  // the cloth colour is set, and the layout for the design draws it.
  EXPECT_EQ(t.Ports.CountOf("SetClothColourAndDrawTable"), 0);
  EXPECT_EQ(t.Ports.CountOf("SetClothColour"), 1);
  EXPECT_EQ(t.Ports.CountOf("LayoutTable"), 1);
}

TEST(DesignedTable, PoolDesignGetsGroupsByIndex) {
  DesignFileParts parts = DesignParts(kSmallPoolDesign);
  parts.dCentre = {50000, 15000};   // the D's centre gives the baulk line
  DesignGame t(EncodeDesignFile(parts));
  Game& g = t.g();
  ASSERT_TRUE(g.LoadTableDesign("t.tdf"));
  EXPECT_EQ(g.table.BaulkX, 50000);
  EXPECT_EQ(g.table.Balls[1].Group, GroupCueBall);
  EXPECT_EQ(g.table.Balls[8].Group, GroupSpots);
  EXPECT_EQ(g.table.Balls[9].Group, GroupBlack);
  EXPECT_EQ(g.table.Balls[10].Group, GroupStripes);
  EXPECT_EQ(g.table.Balls[16].Group, GroupStripes);
  EXPECT_TRUE(t.Ports.Checks[MenuItem::Pool]);
  EXPECT_EQ(g.table.Pockets[1].AimX, g.table.Pockets[1].X);
}

// A design's balls start with fixed markings, frame after frame: a number spot faces up, and
// a stripe shows its band with a pole near the top edge, not the white about its pole.
TEST(DesignedTable, DesignMarkingsAreFixedAndAStripeShowsItsBand) {
  DesignGame t(DesignFile(kSmallPoolDesign));
  Game& g = t.g();
  g.PendingDesignFile = "t.tdf";
  for (int frame = 0; frame < 2; ++frame) {
    g.StartNewFrame(frame > 0, false);
    ASSERT_TRUE(g.DesignedTableInUse);
    for (int i = 1; i <= g.table.BallCount; ++i) {
      const bool stripe = g.table.Balls[i].Group == GroupStripes;
      EXPECT_EQ(g.table.Balls[i].MarkX, 0.0f) << i;
      EXPECT_EQ(g.table.Balls[i].MarkY, stripe ? -7.5f : 0.0f) << i;
    }
    g.table.Balls[12].MarkX = g.table.Balls[12].MarkY = 3;   // rolled in play
  }
}

// A snooker rack of any number of reds: whole rows of the triangle, and the reds left over
// centred in the next row, each row even about the rack's middle line, no two reds touching.
TEST(DesignedTable, SnookerRackFillsWholeRowsAndCentresWhatIsLeft) {
  const struct {
    int reds;
    std::vector<int> rows;
  } cases[] = {{10, {1, 2, 3, 4}}, {12, {1, 2, 3, 4, 2}}, {13, {1, 2, 3, 4, 3}}, {14, {1, 2, 3, 4, 4}},
               {15, {1, 2, 3, 4, 5}}, {17, {1, 2, 3, 4, 5, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reds);
    const DesignFileParts d = DesignParts(
        "game snooker\nsize 100000 50000\nd 75000 25000 8000\noutline 2500,2500 97500,2500 "
        "97500,47500 2500,47500\ncue 76000 21000 1200\nrack snooker " +
        std::to_string(c.reds) + " 30000 25000 1200\n");
    std::map<int32_t, std::vector<int32_t>, std::greater<>> rows;   // y offsets by x, apex first
    std::vector<DesignFileParts::BallRecord> reds;
    for (const auto& b : d.balls)
      if (b.name.rfind("Red ", 0) == 0) rows[b.x].push_back(b.y - 25000), reds.push_back(b);
    ASSERT_EQ(reds.size(), size_t(c.reds));
    std::vector<int> sizes;
    for (auto& [x, ys] : rows) {
      sizes.push_back(int(ys.size()));
      std::sort(ys.begin(), ys.end());
      for (size_t k = 0; k < ys.size(); ++k) EXPECT_NEAR(ys[k], -ys[ys.size() - 1 - k], 1) << "row at " << x;
    }
    EXPECT_EQ(sizes, c.rows);
    for (size_t a = 0; a < reds.size(); ++a)
      for (size_t b = a + 1; b < reds.size(); ++b)
        EXPECT_GE(std::hypot(double(reds[a].x - reds[b].x), double(reds[a].y - reds[b].y)), 2 * 1200) << a << " " << b;
  }
  // The sample's twelve reds.
  DesignGame t(SampleDesignBytes("snooker12.tdf"));
  const Game& g = t.g();
  ASSERT_TRUE(t.g().LoadTableDesign("t.tdf"));
  std::map<int32_t, std::vector<int32_t>, std::greater<>> rows;
  for (int i = 2; i <= 13; ++i) rows[g.table.Balls[i].SpotX].push_back(g.table.Balls[i].SpotY - g.table.TableWidth / 2);
  std::vector<int> sizes;
  for (auto& [x, ys] : rows) {
    sizes.push_back(int(ys.size()));
    int32_t sum = 0;
    for (int32_t y : ys) sum += y;
    EXPECT_NEAR(sum, 0, 2) << "row at " << x;
  }
  EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 4, 2}));
}

TEST(DesignedTable, AnUnusableFileChangesNothingAndSaysWhy) {
  DesignFileParts parts = DesignParts(kSmallPoolDesign);
  parts.game = 7;
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;
  };
  const std::vector<uint8_t> good = DesignFile(kSmallPoolDesign);
  const Case cases[] = {
      {"missing", std::nullopt},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"game type 7", EncodeDesignFile(parts)},
  };
  for (const Case& c : cases) {
    DesignGame t;
    Game& g = t.g();
    g.StartNewFrame(false, false);
    if (c.bytes) t.Ports.FileStore["t.tdf"] = *c.bytes;
    const TableFields before(g);
    t.Ports.BoxesShown.clear();
    EXPECT_FALSE(g.LoadTableDesign("t.tdf")) << c.what;
    EXPECT_TRUE(TableFields(g) == before) << c.what;
    ASSERT_EQ(t.Ports.BoxesShown.size(), 1u) << c.what;
    EXPECT_EQ(t.Ports.BoxesShown[0].rfind("Load Table|This table design cannot be used: ", 0), 0u)
        << t.Ports.BoxesShown[0];
  }
}

// A colour with the index the old "any red" code had is hit fairly when it is the ball on.
TEST(DesignedTable, BallOnCodesNeverMeetABallIndex) {
  std::string description = "game snooker\nsize 200000 100000\nd 150000 50000 16000\n"
                            "outline 2500,2500 197500,2500 197500,97500 2500,97500\n"
                            "cue 152000 42000 1200\nrack snooker 30 60000 50000 1200\n";
  DesignGame t(DesignFile(description));
  Game& g = t.g();
  ASSERT_TRUE(g.LoadTableDesign("t.tdf"));
  ASSERT_EQ(g.RedCount, 30);
  ASSERT_EQ(g.YellowBall, 32);
  ASSERT_EQ(g.GreenBall, 33);
  for (int16_t colour : {g.YellowBall, g.GreenBall}) {
    g.BallOn[g.CurrentPlayer] = colour;
    g.Shot.Foul = false;
    g.Shot.FirstHit = 0;
    EXPECT_EQ(g.JudgeFirstContact(colour), ResultNone) << colour;
    EXPECT_FALSE(g.Shot.Foul) << colour;
    EXPECT_TRUE(g.IsBallOn(colour));
    EXPECT_FALSE(g.IsBallOn(2));
  }
}

TEST(DesignedTable, OffLineEveryFrameReadsTheFileAgain) {
  DesignGame t(DesignFile(kSmallPoolDesign));
  Game& g = t.g();
  g.PendingDesignFile = "t.tdf";
  g.StartNewFrame(false, false);
  ASSERT_TRUE(g.DesignedTableInUse);
  EXPECT_EQ(g.table.TableLength, 60000);

  DesignFileParts changed = DesignParts(kSmallPoolDesign);
  changed.length = 64000;
  t.Ports.FileStore["t.tdf"] = EncodeDesignFile(changed);
  g.StartNewFrame(true, false);
  EXPECT_EQ(g.table.TableLength, 64000);

  // A file that has become unusable: the player is told, and the design last read stays.
  changed.balls.resize(3);
  t.Ports.FileStore["t.tdf"] = EncodeDesignFile(changed);
  t.Ports.BoxesShown.clear();
  g.StartNewFrame(false, false);
  EXPECT_TRUE(g.DesignedTableInUse);
  EXPECT_EQ(g.table.TableLength, 64000);
  EXPECT_EQ(g.table.BallCount, 16);
  ASSERT_EQ(t.Ports.BoxesShown.size(), 1u);
  EXPECT_NE(t.Ports.BoxesShown[0].find("3 balls"), std::string::npos);
}

TEST(DesignedTable, InANetworkGameLaterLegsUseTheDesignSent) {
  DesignFileParts parts = DesignParts("game nineball\n" + std::string(kSmallPoolDesign).substr(10));
  parts.balls.resize(10);
  DesignGame t(EncodeDesignFile(parts));
  Game& g = t.g();
  g.NetworkGame = true;
  g.IsChallenger = true;
  g.PendingDesignFile = "t.tdf";
  g.StartNewFrame(false, false);
  ASSERT_EQ(g.GameFamily, FamilyNineBall);
  const std::optional<std::string> sent = g.DesignTextForPeer();
  ASSERT_TRUE(sent);

  // The file changes on disk between legs: the match goes on on the table that was sent.
  DesignFileParts other = parts;
  other.length = 64000;
  t.Ports.FileStore["t.tdf"] = EncodeDesignFile(other);
  g.StartNewFrame(true, false);
  EXPECT_EQ(g.table.TableLength, 60000);
  EXPECT_EQ(*g.DesignTextForPeer(), *sent);
  // A new game reads the file again.
  g.StartNewFrame(false, false);
  EXPECT_EQ(g.table.TableLength, 64000);
}

TEST(DesignedTable, ReceivedDesignKeepsSeatsAndServesLaterLegs) {
  DesignFileParts parts = DesignParts("game nineball\n" + std::string(kSmallPoolDesign).substr(10));
  parts.balls.resize(10);
  DesignGame sender(EncodeDesignFile(parts));
  sender.g().BestOf = 7;
  ASSERT_TRUE(sender.g().LoadTableDesign("t.tdf"));
  const std::string text = *sender.g().DesignTextForPeer();

  DesignGame t;
  Game& g = t.g();
  g.NetworkGame = true;
  g.Iam = "Lis";
  g.OpponentName = "Cal";
  g.StartNewFrame(false, false);
  ASSERT_EQ(g.LocalPlayer, 2);
  EXPECT_FALSE(g.ApplyReceivedDesign(text));   // none awaited: ignored
  EXPECT_EQ(g.table.TableLength, 100000);

  g.AwaitingTableDesign = true;
  ASSERT_TRUE(g.ApplyReceivedDesign(text));
  EXPECT_FALSE(g.AwaitingTableDesign);
  EXPECT_TRUE(g.DesignedTableInUse);
  EXPECT_TRUE(g.LoadedDesignFile.empty());
  EXPECT_EQ(g.table.TableLength, 60000);
  EXPECT_EQ(g.BestOf, 7);
  EXPECT_EQ(g.LocalPlayer, 2);
  EXPECT_EQ(g.Players[1].Name, "Cal");
  EXPECT_EQ(g.Players[2].Name, "Lis");
  EXPECT_EQ(g.table.Balls[3].Name, "Ball 3");

  // The next leg is racked on the received design; a new game is not.
  g.table.Balls[3].X = 1;
  g.StartNewFrame(true, false);
  EXPECT_EQ(g.table.TableLength, 60000);
  EXPECT_EQ(g.table.Balls[3].X, g.table.Balls[3].SpotX);
  g.StartNewFrame(false, false);
  EXPECT_EQ(g.table.TableLength, 100000);

  // An unusable text changes nothing and says why.
  g.AwaitingTableDesign = true;
  const TableFields before(g);
  EXPECT_FALSE(g.ApplyReceivedDesign("00"));
  EXPECT_TRUE(TableFields(g) == before);
}

TEST(DesignedTable, LoadCommandTakesTheDialogOrTheSimpleSelector) {
  DesignGame t;
  Game& g = t.g();
  t.Ports.FileStore["/data/hex.tdf"] = SampleDesignBytes("hex.tdf");
  g.StartNewFrame(false, false);

  // The dialog closed without a choice on the regular table: nothing happens.
  g.LoadTableCommand("/data/");
  EXPECT_FALSE(g.DesignedTableInUse);

  // No dialog: the name typed (by default "hex.tdf") in the data folder.
  t.Ports.FileDialog = false;
  g.LoadTableCommand("/data/");
  ASSERT_FALSE(t.Ports.BoxesShown.empty());
  EXPECT_EQ(t.Ports.BoxesShown.back(),
            "Simple file selector|Enter the name of the table file (including the extension)");
  EXPECT_TRUE(g.DesignedTableInUse);
  EXPECT_EQ(g.PendingDesignFile, "/data/hex.tdf");
  EXPECT_EQ(g.table.PocketCount, 6);
  EXPECT_EQ(UpperBound(g.table.ClothOutline), 12);   // both ends of each of its six cushions

  // The dialog starts from the design loaded; closing it loads that design again.
  t.Ports.FileDialog = true;
  const uint32_t frames = g.FrameSerial;
  g.LoadTableCommand("/data/");
  EXPECT_GT(g.FrameSerial, frames);
  EXPECT_TRUE(g.DesignedTableInUse);

  // A file that cannot be used keeps the design in play and the pending name.
  t.Ports.FileAnswers.push_back("/data/missing.tdf");
  g.LoadTableCommand("/data/");
  EXPECT_EQ(g.PendingDesignFile, "/data/hex.tdf");
  EXPECT_EQ(g.LoadedDesignFile, "/data/hex.tdf");
}

TEST(DesignedTable, NetworkLoadOffersOnlyADesignThatTravels) {
  DesignFileParts big = DesignParts(kSmallPoolDesign);
  big.balls.resize(120, big.balls[5]);
  DesignGame t(DesignFile(kSmallPoolDesign));
  t.Ports.FileStore["big.tdf"] = EncodeDesignFile(big);
  Game& g = t.g();
  g.NetworkGame = true;

  t.Ports.FileAnswers.push_back("big.tdf");
  g.LoadTableCommand("/data/");
  EXPECT_TRUE(t.Ports.Sent.empty());
  EXPECT_TRUE(g.PendingDesignFile.empty());
  ASSERT_FALSE(t.Ports.BoxesShown.empty());
  EXPECT_EQ(t.Ports.BoxesShown.back().rfind("Table design|This design cannot be played over the network: ", 0), 0u);

  t.Ports.FileAnswers.push_back("t.tdf");
  g.LoadTableCommand("/data/");
  ASSERT_EQ(t.Ports.Sent.size(), 1u);
  EXPECT_EQ(t.Ports.Sent[0], "NEWGAMEREQUEST^DESIGN]");
  // Loaded when the peer agrees: until then the next frame is racked as before.
  EXPECT_TRUE(g.PendingDesignFile.empty());
  EXPECT_FALSE(g.DesignedTableInUse);
  ASSERT_TRUE(g.PendingNewGame);
  EXPECT_EQ(g.PendingNewGame->DesignFile, "t.tdf");
}

// "&Regular Table" on a nine-ball design: the standard table comes with the new frame, so a
// wrong legs answer is asked again, and Esc (an empty answer) leaves the design in play whole
// without a word.
TEST(DesignedTable, RegularTableWithARefusedLegsAnswerKeepsTheDesign) {
  struct Case {
    const char* answer;
    const char* box;   // after the legs question, or nullptr
    bool regular;
  };
  const Case cases[] = {{"", nullptr, false}, {"4", "Bad Frames|You must enter an odd number.", false}, {"3", nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    DesignGame t(SampleDesignBytes("nine_centre.tdf"));
    Game& g = t.g();
    t.Ports.Checks[MenuItem::mnuRegularTable] = true;
    ASSERT_TRUE(g.LoadTableDesign("t.tdf"));
    g.PendingDesignFile = "t.tdf";
    const TableFields before(g);
    t.Ports.BoxesShown.clear();
    t.Ports.InputAnswers = {c.answer, ""};

    g.RegularTableCommand();

    ASSERT_GE(t.Ports.BoxesShown.size(), 1u);
    EXPECT_EQ(t.Ports.BoxesShown[0], "Best of|How many legs should be played?");
    EXPECT_EQ(t.Ports.BoxesShown.size(), c.box ? 3u : 1u);
    if (c.box) {
      EXPECT_EQ(t.Ports.BoxesShown[1], c.box);
      EXPECT_EQ(t.Ports.BoxesShown[2], t.Ports.BoxesShown[0]);
    }
    EXPECT_EQ(t.Ports.Checks[MenuItem::mnuRegularTable], c.regular);
    if (c.regular) {
      EXPECT_FALSE(g.DesignedTableInUse);
      EXPECT_EQ(g.table.PocketCount, 6);
      EXPECT_EQ(g.BestOf, 3);
    } else {
      EXPECT_TRUE(TableFields(g) == before);
      EXPECT_EQ(g.PendingDesignFile, "t.tdf");
    }
  }
}

}  // namespace

namespace {

// Both computers of a network game play the same shots on the same table: the owner's design
// from its file, the receiver's from the text, over two legs of a nine-ball match.
TEST(DesignedTable, OwnerAndReceiverPlayTheSameTableLegAfterLeg) {
  DesignGame ownerSide(SampleDesignBytes("nine_centre.tdf"));
  DesignGame receiverSide;
  Game& owner = ownerSide.g();
  Game& receiver = receiverSide.g();
  for (Game* g : {&owner, &receiver}) {
    g->NetworkGame = true;
    g->GameFamily = FamilyNineBall;
  }
  owner.IsChallenger = true;
  owner.Iam = receiver.OpponentName = "Cal";
  receiver.Iam = owner.OpponentName = "Lis";
  owner.PendingDesignFile = "t.tdf";
  owner.StartNewFrame(false, false);
  receiver.StartNewFrame(false, false);
  receiver.AwaitingTableDesign = true;
  ASSERT_TRUE(receiver.ApplyReceivedDesign(*owner.DesignTextForPeer()));

  auto same = [&](const char* when) {
    ASSERT_EQ(owner.table.BallCount, receiver.table.BallCount) << when;
    for (int i = 1; i <= owner.table.BallCount; ++i) {
      EXPECT_EQ(owner.table.Balls[i].X, receiver.table.Balls[i].X) << when << " ball " << i;
      EXPECT_EQ(owner.table.Balls[i].Y, receiver.table.Balls[i].Y) << when << " ball " << i;
      EXPECT_EQ(owner.table.Balls[i].OnTable, receiver.table.Balls[i].OnTable) << when << " ball " << i;
    }
  };
  const Point strikes[] = {{-280000, 9000}, {60000, -150000}, {-90000, 120000}, {150000, 40000}};
  for (int leg = 1; leg <= 2; ++leg) {
    same("at the rack");
    for (const Point& s : strikes) {
      for (Game* g : {&owner, &receiver}) {
        Ball& cue = g->table.Balls[1];
        cue.OnTable = true;
        cue.VX = s.X;
        cue.VY = s.Y;
        g->table.CalcHeading(1);
        RunToRest(*g);
      }
      same("after a shot");
    }
    // The next leg, as both computers start it by themselves; the owner's file has changed.
    ownerSide.Ports.FileStore["t.tdf"] = DesignFile(kSmallPoolDesign);
    for (Game* g : {&owner, &receiver}) g->StartNewFrame(true, false);
    EXPECT_EQ(owner.table.TableLength, 100000);
    EXPECT_EQ(receiver.table.PocketCount, 7);
  }
}

}  // namespace
