// The design text: its fixed-width fields, the writer's width checks and the reader's refusals.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "table/design.h"

namespace {

// The digit count is a minimum width with zero padding. The minus sign sits in front of the
// padding and is not counted, and a number wider than the count is written whole, INT32_MIN
// included.
TEST(DesignText, FixedNumbersAreWrittenWithTheirWidth) {
  struct Case {
    int32_t number;
    int16_t digits;
    const char* text;
  };
  const Case cases[] = {{5, 2, "05"},        {-4, 2, "-04"},      {0, 1, "0"},
                        {1234, 6, "001234"}, {123, 2, "123"},     {INT32_MIN, 2, "-2147483648"},
                        {-999999, 6, "-999999"}};
  for (const Case& c : cases) {
    // The buffer starts as "x" so that the test shows the number is appended, not assigned.
    std::string buffer = "x";
    AppendFixedNumber(buffer, c.number, c.digits);
    EXPECT_EQ(buffer, std::string("x") + c.text);
  }
}

TEST(DesignText, FixedNumbersAreTakenFromTheFront) {
  struct Case {
    const char* text;
    int16_t digits;
    bool ok;
    int32_t number;
    const char* rest;
  };
  // The reader takes an optional minus sign and then exactly the given number of digits. A text
  // too short for the field is accepted as 0 with nothing left over. A non-digit anywhere in the
  // field, a second sign or a leading blank is refused.
  const Case cases[] = {
      {"-04xyz", 2, true, -4, "xyz"},  {"0512", 2, true, 5, "12"}, {"7", 2, true, 0, ""},
      {"-4", 2, true, 0, ""},          {"", 3, true, 0, ""},      {"0a12", 2, false, 0, "0a12"},
      {"--1", 2, false, 0, "--1"},     {" 12", 2, false, 0, " 12"}, {"999999999", 9, true, 999999999, ""},
  };
  for (const Case& c : cases) {
    std::string_view buffer = c.text;
    // n starts at -1 so every case shows that n is written, as 0 both on refusal and on a short
    // text.
    int32_t n = -1;
    EXPECT_EQ(TakeFixedNumber(buffer, c.digits, n), c.ok) << c.text;
    EXPECT_EQ(n, c.number) << c.text;
    if (c.ok) {
      EXPECT_EQ(buffer, c.rest) << c.text;
    }
  }
}

// Builds the writer's input from a design, passing the ball and pocket lists together with their
// UpperBound. A match length of 5 is used unless a case asks for another.
DesignText Write(const TableDesign& d, int32_t bestOf = 5) {
  return WriteDesignText({d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets, UpperBound(d.Pockets),
                          d.TableLength, d.TableWidth, d.GameFamily, d.DCentre, d.DRadius, bestOf});
}

// Dereferences the reading without a check, so every test that uses it relies on the fixture
// design loading.
TableDesign SmallPool() { return *ReadTableDesignFile(DesignFile(kSmallPoolDesign)).Design; }

TEST(DesignText, TheWriterRefusesWhatDoesNotFitItsField) {
  struct Case {
    const char* what;
    void (*change)(TableDesign&);
    int32_t bestOf;
    const char* why;
  };
  // Each change pushes exactly one field past what its fixed width can hold. The expected messages
  // read a list resized to 101 as a count of 100.
  const Case cases[] = {
      {"100 balls", [](TableDesign& d) { d.Balls.resize(101, d.Balls[2]); }, 5, "ball count 100"},
      {"100 cushions", [](TableDesign& d) { d.Cushions.resize(101, d.Cushions[1]); }, 5, "cushion count 100"},
      {"100 points", [](TableDesign& d) { d.Cushions[1].Points.resize(101); }, 5, "point count 100"},
      {"100 pockets", [](TableDesign& d) { d.Pockets.resize(101, d.Pockets[1]); }, 5, "pocket count 100"},
      {"x of 1000000", [](TableDesign& d) { d.Balls[2].SpotX = 1000000; }, 5, "ball's x"},
      {"pocket radius 100000", [](TableDesign& d) { d.Pockets[1].Radius = 100000; }, 5, "pocket's radius"},
      {"colour beyond 8 digits", [](TableDesign& d) { d.Balls[1].Colour = -0x7F000000; }, 5, "colour"},
      {"value 100", [](TableDesign& d) { d.Balls[4].Value = 100; }, 5, "value"},
      {"game type 10", [](TableDesign& d) { d.GameFamily = 10; }, 5, "game type"},
      {"a nine-ball match of 1000 legs", [](TableDesign& d) { d.GameFamily = FamilyNineBall; }, 1000, "match length"},
      {"a text over 32767 characters",
       [](TableDesign& d) {
         // Builds 99 cushions of 99 points each, which keeps every count below the 100 that the
         // earlier cases refuse, so only the total text length can fail.
         d.Cushions.assign(100, Cushion{});
         for (Cushion& c : d.Cushions) c.Points.assign(100, Point{1, 1});
         d.Cushions.pop_back();
         for (Cushion& c : d.Cushions) c.Points.pop_back();
       },
       5, "more than 32767"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh design, so no change carries over into the next case.
    TableDesign d = SmallPool();
    c.change(d);
    const DesignText t = Write(d, c.bestOf);
    EXPECT_FALSE(t.Text) << c.what;
    EXPECT_NE(t.Why.find(c.why), std::string::npos) << c.what << ": " << t.Why;
  }
  // 999 is written as the text's last three characters, the match length field.
  const DesignText fits = Write(SmallPool(), 999);
  ASSERT_TRUE(fits.Text);
  EXPECT_EQ(fits.Text->substr(fits.Text->size() - 3), "999");
  // Only a nine-ball design's receiver reads the match length: another design travels
  // whatever it is, and reads back whole.
  const DesignText pool = Write(SmallPool(), 1001);
  ASSERT_TRUE(pool.Text) << pool.Why;
  const DesignReading back = ReadTableDesignText(*pool.Text);
  ASSERT_TRUE(back.Design) << back.Why;
  EXPECT_EQ(back.Design->Balls.size(), SmallPool().Balls.size());
  EXPECT_FALSE(back.Design->BestOf);
}

TEST(DesignText, TheReaderRefusesBrokenTexts) {
  // A text the writer produced and the reader accepts, so each broken variant below differs from a
  // valid one only in what it changes.
  const std::string good = *Write(SmallPool()).Text;
  ASSERT_TRUE(ReadTableDesignText(good).Design);
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  // The ball count is the text's first two characters. "-01" replaces them with a sign plus two
  // digits, because the sign is taken in addition to the field width.
  const size_t afterCount = 2;
  const Case cases[] = {
      {"empty", "", "no ball"},
      {"a letter in a field", good.substr(0, 5) + "a" + good.substr(6), "other than digits"},
      {"a blank in a field", " " + good.substr(1), "other than digits"},
      {"a negative ball count", "-01" + good.substr(afterCount), "negative ball count"},
      {"no ball", "00", "no ball"},
      {"cut after the balls", good.substr(0, 2 + 16 * 28), "not above 0"},
      {"cut before the game type", good.substr(0, good.size() - 22), "game type is 0"},
      {"cut inside the D", good.substr(0, good.size() - 8), "D"},
  };
  for (const Case& c : cases) {
    const DesignReading r = ReadTableDesignText(c.text);
    EXPECT_FALSE(r.Design) << c.what;
    EXPECT_NE(r.Why.find(c.why), std::string::npos) << c.what << ": " << r.Why;
  }
  // A pool text leaves its last three characters unread.
  std::string pool = good;
  // Letters in the match length field do not stop a pool design from reading, because that field
  // is never parsed for it.
  pool.replace(pool.size() - 3, 3, "abc");
  const DesignReading r = ReadTableDesignText(pool);
  ASSERT_TRUE(r.Design) << r.Why;
  EXPECT_FALSE(r.Design->BestOf);
  EXPECT_EQ(r.Design->Balls[16].Name, "Ball 16");
}

}  // namespace
