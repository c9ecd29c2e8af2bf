// The table view: its place in the window, the composed empty table of each game, the
// conversion to pixels, designed tables and sizes that must be clamped.
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <tuple>

#include "table/numeric.h"
#include "view_fixture.h"

using numeric::RGB;
using viewtest::Solid;
using viewtest::ViewFixture;

namespace {

// Pixel probes over the composed table background, the picture read through TableImage's surface.
// Points come in table units and are cut to int32 before conversion, so 0.6 x length probes the
// pixel under that whole unit.
struct TableView : ViewFixture {
  QImage& Background() { return h.view.TableImage->Surface->Image(); }
  int32_t Bg(double tx, double ty) {
    return platform::FromQRgb(
        Background().pixel(h.view.TableXToPicture(int32_t(tx)), h.view.TableYToPicture(int32_t(ty))));
  }
  // Whether the colour lies within one pixel of the point, as a drawn line or arc does.
  bool Near(double tx, double ty, int32_t colour, int reach = 1) {
    // Probes a square of (2 x reach + 1) pixels on each side. valid() skips pixels off the
    // picture, so probes on the edge of the table read nothing out of range.
    const int x = h.view.TableXToPicture(int32_t(tx)), y = h.view.TableYToPicture(int32_t(ty));
    for (int dx = -reach; dx <= reach; ++dx)
      for (int dy = -reach; dy <= reach; ++dy)
        if (Background().valid(x + dx, y + dy) &&
            platform::FromQRgb(Background().pixel(x + dx, y + dy)) == colour)
          return true;
    return false;
  }
  // Counts matching pixels in the whole bounding square of side 2r + 1. The radius is turned into
  // pixels with the picture's width over the table length and rounded up. On a 900-pixel picture
  // of a 100000-unit table, a radius of 3500 gives 31.5, so r = 32.
  int CountInCircle(double tx, double ty, double tr, int32_t colour) {
    const int x = h.view.TableXToPicture(int32_t(tx)), y = h.view.TableYToPicture(int32_t(ty));
    const int r = int(std::ceil(tr * h.view.Table->width() / h.game.table.TableLength));
    int n = 0;
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy)
        n += Background().valid(x + dx, y + dy) &&
             platform::FromQRgb(Background().pixel(x + dx, y + dy)) == colour;
    return n;
  }
};

// One expected layout for a family at a window size: the picture's size and its top-left corner in
// the window.
struct Case {
  int32_t family;
  int winW, winH;
  int picW, picH, left, top;   // the table picture's place
  int32_t cloth;
  bool hasD;
};

// In each family's second row the height limits the picture: 504 is 0.7 x 720, its width is twice
// that, 1008, and it is centred with (1280 - 1008) / 2 = 136 on each side. Only nine-ball expects
// no D.
const Case kCases[] = {
    {FamilySnooker, 1000, 700, 900, 450, 50, 21, RGB(32, 104, 16), true},
    {FamilySnooker, 1280, 720, 1008, 504, 136, 22, RGB(32, 104, 16), true},
    {FamilyPool, 1000, 700, 900, 450, 50, 21, RGB(16, 8, 160), true},
    {FamilyPool, 1280, 720, 1008, 504, 136, 22, RGB(16, 8, 160), true},
    {FamilyNineBall, 1000, 700, 900, 450, 50, 21, RGB(160, 8, 16), false},
    {FamilyNineBall, 1280, 720, 1008, 504, 136, 22, RGB(160, 8, 16), false},
};

TEST_F(TableView, EachGamesEmptyTableIsComposedAtTwoWindowSizes) {
  const int32_t grey = RGB(160, 160, 160), cushionGreen = RGB(0, 64, 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " at " << c.winW << "x" << c.winH);
    SetUpGame(c.family);
    Layout(c.winW, c.winH);
    EXPECT_EQ(h.view.Table->geometry(), QRect(c.left, c.top, c.picW, c.picH));
    // Stops this case before Background() would follow a null surface.
    ASSERT_TRUE(h.view.TableImage && h.view.TableImage->Surface);
    EXPECT_EQ(Background().size(), QSize(c.picW, c.picH));
    EXPECT_EQ(h.view.ClothColour, c.cloth);

    // With no table picture in the data folder the cloth colour shows.
    EXPECT_EQ(Bg(0.6 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), c.cloth);
    // Every pocket: a black hole with both rings of strokes.
    for (int p = 1; p <= h.game.table.PocketCount; ++p) {
      // Pockets are numbered from 1. The centre must be black (0), and both greys must appear
      // inside the pocket's bounding square.
      const Pocket& k = h.game.table.Pockets[p];
      EXPECT_EQ(Bg(k.X, k.Y), 0) << "pocket " << p;
      EXPECT_GT(CountInCircle(k.X, k.Y, k.Radius, RGB(64, 64, 64)), 0) << "pocket " << p;
      EXPECT_GT(CountInCircle(k.X, k.Y, k.Radius, RGB(128, 128, 128)), 0) << "pocket " << p;
    }
    // The baulk line runs between the long cushions' faces.
    EXPECT_TRUE(Near(h.game.table.BaulkX, 0.2 * h.game.table.TableWidth, grey));
    EXPECT_TRUE(Near(h.game.table.BaulkX, 0.8 * h.game.table.TableWidth, grey));
    // The D bulges toward the baulk end, and nine-ball has none.
    EXPECT_EQ(Near(h.game.table.BaulkX + h.game.table.DRadius, 0.5 * h.game.table.TableWidth, grey), c.hasD);
    EXPECT_FALSE(Near(h.game.table.BaulkX - h.game.table.DRadius, 0.5 * h.game.table.TableWidth, grey));
    // A cushion face, half way along the top cushion of the baulk half.
    const auto& face = h.game.table.Cushions[2].Points;
    // The midpoint of the segment between outline points 2 and 3 of cushion 2 must show the
    // cushion colour within one pixel.
    EXPECT_TRUE(Near((face[2].X + face[3].X) / 2.0, (face[2].Y + face[3].Y) / 2.0, cushionGreen));
  }
}

TEST_F(TableView, TheGamesTablePictureIsStretchedOverTheWholeTable) {
  // Left half one colour, right half another: the stretch keeps the halves in place.
  QImage pic = Solid(64, 32, RGB(200, 30, 30));
  // Columns 32 to 63 become blue, so the picture splits at its middle. Probes at 0.3 and 0.6 of
  // the length land in the red and the blue halves.
  for (int x = 32; x < 64; ++x)
    for (int y = 0; y < 32; ++y) pic.setPixel(x, y, qRgb(30, 30, 200));
  Save("snookertable.jpg", pic, "PNG");
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  // Compares the three low bytes (s = 0, 8, 16) one channel at a time, allowing a difference of 8
  // for the smoothing that stretching brings.
  auto close = [](int32_t a, int32_t b) {
    for (int s = 0; s < 24; s += 8)
      if (std::abs(((a >> s) & 255) - ((b >> s) & 255)) > 8) return false;
    return true;
  };
  EXPECT_TRUE(close(Bg(0.3 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), RGB(200, 30, 30)));
  EXPECT_TRUE(close(Bg(0.6 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), RGB(30, 30, 200)));

  // Pool has no picture of its own here: the last picture loaded stays.
  SetUpGame(FamilyPool);
  Layout(1000, 700);
  EXPECT_TRUE(close(Bg(0.3 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), RGB(200, 30, 30)));
}

TEST_F(TableView, NetworkGameLeavesRoomForTheChatBoxes) {
  SetUpGame(FamilySnooker);
  Layout(1000, 1000);
  EXPECT_EQ(h.view.Table->height(), 450);   // width-limited: 0.9 x 1000
  EXPECT_FALSE(h.IncomingMessage->Visible());
  h.game.NetworkGame = true;
  Layout(1000, 600);
  EXPECT_EQ(h.view.Table->height(), 378);   // 0.63 x 600
  EXPECT_TRUE(h.IncomingMessage->Visible());
  EXPECT_TRUE(h.OutgoingMessage->Visible());
  // The boxes sit 6 pixels below the picture, whose top is 18 here. Each is 400 wide and 50 in
  // from its own edge of the 1000-pixel window: 550 + 400 = 950.
  EXPECT_EQ(h.IncomingMessage->geometry(), QRect(50, 18 + 378 + 6, 400, 36));
  EXPECT_EQ(h.OutgoingMessage->geometry(), QRect(550, 18 + 378 + 6, 400, 36));
}

TEST_F(TableView, MinimisedWindowIsNotLaidOut) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  h.show();
  const Backbuff* before = h.view.TableBackBuffer.get();
  h.SetWindowState(platform::WindowMinimised);
  h.resize(500, 400);
  h.LayoutTable();
  // The same back buffer object and the old 900-pixel width show that the layout was skipped, not
  // merely repeated.
  EXPECT_EQ(h.view.TableBackBuffer.get(), before);
  EXPECT_EQ(h.view.Table->width(), 900);
}

TEST_F(TableView, TableUnitsToPixels) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);   // a picture of 900 x 450
  // 900 pixels over 100000 units is 0.009 pixels a unit, and x and y share it because 450 / 50000
  // is the same. 111 gives 0.999, hence 0; 112 gives 1.008, hence 1; 99999 gives 899.991, hence
  // 899. So the result is cut toward zero, and -112 gives -1.
  const std::tuple<int32_t, int16_t, int16_t> cases[] = {
      {0, 0, 0}, {100000, 900, 900}, {50000, 450, 450}, {111, 0, 0}, {112, 1, 1}, {-112, -1, -1},
      {99999, 899, 899}, {49999, 449, 449},
  };
  for (auto [units, px, py] : cases) {
    EXPECT_EQ(h.view.TableXToPicture(units), px) << units;
    EXPECT_EQ(h.view.TableYToPicture(units), py) << units;
  }
}

TEST_F(TableView, DrawTableBaseOnAPictureBoxDrawsTheRailAroundTheCloth) {
  SetUpGame(FamilySnooker);
  platform::PictureBox box;
  box.SetSize(200, 100);
  box.AutoRedraw = true;
  // Scaling the box in table units lets Point() below take table coordinates on the 200 x 100 box.
  box.Scale(0, 0, h.game.table.TableLength, h.game.table.TableWidth);
  h.view.DrawTableBase(box);
  const int32_t rail = RGB(80, 40, 0);
  EXPECT_EQ(box.Point(1000, 1000), rail);    // inside the rail band of 2500
  // These probes fall in the middle of the top rail and in the far corner, inside the rail band on
  // both sides of the cloth.
  EXPECT_EQ(box.Point(50000, 1000), rail);
  EXPECT_EQ(box.Point(4000, 4000), h.view.ClothColour);
  EXPECT_EQ(box.Point(99000, 49000), rail);
}

TEST_F(TableView, DesignedTableWithoutOutlineIsClothAllOver) {
  Save("table.jpg", Solid(40, 20, RGB(120, 70, 20)), "PNG");
  SetUpGame(FamilyPool);
  h.game.LoadedDesignFile = "hex.tdf";
  // Element 0 goes unused, as in the four-corner outline set below.
  h.game.table.ClothOutline.assign(3, Point{});   // two points: too few for an outline
  Layout(1000, 700);
  const int32_t cloth = RGB(16, 8, 160);
  EXPECT_EQ(Bg(100, 100), cloth);
  // Both near corners of the table show cloth, so no wood border is drawn without an outline.
  EXPECT_EQ(Bg(99800, 49800), cloth);
  EXPECT_EQ(Bg(0.6 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), cloth);

  // With an outline, the wood shows outside it.
  h.game.table.ClothOutline = {{}, {10000, 10000}, {90000, 10000}, {90000, 40000}, {10000, 40000}};
  Layout(1000, 700);
  EXPECT_EQ(Bg(0.6 * h.game.table.TableLength, 0.3 * h.game.table.TableWidth), cloth);
  // x = 5000 lies left of the outline's side at 10000, so the wood shows there.
  EXPECT_NE(Bg(5000, 25000), cloth);
}

// A design received from the peer is drawn as its owner draws it: the same picture, pixel
// for pixel, on every sample design.
TEST_F(TableView, ReceivedDesignLooksAsAtItsOwner) {
  Save("table.jpg", Solid(40, 20, RGB(120, 70, 20)), "PNG");
  for (const char* name : {"hex.tdf", "small_pool.tdf", "snooker12.tdf", "nine_centre.tdf"}) {
    SCOPED_TRACE(name);
    SetUpGame(FamilySnooker);
    ASSERT_TRUE(h.game.LoadTableDesign(std::string(PLIMBERSTONE_DATA_DIR) + name));
    Layout(1000, 700);
    const std::optional<std::string> text = h.game.DesignTextForPeer();
    ASSERT_TRUE(text);

    // A fresh window on the same data folder, set up as a standard snooker table waiting for a
    // design. Only the received text can make its table match the owner's.
    Holder receiver;
    receiver.DataFolder = h.DataFolder;
    receiver.PlacementRestored = true;
    receiver.game.GameFamily = FamilySnooker;
    receiver.game.table.SetStandardTableFields();
    receiver.game.AwaitingTableDesign = true;
    ASSERT_TRUE(receiver.game.ApplyReceivedDesign(*text));
    receiver.resize(h.size());
    receiver.LayoutTable();
    // Equal widths must hold first, or the whole-image comparison below could not match.
    ASSERT_EQ(receiver.view.Table->width(), h.view.Table->width());
    EXPECT_TRUE(receiver.view.TableImage->Surface->Image() == Background());
  }
}

TEST_F(TableView, DegenerateDesignsAndWindowsGetSizesThatFit) {
  SetUpGame(FamilySnooker);
  struct Odd {
    int32_t length, width, ballRadius;
    int winW, winH;
  };
  // The cases cover a zero, negative or vast side, a ball far larger than the table and a 0 x 0
  // window.
  const Odd cases[] = {
      {100000, 0, 1200, 800, 600},       {0, 50000, 1200, 800, 600},
      {0, 0, 1200, 800, 600},            {-100000, 50000, 1200, 800, 600},
      {100000, 50000, 50000000, 800, 600}, {100000, 50000, 1200, 0, 0},
      {1, 2000000000, 1200, 800, 600},
  };
  for (const Odd& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " x " << c.width << " r " << c.ballRadius);
    h.game.table.TableLength = c.length;
    h.game.table.TableWidth = c.width;
    for (int i = 1; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].Radius = c.ballRadius;
    Layout(c.winW, c.winH);
    EXPECT_GE(h.view.Table->width(), 1);
    EXPECT_GE(h.view.Table->height(), 1);
    // The max with 1 lets the 0 x 0 window case pass, where the client width can be 0.
    EXPECT_LE(h.view.Table->width(), std::max(1, h.ScaleWidth()));
    EXPECT_GE(h.view.TableBackBuffer->width, 1);
    EXPECT_GE(h.view.BallRadiusPixels, 1);
    // The ball's diameter must fit within the picture's longer side, however large the radius
    // given.
    EXPECT_LE(2 * h.view.BallRadiusPixels, std::max(h.view.Table->width(), h.view.Table->height()));
  }
}

TEST_F(TableView, NoPictureFileIsWrittenToTheDataOrCurrentFolder) {
  const QStringList before = QDir::current().entryList(QDir::Files);
  SetUpGame(FamilyPool);
  Layout(1000, 700);
  // The fixture's data folder starts empty, and this test saves nothing into it.
  EXPECT_TRUE(QDir(QString::fromStdString(h.DataFolder)).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
  EXPECT_FALSE(QFileInfo::exists("ball.bmp"));
  EXPECT_FALSE(QFileInfo::exists("baise.bmp"));
}

TEST_F(TableView, RebuildPresentsTheWholeViewToTheWindow) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  // No tile is left dirty after a layout, and the window shows the back buffer as it is.
  EXPECT_EQ(h.view.Tiles.DirtyCount(), 0);
  EXPECT_EQ(h.view.Table->ScreenImage(), h.view.TableBackBuffer->BackBuffer->Image());
  // The cue ball is on the table picture, at its spot.
  const Ball& cue = h.game.table.Balls[1];
  EXPECT_NE(Screen(h.view.TableXToPicture(cue.X), h.view.TableYToPicture(cue.Y)), h.view.ClothColour);
}

}  // namespace

namespace {

TEST_F(TableView, TheFoulSignIsPaintedAtTheMiddleWithItsBlackLeftOut) {
  QImage sign = Solid(40, 20, 0);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 35; ++x) sign.setPixel(x, y, qRgb(250, 0, 0));
  Save("foul.bmp", sign, "BMP");
  SetUpGame(FamilySnooker);
  // The sign is centred: 450 - 20 = 430 and 225 - 10 = 215.
  Layout(1000, 700);   // 900 x 450: the sign spans (430, 215) to (470, 235)
  ASSERT_EQ(h.view.FoulSign->width, 40);
  // Only the marks made by painting the sign are then checked.
  ClearMarks();
  h.PaintFoulSign();
  EXPECT_EQ(Back(450, 225), RGB(250, 0, 0));
  // (436, 221) is pixel (6, 6) of the sign, in its red, while (432, 217) is pixel (2, 2), in its
  // black border. At the black pixel the back buffer keeps the table picture's own pixel.
  EXPECT_EQ(Back(436, 221), RGB(250, 0, 0));
  EXPECT_EQ(Back(432, 217), platform::FromQRgb(h.view.TableImage->Surface->Image().pixel(432, 217)));
  // The sign's corner (430, 215) lies in row 7 = 215 / 28.125 and column 15 = 430 / 28.125,
  // rounded down.
  EXPECT_TRUE(h.view.Tiles.At(7, 15).Dirty);
  EXPECT_FALSE(h.view.Tiles.At(0, 0).Dirty);
  h.PresentDirtyTiles();
  EXPECT_EQ(Screen(450, 225), RGB(250, 0, 0));
}

TEST_F(TableView, ErasingTheComputersCueBringsBackTheTilesAlongIt) {
  SetUpGame(FamilySnooker);
  Layout(1000, 700);
  // The cue is drawn straight onto the table picture, not into the back buffer.
  h.view.Table->DrawWidth = 3;
  h.view.Table->Line(20000, 10000, 60000, 30000, RGB(192, 160, 48));
  // The line's midpoint in table units, where the 3-pixel stroke surely lies.
  const int mx = h.view.TableXToPicture(40000), my = h.view.TableYToPicture(20000);
  EXPECT_EQ(Screen(mx, my), RGB(192, 160, 48));
  h.EraseCueFromTable({20000, 10000}, {60000, 30000}, {60000, 30000});
  // After the erase, the screen under the cue matches the back buffer again, here and over the
  // whole view.
  EXPECT_EQ(Screen(mx, my), Back(mx, my));
  EXPECT_EQ(h.view.Table->ScreenImage(), h.view.TableBackBuffer->BackBuffer->Image());
}

}  // namespace
