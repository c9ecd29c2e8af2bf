// Ball sprites (shading, flat discs, sizes), markings from the sheets, drawing and erasing
// balls in the back buffer, and the close-up's drawn balls.
#include <QFile>
#include <cmath>
#include <tuple>
#include <vector>

#include "table/numeric.h"
#include "view_fixture.h"

using numeric::RGB;
using viewtest::MarkingSheet;
using viewtest::Solid;
using viewtest::ViewFixture;

namespace {

int32_t Pixel(const QImage& img, int x, int y) { return platform::FromQRgb(img.pixel(x, y)); }

struct Balls : ViewFixture {};

// A 40-pixel red ball on the snooker cloth. The expected values follow the shading rules
// by hand: coverage a, shades s1 and s2, the highlight's boost, then the blend.
TEST_F(Balls, ShadedBallPixelsFollowTheShadingRules) {
  h.view.ClothColour = RGB(32, 104, 16);
  h.view.GenerateBallBitmap(RGB(200, 0, 20), 20);
  const QImage& img = h.view.BallGen->Image();
  ASSERT_EQ(img.size(), QSize(40, 40));
  const std::tuple<int, int, int32_t, const char*> cases[] = {
      {0, 0, 0, "outside the disc: black, so transparent"},
      {39, 39, 0, "outside the disc, other corner"},
      {19, 0, RGB(101, 67, 29), "rim: 49 % coverage blended into the cloth"},
      {19, 19, RGB(255, 50, 78), "middle: brightness 359, boost 50, red capped"},
      {23, 13, RGB(255, 200, 226), "highlight centre: q = 0 keeps the boost of 200"},
      {24, 14, RGB(255, 200, 227), "highlight centre, next row"},
  };
  for (auto [x, y, colour, what] : cases) EXPECT_EQ(Pixel(img, x, y), colour) << what;

  // Darker toward the rim, brightest up and to the right of the middle.
  int best = 0, bx = 0, by = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const QRgb p = img.pixel(x, y);
      if (qGreen(p) > best) best = qGreen(p), bx = x, by = y;
    }
  EXPECT_GT(bx, 19);
  EXPECT_LT(by, 19);
  EXPECT_GT(qBlue(img.pixel(19, 19)), qBlue(img.pixel(4, 19)));
}

TEST_F(Balls, FlatDiscIsExactlyItsColourWithAHardEdge) {
  h.view.GenerateBallBitmap(RGB(32, 104, 16), -12);
  const QImage& img = h.view.BallGen->Image();
  ASSERT_EQ(img.size(), QSize(24, 24));
  int inside = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int32_t p = Pixel(img, x, y);
      const double d = std::hypot(x - 11.5, y - 11.5);
      EXPECT_EQ(p, d < 12 ? RGB(32, 104, 16) : 0) << x << "," << y;
      inside += p != 0;
    }
  EXPECT_GT(inside, 400);
}

TEST_F(Balls, SpritesAreMadeAtOneRadiusForEveryBallAndTheSpareSlot) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);   // 900 pixels across: 1200 x 900 / 100000 = 10.8
  EXPECT_EQ(h.view.BallRadiusPixels, 11);
  ASSERT_EQ(h.view.BallSprites.size(), size_t(h.game.table.BallCount) + 1);
  for (const auto& s : h.view.BallSprites) {
    ASSERT_TRUE(s && s->Surface);
    EXPECT_EQ(s->width, 22);
    EXPECT_EQ(s->height, 22);
  }
  EXPECT_EQ(Pixel(h.view.BallSprites[0]->Surface->Image(), 11, 11), h.view.ClothColour);
  // A cue ball: a shaded disc of its colour family, not the cloth.
  const int32_t cue = Pixel(h.view.BallSprites[1]->Surface->Image(), 11, 11);
  EXPECT_NE(cue, h.view.ClothColour);
  EXPECT_GT(cue & 255, 200);
}

// The panel's pool and nine-ball icons are the balls at the regular table's size in the same
// room: on the regular table, its own sprites' size and pictures, at any window and with the
// room a network game leaves.
TEST_F(Balls, PanelIconsOfTheRegularTableAreItsSprites) {
  for (const int32_t family : {FamilyPool, FamilyNineBall})
    for (const bool network : {false, true})
      for (const QSize size : {QSize(640, 400), QSize(955, 620), QSize(1000, 700), QSize(1600, 700), QSize(1100, 1500),
                               QSize(3000, 1900)}) {
        SCOPED_TRACE(testing::Message() << family << (network ? " network " : " ") << size.width() << "x" << size.height());
        SetUpGame(family);
        h.game.NetworkGame = network;
        Layout(size.width(), size.height());
        EXPECT_EQ(h.view.PanelBallRadiusPixels, h.view.BallRadiusPixels);
        ASSERT_EQ(h.view.PanelBallSprites.size(), h.view.BallSprites.size());
        for (size_t i = 1; i < h.view.BallSprites.size(); ++i)
          EXPECT_EQ(h.view.PanelBallSprites[i]->Surface->Image(), h.view.BallSprites[i]->Surface->Image()) << i;
      }
}

// Balls alike share one picture, and a rebuild renders again only what its colours or size
// change: each sprite is still the picture that rendering it afresh gives.
TEST_F(Balls, SpritesAreRenderedOnceForBallsAlikeAndAgainOnlyWhenTheyChange) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  std::vector<int> reds;
  for (int i = 2; i <= h.game.table.BallCount; ++i)
    if (h.game.table.Balls[i].Value == 1) reds.push_back(i);
  ASSERT_GE(reds.size(), 2u);
  auto bits = [&](int i) { return h.view.BallSprites[i]->Surface->Image().constBits(); };
  EXPECT_EQ(bits(reds[0]), bits(reds[1]));
  EXPECT_NE(bits(1), bits(reds[0]));

  const uchar* cue = bits(1);
  h.CreateBallSprites();
  EXPECT_EQ(bits(1), cue);   // nothing changed: nothing rendered

  auto expectFresh = [&](const char* what) {
    h.view.GenerateBallBitmap(h.view.ClothColour, -h.view.BallRadiusPixels);
    EXPECT_EQ(h.view.BallSprites[0]->Surface->Image(), h.view.BallGen->Image()) << what << ": the disc";
    for (int i : {1, reds[0], int(h.game.table.BallCount)}) {
      h.view.GenerateBallBitmap(h.game.table.Balls[i].Colour, h.view.BallRadiusPixels);
      EXPECT_EQ(h.view.BallSprites[i]->Surface->Image(), h.view.BallGen->Image()) << what << ": ball " << i;
    }
  };
  h.view.ClothColour = RGB(16, 8, 160);   // the rims blend into the new cloth
  h.CreateBallSprites();
  expectFresh("new cloth");
  Layout(1400, 1000);
  EXPECT_GT(h.view.BallRadiusPixels, 11);
  expectFresh("new size");
  h.game.table.Balls[reds[0]].Colour = RGB(250, 250, 0);
  h.CreateBallSprites();
  expectFresh("new colour");
  EXPECT_NE(bits(reds[0]), bits(reds[1]));
}

struct Markings : ViewFixture {
  Markings() {
    Save("spots.bmp", MarkingSheet(), "BMP");
    QImage stripes = MarkingSheet();
    for (int y = 0; y < stripes.height(); ++y)
      for (int x = 0; x < stripes.width(); ++x)
        if (qBlue(stripes.pixel(x, y)) == 200)
          stripes.setPixel(x, y, qRgb(qRed(stripes.pixel(x, y)), qGreen(stripes.pixel(x, y)), 100));
    Save("stripes.bmp", stripes, "BMP");
    SetUpGame(FamilyPool);
    Layout(1000, 700);
  }
  // The colour at the middle of ball i's square in the back buffer.
  int32_t Middle(int i) {
    return Back(h.view.TableXToPicture(h.game.table.Balls[i].X), h.view.TableYToPicture(h.game.table.Balls[i].Y));
  }
};

TEST_F(Markings, TheCellIsChosenByWhereTheMarkingLiesOnTheFace) {
  const std::tuple<float, float, int, int> cases[] = {
      {-8, -8, 0, 0}, {8, 8, 16, 16}, {7.99f, 0, 15, 8}, {-7.5f, 3.2f, 0, 11}, {0.5f, -0.01f, 8, 7},
  };
  for (auto [mx, my, col, row] : cases) {
    for (int i : {2, 9, 10}) {   // a spot, the black eight, a stripe
      h.game.table.Balls[i].MarkX = mx;
      h.game.table.Balls[i].MarkY = my;
      h.view.DrawBall(*h.view.TableBackBuffer, i);
      const int blue = h.game.table.Balls[i].Group == GroupStripes ? 100 : 200;
      EXPECT_EQ(Middle(i), RGB(10 * col + 1, 10 * row + 1, blue))
          << "ball " << i << " at " << mx << "," << my;
    }
  }
}

TEST_F(Markings, ASheetOfBlocksGivesEachBallTheBlockOfItsNumberAndTheLastToTheRest) {
  // Three blocks stacked: numbers 1 and 2, then the plain one; every cell of a block in the
  // block's own green.
  QImage tall = Solid(375, 3 * 375, 0);
  for (int k = 0; k < 3; ++k)
    for (int y = 4; y < 19; ++y)
      for (int x = 4; x < 19; ++x)
        for (int c = 0; c <= 16; ++c)
          for (int r = 0; r <= 16; ++r) tall.setPixel(22 * c + x, 375 * k + 22 * r + y, qRgb(1, 50 + 50 * k, 1));
  Save("spots.bmp", tall, "BMP");
  h.CreateBallSprites();
  const std::pair<int, int> cases[] = {{2, 0}, {3, 1}, {4, 2}, {9, 2}};   // ball, block
  for (auto [ball, block] : cases) {
    h.game.table.Balls[ball].MarkX = h.game.table.Balls[ball].MarkY = 0;
    h.view.DrawBall(*h.view.TableBackBuffer, ball);
    EXPECT_EQ(Middle(ball), RGB(1, 50 + 50 * block, 1)) << "ball " << ball;
  }
  // The stripes' sheet of one block serves every stripe.
  h.game.table.Balls[12].MarkX = h.game.table.Balls[12].MarkY = 0;
  h.view.DrawBall(*h.view.TableBackBuffer, 12);
  EXPECT_EQ(Middle(12), RGB(81, 81, 100));
}

TEST_F(Markings, TheCueBallHasNoMarkingAndMissingSheetsLeaveBallsPlain) {
  h.view.DrawBall(*h.view.TableBackBuffer, 1);
  EXPECT_EQ(Middle(1), Pixel(h.view.BallSprites[1]->Surface->Image(), 11, 11));

  QFile::remove(QString::fromStdString(h.DataFolder + "spots.bmp"));
  h.CreateBallSprites();
  EXPECT_EQ(h.view.SpotsSprite->Surface, nullptr);
  h.view.DrawBall(*h.view.TableBackBuffer, 2);
  EXPECT_EQ(Middle(2), Pixel(h.view.BallSprites[2]->Surface->Image(), 11, 11));
}

TEST_F(Balls, ErasingRestoresTheEmptyTableAndRepaintsTouchingBalls) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  const QImage& empty = h.view.TableImage->Surface->Image();
  Ball& blue = h.game.table.Balls[h.game.BlueBall];
  Ball& pink = h.game.table.Balls[h.game.PinkBall];
  // A lone ball: its square comes back exactly from the empty table.
  const int x0 = h.view.TableXToPicture(blue.X) - 11, y0 = h.view.TableYToPicture(blue.Y) - 11;
  h.EraseBall(h.game.BlueBall);
  EXPECT_EQ(h.view.TableBackBuffer->BackBuffer->Image().copy(x0, y0, 22, 22), empty.copy(x0, y0, 22, 22));

  // Two touching balls: erasing one paints the other again where it now is.
  pink.X = blue.X + 2000;
  pink.Y = blue.Y;
  h.view.DrawBall(*h.view.TableBackBuffer, h.game.BlueBall);
  h.view.DrawBall(*h.view.TableBackBuffer, h.game.PinkBall);
  pink.X += 100;   // moved, not yet drawn there
  h.EraseBall(h.game.BlueBall);
  EXPECT_EQ(pink.DrawnX, pink.X);
  EXPECT_EQ(Back(h.view.TableXToPicture(pink.X), h.view.TableYToPicture(pink.Y)),
            Pixel(h.view.BallSprites[h.game.PinkBall]->Surface->Image(), 11, 11));
  EXPECT_EQ(Back(h.view.TableXToPicture(blue.X), h.view.TableYToPicture(blue.Y)),
            Pixel(empty, h.view.TableXToPicture(blue.X), h.view.TableYToPicture(blue.Y)));
}

TEST(BrightenColour, EachChannelTimesOneAndAHalfRoundedAndCapped) {
  const std::pair<int32_t, int32_t> cases[] = {
      {RGB(100, 50, 200), RGB(150, 75, 255)},
      {RGB(1, 3, 5), RGB(2, 4, 8)},   // 1.5, 4.5 and 7.5: halves to even
      {0, 0},
      {RGB(255, 255, 255), RGB(255, 255, 255)},
  };
  for (auto [in, out] : cases) EXPECT_EQ(TableView::BrightenColour(in), out) << in;
}

TEST_F(Balls, TheCloseUpDrawsNumberedDiscsInPoolAndGlintsInSnooker) {
  auto closeUp = [&] {
    auto box = std::make_unique<platform::PictureBox>();
    box->SetSize(200, 200);
    box->AutoRedraw = true;
    box->BackColor = RGB(0, 90, 0);
    box->Cls();
    return box;
  };
  auto count = [](platform::PictureBox& b, int32_t colour) {
    int n = 0;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += Pixel(img, x, y) == colour;
    return n;
  };
  const int32_t white = RGB(255, 255, 255);
  SetUpGame(FamilyNineBall);
  for (auto [ball, numbered] : {std::pair{1, false}, {10, true}, {5, true}}) {
    auto box = closeUp();
    const Ball& b = h.game.table.Balls[ball];
    box->Scale(b.X - 2000, b.Y - 2000, 4000, 4000);
    box->ForeColor = white;   // the panes print their titles in white
    h.view.DrawBall(*box, ball);
    EXPECT_EQ(count(*box, white) > 0, numbered) << ball;
    EXPECT_EQ(count(*box, 0) > 0, numbered) << ball;   // the number, black on its disc
    EXPECT_EQ(box->ForeColor, white);
  }
  // The nine's disc is the large one.
  auto nine = closeUp(), five = closeUp();
  nine->Scale(h.game.table.Balls[10].X - 2000, h.game.table.Balls[10].Y - 2000, 4000, 4000);
  five->Scale(h.game.table.Balls[5].X - 2000, h.game.table.Balls[5].Y - 2000, 4000, 4000);
  h.view.DrawBall(*nine, 10);
  h.view.DrawBall(*five, 5);
  EXPECT_GT(count(*nine, white), count(*five, white) + 200);

  SetUpGame(FamilySnooker);
  auto box = closeUp();
  const Ball& red = h.game.table.Balls[2];
  box->Scale(red.X - 2000, red.Y - 2000, 4000, 4000);
  h.view.DrawBall(*box, 2);
  const QImage& img = box->Image();
  int upRight = 0, elsewhere = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (Pixel(img, x, y) == white) (x > 100 && y < 100 ? upRight : elsewhere)++;
  EXPECT_GT(upRight, 10);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(Pixel(img, 100, 100), red.Colour);
}

}  // namespace
