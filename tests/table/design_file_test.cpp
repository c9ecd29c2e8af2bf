// The design file reader: what a well-formed file gives, and every broken or hostile file
// refused with its reason.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "table/design.h"

namespace {

// Each test reads bytes through this wrapper and checks Design, which is empty when a file is
// refused, and Why, which then holds the reason.
DesignReading Read(const std::vector<uint8_t>& bytes) { return ReadTableDesignFile(bytes); }

TEST(DesignFile, WellFormedFileGivesItsTable) {
  DesignFileParts parts = DesignParts(kSmallPoolDesign);
  // The second field of a cushion record is its lower bound. The first cushion is stored from
  // point 0, so its {1, 1} is kept; the second is stored from point 1 and reads back a default
  // point 0. The first field (7) comes back as Reserved.
  parts.cushions.push_back({7, 0, {{1, 1}, {10, 20}, {30, 40}, {50, 60}, {70, 80}}});  // lb 0, 5 points
  parts.cushions.push_back({0, 1, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}});          // lb 1, 4 points
  // Pocket 0 of the file becomes Pockets[1] of the design, and the 12345 given here is replaced on
  // reading.
  parts.pockets[0].aimX = 12345;
  parts.outline[0] = {111, 222};
  // A lone byte above 127 in a name is read back as its two-byte UTF-8 form, shown in the
  // expectation below.
  parts.balls[0].name = "Cue \xE9";   // a code-page byte
  const DesignReading r = Read(EncodeDesignFile(parts));
  ASSERT_TRUE(r.Design) << r.Why;
  const TableDesign& d = *r.Design;
  EXPECT_EQ(UpperBound(d.Balls), 16);
  // A ball starts on its spot, so X equals SpotX.
  EXPECT_EQ(d.Balls[1].SpotX, 46000);
  EXPECT_EQ(d.Balls[1].X, 46000);
  EXPECT_EQ(d.Balls[1].Value, -4);
  EXPECT_EQ(d.Balls[1].Name, "Cue \xC3\xA9");
  EXPECT_EQ(d.TableLength, 60000);
  EXPECT_EQ(d.GameFamily, FamilyPool);
  EXPECT_EQ(d.DCentre, (Point{45000, 15000}));
  // Both forms of one polyline give points 1 to 4; the one stored from 0 keeps its point 0.
  const int n = UpperBound(d.Cushions);
  // The two cushions appended above are the last two, at indices n - 1 and n.
  const auto& from0 = d.Cushions[n - 1].Points;
  const auto& from1 = d.Cushions[n].Points;
  ASSERT_EQ(UpperBound(from0), 4);
  ASSERT_EQ(UpperBound(from1), 4);
  EXPECT_EQ(from0[0], (Point{1, 1}));
  EXPECT_EQ(from1[0], (Point{0, 0}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(from0[k], from1[k]);
  EXPECT_EQ(d.Cushions[n - 1].Reserved, 7);
  // The aim point is the centre, whatever the file says.
  EXPECT_EQ(d.Pockets[1].AimX, d.Pockets[1].X);
  ASSERT_TRUE(d.ClothOutline);
  // The outline keeps its point 0 as well, and its upper bound stays 4.
  EXPECT_EQ((*d.ClothOutline)[0], (Point{111, 222}));
  EXPECT_EQ(UpperBound(*d.ClothOutline), 4);
}

TEST(DesignFile, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    void (*change)(DesignFileParts&);
    const char* why;
  };
  // Each case changes one thing in a valid small pool design. Why is matched by substring, so the
  // expected text is only a fragment of the full reason. The cases show game types 1 (pool), 2
  // (snooker) and 3 (nine-ball), with minimum ball counts of 9, 7 and 10.
  const Case cases[] = {
      {"game type 0", [](DesignFileParts& d) { d.game = 0; }, "game type is 0"},
      {"game type 4", [](DesignFileParts& d) { d.game = 4; }, "game type is 4"},
      {"no ball", [](DesignFileParts& d) { d.balls.clear(); }, "no ball"},
      {"pool with 8 balls", [](DesignFileParts& d) { d.balls.resize(8); }, "at least 9"},
      {"nine-ball with 9 balls", [](DesignFileParts& d) { d.game = 3; d.balls.resize(9); }, "at least 10"},
      {"snooker with 6 balls", [](DesignFileParts& d) { d.game = 2; d.balls.resize(6); }, "at least 7"},
      {"1001 balls", [](DesignFileParts& d) { d.balls.resize(1001, d.balls[1]); }, "more than 1000"},
      {"radius 9", [](DesignFileParts& d) { d.balls[3].radius = 9; }, "ball 4 has a radius below 10"},
      {"radius above half the width", [](DesignFileParts& d) { d.balls[2].radius = 15001; }, "above 15000"},
      {"radius above 23170", [](DesignFileParts& d) {
         // The table is enlarged so the half-width limit does not fire first. The D moves onto the
         // bigger cloth, and the outline is cut down to point 0 so the small table's polygon no
         // longer bounds the D.
         d.length = d.width = 999999; d.dCentre = {500000, 500000}; d.outline.resize(1);
         d.balls[1].radius = 23171; }, "above 23170"},
      {"table length 0", [](DesignFileParts& d) { d.length = 0; }, "not above 0"},
      {"table width -1", [](DesignFileParts& d) { d.width = -1; }, "not above 0"},
      {"table length 1000000", [](DesignFileParts& d) { d.length = 1000000; }, "larger than 999999"},
      {"ball beyond 999999", [](DesignFileParts& d) { d.balls[5].y = -1000000; }, "ball 6 lies beyond"},
      {"cushion point beyond", [](DesignFileParts& d) { d.cushions[0].points[0].X = 1000000; }, "cushion 1"},
      {"pocket beyond", [](DesignFileParts& d) { d.pockets[1].radius = 1000000; }, "pocket 2"},
      {"outline beyond", [](DesignFileParts& d) { d.outline[2].Y = INT32_MIN; }, "outline"},
      {"D of radius 0", [](DesignFileParts& d) { d.dRadius = 0; }, "D has no radius"},
      {"D of negative radius", [](DesignFileParts& d) { d.dRadius = -5; }, "D has no radius"},
      {"D off the table", [](DesignFileParts& d) { d.dCentre = {60000, 15000}; }, "off the cloth"},
      {"D outside the cloth polygon", [](DesignFileParts& d) { d.dCentre = {1000, 15000}; }, "off the cloth"},
      {"snooker D off the cloth", [](DesignFileParts& d) { d.game = 2; d.dCentre.Y = 40000; }, "off the cloth"},
      {"cushion with lower bound 2", [](DesignFileParts& d) { d.cushions[0].lowerBound = 2; }, "no point 1"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the changes never pile up.
    DesignFileParts parts = DesignParts(kSmallPoolDesign);
    c.change(parts);
    const DesignReading r = Read(EncodeDesignFile(parts));
    EXPECT_FALSE(r.Design) << c.what;
    EXPECT_NE(r.Why.find(c.why), std::string::npos) << c.what << ": " << r.Why;
  }
  // A nine-ball table needs no D.
  DesignFileParts nine = DesignParts(kSmallPoolDesign);
  nine.game = FamilyNineBall;
  nine.balls.resize(10);
  // A D of zero radius placed off the table is accepted only because the family is nine-ball.
  nine.dRadius = 0;
  nine.dCentre = {-5, -5};
  EXPECT_TRUE(Read(EncodeDesignFile(nine)).Design);
}

// A file of text (no zero byte, which every design's counts have) is said to be no design,
// rather than refused for what its first letters would count.
TEST(DesignFile, AFileOfTextIsNoTableDesign) {
  // None of these strings holds a zero byte, so each is met by the generic answer rather than by a
  // count check.
  for (const char* text : {"My notes about the club's tables\n", "<html><body>tables</body></html>", "ABCDEFGH"}) {
    SCOPED_TRACE(text);
    const std::string t = text;
    const DesignReading r = Read(std::vector<uint8_t>(t.begin(), t.end()));
    EXPECT_FALSE(r.Design);
    EXPECT_EQ(r.Why, "it is not a table design file");
  }
}

TEST(DesignFile, FilesCutShortAreRefusedAtEveryLength) {
  const std::vector<uint8_t> whole = DesignFile(kSmallPoolDesign);
  ASSERT_TRUE(Read(whole).Design);
  // Every strict prefix, the empty file included, is refused.
  for (size_t n = 0; n < whole.size(); ++n) {
    const std::vector<uint8_t> part(whole.begin(), whole.begin() + n);
    EXPECT_FALSE(Read(part).Design) << n << " bytes";
  }
  // Anything after the outline is ignored.
  std::vector<uint8_t> longer = whole;
  // Three extra bytes after a whole file still read as a design.
  longer.insert(longer.end(), {1, 2, 3});
  EXPECT_TRUE(Read(longer).Design);
}

// Counts that promise more than the file holds are refused before anything is allocated.
TEST(DesignFile, HostileCountsAreCheckedAgainstTheBytesLeft) {
  // The header is all zeros, yet the expected reasons are count errors. So each count is checked
  // as it is read, before the game type is judged.
  auto header = [] { DesignBytes b; b.U8(0).I32(0); return b; };
  auto oneBall = [](DesignBytes& b) {
    // A single ball record with a name of length 0 and value -4.
    b.I16(1).I32(100).I32(100).I32(50).I32(0).I16(0).I16(-4);
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  std::vector<Case> cases;
  {
    DesignBytes b = header();
    b.I16(1000);
    cases.push_back({"1000 balls, no records", b.bytes, "ends early"});
  }
  {
    DesignBytes b = header();
    b.I16(-1);
    cases.push_back({"negative ball count", b.bytes, "negative ball count"});
  }
  {
    DesignBytes b = header();
    // The name length promises 32767 bytes, but none follow.
    b.I16(1).I32(0).I32(0).I32(50).I32(0).I16(32767);
    cases.push_back({"a name of 32767 bytes", b.bytes, "ends early"});
  }
  {
    DesignBytes b = header();
    // A negative name length is refused as such, not read as a huge unsigned size.
    b.I16(1).I32(0).I32(0).I32(50).I32(0).I16(-3).I16(0);
    cases.push_back({"a name of negative length", b.bytes, "negative length"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    // The second I16 is the cushion count, and no records follow it.
    b.I16(0).I16(32767);
    cases.push_back({"32767 cushions, no records", b.bytes, "ends early"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    b.I16(0).I16(-2);
    cases.push_back({"negative cushion count", b.bytes, "negative cushion count"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    // The point count INT32_MAX is weighed against the few bytes left, so nothing that large is
    // allocated.
    b.I16(0).I16(1).I32(0).I16(1).I32(INT32_MAX).I32(1);
    cases.push_back({"a cushion of 2^31 - 1 points", b.bytes, "ends early"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    b.I16(0).I16(1).I32(0).I16(1).I32(-1).I32(1);
    cases.push_back({"a cushion of -1 points", b.bytes, "negative point count"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    // The fifth I16 after the ball is the pocket count.
    b.I16(0).I16(0).I16(0).I16(0).I16(32767);
    cases.push_back({"32767 pockets, no records", b.bytes, "ends early"});
  }
  {
    DesignBytes b = header();
    oneBall(b);
    b.I16(0).I16(0).I16(0).I16(0).I16(-1);
    cases.push_back({"negative pocket count", b.bytes, "negative pocket count"});
  }
  for (int32_t u : {INT32_MAX, -1}) {
    DesignBytes b = header();
    oneBall(b);
    b.I16(0).I16(0).I16(0).I16(0).I16(0).I16(0);
    // The last I32 is the outline's upper bound U. A value of -1 is refused as negative, and
    // INT32_MAX as running past the end.
    b.I32(1000).I32(1000).I32(1).I32(500).I32(500).I32(100).I32(u);
    cases.push_back({u < 0 ? "outline U -1" : "outline U 2^31 - 1", b.bytes,
                     u < 0 ? "negative point count" : "ends early"});
  }
  for (const Case& c : cases) {
    // The same substring match as the broken-file cases.
    const DesignReading r = Read(c.bytes);
    EXPECT_FALSE(r.Design) << c.what;
    EXPECT_NE(r.Why.find(c.why), std::string::npos) << c.what << ": " << r.Why;
  }
}

}  // namespace
