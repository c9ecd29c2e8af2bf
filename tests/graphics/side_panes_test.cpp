// Where the panel, the three panes and the band sit; the thinking meter tick by tick; the
// cue-ball pane's picture and markers.
#include <set>

#include "table/numeric.h"
#include "view_fixture.h"

using numeric::RGB;
using numeric::RoundI32;
using viewtest::ViewFixture;

namespace {

struct Panes : ViewFixture {
  void SetUp() override { SetUpGame(FamilySnooker); }
  static QRect Geometry(const QWidget* w) { return w->geometry(); }
};

TEST_F(Panes, ThePanelAndPanesSitInTheRowUnderTheTable) {
  const struct { int w, h; } sizes[] = {{1000, 700}, {801, 601}, {1366, 768}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Layout(s.w, s.h);
    const double CW = h.ScaleWidth(), CH = h.ScaleHeight();
    const QRect p = Geometry(h.scorePanel.Panel);
    EXPECT_EQ(p, QRect(RoundI32(CW / 4), RoundI32((CH / 4) * 3), RoundI32(CW / 2),
                       RoundI32((CH / 4) * 0.9)));
    const int side = p.height();
    EXPECT_EQ(Geometry(h.panes.Thinking), QRect(h.view.Table->x(), p.y(), side, side));
    EXPECT_EQ(Geometry(h.panes.CloseUp), QRect(h.IncomingMessage->x(), p.y(), side, side));
    EXPECT_EQ(Geometry(h.panes.WhiteBall),
              QRect(h.OutgoingMessage->x() + h.OutgoingMessage->width() - side, p.y(), side, side));

    // The band behind, centred in the gap between the table and the panel.
    const double c = (h.view.Table->y() + h.view.Table->height() + p.y()) / 2.0;
    const double half = h.scorePanel.Championshipupdate->height() / 2.0;
    const QImage& back = h.Client().Image();
    auto row = [&](double y) { return platform::FromQRgb(back.pixel(3, RoundI32(y))); };
    EXPECT_EQ(h.scorePanel.Championshipupdate->height(), RoundI32(135.0 * h.logicalDpiY() / 1440));
    EXPECT_EQ(row(1), RGB(0, 0, 100));
    EXPECT_EQ(row(c - half - 1), RGB(255, 255, 0));
    EXPECT_EQ(row(c), RGB(255, 193, 0));
    EXPECT_EQ(row(c + half + 1), RGB(100, 100, 0));
    EXPECT_EQ(row(c + half + 3), RGB(0, 74, 10));
    EXPECT_EQ(row(CH - 1), RGB(0, 74, 10));
  }
}

TEST_F(Panes, NoPaneReachesOverThePanelHoweverTallOrWideTheWindow) {
  // The smallest window, tall ones where the panel is higher than the room beside it, and a
  // wide one where the table's edge lies inside the panel's span.
  const struct {
    int w, h;
    bool fullSize;   // the panes keep the panel's height, else shrink to the room beside it
  } sizes[] = {{320, 240, true}, {700, 900, false}, {400, 900, false}, {1000, 700, true},
               {1920, 1080, true}, {3000, 600, true}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Layout(s.w, s.h);
    const QRect panel = Geometry(h.scorePanel.Panel), client(0, 0, h.ScaleWidth(), h.ScaleHeight());
    for (const QWidget* pane : {static_cast<QWidget*>(h.panes.Thinking), static_cast<QWidget*>(h.panes.CloseUp),
                                static_cast<QWidget*>(h.panes.WhiteBall)}) {
      const QRect r = Geometry(pane);
      EXPECT_FALSE(r.intersects(panel)) << pane->objectName().toStdString() << " " << r.x() << "," << r.y()
                                        << " " << r.width();
      EXPECT_TRUE(client.contains(r));
      EXPECT_EQ(r.width(), r.height());
      EXPECT_EQ(r.y(), panel.y());
      if (s.fullSize) EXPECT_EQ(r.height(), panel.height());
      else EXPECT_GE(r.height(), s.w / 5 - 1);   // all the room beside the panel
    }
  }
}

TEST_F(Panes, TheCueBallPaneIsAThousandUnitsSquareWithTheBallAndItsMarkers) {
  Layout(1000, 700);
  EXPECT_TRUE(h.panes.WhiteBall->isVisibleTo(&h));
  EXPECT_FALSE(h.panes.Thinking->isVisibleTo(&h));
  EXPECT_FALSE(h.panes.CloseUp->isVisibleTo(&h));
  EXPECT_EQ(h.panes.WhiteBall->ScaleWidth(), 1000);
  EXPECT_EQ(h.panes.WhiteBall->ScaleHeight(), 1000);
  EXPECT_EQ(QRectF(h.panes.Spinind.Left, h.panes.Spinind.Top, h.panes.Spinind.Width, h.panes.Spinind.Height),
            QRectF(150, 200, 700, 700));
  const auto& order = h.panes.WhiteBallControls.Order();
  EXPECT_EQ(order[order.size() - 2], &h.panes.ChalkSpotInner);
  EXPECT_EQ(order.back(), &h.panes.ChalkSpotOuter);
  // The ball's picture is centred at (500, 550); the spin spot lies on it.
  const QImage& pane = h.panes.WhiteBall->ScreenImage();
  auto at = [&](double x, double y) {
    return platform::FromQRgb(pane.pixel(RoundI32(h.panes.WhiteBall->XToPixels(x)), RoundI32(h.panes.WhiteBall->YToPixels(y))));
  };
  EXPECT_EQ(at(500, 550), h.panes.ChalkSpotInner.BackColor);
  EXPECT_GT(at(500, 300) & 255, 200);   // the white ball above the spot
  EXPECT_EQ(at(100, 550), h.panes.WhiteBall->BackColor);

  // Moving over the panel hides the hover ring.
  h.panes.ChalkSpotOuter.Visible = true;
  h.Panel_MouseMove(0, 0, 10, 10);
  EXPECT_FALSE(h.panes.ChalkSpotOuter.Visible);
}

// The cue-ball pane's title stays readable in a small window: its letters stand apart, each
// a run of lit columns of its own (the two l's of "Cueball" included).
TEST_F(Panes, TheCueBallTitlesLettersStandApartInASmallWindow) {
  for (const auto size : {QSize(640, 400), QSize(1000, 700)}) {
    SCOPED_TRACE(size.width());
    Layout(size.width(), size.height());
    h.panes.RefreshPane(*h.panes.WhiteBall, true);
    const QImage& pane = h.panes.WhiteBall->ScreenImage();
    const QRect title = h.panes.WhiteBallTitle.Bounds(*h.panes.WhiteBall) & pane.rect();
    ASSERT_FALSE(title.isEmpty());
    int runs = 0;
    bool inRun = false;
    for (int x = title.left(); x <= title.right(); ++x) {
      bool lit = false;
      for (int y = title.top(); y <= title.bottom(); ++y) lit = lit || qGray(pane.pixel(x, y)) > 160;
      runs += lit && !inRun;
      inRun = lit;
    }
    EXPECT_GE(runs, 12) << "letters run together";
  }
}

struct Meter : Panes {
  void SetUp() override {
    Panes::SetUp();
    Layout(1000, 700);
    h.panes.Thinking->Cls();
  }
  // The colours on the meter's picture.
  std::set<int32_t> Colours() {
    std::set<int32_t> c;
    const QImage& img = h.panes.Thinking->Image();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) c.insert(platform::FromQRgb(img.pixel(x, y)));
    return c;
  }
};

TEST_F(Meter, EachTickAddsOnePointAndFromTheThirdAChordInGrey) {
  const float W = float(h.panes.Thinking->ScaleWidth()), H = float(h.panes.Thinking->ScaleHeight());
  ASSERT_EQ(h.meter.MeterPointCount, 25);
  ASSERT_EQ(h.meter.MeterFrames, 0);
  const Random before = h.game.Rng;
  for (int tick = 1; tick <= 61; ++tick) {
    SCOPED_TRACE(tick);
    const int16_t index = h.meter.MeterIndex;
    const float phase = h.meter.MeterPhase;
    h.ThinkingMeterTick();
    EXPECT_EQ(h.meter.MeterIndex, index == 25 ? 1 : index + 1);
    EXPECT_FLOAT_EQ(h.meter.MeterPhase, phase + 1.0f);
    EXPECT_FLOAT_EQ(h.meter.MeterFrames, float(tick));
    EXPECT_NEAR(h.meter.MeterPoints[index].first, W / 2 + 0.4f * W * std::sin(phase), 1e-3);
    EXPECT_NEAR(h.meter.MeterPoints[index].second, 0.6f * H + 0.3f * H * std::cos(phase), 1e-3);
    // Nothing is joined until two points are down; every chord is grey until the first clear.
    const std::set<int32_t> black{0}, grey{0, RGB(128, 128, 128)};
    EXPECT_EQ(Colours(), tick <= 2 ? black : grey);
  }
  // The 62nd tick clears the figure and picks a new step and colour drift.
  h.ThinkingMeterTick();
  EXPECT_EQ(Colours(), (std::set<int32_t>{0}));
  EXPECT_FLOAT_EQ(h.meter.MeterFrames, 1);
  EXPECT_FLOAT_EQ(h.meter.MeterPhase, 0);
  EXPECT_GE(std::fabs(h.meter.MeterStep), 1.0f);
  EXPECT_LT(std::fabs(h.meter.MeterStep), 4.0f);
  for (float d : {h.meter.MeterRedDrift, h.meter.MeterGreenDrift, h.meter.MeterBlueDrift}) {
    EXPECT_GE(std::fabs(d), 0.0f);
    EXPECT_LE(std::fabs(d), 5.0f);
  }
  h.ThinkingMeterTick();   // right after the clear: no chord
  EXPECT_EQ(Colours(), (std::set<int32_t>{0}));
  h.ThinkingMeterTick();   // then the first two new points are joined
  EXPECT_EQ(Colours().size(), 2u);

  // The computer players' generator was never drawn from.
  Random after = h.game.Rng, untouched = before;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after.Next(), untouched.Next());
}

TEST_F(Meter, AColourTurnsBackWhenItLeavesItsRange) {
  const struct { int16_t start; float drift; std::vector<int16_t> values; } cases[] = {
      {250, 4, {254, 258, 254, 250}},   // past 255: the drift turns, the value stays once
      {70, -4.5f, {66, 62, 66, 70}},    // halves to even: 65.5 -> 66, 61.5 -> 62, below 64
      {128, 2.5f, {130, 132, 134, 136}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    h.meter.MeterFrames = 10;
    h.meter.MeterRed = c.start;
    h.meter.MeterRedDrift = c.drift;
    for (int16_t v : c.values) {
      h.ThinkingMeterTick();
      EXPECT_EQ(h.meter.MeterRed, v);
    }
  }
}

TEST_F(Meter, ShowingAndHidingThePaneKeepsTheFigure) {
  for (int i = 0; i < 5; ++i) h.ThinkingMeterTick();
  const QImage figure = h.panes.Thinking->Image().copy();
  h.ShowThinkingPane();
  EXPECT_TRUE(h.panes.Thinking->isVisibleTo(&h));
  EXPECT_TRUE(h.panes.ThinkingTitle.Visible && h.panes.ThinkingFrame.Visible && h.panes.ThinkingTitleFrame.Visible);
  // The frame and title are drawn over the figure, not into it.
  EXPECT_EQ(platform::FromQRgb(h.panes.Thinking->ScreenImage().pixel(0, h.panes.Thinking->height() / 2)), RGB(255, 255, 255));
  h.HideThinkingPane();
  EXPECT_FALSE(h.panes.Thinking->isVisibleTo(&h));
  EXPECT_FALSE(h.panes.ThinkingTitle.Visible);
  EXPECT_EQ(h.panes.Thinking->Image(), figure);
}

}  // namespace
