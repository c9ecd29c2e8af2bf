// The ball snapshot: its byte layout, an exact round trip of all 22 snooker balls, a snapshot
// of fewer balls put back with its count, and snapshots that must be refused without touching
// the table.
#include <gtest/gtest.h>

#include <bit>

#include "bare_table.h"

namespace {

// Distinctive moving state for ball i, negative values and fractions included.
void Scramble(Ball& b, int i, int salt) {
  // Each field is derived from i and salt, so every ball and every salt gives different values.
  // For example, i = 7 with salt 0 gives OnTable false (7 is odd), JustCollided false, VX -490000
  // and Heading about -0.6999.
  b.OnTable = (i + salt) % 2 == 0;
  b.Heading = -0.1f * static_cast<float>(i + salt) + 0.0001f;
  b.JustCollided = (i + salt) % 3 == 0;
  b.VX = -70000 * i - salt;
  b.VY = 123457 * i + salt;
  b.DrawnX = 1000 * i + salt;
  b.DrawnY = -1000 * i - salt;
  b.NeedsRespot = (i + salt) % 5 == 0;
  b.SideSpin = static_cast<int16_t>(-300 + 13 * i + salt);
  b.FollowSpin = static_cast<int16_t>(250 - 11 * i - salt);
  b.Speed = 200001 * i + salt;
  b.X = 4321 * i + salt;
  b.Y = 1234 * i - salt;
  b.MarkX = -7.75f + 0.5f * static_cast<float>(i) + 0.01f * static_cast<float>(salt);
  b.MarkY = 7.5f - 0.25f * static_cast<float>(i) - 0.01f * static_cast<float>(salt);
}

// Floats are compared by their bit patterns, so a round trip must reproduce every bit, not just an
// equal value. Only the fields carried in the snapshot layout are compared; SpotX, Radius, Value,
// HitCushion and Group are left out.
bool SameMovingState(const Ball& a, const Ball& b) {
  return a.OnTable == b.OnTable && std::bit_cast<uint32_t>(a.Heading) == std::bit_cast<uint32_t>(b.Heading) &&
         a.JustCollided == b.JustCollided && a.VX == b.VX && a.VY == b.VY && a.DrawnX == b.DrawnX &&
         a.DrawnY == b.DrawnY && a.NeedsRespot == b.NeedsRespot && a.SideSpin == b.SideSpin &&
         a.FollowSpin == b.FollowSpin && a.Speed == b.Speed && a.X == b.X && a.Y == b.Y &&
         std::bit_cast<uint32_t>(a.MarkX) == std::bit_cast<uint32_t>(b.MarkX) &&
         std::bit_cast<uint32_t>(a.MarkY) == std::bit_cast<uint32_t>(b.MarkY);
}

// Reads width bytes starting at at, lowest byte first, by walking from the highest byte down and
// shifting. For example, bytes 0x16 0x00 give 22. bytes.at throws past the end, so a short
// snapshot fails the test instead of reading beyond it.
uint32_t LittleEndianAt(const std::vector<uint8_t>& bytes, size_t at, int width) {
  uint32_t v = 0;
  for (int k = width - 1; k >= 0; --k) v = (v << 8) | bytes.at(at + k);
  return v;
}

TEST(BallSnapshot, BytesFollowTheLayoutFieldByField) {
  BareTable t;
  Game& g = t.G;
  ASSERT_EQ(g.table.BallCount, 22);
  for (int i = 1; i <= g.table.BallCount; ++i) Scramble(g.table.Balls[i], i, 0);
  g.SaveBallsTmp();
  const std::vector<uint8_t>& s = g.BallSnapshot;
  // A 2-byte ball count followed by a 50-byte record per ball: 2 + 50 * 22 = 1102 bytes.
  ASSERT_EQ(s.size(), 2u + 50u * 22u);
  EXPECT_EQ(LittleEndianAt(s, 0, 2), 22u);

  // For ball 7 the record starts at 2 + 50 * 6 = 302.
  const int i = 7;   // any ball: its record starts at 2 + 50 * (i - 1)
  const Ball& b = g.table.Balls[i];
  const size_t at = 2 + 50 * (i - 1);
  // u16 keeps only the low 16 bits, so a flag of -1 is expected as 0xFFFF, which is what a 2-byte
  // little-endian read returns. u32 reinterprets a signed value as its unsigned bits.
  auto u16 = [](int v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
  auto u32 = [](int32_t v) { return static_cast<uint32_t>(v); };
  struct Field {
    const char* name;
    size_t offset;
    int width;
    uint32_t expected;
  };
  // The widths add up to the record size: the last field, MarkY, covers offsets 46 to 49, which
  // ends the record at 50.
  const Field fields[] = {
      {"OnTable", 0, 2, u16(b.OnTable ? -1 : 0)},
      {"Heading", 2, 4, std::bit_cast<uint32_t>(b.Heading)},
      {"JustCollided", 6, 2, u16(b.JustCollided ? -1 : 0)},
      {"VX", 8, 4, u32(b.VX)},
      {"VY", 12, 4, u32(b.VY)},
      {"DrawnX", 16, 4, u32(b.DrawnX)},
      {"DrawnY", 20, 4, u32(b.DrawnY)},
      {"NeedsRespot", 24, 2, u16(b.NeedsRespot ? -1 : 0)},
      {"SideSpin", 26, 2, u16(b.SideSpin)},
      {"FollowSpin", 28, 2, u16(b.FollowSpin)},
      {"Speed", 30, 4, u32(b.Speed)},
      {"X", 34, 4, u32(b.X)},
      {"Y", 38, 4, u32(b.Y)},
      {"MarkX", 42, 4, std::bit_cast<uint32_t>(b.MarkX)},
      {"MarkY", 46, 4, std::bit_cast<uint32_t>(b.MarkY)},
  };
  for (const Field& f : fields) EXPECT_EQ(LittleEndianAt(s, at + f.offset, f.width), f.expected) << f.name;
  // Flags are stored as -1, never as 1.
  ASSERT_TRUE(g.table.Balls[2].OnTable);
  // Ball 2's record starts at 2 + 50 = 52. Scramble with salt 0 sets OnTable for even i, so this
  // reads a true flag.
  EXPECT_EQ(LittleEndianAt(s, 2 + 50, 2), 0xFFFFu);

  // A later snapshot of a smaller ball set replaces the whole of the earlier one.
  t.Rack(FamilyPool);
  // The size must follow the current BallCount, so nothing of the 22-ball snapshot may remain
  // after the save.
  g.SaveBallsTmp();
  EXPECT_EQ(g.BallSnapshot.size(), 2u + 50u * g.table.BallCount);
}

TEST(BallSnapshot, RoundTripRestoresEveryMovingFieldAndNothingElse) {
  BareTable t;
  Game& g = t.G;
  for (int i = 1; i <= g.table.BallCount; ++i) Scramble(g.table.Balls[i], i, 0);
  const std::vector<Ball> saved = g.table.Balls;
  g.SaveBallsTmp();

  // The shot moves everything; the fields outside the snapshot change too and must stay.
  for (int i = 1; i <= g.table.BallCount; ++i) {
    Scramble(g.table.Balls[i], i, 17);
    // These fields get marker values after the save, to show that the load writes only moving
    // state and leaves them alone.
    g.table.Balls[i].SpotX = -i;
    g.table.Balls[i].Radius = 999;
    g.table.Balls[i].Value = 77;
    g.table.Balls[i].HitCushion = true;
    g.table.Balls[i].Group = 3;
  }
  ASSERT_TRUE(g.LoadBallsTmp());
  EXPECT_EQ(g.table.BallCount, 22);
  for (int i = 1; i <= g.table.BallCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameMovingState(g.table.Balls[i], saved[i]));
    EXPECT_EQ(g.table.Balls[i].SpotX, -i);
    EXPECT_EQ(g.table.Balls[i].Radius, 999);
    EXPECT_EQ(g.table.Balls[i].Value, 77);
    EXPECT_TRUE(g.table.Balls[i].HitCushion);
    EXPECT_EQ(g.table.Balls[i].Group, 3);
  }
}

TEST(BallSnapshot, MalformedOrForeignSnapshotChangesNothing) {
  BareTable t;
  Game& g = t.G;
  g.SaveBallsTmp();
  const std::vector<uint8_t> good = g.BallSnapshot;
  // Writes n as a little-endian 16-bit count over the first two bytes; -1 becomes 0xFF 0xFF.
  auto withCount = [&](int16_t n) {
    std::vector<uint8_t> s = good;
    s[0] = static_cast<uint8_t>(static_cast<uint16_t>(n) & 0xFF);
    s[1] = static_cast<uint8_t>(static_cast<uint16_t>(n) >> 8);
    return s;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // A count of 21 needs 2 + 50 * 21 = 1052 bytes, but only 1002 (20 records) are kept.
  std::vector<uint8_t> fewerShort = cut(2 + 50 * 20);
  fewerShort[0] = 21;

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"never saved", {}},
      {"one byte", {22}},
      {"count only", cut(2)},
      {"one byte short", cut(good.size() - 1)},
      {"one byte too many", longer},
      {"count beyond the ball array", withCount(23)},
      {"fewer balls than the rack, bytes for one less", fewerShort},
      {"negative count", withCount(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is rescrambled before each case, so any partial write by a refused load shows up
    // as a difference from before.
    for (int i = 1; i <= g.table.BallCount; ++i) Scramble(g.table.Balls[i], i, 5);
    const std::vector<Ball> before = g.table.Balls;
    g.BallSnapshot = c.bytes;
    EXPECT_FALSE(g.LoadBallsTmp());
    // A refused load must leave both the count and the array size as they were.
    EXPECT_EQ(g.table.BallCount, 22);
    ASSERT_EQ(g.table.Balls.size(), before.size());
    for (int i = 1; i <= g.table.BallCount; ++i) EXPECT_TRUE(SameMovingState(g.table.Balls[i], before[i])) << i;
  }
}

// A snapshot saved in a frame of fewer balls (short snooker, pool) before a new game: its
// count becomes the ball count and its records are put into the first balls; the balls beyond
// it, and the array, are left as they are.
TEST(BallSnapshot, FewerBallsArePutBackWithTheirCount) {
  struct Case {
    const char* what;
    int32_t family;
    bool shortSnooker;
  };
  const Case cases[] = {{"short snooker, 17 balls", FamilySnooker, true}, {"pool, 16 balls", FamilyPool, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareTable earlier(c.family);
    if (c.shortSnooker) {
      // The frame is reset after the choice so that the shorter rack, and its smaller BallCount,
      // take effect before the save.
      earlier.G.SetChosenGame(Game::GameChoice::ShortSnooker);
      earlier.G.ResetFrame();
    }
    Game& e = earlier.G;
    for (int i = 1; i <= e.table.BallCount; ++i) Scramble(e.table.Balls[i], i, 3);
    e.SaveBallsTmp();

    BareTable t;
    Game& g = t.G;
    // The restore must shrink the count, not grow it.
    ASSERT_LT(e.table.BallCount, g.table.BallCount);
    for (int i = 1; i <= g.table.BallCount; ++i) Scramble(g.table.Balls[i], i, 9);
    const std::vector<Ball> before = g.table.Balls;
    g.BallSnapshot = e.BallSnapshot;
    ASSERT_TRUE(g.LoadBallsTmp());
    EXPECT_EQ(g.table.BallCount, e.table.BallCount);
    ASSERT_EQ(g.table.Balls.size(), before.size());
    for (int i = 1; i < static_cast<int>(before.size()); ++i) {
      // Balls up to the saved count take the earlier table's state. Balls beyond it keep their own
      // salt-9 state, and Value never comes from the snapshot.
      const Ball& expected = i <= e.table.BallCount ? e.table.Balls[i] : before[i];
      EXPECT_TRUE(SameMovingState(g.table.Balls[i], expected)) << i;
      EXPECT_EQ(g.table.Balls[i].Value, before[i].Value) << i;
    }
  }
}

}  // namespace
