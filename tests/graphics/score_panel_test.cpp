// The score panels of snooker, pool and nine-ball after scripted play: each text is checked
// glyph by glyph at its place, each ball icon by its pixels, so that a wrong name, number,
// ball or position shows.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "table/numeric.h"
#include "view_fixture.h"

using numeric::RGB;
using numeric::RoundI32;
using viewtest::Solid;
using viewtest::ViewFixture;

namespace {

constexpr int32_t Face = RGB(128, 70, 20);
constexpr int32_t Background = RGB(60, 60, 90);

// A marking sheet of one block for each ball number it serves and a plain block after them,
// whose every cell has a colour of its own: (10 c + 1, 10 r + 1, blue + block).
QImage Sheet(int blue, int numbers) {
  QImage img = Solid(375, 375 * (numbers + 1), 0);
  for (int k = 0; k <= numbers; ++k)
    for (int c = 0; c <= 16; ++c)
      for (int r = 0; r <= 16; ++r)
        for (int x = 4; x < 19; ++x)
          for (int y = 4; y < 19; ++y)
            img.setPixel(22 * c + x, 375 * k + 22 * r + y, qRgb(10 * c + 1, 10 * r + 1, blue + k));
  return img;
}

struct Panel : ViewFixture {
  std::string font = "times new roman";
  double W = 0, H = 0;

  void Start(int32_t family) {
    Save("spots.bmp", Sheet(200, 8), "BMP");
    Save("stripes.bmp", Sheet(100, 7), "BMP");
    h.scorePanel.ScoreBack->SetPicture(Solid(200, 60, Background));
    SetUpGame(family);
    Layout(1000, 700);
    font = family == FamilySnooker ? "times new roman" : "Arial";
    W = h.scorePanel.Panel->width();
    H = h.scorePanel.Panel->height();
    h.game.Players[1].Name = "Ann";
    h.game.Players[2].Name = "Bob";
  }

  const QImage& Shown() { return h.scorePanel.Panel->ScreenImage(); }
  int32_t Px(int x, int y) { return platform::FromQRgb(Shown().pixel(x, y)); }

  // The face of an embossed text whose top-left is at x0, y, in the panel's font at the
  // given size: exactly the pixels the font's glyphs cover there.
  void ExpectText(const std::string& text, double x0, double y, double points) {
    SCOPED_TRACE(text);
    const QFont f = platform::MakeFont(font, true, points, h.scorePanel.Panel->logicalDpiY());
    QImage want(Shown().size(), QImage::Format_RGB32);
    want.fill(Qt::black);
    {
      QPainter p(&want);
      p.setFont(f);
      p.setPen(platform::ToQColor(Face));
      p.drawText(QPointF(std::nearbyint(x0), std::nearbyint(y) + QFontMetricsF(f).ascent()),
                 QString::fromStdString(text));
    }
    QRect box;
    for (int yy = 0; yy < want.height(); ++yy)
      for (int xx = 0; xx < want.width(); ++xx)
        if (platform::FromQRgb(want.pixel(xx, yy)) == Face) box |= QRect(xx, yy, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    int mismatches = 0;
    for (int yy = box.top(); yy <= box.bottom(); ++yy)
      for (int xx = box.left(); xx <= box.right(); ++xx)
        mismatches += (platform::FromQRgb(want.pixel(xx, yy)) == Face) != (Px(xx, yy) == Face);
    EXPECT_EQ(mismatches, 0) << "at " << box.x() << "," << box.y();
  }
  void ExpectCentred(const std::string& text, double cx, double y, double points) {
    const QFont f = platform::MakeFont(font, true, points, h.scorePanel.Panel->logicalDpiY());
    ExpectText(text, cx - QFontMetricsF(f).horizontalAdvance(QString::fromStdString(text)) / 2, y, points);
  }
  double Big() { return h.ScaleHeight() / 30.0; }
  double Small() { return h.ScaleHeight() / 50.0; }

  // A snooker icon: the ball rendered on the canvas, every pixel but black copied.
  void ExpectSnookerIcon(int32_t colour, int x, int y) {
    platform::PictureBox scratch;
    const int s = h.scorePanel.NextBallPB->height();
    scratch.SetSize(s, s);
    scratch.AutoRedraw = true;
    scratch.BackColor = 0;
    scratch.Cls();
    h.view.Render1ball(scratch, colour, RGB(180, 100, 30), false);
    int compared = 0;
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        const int32_t c = platform::FromQRgb(scratch.Image().pixel(i, j));
        if (c == 0) continue;
        ++compared;
        ASSERT_EQ(Px(x + i, y + j), c) << "icon pixel " << i << "," << j << " at " << x << "," << y;
      }
    EXPECT_GT(compared, s * s / 2);
  }
  bool Untouched(int x, int y, int w, int ht) {
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < ht; ++j)
        if (Px(x + i, y + j) != Background) return false;
    return true;
  }

  // A pool or nine-ball ball placed so that its marking cell names it: column i mod 16.
  void NameBallsByCell() {
    for (int i = 2; i <= h.game.table.BallCount; ++i) {
      h.game.table.Balls[i].X = 300 * i + 150;
      h.game.table.Balls[i].Y = 300 * 3 + 150;
    }
  }
  // The cell an icon shows: its ball's number seen face on (a stripe's poles at the rims),
  // wherever the ball lies.
  int32_t CellColour(int i) {
    const bool stripes = h.game.table.Balls[i].Group == GroupStripes;
    return stripes ? RGB(161, 81, 100 + (i - 10)) : RGB(81, 81, 200 + (i - 2));
  }
  // The icon's middle shows the ball's marking cell; its rim reaches the first and the last
  // column of the sprite.
  void ExpectPoolIcon(int i, int x, int y) {
    const int r = h.view.BallRadiusPixels;
    EXPECT_EQ(Px(x + r, y + r), CellColour(i)) << "ball " << i << " at " << x << "," << y;
    EXPECT_NE(Px(x, y + r), Background) << "ball " << i << " at " << x << "," << y;
    EXPECT_NE(Px(x + 2 * r - 1, y + r), Background) << "ball " << i << " at " << x << "," << y;
  }
  // "FREE BALL" where the pool panel announces it.
  void ExpectFreeBall(const std::string& shooter) {
    const int r = h.view.BallRadiusPixels;
    const double y7 = RoundI32(0.7 * H);
    if (y7 + 2.0 * r + 1 <= 0.8 * H) return ExpectCentred("FREE BALL", 0.5 * W, 0.8 * H, Small());
    const int dpi = h.scorePanel.Panel->logicalDpiY();
    const QFontMetricsF big(platform::MakeFont(font, true, Big(), dpi)), small(platform::MakeFont(font, true, Small(), dpi));
    const double left = 0.5 * W - big.horizontalAdvance(QString::fromStdString(shooter)) / 2;
    const double x0 = left - small.horizontalAdvance(" ") - small.horizontalAdvance("FREE BALL");
    ASSERT_GE(x0, 0.03 * W);
    ExpectText("FREE BALL", x0, 0.1 * H + big.height() - small.height() * 1.1, Small());
  }
  bool Anywhere(int32_t colour) {
    for (int y = 0; y < Shown().height(); ++y)
      for (int x = 0; x < Shown().width(); ++x)
        if (Px(x, y) == colour) return true;
    return false;
  }
};

TEST_F(Panel, SnookerShowsNamesScoresTheBreakAndTheBallOn) {
  Start(FamilySnooker);
  struct Case {
    const char* name;
    int16_t current, score1, score2, brk;
    std::function<int16_t()> on;
    std::vector<int> icons;   // balls whose icons appear, left to right
  };
  const std::vector<Case> cases = {
      {"on a colour after a red", 1, 23, 8, 7, [&] { return h.game.AnyColour; },
       {h.game.YellowBall, h.game.GreenBall, h.game.BrownBall, h.game.BlueBall, h.game.PinkBall, h.game.BlackBall}},
      {"on a red", 2, 0, 101, 0, [&] { return h.game.AnyRed; }, {2}},
      {"on the black", 1, 56, 60, 14, [&] { return h.game.BlackBall; }, {h.game.BlackBall}},
      {"past the ball count", 2, 3, 4, 0, [&] { return int16_t(h.game.table.BallCount + 1); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.game.CurrentPlayer = c.current;
    h.game.Players[1].Score = c.score1;
    h.game.Players[2].Score = c.score2;
    h.game.CurrentBreak = c.brk;
    h.game.BallOn[c.current] = c.on();
    h.PaintPanel();
    ExpectCentred(h.game.Players[c.current].Name, 0.5 * W, 0.1 * H, Big());
    ExpectCentred("Ann", 0.2 * W, 0.22 * H, Big());
    ExpectCentred("Bob", 0.8 * W, 0.22 * H, Big());
    ExpectCentred(std::to_string(c.score1), 0.2 * W, 0.42 * H, Big());
    ExpectCentred(std::to_string(c.score2), 0.8 * W, 0.42 * H, Big());
    ExpectCentred(std::to_string(c.brk), 0.5 * W, 0.3 * H, Big());
    ExpectCentred("Next Ball", 0.5 * W, 0.55 * H, Small());

    const double s = h.scorePanel.NextBallPB->height();
    const int y = RoundI32(0.7 * H);
    if (c.icons.size() == 6) {
      int x = RoundI32(W / 4 - s / 2);
      for (int ball : c.icons) {
        ExpectSnookerIcon(h.game.table.Balls[ball].Colour, x, y);
        x = RoundI32(x + W / 10);
      }
    } else if (c.icons.size() == 1) {
      ExpectSnookerIcon(h.game.table.Balls[c.icons[0]].Colour, RoundI32(W / 2 - s / 2), y);
    } else {
      EXPECT_TRUE(Untouched(RoundI32(W / 4 - s / 2), y, int(0.6 * W), int(s)));
    }
  }
  // The painter only shows: the record break is the engine's to keep.
  EXPECT_EQ(h.GetSetting("Scores", "HighestBreak", "none"), "none");
}

TEST_F(Panel, ItsTextFollowsTheWindowHeight) {
  Start(FamilySnooker);
  Layout(900, 500);
  W = h.scorePanel.Panel->width();
  H = h.scorePanel.Panel->height();
  h.PaintPanel();
  ExpectCentred("Ann", 0.2 * W, 0.22 * H, h.ScaleHeight() / 30.0);
  EXPECT_EQ(h.scorePanel.Panel->FontSize, h.ScaleHeight() / 50.0);
}

TEST_F(Panel, PoolShowsTheSunkBallsAndWhatToAimAt) {
  Start(FamilyPool);
  NameBallsByCell();
  const int r = h.view.BallRadiusPixels;
  const int sp = RoundI32(W / 17);
  const int y5 = RoundI32(0.5 * H), y7 = RoundI32(0.7 * H);

  // Open table after the break: nothing sunk; every ball but the eight in the slot of its
  // number, spots on one line, stripes below.
  h.PaintPanel();
  for (int i = 2; i <= 16; ++i) {
    if (i < 9) ExpectPoolIcon(i, RoundI32(W / 2 - i * sp + 9.0 * sp / 2), y5);
    if (i > 9) ExpectPoolIcon(i, RoundI32(W / 2 - (i - 8) * sp + 9.0 * sp / 2), y7);
  }
  EXPECT_FALSE(Anywhere(CellColour(9)));
  ExpectCentred("Ann", 0.2 * W, 0.3 * H, Big());
  ExpectCentred("Bob", 0.8 * W, 0.3 * H, Big());
  ExpectCentred("Ann", 0.5 * W, 0.1 * H, Big());
  ExpectCentred("Sunk", 0.2 * W, 0.5 * H, Small());
  ExpectCentred("Sunk", 0.8 * W, 0.5 * H, Small());
  ExpectCentred("Shoot at", 0.5 * W, 0.3 * H, Small());

  // Groups given: Ann spots, Bob stripes; Ann has sunk the 2 and the 4, Bob the 11.
  h.game.Players[1].Group = h.game.Players[1].TargetGroup = GroupSpots;
  h.game.Players[2].Group = h.game.Players[2].TargetGroup = GroupStripes;
  for (int i : {3, 5, 12}) h.game.table.Balls[i].OnTable = false;
  h.PaintPanel();
  int x = RoundI32(0.2 * W - 1.1 * r * (7 - 5));
  for (int i : {3, 5}) ExpectPoolIcon(i, x, y7), x += 2 * r;
  ExpectPoolIcon(12, RoundI32(0.8 * W - 1.1 * r * (7 - 6)), y7);
  x = RoundI32(0.5 * W - r * 5);
  for (int i : {2, 4, 6, 7, 8}) ExpectPoolIcon(i, x, y5), x += 2 * r;
  EXPECT_FALSE(Anywhere(CellColour(10)));   // a stripe on the table is not Ann's to aim at

  // Ann's group cleared: her row starts as if six were sunk (the count is of the black she
  // now aims at), the black alone is to aim at; after a foul the free ball is announced.
  for (int i = 2; i <= 8; ++i) h.game.table.Balls[i].OnTable = false;
  h.game.Players[1].TargetGroup = GroupBlack;
  h.game.CurrentPlayer = 1;
  h.game.FreeBall = true;
  h.PaintPanel();
  x = RoundI32(0.2 * W - 1.1 * r * (7 - 1));
  for (int i = 2; i <= 8; ++i) ExpectPoolIcon(i, x, y7), x += 2 * r;
  ExpectPoolIcon(9, RoundI32(0.5 * W - r), y5);
  ExpectFreeBall("Ann");
  // On an open table too.
  h.game.Players[1].TargetGroup = h.game.Players[2].TargetGroup = 0;
  for (int i = 2; i <= 16; ++i) h.game.table.Balls[i].OnTable = true;
  h.PaintPanel();
  for (int i = 10; i <= 16; ++i) ExpectPoolIcon(i, RoundI32(W / 2 - (i - 8) * sp + 9.0 * sp / 2), y7);
  ExpectFreeBall("Ann");
}

// The free ball is announced level with the nine-ball panel's match length when the rows of
// balls leave room there, else on the top line before the shooter's name, on its foot: never
// under the rows, across the panel's frame.
TEST_F(Panel, TheFreeBallNoticeStaysClearOfTheBallsAndOfTheFrame) {
  for (const auto size : {QSize(955, 620), QSize(1000, 700), QSize(1600, 700), QSize(640, 400)}) {
    SCOPED_TRACE(size.width());
    Start(FamilyPool);
    Layout(size.width(), size.height());
    W = h.scorePanel.Panel->width();
    H = h.scorePanel.Panel->height();
    h.game.FreeBall = true;
    h.PaintPanel();
    ExpectFreeBall("Ann");
  }
}

TEST_F(Panel, NineBallShowsTheLegsTheLowestBallAndTheMatchLength) {
  Start(FamilyNineBall);
  NameBallsByCell();
  const int r = h.view.BallRadiusPixels;
  h.game.Players[1].Score = 2;
  h.game.Players[2].Score = 1;
  h.game.BestOf = 5;
  h.game.CurrentPlayer = 2;
  h.game.table.Balls[2].OnTable = false;   // the one-ball is down: the two-ball is next
  h.PaintPanel();
  ExpectCentred("Bob", 0.5 * W, 0.1 * H, Big());
  ExpectCentred("Ann", 0.2 * W, 0.3 * H, Big());
  ExpectCentred("Legs Won", 0.2 * W, 0.5 * H, Small());
  ExpectCentred("Legs Won", 0.8 * W, 0.5 * H, Small());
  ExpectCentred("2", 0.2 * W, 0.65 * H, Small());
  ExpectCentred("1", 0.8 * W, 0.65 * H, Small());
  ExpectCentred("Shoot at", 0.5 * W, 0.3 * H, Small());
  // Centred on "Best of" alone.
  const QFont f = platform::MakeFont(font, true, Small(), h.scorePanel.Panel->logicalDpiY());
  ExpectText("Best of 5", 0.5 * W - QFontMetricsF(f).horizontalAdvance("Best of") / 2, 0.8 * H, Small());
  ExpectPoolIcon(3, RoundI32(0.5 * W - r), RoundI32(0.5 * H));
  for (int i = 4; i <= h.game.table.BallCount; ++i) EXPECT_FALSE(Anywhere(CellColour(i))) << i;

  // Nothing left on the table: no icon.
  for (int i = 2; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].OnTable = false;
  h.PaintPanel();
  EXPECT_TRUE(Untouched(RoundI32(0.5 * W - r), RoundI32(0.5 * H), 2 * r, 2 * r));
}

// However narrow or tall the window, the panel's texts keep to their rows without running
// into each other, into the ball icons beside them or over the panel's sides, each drawn
// whole where it belongs (a name cut to its room): as the window narrows for its height, the
// texts (and snooker's icons) follow its width rather than its height.
TEST_F(Panel, ItsTextsNeitherMeetNorLeaveThePanelAtAnyWindowSize) {
  struct Text {
    std::string text;
    double cx, y;
    bool big;
    double room = 0;   // a name's, in panel widths
  };
  // The smallest client area, and one below it that the window keeps to the smallest.
  const struct { int w, h; } sizes[] = {{520, 900}, {160, 120}, {100, 60}, {640, 480}, {400, 900},
                                        {200, 700}, {700, 1000}, {1000, 700}, {1920, 1080}, {900, 300}};
  for (int32_t family : {FamilySnooker, FamilyPool, FamilyNineBall}) {
    Start(family);
    NameBallsByCell();
    h.game.Players[1].Name = "Maximilian";
    h.game.Players[2].Name = "Alexandra";
    h.game.CurrentPlayer = 2;
    h.game.BallOn[2] = h.game.AnyColour;
    h.game.Players[1].Score = 100;
    h.game.Players[2].Score = 47;
    h.game.CurrentBreak = 12;
    h.game.BestOf = 11;
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << "family " << family << " at " << size.w << "x" << size.h);
      Layout(size.w, size.h);
      EXPECT_GE(h.ScaleWidth(), 160);
      EXPECT_GE(h.ScaleHeight(), 120);
      W = h.scorePanel.Panel->width();
      H = h.scorePanel.Panel->height();
      h.PaintPanel();
      const double small = h.scorePanel.Panel->FontSize, big = small * 50 / 30;
      EXPECT_LE(small, h.ScaleHeight() / 50.0);

      std::vector<Text> texts = {{"Alexandra", 0.5 * W, 0.1 * H, true, family == FamilySnooker ? 0.28 : 0.6}};
      std::vector<QRect> icons;
      const int r = h.view.BallRadiusPixels;
      if (family == FamilySnooker) {
        texts.insert(texts.end(), {{"Maximilian", 0.2 * W, 0.22 * H, true, 0.28}, {"Alexandra", 0.8 * W, 0.22 * H, true, 0.28},
                                   {"100", 0.2 * W, 0.42 * H, true}, {"47", 0.8 * W, 0.42 * H, true},
                                   {"12", 0.5 * W, 0.3 * H, true}, {"Next Ball", 0.5 * W, 0.55 * H, false}});
        const int s = h.scorePanel.NextBallPB->height();
        int x = RoundI32(W / 4 - s / 2.0);
        for (int ball = h.game.YellowBall; ball <= h.game.BlackBall; ++ball) {
          ExpectSnookerIcon(h.game.table.Balls[ball].Colour, x, RoundI32(0.7 * H));
          icons.emplace_back(x, RoundI32(0.7 * H), s, s);
          x = RoundI32(x + W / 10);
        }
        for (size_t i = 1; i < icons.size(); ++i) EXPECT_FALSE(icons[i - 1].intersects(icons[i])) << "icon " << i;
        EXPECT_GE(icons.front().left(), 0);
        EXPECT_LT(icons.back().right(), W);
      } else {
        texts.insert(texts.end(), {{"Maximilian", 0.2 * W, 0.3 * H, true, 0.28}, {"Alexandra", 0.8 * W, 0.3 * H, true, 0.28},
                                   {"Shoot at", 0.5 * W, 0.3 * H, false}});
      }
      if (family == FamilyPool) {
        texts.insert(texts.end(), {{"Sunk", 0.2 * W, 0.5 * H, false}, {"Sunk", 0.8 * W, 0.5 * H, false}});
        // The open table's two lines of balls.
        const int sp = RoundI32(W / 17);
        for (int i = 2; i <= 16; ++i)
          if (i != 9) icons.emplace_back(RoundI32(W / 2 - (i < 9 ? i : i - 8) * sp + 9.0 * sp / 2),
                                         RoundI32((i < 9 ? 0.5 : 0.7) * H), 2 * r, 2 * r);
      }
      if (family == FamilyNineBall) {
        texts.insert(texts.end(), {{"Legs Won", 0.2 * W, 0.5 * H, false}, {"Legs Won", 0.8 * W, 0.5 * H, false},
                                   {"100", 0.2 * W, 0.65 * H, false}, {"47", 0.8 * W, 0.65 * H, false}});
        icons.emplace_back(RoundI32(0.5 * W - r), RoundI32(0.5 * H), 2 * r, 2 * r);
        ExpectPoolIcon(2, icons.back().x(), icons.back().y());
      }

      // Each text's glyphs and its emboss, from the top of its capitals to its baseline.
      std::vector<QRectF> boxes;
      for (const Text& t : texts) {
        const double points = t.big ? big : small;
        const QFontMetricsF fm(platform::MakeFont(font, true, points, h.scorePanel.Panel->logicalDpiY()));
        QString text = QString::fromStdString(t.text);
        if (t.room > 0 && fm.horizontalAdvance(text) > t.room * W) text = fm.elidedText(text, Qt::ElideRight, t.room * W);
        ExpectCentred(text.toStdString(), t.cx, t.y, points);
        const QRectF ink = fm.tightBoundingRect(text);
        const double left = std::nearbyint(t.cx - fm.horizontalAdvance(text) / 2);
        const double baseline = std::nearbyint(t.y) + fm.ascent();
        const QRectF box(QPointF(left + ink.left() - 1, baseline - fm.capHeight() - 1),
                         QPointF(left + ink.right() + 1, baseline + 1));
        // Clear of the frame of the panel's picture.
        EXPECT_GE(box.left(), 0.03 * W) << t.text;
        EXPECT_LE(box.right(), 0.97 * W) << t.text;
        for (const QRect& icon : icons) EXPECT_FALSE(box.intersects(icon)) << t.text << " meets an icon";
        for (size_t i = 0; i < boxes.size(); ++i)
          EXPECT_FALSE(box.intersects(boxes[i])) << t.text << " meets " << texts[i].text;
        boxes.push_back(box);
      }
    }
  }
}

// A long name is cut with an ellipsis to its room, at the names' own size: the other texts
// and the icons keep theirs.
TEST_F(Panel, ALongNameIsCutToItsRoomAndTheRestKeepsItsSize) {
  const std::string name = "Abcdefghijk Lmnopqrstuvw-Xyzabc III";
  for (int32_t family : {FamilySnooker, FamilyPool, FamilyNineBall}) {
    SCOPED_TRACE(family);
    Start(family);
    Layout(700, 450);
    W = h.scorePanel.Panel->width();
    H = h.scorePanel.Panel->height();
    h.game.Players[1].Name = name;
    h.game.CurrentPlayer = 1;
    h.PaintPanel();
    EXPECT_EQ(h.scorePanel.PanelTextHeightUsed, h.ScaleHeight());
    EXPECT_EQ(h.scorePanel.Panel->FontSize, Small());
    const QFontMetricsF fm(platform::MakeFont(font, true, Big(), h.scorePanel.Panel->logicalDpiY()));
    const double seatRow = family == FamilySnooker ? 0.22 : 0.3;
    const double shooterRoom = family == FamilySnooker ? 0.28 : 0.6;
    const struct { double room, cx, y; } places[] = {{shooterRoom * W, 0.5 * W, 0.1 * H}, {0.28 * W, 0.2 * W, seatRow * H}};
    for (const auto& p : places) {
      const QString cut = fm.elidedText(QString::fromStdString(name), Qt::ElideRight, p.room);
      ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
      ExpectCentred(cut.toStdString(), p.cx, p.y, Big());
    }
    ExpectCentred("Bob", 0.8 * W, seatRow * H, Big());
  }
}

// Once the game has stopped, the panel's top line says whether it ended with a result or was
// left, in place of the player to shoot (and of a cue ball "in hand").
TEST_F(Panel, AStoppedGameSaysItIsOverOrAbandoned) {
  struct Case {
    int32_t family;
    bool result;
  };
  for (const Case c : {Case{FamilySnooker, true}, Case{FamilySnooker, false}, Case{FamilyPool, true},
                       Case{FamilyPool, false}, Case{FamilyNineBall, true}, Case{FamilyNineBall, false}}) {
    SCOPED_TRACE(testing::Message() << c.family << (c.result ? " over" : " abandoned"));
    Start(c.family);
    h.game.CurrentPlayer = 2;
    h.game.BestOf = 3;
    h.game.GameHalted = true;
    h.game.table.Balls[1].NeedsRespot = c.family != FamilySnooker;
    if (c.family == FamilySnooker) h.game.BallOn[2] = c.result ? 0 : h.game.AnyRed;
    if (c.family == FamilyPool) h.game.table.Balls[9].OnTable = !c.result;
    if (c.family == FamilyNineBall) h.game.Players[2].Score = c.result ? 2 : 1;
    h.PaintPanel();
    // Snooker's rows are close: there the line is in the small print.
    const std::string line = c.result ? "Game over" : "Game abandoned";
    const double points = c.family == FamilySnooker ? Small() : Big();
    ExpectCentred(line, 0.5 * W, 0.1 * H, points);
    const QFontMetricsF fm(platform::MakeFont(font, true, points, h.scorePanel.Panel->logicalDpiY()));
    const int right = RoundI32(0.5 * W + fm.horizontalAdvance(QString::fromStdString(line)) / 2) + 2;
    EXPECT_TRUE(Untouched(right, RoundI32(0.1 * H), RoundI32(0.7 * W) - right, RoundI32(fm.height())))
        << "something follows the line";
  }
}

// A small print ("Next Ball" in a small window) is drawn without the dark edge of the emboss,
// which would fill the gaps in and between its letters; a larger print keeps the whole emboss.
TEST_F(Panel, ASmallPrintKeepsItsLettersOpen) {
  const struct { int w, h; bool darkEdge; } sizes[] = {{640, 400, false}, {1000, 700, true}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.w);
    Start(FamilySnooker);
    Layout(size.w, size.h);
    W = h.scorePanel.Panel->width();
    H = h.scorePanel.Panel->height();
    h.PaintPanel();
    const QFontMetricsF fm(platform::MakeFont(font, true, Small(), h.scorePanel.Panel->logicalDpiY()));
    const double width = fm.horizontalAdvance("Next Ball");
    ExpectCentred("Next Ball", 0.5 * W, 0.55 * H, Small());
    int dark = 0;
    for (int y = RoundI32(0.55 * H) - 1; y <= RoundI32(0.55 * H + fm.height()); ++y)
      for (int x = RoundI32(0.5 * W - width / 2) - 1; x <= RoundI32(0.5 * W + width / 2) + 1; ++x)
        dark += Px(x, y) == RGB(0, 0, 0);
    EXPECT_EQ(dark > 0, size.darkEdge) << dark << " dark pixels";
  }
}

// On a designed table, whatever its scale, the panel's ball icons are as large and as full in
// colour as the regular table's in a window of the same size, with the real marking sheets:
// hex's balls are drawn far smaller on the table, small_pool's larger.
TEST_F(Panel, ADesignedTablesIconsMatchTheRegularTablesInTheSameWindow) {
  struct Icon {
    QRect ink;
    double saturation = 0;
  };
  // What is not the panel's background in the square, and its pixels' mean saturation.
  auto iconIn = [&](const QRect& square) {
    Icon icon;
    double sum = 0;
    int n = 0;
    for (int x = square.left(); x <= square.right(); ++x)
      for (int y = square.top(); y <= square.bottom(); ++y)
        if (Px(x, y) != Background) {
          icon.ink |= QRect(x, y, 1, 1);
          sum += QColor(Shown().pixel(x, y)).hsvSaturationF();
          ++n;
        }
    if (n > 0) icon.saturation = sum / n;
    return icon;
  };
  // The icons shown first: pool's 1 and 9 on the open table in their slots, the next ball of
  // nine-ball, snooker's red to play.
  auto icons = [&](int32_t family) {
    W = h.scorePanel.Panel->width();
    H = h.scorePanel.Panel->height();
    h.PaintPanel();
    const int sp = RoundI32(W / 17), mid = RoundI32(0.5 * W - H / 10), side = RoundI32(H / 5) + 1;
    const int slot = RoundI32(W / 2 - 2 * sp + 9.0 * sp / 2), row = RoundI32(0.2 * H);
    if (family == FamilyPool)
      return std::vector<Icon>{iconIn({slot, RoundI32(0.5 * H), sp, row}), iconIn({slot, RoundI32(0.7 * H), sp, row})};
    return std::vector<Icon>{iconIn({mid, RoundI32((family == FamilySnooker ? 0.7 : 0.5) * H), side, side})};
  };
  Save("table.jpg", Solid(40, 20, RGB(120, 70, 20)), "PNG");
  struct Case {
    int32_t family;
    const char* design;   // a sample design; none: the regular table made twice as large
    QSize window;
  };
  const Case cases[] = {{FamilyPool, "hex.tdf", {955, 620}},      {FamilyPool, "hex.tdf", {1600, 900}},
                        {FamilyPool, "small_pool.tdf", {955, 620}}, {FamilyNineBall, nullptr, {955, 620}},
                        {FamilySnooker, "snooker12.tdf", {955, 620}}, {FamilySnooker, nullptr, {955, 620}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.design ? c.design : "a larger table") << " in " << c.window.width());
    Start(c.family);
    for (const char* sheet : {"spots.bmp", "stripes.bmp"})
      Save(sheet, QImage(QString(PLIMBERSTONE_DATA_DIR) + sheet), "BMP");
    Layout(c.window.width(), c.window.height());
    const std::vector<Icon> regular = icons(c.family);
    if (c.design) {
      ASSERT_TRUE(h.game.LoadTableDesign(std::string(PLIMBERSTONE_DATA_DIR) + c.design));
    } else {
      h.game.LoadedDesignFile = "large.tdf";
      h.game.table.TableLength *= 2;
      h.game.table.TableWidth *= 2;
    }
    ASSERT_EQ(h.game.GameFamily, c.family);
    Layout(c.window.width(), c.window.height());
    const std::vector<Icon> designed = icons(c.family);
    for (size_t k = 0; k < regular.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_GT(regular[k].ink.width(), 10);
      EXPECT_EQ(designed[k].ink, regular[k].ink);
      EXPECT_NEAR(designed[k].saturation, regular[k].saturation, 0.02);
    }
  }
}

TEST_F(Panel, AMinimisedWindowIsNotPainted) {
  Start(FamilySnooker);
  h.show();
  h.SetWindowState(platform::WindowMinimised);
  QImage& dc = h.scorePanel.Panel->Dc();
  dc.fill(Qt::magenta);
  h.PaintPanel();
  EXPECT_EQ(h.scorePanel.Panel->ScreenImage().pixel(5, 5), QColor(Qt::magenta).rgb());
}

}  // namespace
