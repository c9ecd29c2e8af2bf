// The drawing layer: error names, start-up failures, sprites from files, the blit into a
// back buffer with its tile marks, and copies to the window that fail.
#include <set>

#include "graphics/direct_draw.h"
#include "table/numeric.h"
#include "view_fixture.h"

using numeric::RGB;
using viewtest::Solid;
using viewtest::ViewFixture;

namespace {

// Each code goes through static_cast to int32_t, so codes at or above 0x80000000 arrive negative.
// Named codes come back as their constant names and any other code as upper-case hex with no
// prefix or leading zeros, so 255 gives "FF" and 0 gives "0".
TEST(DDErrName, NamesTheErrorConstantsAndGivesHexForOthers) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0x887601C2u, "DDERR_SURFACELOST"},
      {0x88760005u, "DDERR_ALREADYINITIALIZED"},
      {0x887602BBu, "DDERR_DEVICEDOESNTOWNSURFACE"},
      {0x8876030Du, "D3DRMERR_BADOBJECT"},
      {0x88760325u, "D3DRMERR_BADPMDATA"},
      {0x88760014u, "88760014"},   // a number with no name in the table
      {0x80004005u, "80004005"},
      {255u, "FF"},
      {0u, "0"},
      {0xFFFFFFFFu, "FFFFFFFF"},
  };
  for (auto [code, name] : cases) EXPECT_EQ(DDErrName(static_cast<int32_t>(code)), name) << code;
}

// Walks all 65536 codes whose upper half is 0x8876 and counts those that come back with either
// name prefix. Equal totals of hits and distinct names show that no two codes share a name.
TEST(DDErrName, EveryNamedCodeHasItsOwnName) {
  int named = 0;
  std::set<std::string> names;
  for (uint32_t n = 0; n <= 0xFFFF; ++n) {
    const std::string s = DDErrName(static_cast<int32_t>(0x88760000u + n));
    // rfind from position 0 can only match at the start, so this is a prefix test. Hex fallbacks
    // hold no underscore and are never counted.
    if (s.rfind("DDERR_", 0) == 0 || s.rfind("D3DRMERR_", 0) == 0) {
      ++named;
      names.insert(s);
    }
  }
  EXPECT_EQ(named, 119);
  EXPECT_EQ(names.size(), 119u);
}

// The fault hook is read while the Holder is built, so it is set before make_unique and cleared
// straight after, before any later Holder can see it. Steps 2 and 6 fail, giving one box each.
TEST(Dixuinit, EachFailingStepShowsItsBoxAndTheWindowStillOpens) {
  platform::ScopedDialogs dialogs;
  DixuinitFault = [](int step) { return step == 2 || step == 6 ? DDERR_SURFACELOST : 0; };
  auto holder = std::make_unique<Holder>();
  DixuinitFault = nullptr;
  ASSERT_EQ(dialogs.Script.Boxes.size(), 2u);
  EXPECT_EQ(dialogs.Script.CountTitled("Drawing surfaces error"), 2);
  // The text carries the code in signed decimal, then its name, then the failing step after "at".
  EXPECT_EQ(dialogs.Script.Boxes[0].Text,
            "Sorry - the drawing surfaces could not be set up - the table may not be shown correctly - "
            "technical information: dixuinit error -2005532222 DDERR_SURFACELOST at 2");
  EXPECT_NE(dialogs.Script.Boxes[1].Text.find(" at 6"), std::string::npos);
  EXPECT_EQ(DirectXObjects().dixuPrimary, nullptr);

  // Set-up and layout go on as usual after the failures. With no primary surface, the window's
  // screen image still ends up equal to the back buffer.
  holder->game.SetupBalls();
  holder->game.SetupCushions();
  holder->game.SetupPockets();
  holder->game.SetTableSize();
  holder->resize(800, 600);
  holder->LayoutTable();
  EXPECT_EQ(holder->view.Table->ScreenImage(), holder->view.TableBackBuffer->BackBuffer->Image());
}

// Every Blits test starts from a snooker table laid out at 1000 by 700 with the tile marks
// cleared, so DirtyCount sees only what the test itself marks.
struct Blits : ViewFixture {
  Blits() {
    SetUpGame(FamilySnooker);
    Layout(1000, 700);
    ClearMarks();
  }
};

// A file that does not load leaves Surface null and the size 0 by 0. Blitting such a sprite
// changes no pixel yet still marks the tiles under the destination rectangle.
TEST_F(Blits, AMissingPictureGivesAnEmptySpriteThatStillMarksItsTiles) {
  StretchSprite missing;
  missing.CreateSurface(h.DataFolder + "nothing.bmp");
  EXPECT_EQ(missing.Surface, nullptr);
  EXPECT_EQ(missing.width, 0);
  EXPECT_EQ(missing.height, 0);
  const QImage before = h.view.TableBackBuffer->BackBuffer->Image();
  h.view.PaintSurfaceToBackBuffer(h.view.TableBackBuffer->BackBuffer.get(), missing.Surface.get(), 100, 100,
                             40, 40, 0, 0, missing.width, missing.height, true);
  EXPECT_EQ(h.view.TableBackBuffer->BackBuffer->Image(), before);
  EXPECT_EQ(h.view.Tiles.DirtyCount(), 4);   // (100..140) x (100..140) spans 2 x 2 tiles
  EXPECT_TRUE(h.view.Tiles.At(3, 3).Dirty && h.view.Tiles.At(4, 4).Dirty);

  // A 30 by 20 picture saved into the data folder loads with exactly that size.
  Save("sign.bmp", Solid(30, 20, RGB(1, 2, 3)), "BMP");
  StretchSprite found;
  found.CreateSurface(h.DataFolder + "sign.bmp");
  ASSERT_NE(found.Surface, nullptr);
  EXPECT_EQ(found.width, 30);
  EXPECT_EQ(found.height, 20);
}

// Blits into a free surface or into the next-ball buffer leave the tile grid untouched, because
// only the table back buffer marks tiles.
TEST_F(Blits, OnlyTheTableBackBufferHasTilesMarked) {
  platform::Surface other(50, 50), source(10, 10);
  h.view.PaintSurfaceToBackBuffer(&other, &source, 0, 0, 10, 10, 0, 0, 10, 10, false);
  h.scorePanel.NextBallBuffer->CreatebackBuffer(*h.view.BallGen);
  h.view.PaintSurfaceToBackBuffer(h.scorePanel.NextBallBuffer->BackBuffer.get(), &source, 0, 0, 10, 10, 0, 0, 10,
                             10, false);
  EXPECT_EQ(h.view.Tiles.DirtyCount(), 0);
}

// The 2 by 2 source is stretched to 20 by 20 at (40,40), so each source pixel covers a 10 by 10
// block. (41,41), (58,41) and (41,58) fall in the three coloured quarters and (51,51) in the black
// one.
TEST_F(Blits, BlackSourcePixelsAreLeftOutAndLargerRectanglesStretch) {
  platform::Surface src(2, 2);
  src.Image().setPixel(0, 0, qRgb(255, 0, 0));
  src.Image().setPixel(1, 0, qRgb(0, 255, 0));
  src.Image().setPixel(0, 1, qRgb(0, 0, 255));   // (1, 1) stays black
  platform::Surface* bb = h.view.TableBackBuffer->BackBuffer.get();
  const int32_t under = Back(51, 51);
  // The final true makes black a transparent key.
  h.view.PaintSurfaceToBackBuffer(bb, &src, 40, 40, 20, 20, 0, 0, 2, 2, true);
  EXPECT_EQ(Back(41, 41), RGB(255, 0, 0));
  EXPECT_EQ(Back(58, 41), RGB(0, 255, 0));
  EXPECT_EQ(Back(41, 58), RGB(0, 0, 255));
  EXPECT_EQ(Back(51, 51), under);    // the black quarter let the table through
  h.view.PaintSurfaceToBackBuffer(bb, &src, 40, 40, 20, 20, 0, 0, 2, 2, false);
  EXPECT_EQ(Back(51, 51), 0);        // without the key, black is copied
  // A source of no width or height copies nothing.
  const QImage before = bb->Image();
  // A width of 0 and a height of -1 are both treated as an empty source.
  h.view.PaintSurfaceToBackBuffer(bb, &src, 0, 0, 20, 20, 0, 0, 0, 2, false);
  h.view.PaintSurfaceToBackBuffer(bb, &src, 0, 0, 20, 20, 0, 0, 2, -1, false);
  EXPECT_EQ(bb->Image(), before);
}

// A box appears once per kind of failure. The first kind fails on two presents but gives one box,
// and a second kind gives a second box. ResetFailureReports clears the record at both ends so
// other tests start fresh.
TEST_F(Blits, AFailingCopyToTheWindowIsReportedOncePerKindAndDrawingGoesOn) {
  Backbuff::ResetFailureReports();
  Backbuff::Draw2Fault = [](int step) { return step == 1 ? DDERR_SURFACELOST : 0; };
  h.view.Tiles.MarkAll();
  h.PresentDirtyTiles();
  h.view.Tiles.MarkAll();
  h.PresentDirtyTiles();
  EXPECT_EQ(h.view.Tiles.DirtyCount(), 0);   // marks are cleared all the same
  ASSERT_EQ(dialogs.Script.CountTitled("Drawing surfaces error"), 1);
  EXPECT_EQ(dialogs.Script.Boxes[0].Text,
            "Sorry - a drawing surface could not be copied to the window: please restart the program - "
            "technical information: DDERR_SURFACELOST in Draw2");

  // Step 3 fails with a different code, so it counts as a new kind of failure.
  Backbuff::Draw2Fault = [](int step) { return step == 3 ? DDERR_NODC : 0; };
  h.view.Tiles.MarkAll();
  h.PresentDirtyTiles();
  Backbuff::Draw2Fault = nullptr;
  EXPECT_EQ(dialogs.Script.CountTitled("Drawing surfaces error"), 2);
  // The copy itself succeeded: what was drawn reached the window.
  EXPECT_EQ(h.view.Table->ScreenImage(), h.view.TableBackBuffer->BackBuffer->Image());
  Backbuff::ResetFailureReports();
}

// PresentDirtyTiles copies only marked tiles and then clears the marks. A bare setPixel reaches
// the screen only once a blit marks its tile, and a second present changes nothing.
TEST_F(Blits, PresentingCopiesOnlyMarkedTilesAndNothingTheSecondTime) {
  platform::Surface* bb = h.view.TableBackBuffer->BackBuffer.get();
  // Drawn without marks: not presented.
  bb->Image().setPixel(300, 200, qRgb(255, 255, 0));
  h.PresentDirtyTiles();
  EXPECT_NE(Screen(300, 200), RGB(255, 255, 0));
  // Drawn through the blit: presented, and only its tiles.
  platform::Surface dot(1, 1);
  dot.Image().fill(qRgb(0, 255, 255));
  bb->Image().setPixel(10, 10, qRgb(255, 0, 255));
  h.view.PaintSurfaceToBackBuffer(bb, &dot, 305, 205, 1, 1, 0, 0, 1, 1, false);
  h.PresentDirtyTiles();
  EXPECT_EQ(Screen(305, 205), RGB(0, 255, 255));
  EXPECT_EQ(Screen(300, 200), RGB(255, 255, 0));   // same tile
  EXPECT_NE(Screen(10, 10), RGB(255, 0, 255));     // another tile, unmarked
  const QImage shown = h.view.Table->ScreenImage();
  h.PresentDirtyTiles();
  EXPECT_EQ(h.view.Table->ScreenImage(), shown);
}

// The square from 2 to 17 is filled with the brush and edged with the pen, while a pixel outside
// it keeps the black background.
TEST_F(Blits, PolygonIsFilledAndOutlined) {
  QImage img = Solid(20, 20, 0);
  DrawPolygon(img, {{}, {2, 2}, {17, 2}, {17, 17}, {2, 17}}, platform::CreatePen(1, RGB(9, 9, 9)),
              platform::CreateSolidBrush(RGB(200, 100, 0)));
  EXPECT_EQ(platform::FromQRgb(img.pixel(10, 10)), RGB(200, 100, 0));
  EXPECT_EQ(platform::FromQRgb(img.pixel(2, 10)), RGB(9, 9, 9));
  EXPECT_EQ(platform::FromQRgb(img.pixel(0, 0)), 0);
}

}  // namespace
