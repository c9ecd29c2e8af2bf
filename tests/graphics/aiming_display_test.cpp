// The aiming display: the pull from relative mouse moves, its cap, what is drawn on the
// table window and erased again tile by tile, the aids, the peer's cue tip, and the
// outline of the cue ball in hand.
#include <QPainter>
#include <cmath>
#include <set>

#include "aim_fixture.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "table/geometry.h"
#include "table/numeric.h"

using numeric::RGB;
using viewtest::AimFixture;

namespace {

struct Aiming : AimFixture {
  void SetUp() override {
    Table(FamilySnooker);
    // Only the cue ball on the table, unless a test puts balls back.
    for (int i = 2; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].OnTable = false;
    Place(1, 80000, 25000);
    h.DrawTableBase();
    h.DrawBalls();
    h.PresentDirtyTiles();
  }

  const QImage& Screen() { return h.view.Table->ScreenImage(); }
  const QImage& Back() { return h.view.TableBackBuffer->BackBuffer->Image(); }

  // Every pixel of the window that differs from the back buffer lies in a marked tile, so
  // that the next present takes the whole drawing away. Returns how many pixels differ.
  int DrawingIsUnderMarkedTiles() {
    const QImage& s = Screen();
    const QImage& b = Back();
    int differing = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        if (s.pixel(x, y) == b.pixel(x, y)) continue;
        ++differing;
        bool marked = false;
        for (int r = 0; r < TileGrid::Rows && !marked; ++r)
          for (int c = 0; c < TileGrid::Cols && !marked; ++c) {
            const Tile& t = h.view.Tiles.At(r, c);
            marked = t.Dirty && x >= t.Left && x < t.Left + t.Width && y >= t.Top && y < t.Top + t.Height;
          }
        if (!marked) ADD_FAILURE() << "drawn pixel " << x << "," << y << " lies in no marked tile";
      }
    return differing;
  }

  int32_t ScreenAt(double tx, double ty) {
    return platform::FromQRgb(Screen().pixel(h.view.TableXToPicture(numeric::RoundI32(tx)),
                                             h.view.TableYToPicture(numeric::RoundI32(ty))));
  }
  // Whether the colour is on the window within a pixel of the point, as a drawn line is.
  bool Near(double tx, double ty, int32_t colour) {
    const int x = h.view.TableXToPicture(numeric::RoundI32(tx)), y = h.view.TableYToPicture(numeric::RoundI32(ty));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Screen().valid(x + dx, y + dy) && platform::FromQRgb(Screen().pixel(x + dx, y + dy)) == colour)
          return true;
    return false;
  }
  int32_t BackAtPoint(double tx, double ty) {
    return platform::FromQRgb(Back().pixel(h.view.TableXToPicture(numeric::RoundI32(tx)),
                                           h.view.TableYToPicture(numeric::RoundI32(ty))));
  }
};

TEST_F(Aiming, AMoveShorterThanTenUnitsOnlyNotesThePointer) {
  const struct { double dx, dy; bool acts; } cases[] = {
      {9, 0, false}, {6, 7, false}, {0, -9.4, false},   // 9, 9.2, 9.4: below 10
      {6, 8, true},  {7, 7, true},                      // 10, 9.9 rounded to 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Grab(1);
    h.CueVector = {3000, 1000};
    h.CueTip = {83000, 26000};
    h.AimMoved = false;
    h.game.NetworkGame = true;
    ClearMarks();
    warps.clear();
    h.Sent.clear();
    Move(c.dx, c.dy);
    EXPECT_TRUE(h.AimMoved);
    EXPECT_FLOAT_EQ(h.LastMouseX, float(h.PressPoint.X + c.dx));
    EXPECT_FLOAT_EQ(h.LastMouseY, float(h.PressPoint.Y + c.dy));
    EXPECT_EQ(h.CueVector != (Point{3000, 1000}), c.acts);
    EXPECT_EQ(warps.size(), c.acts ? 1u : 0u);
    EXPECT_EQ(h.Sent.size(), c.acts ? 1u : 0u);
    if (!c.acts) {
      EXPECT_EQ(h.view.Tiles.DirtyCount(), 0);
    }
  }
}

TEST_F(Aiming, TheSamePointerPositionTwiceIsOneMove) {
  Grab(1);
  Move(5000, 0);
  const Point after = h.CueVector;
  Move(5000, 0);
  EXPECT_EQ(h.CueVector, after);
  EXPECT_EQ(warps.size(), 1u);
}

TEST_F(Aiming, DraggingAlongTheCuePullsTwiceAsFastAsAcross) {
  const struct { Point start; double dx, dy; Point expected; } cases[] = {
      {{0, 0}, 1000, 0, {100, 0}},              // no cue yet: a tenth
      {{5000, 2000}, 500, 200, {5100, 2040}},   // along the cue: a fifth
      {{5000, 2000}, -500, -200, {4900, 1960}}, // pushing back along it: a fifth as well
      {{5000, 2000}, -200, 500, {4980, 2050}},  // across: a tenth
      {{5000, 2000}, 520, 300, {5104, 2060}},   // 0.14 radians off the cue: along
      {{900, 300}, 300, 100, {930, 310}},       // a pull of 1000 or less: a tenth
      {{5000, 0}, 500, 0, {5100, 0}},           // a level cue pulled straight back: a fifth
      {{5000, 0}, 500, 20, {5100, 4}},          // ... a little off level: a fifth
      {{5000, 10}, 500, -2, {5100, 10}},        // nearly level, the slopes of opposite signs: along
      {{5000, 0}, 0, 500, {5000, 50}},          // a level cue pulled across: a tenth
      {{0, 5000}, 0, -500, {0, 4900}},          // an upright cue pushed along: a fifth
      {{0, 0}, 25, 15, {2, 2}},                 // 2.5 and 1.5: halves to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.X << "," << c.start.Y << " by " << c.dx << "," << c.dy);
    Grab(1);
    h.CueVector = c.start;
    Move(c.dx, c.dy);
    EXPECT_EQ(h.CueVector, c.expected);
    EXPECT_EQ(h.CueTip, (Point{h.CueLineStart.X + c.expected.X, h.CueLineStart.Y + c.expected.Y}));
    EXPECT_EQ(h.aim.Traj.X2, h.CueLineStart.X - 8.0 * c.expected.X);
    EXPECT_EQ(h.aim.Traj.Y2, h.CueLineStart.Y - 8.0 * c.expected.Y);
  }
}

// The same pull, made of the same moves along the cue, gives the same power whichever way
// the cue lies on the screen.
TEST_F(Aiming, APullAlongTheCueGivesThePowerOfItsLengthAtEveryAngle) {
  constexpr int kMoves = 60;
  constexpr double kStep = 300;   // table units a move
  double level = 0;
  for (double degrees : {0.0, 180.0, 90.0, 270.0, 30.0, 45.0, 135.0, 3.0, 177.0}) {
    SCOPED_TRACE(testing::Message() << degrees << " degrees");
    const double a = degrees * 3.141592653589793 / 180;
    Grab(1);
    h.LastMouseX = h.LastMouseY = -1;
    for (int i = 0; i < kMoves; ++i) {
      Move(kStep * std::cos(a), kStep * std::sin(a));
      Move(0, 0);   // the pointer put back where the ball was grabbed
    }
    const double length = std::hypot(double(h.CueVector.X), double(h.CueVector.Y));
    if (degrees == 0) level = length;
    // A tenth of each move until the pull passes 1000, a fifth after.
    EXPECT_NEAR(length, 1000 + (kMoves * kStep - 10000) / 5, 80);
    EXPECT_NEAR(length, level, 0.03 * level);
  }
}

// The aiming line and the target's exit line end where the cloth ends: nothing is drawn on
// the rails round it.
TEST_F(Aiming, TheAimingAndExitLinesStopAtTheEdgeOfTheCloth) {
  h.SetChecked(MenuItem::TargetExit, true);
  const struct { const char* name; Point pull; bool target; } cases[] = {
      {"aiming line across the end rail", {12000, 0}, false},
      {"aiming line across a side rail", {1000, -8000}, false},
      {"exit line across the end rail", {9000, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.game.table.Balls[2].OnTable = false;
    if (c.target) Place(2, 10000, 25000);
    h.DrawTableBase();
    h.DrawBalls();
    h.PresentDirtyTiles();
    Grab(1);
    Pull(c.pull);
    if (c.target) {
      ASSERT_EQ(h.PredictedTarget, 2);
    }
    const int left = h.view.TableXToPicture(h.game.table.BorderWidth) - 3, right = h.view.TableXToPicture(h.game.table.TableLength - h.game.table.BorderWidth) + 3;
    const int top = h.view.TableYToPicture(h.game.table.BorderWidth) - 3, bottom = h.view.TableYToPicture(h.game.table.TableWidth - h.game.table.BorderWidth) + 3;
    int onRails = 0, onCloth = 0;
    for (int y = 0; y < Screen().height(); ++y)
      for (int x = 0; x < Screen().width(); ++x) {
        const bool drawn = Screen().pixel(x, y) != Back().pixel(x, y);
        (x < left || x > right || y < top || y > bottom ? onRails : onCloth) += drawn;
      }
    EXPECT_EQ(onRails, 0);
    EXPECT_GT(onCloth, 100);
    h.EndAim();
  }
}

// The power is printed beside the ball: the text's pixels in the window, where nothing else
// is drawn, are those of the expected text in the table's font.
std::set<std::pair<int, int>> TextPixels(const QImage& img, QRect area, int32_t colour) {
  std::set<std::pair<int, int>> px;
  area = area.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (platform::FromQRgb(img.pixel(x, y)) == colour) px.insert({x, y});
  return px;
}

TEST_F(Aiming, APullIsCappedAtTwentyThousandAndShowsAtMostAHundredPerCent) {
  const struct { Point start; double dx, dy; Point expected; const char* power; } cases[] = {
      {{19000, 0}, 20000, 0, {20000, 0}, "100%"},          // 21000, capped
      {{12000, 9000}, 60000, 45000, {16000, 12000}, "100%"},
      {{19800, 0}, -990, 0, {19602, 0}, "98%"},          // pushed along the level cue: a fifth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    Grab(1);
    h.CueVector = c.start;
    Move(c.dx, c.dy);
    EXPECT_EQ(h.CueVector, c.expected);
    EXPECT_LE(std::hypot(h.CueVector.X, h.CueVector.Y), 20000.5);

    // Where the power is printed, in white, in the table's font at 10 points.
    const float a = GetAngle(h.CueLineStart.X, h.CueLineStart.Y, h.CueTip.X, h.CueTip.Y);
    const double turn = double(numeric::TwoPi * a) + 1.5;
    const double tx = h.game.table.Balls[1].X + 6000 * std::sin(turn) - 2000;
    const double ty = h.game.table.Balls[1].Y + 6000 * std::cos(turn);
    const QPoint at(int(std::nearbyint(h.view.Table->XToPixels(tx))), int(std::nearbyint(h.view.Table->YToPixels(ty))));
    QImage expected(Screen().size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
      QPainter p(&expected);
      const QFont f = platform::MakeFont(h.view.Table->FontName, h.view.Table->FontBold, 10, h.view.Table->logicalDpiY());
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QPointF(at.x(), at.y() + QFontMetricsF(f).ascent()), c.power);
    }
    const QRect area(at - QPoint(2, 2), QSize(40, 20));
    const auto want = TextPixels(expected, area, RGB(255, 255, 255));
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(TextPixels(Screen(), area, RGB(255, 255, 255)), want);
    h.PresentDirtyTiles();
  }
}

TEST_F(Aiming, TheCueAndLinesAreDrawnOnTheWindowAndErasedByTheNextMove) {
  Place(h.game.BlueBall, 50000, 25500);
  h.DrawBalls();
  h.PresentDirtyTiles();
  Grab(1);
  Pull({6000, 300});
  ASSERT_EQ(h.PredictedTarget, h.game.BlueBall);
  EXPECT_GT(DrawingIsUnderMarkedTiles(), 100);
  // The cue in its colour, the aiming line in the cue ball's, the exit line brighter.
  EXPECT_TRUE(Near(83000, 25150, RGB(192, 160, 48)));
  EXPECT_TRUE(Near(65000, 24250, h.game.table.Balls[1].Colour));
  const Point firstTip = h.CueTip;
  const double sx = (h.aim.SecTraj.X1 + h.aim.SecTraj.X2) / 2, sy = (h.aim.SecTraj.Y1 + h.aim.SecTraj.Y2) / 2;
  EXPECT_TRUE(Near(sx, sy, TableView::BrightenColour(h.game.table.Balls[h.game.BlueBall].Colour)));

  // Exactly the tiles along what was drawn are marked, and nothing else.
  TileGrid expected;
  expected.Rebuild(h.view.Table->width(), h.view.Table->height());
  for (int r = 0; r < TileGrid::Rows; ++r)
    for (int c = 0; c < TileGrid::Cols; ++c) expected.At(r, c).Dirty = false;
  auto px = [&](double x) { return int32_t(h.view.TableXToPicture(numeric::RoundI32(x))); };
  auto py = [&](double y) { return int32_t(h.view.TableYToPicture(numeric::RoundI32(y))); };
  expected.DirtyTilesAlongLine(px(h.CueLineStart.X), py(h.CueLineStart.Y), px(h.CueTip.X), py(h.CueTip.Y), 4);
  expected.DirtyTilesAlongLine(px(h.CueTip.X), py(h.CueTip.Y), px(h.aim.Traj.X2), py(h.aim.Traj.Y2), 2);
  expected.DirtyTilesAlongLine(px(h.aim.SecTraj.X1), py(h.aim.SecTraj.Y1), px(h.aim.SecTraj.X2), py(h.aim.SecTraj.Y2), 2);
  const float a = GetAngle(h.CueLineStart.X, h.CueLineStart.Y, h.CueTip.X, h.CueTip.Y);
  const double turn = double(numeric::TwoPi * a) + 1.5;
  int32_t x1 = px(80000 + 6000 * std::sin(turn) - 2000), y1 = py(25000 + 6000 * std::cos(turn));
  int32_t x2 = x1 + 35, y2 = y1 + 35;
  expected.DirtyTilesInRect(x1, y1, x2, y2);
  for (int r = 0; r < TileGrid::Rows; ++r)
    for (int c = 0; c < TileGrid::Cols; ++c)
      EXPECT_EQ(h.view.Tiles.At(r, c).Dirty, expected.At(r, c).Dirty) << "tile " << r << "," << c;
  EXPECT_LT(h.view.Tiles.DirtyCount(), 150);

  // The next move erases the first picture and draws the second, again under its marks.
  Move(0, 20000);
  EXPECT_NE(h.CueTip, firstTip);
  EXPECT_GT(DrawingIsUnderMarkedTiles(), 100);
  EXPECT_EQ(ScreenAt(firstTip.X, firstTip.Y), BackAtPoint(firstTip.X, firstTip.Y));

  // Presenting takes all of it away.
  h.PresentDirtyTiles();
  EXPECT_EQ(DrawingIsUnderMarkedTiles(), 0);
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(Aiming, AMoveIsShownInOneRepaintOfTheTableAndItsCloseUp) {
  h.SetChecked(MenuItem::TargetCloseup, true);
  Place(h.game.BlueBall, 50000, 25500);
  h.DrawBalls();
  h.PresentDirtyTiles();
  h.show();
  platform::PumpUntil([] { return false; }, 0.2);
  Grab(1);
  Pull({6000, 300});
  ASSERT_EQ(h.PredictedTarget, h.game.BlueBall);
  ASSERT_TRUE(h.panes.CloseUp->isVisible());
  PaintCounter table, closeUp;
  h.view.Table->installEventFilter(&table);
  h.panes.CloseUp->installEventFilter(&closeUp);
  // The same target: the erase, the new cue and the close-up's moved lines, all at once.
  Move(0, -1000);
  ASSERT_EQ(h.PredictedTarget, h.game.BlueBall);
  EXPECT_EQ(table.paints, 1);
  EXPECT_EQ(closeUp.paints, 1);
}

TEST_F(Aiming, EachMoveSendsTheCueTipToThePeerAndPutsThePointerBack) {
  h.game.NetworkGame = true;
  Grab(1);
  Move(30000, 10000, 4);
  Move(10000, -5000, 1);
  Move(3, 3, 1);   // too short: nothing
  ASSERT_EQ(h.Sent.size(), 2u);
  EXPECT_EQ(h.Sent[0], "CUE2^4^83000^26000]");
  EXPECT_EQ(h.Sent[1], "CUE2^1^84000^25500]");
  EXPECT_EQ(warps, (std::vector<Point>{{400, 300}, {400, 300}}));

  h.game.NetworkGame = false;
  Move(20000, 0);
  EXPECT_EQ(h.Sent.size(), 2u);
}

TEST_F(Aiming, FirstBallOnPathIsTheNearestTouchingBall) {
  const int32_t r = h.game.table.Balls[1].Radius;
  struct Placed { int ball; int32_t x, y; bool on = true; };
  const struct { std::vector<Placed> balls; int16_t index; Point contact; } cases[] = {
      // Two balls level with each other, the same distance from the start: the lower index.
      {{{5, 50000, 25000 + r}, {3, 50000, 25000 - r}}, 3, {50000, 25000}},
      // Nearer first, whatever the index.
      {{{3, 40000, 25000}, {7, 60000, 25000}}, 7, {60000, 25000}},
      // Exactly two radii from the line still touches; one unit more does not.
      {{{4, 50000, 25000 + 2 * r}}, 4, {50000, 25000}},
      {{{4, 50000, 25000 + 2 * r + 1}}, 0, {-1, -1}},
      // A ball off the table, or beyond the end of the line, is not met.
      {{{4, 50000, 25000, false}, {6, 10000, 25000}}, 0, {-1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected " << c.index);
    for (int i = 2; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].OnTable = false;
    for (const Placed& p : c.balls) {
      Place(p.ball, p.x, p.y);
      h.game.table.Balls[p.ball].OnTable = p.on;
    }
    int32_t cx = -1, cy = -1;
    int16_t index = -1;
    FirstBallOnPath(h.game, 80000, 25000, 20000, 25000, 1, cx, cy, index);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ((Point{cx, cy}), c.contact);   // untouched when nothing is met
  }
}

TEST_F(Aiming, TheCueBallOutlineIsWhiteOnlyInsideTheD) {
  const struct { int32_t family; double x, y; bool white; } cases[] = {
      {FamilySnooker, 80000, 25000, true},  {FamilySnooker, 74000, 25000, false},
      {FamilySnooker, 80000, 33500, false}, {FamilyPool, 78000, 22000, true},
      {FamilyNineBall, 80000, 25000, true}, {FamilyNineBall, 40000, 25000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << " at " << c.x << "," << c.y);
    Table(c.family);
    h.game.PositioningWhite = true;
    h.Aiming = false;
    h.WhiteCursor.Width = h.WhiteCursor.Height = 2 * h.game.table.Balls[1].Radius;
    h.WhiteCursor.Visible = true;
    ClearMarks();
    h.Table_MouseMove(0, 0, float(c.x), float(c.y));
    EXPECT_EQ(h.WhiteCursor.Left, c.x - h.game.table.Balls[1].Radius);
    EXPECT_EQ(h.WhiteCursor.Top, c.y - h.game.table.Balls[1].Radius);
    EXPECT_EQ(h.WhiteCursor.BorderColor, c.white ? RGB(255, 255, 255) : 0);
    EXPECT_EQ(h.WhiteCursor.BackColor, h.view.ClothColour);
    // The outline is on the window, under tiles that the next present erases.
    EXPECT_TRUE(Near(h.WhiteCursor.Left, c.y, c.white ? RGB(255, 255, 255) : 0));
    EXPECT_GT(DrawingIsUnderMarkedTiles(), 10);
    h.PresentDirtyTiles();
  }
}

TEST_F(Aiming, TheComputersCueIsTheSamePictureAndGoesWithItsTiles) {
  h.DrawCueOnTable({60000, 20000}, {66000, 23000}, {12000, -4000}, RGB(200, 10, 10));
  EXPECT_TRUE(Near(63000, 21500, RGB(192, 160, 48)));
  EXPECT_TRUE(Near(40000, 10000, RGB(200, 10, 10)));
  h.EraseCueFromTable({60000, 20000}, {66000, 23000}, {12000, -4000});
  EXPECT_EQ(DrawingIsUnderMarkedTiles(), 0);
}

}  // namespace
