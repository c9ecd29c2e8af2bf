// The aiming aids: where the aimed ball meets the target, the target's exit line on the
// table, and the close-up pane round the target with the contact outline.
#include <QPaintEvent>
#include <cmath>

#include "aim_fixture.h"
#include "platform/events.h"
#include "table/numeric.h"

using numeric::RGB;
using viewtest::AimFixture;

namespace {

struct CloseUpAid : AimFixture {
  int16_t target = 2;   // a red

  void SetUp() override {
    Table(FamilySnooker);
    for (int i = 2; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].OnTable = false;
    for (MenuItem m : {MenuItem::TargetCloseup, MenuItem::CueBallImpact, MenuItem::TargetExit})
      h.SetChecked(m, true);
  }

  // The cue ball at (cueX, cueY), the target at (50000, 25000), a pull straight along x.
  void AimAlongX(int32_t cueY) {
    h.HideCloseUpPane();
    h.panes.CloseStrike.Visible = false;
    h.LastPredictedTarget = h.PredictedTarget = 0;
    h.LastMouseX = h.LastMouseY = -1;   // a move to where the last case ended must count
    Place(1, 70000, cueY);
    Place(target, 50000, 25000);
    h.DrawTableBase();
    h.DrawBalls();
    h.PresentDirtyTiles();
    Grab(1);
    Pull({5000, 0});
  }

  const QImage& Pane() { return h.panes.CloseUp->ScreenImage(); }
  // Whether the colour is in the close-up within two pixels of the point (table units).
  bool PaneNear(double tx, double ty, int32_t colour) {
    const int x = int(std::nearbyint(h.panes.CloseUp->XToPixels(tx)));
    const int y = int(std::nearbyint(h.panes.CloseUp->YToPixels(ty)));
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (Pane().valid(x + dx, y + dy) && platform::FromQRgb(Pane().pixel(x + dx, y + dy)) == colour)
          return true;
    return false;
  }
};

TEST_F(CloseUpAid, StraightAndCutAimsShowTheTargetAndTheCueBallAtContact) {
  const int32_t r = h.game.table.Balls[1].Radius;
  const int32_t touch = 2 * numeric::RoundI32((2 * r - 1) / 2.0);   // the contact distance
  const struct { const char* name; int32_t cueY; } cases[] = {{"straight", 25000}, {"cut", 26000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AimAlongX(c.cueY);
    ASSERT_EQ(h.PredictedTarget, target);
    EXPECT_EQ(h.LastPredictedTarget, target);
    // The contact: on the aiming line, the two centres touch-distance apart, on the cue's side.
    const double offset = c.cueY - 25000.0;
    const double Cx = 50000 + std::sqrt(double(touch) * touch - offset * offset), Cy = c.cueY;
    EXPECT_NEAR(h.panes.CloseStrike.Left + r, Cx, 1.0);
    EXPECT_NEAR(h.panes.CloseStrike.Top + r, Cy, 1.0);
    EXPECT_EQ(h.panes.CloseStrike.Width, 2.0 * r);
    EXPECT_EQ(h.panes.CloseStrike.Height, 2.0 * r);
    EXPECT_EQ(h.panes.CloseStrike.Shape, platform::ShapeControl::Circle);
    EXPECT_TRUE(h.panes.CloseStrike.Visible);

    // The exit line runs from the target's centre away from the contact, 15 offsets long;
    // the close-up shows its first seventh.
    EXPECT_EQ(h.aim.SecTraj.X1, 50000);
    EXPECT_EQ(h.aim.SecTraj.Y1, 25000);
    EXPECT_NEAR(h.aim.SecTraj.X2, 50000 - 15 * (Cx - 50000), 16);
    EXPECT_NEAR(h.aim.SecTraj.Y2, 25000 - 15 * offset, 16);
    EXPECT_EQ(h.aim.SecTraj.BorderColor, h.game.table.Balls[target].Colour);
    EXPECT_DOUBLE_EQ(h.panes.CloseSecTraj.X2, 50000 + (h.aim.SecTraj.X2 - 50000) / 7);
    EXPECT_DOUBLE_EQ(h.panes.CloseSecTraj.Y2, 25000 + (h.aim.SecTraj.Y2 - 25000) / 7);
    EXPECT_TRUE(h.panes.CloseSecTraj.Visible);
    EXPECT_EQ(h.panes.CloseTraj.X1, h.CueLineStart.X);
    EXPECT_EQ(h.panes.CloseTraj.X2, h.aim.Traj.X2);

    // The pane: 8000 units round the target, the target drawn, the outline at the contact.
    EXPECT_TRUE(h.panes.CloseUp->isVisibleTo(&h));
    EXPECT_EQ(h.panes.CloseUp->ScaleLeft(), 46000);
    EXPECT_EQ(h.panes.CloseUp->ScaleTop(), 21000);
    EXPECT_EQ(h.panes.CloseUp->ScaleWidth(), 8000);
    EXPECT_TRUE(PaneNear(50000, 25000, h.game.table.Balls[target].Colour));
    EXPECT_TRUE(PaneNear(Cx + r, Cy, RGB(255, 255, 255)));
    EXPECT_TRUE(PaneNear(Cx, Cy - r, RGB(255, 255, 255)));
    // Beyond the target's rim, still inside the pane.
    const double ex = 50000 + 0.6 * (h.panes.CloseSecTraj.X2 - 50000), ey = 25000 + 0.6 * (h.panes.CloseSecTraj.Y2 - 25000);
    EXPECT_TRUE(PaneNear(ex, ey, h.game.table.Balls[target].Colour));
  }
}

TEST_F(CloseUpAid, TheAidsFollowTheirCheckMarks) {
  const struct { bool closeUp, impact, exit; } cases[] = {
      {true, true, true}, {true, false, false}, {false, true, true}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.closeUp << c.impact << c.exit);
    h.SetChecked(MenuItem::TargetCloseup, c.closeUp);
    h.SetChecked(MenuItem::CueBallImpact, c.impact);
    h.SetChecked(MenuItem::TargetExit, c.exit);
    AimAlongX(26000);
    ASSERT_EQ(h.PredictedTarget, target);
    EXPECT_EQ(h.panes.CloseUp->isVisibleTo(&h), c.closeUp);
    EXPECT_EQ(h.panes.CloseStrike.Visible, c.impact);
    EXPECT_EQ(h.panes.CloseSecTraj.Visible, c.exit);
    // The exit line on the table, in the target's colour made brighter.
    const double mx = (h.aim.SecTraj.X1 + h.aim.SecTraj.X2) / 2, my = (h.aim.SecTraj.Y1 + h.aim.SecTraj.Y2) / 2;
    const int px = h.view.TableXToPicture(numeric::RoundI32(mx)), py = h.view.TableYToPicture(numeric::RoundI32(my));
    bool drawn = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        drawn |= platform::FromQRgb(h.view.Table->ScreenImage().pixel(px + dx, py + dy)) ==
                 TableView::BrightenColour(h.game.table.Balls[target].Colour);
    EXPECT_EQ(drawn, c.exit);
  }
}

TEST_F(CloseUpAid, ThePaneIsDrawnAgainOnlyWhenTheTargetChanges) {
  AimAlongX(25000);
  ASSERT_EQ(h.PredictedTarget, target);
  auto marked = [&] { return platform::FromQRgb(h.panes.CloseUp->Image().pixel(2, 2 + h.panes.CloseUp->height() / 2)); };
  const int32_t magenta = RGB(255, 0, 255);
  h.panes.CloseUp->PSet(h.panes.CloseUp->ScaleLeft() + h.panes.CloseUp->PixelsToLengthX(2.2),
                  h.panes.CloseUp->ScaleTop() + h.panes.CloseUp->PixelsToLengthY(2.2 + h.panes.CloseUp->height() / 2), magenta);
  ASSERT_EQ(marked(), magenta);

  // The same target: the lines move, the picture stays.
  const double strikeTop = h.panes.CloseStrike.Top;
  Move(0, 5000);
  ASSERT_EQ(h.PredictedTarget, target);
  EXPECT_NE(h.panes.CloseStrike.Top, strikeTop);
  EXPECT_EQ(marked(), magenta);

  // Off every ball: no exit line, and the pane keeps its last picture.
  Move(0, -60000);
  EXPECT_EQ(h.PredictedTarget, 0);
  EXPECT_EQ(h.LastPredictedTarget, 0);
  EXPECT_FALSE(h.aim.SecTraj.Visible);
  EXPECT_FALSE(h.aim.CloseFrame.Visible);
  EXPECT_EQ(marked(), magenta);

  // Back on the target: drawn again.
  Grab(1);
  Pull({5000, 0});
  ASSERT_EQ(h.PredictedTarget, target);
  EXPECT_NE(marked(), magenta);
}

TEST_F(CloseUpAid, EveryAimShowsThePaneFromItsFirstMoveAtTheTargetOfTheLastAim) {
  const struct { const char* name; void (*end)(Holder&); } ends[] = {
      {"aim given up", [](Holder& h) { h.EndAim(); }},
      {"struck", [](Holder& h) { h.HideCloseUpPane(); }},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.name);
    AimAlongX(25000);
    ASSERT_TRUE(h.panes.CloseUp->isVisibleTo(&h));
    e.end(h);
    ASSERT_FALSE(h.panes.CloseUp->isVisibleTo(&h));
    // The target has moved since: the new aim's pane shows it where it now lies.
    Place(target, 50000, 26000);
    h.DrawTableBase();
    h.DrawBalls();
    Grab(1);
    Move(50000, -2500);
    ASSERT_EQ(h.PredictedTarget, target);
    EXPECT_TRUE(h.panes.CloseUp->isVisibleTo(&h));
    EXPECT_EQ(h.aim.CloseFrame.Top, 26000 - 4000.0);
    EXPECT_TRUE(PaneNear(50000, 26000, h.game.table.Balls[target].Colour));
  }
}

// Records where a widget is repainted.
struct PaintRecorder : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST_F(CloseUpAid, AMoveRedrawsOnlyWhereTheLinesWereAndAreWithTheSamePixelsAsAWholeCompose) {
  h.show();
  platform::PumpUntil([] { return false; }, 0.1);
  AimAlongX(25500);
  ASSERT_EQ(h.PredictedTarget, target);
  platform::PumpUntil([] { return false; }, 0.02);   // the new target's whole pane
  PaintRecorder recorder;
  h.panes.CloseUp->installEventFilter(&recorder);
  const QRect whole = h.panes.CloseUp->rect();
  auto wholeCompose = [&] {
    h.panes.RefreshPane(*h.panes.CloseUp);
    return h.panes.CloseUp->ScreenImage().copy();
  };
  // Cuts to both sides, the impact circle under the title band and against the frame, the
  // exit line out of the pane.
  const double moves[] = {3000, -6000, 9000, -9500, 3500, 4500, -4500};
  auto moveTo = [&](double dy) {
    recorder.painted = QRegion();
    const QImage before = h.panes.CloseUp->ScreenImage().copy();
    Move(0, dy);
    ASSERT_EQ(h.PredictedTarget, target) << dy;
    const QImage after = h.panes.CloseUp->ScreenImage().copy();
    platform::PumpUntil([] { return false; }, 0.02);
    EXPECT_FALSE((QRegion(whole) - recorder.painted).isEmpty()) << "the whole pane repainted, move " << dy;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (after.pixel(x, y) != before.pixel(x, y) && !recorder.painted.contains(QPoint(x, y)))
          ADD_FAILURE() << "changed pixel " << x << "," << y << " not repainted, move " << dy;
  };
  // A run of moves, each drawn over the last one's picture, then each move on its own.
  for (double dy : moves) moveTo(dy);
  QImage moved = h.panes.CloseUp->ScreenImage().copy();
  EXPECT_EQ(moved, wholeCompose());
  for (double dy : moves) {
    moveTo(dy);
    moved = h.panes.CloseUp->ScreenImage().copy();
    EXPECT_EQ(moved, wholeCompose()) << dy;
  }
}

TEST_F(CloseUpAid, ShowingAndHidingThePane) {
  h.panes.ShowCloseUpPane();
  EXPECT_TRUE(h.panes.CloseUp->isVisibleTo(&h));
  EXPECT_TRUE(h.panes.CloseTraj.Visible);
  // Frame round the pane, title band and title in its top sixth.
  EXPECT_EQ(h.panes.CloseUpFrame.Width, h.panes.CloseUp->ScaleWidth());
  EXPECT_EQ(h.panes.CloseUpTitleFrame.Height, h.panes.CloseUp->ScaleHeight() / 6);
  EXPECT_NEAR(h.panes.CloseupTitle.Top + h.panes.CloseupTitle.Height / 2, h.panes.CloseUp->ScaleTop() + h.panes.CloseUp->ScaleHeight() / 12, 1e-9);
  const auto& order = h.panes.CloseUpControls.Order();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[order.size() - 3], &h.panes.CloseUpFrame);
  EXPECT_EQ(order[order.size() - 2], &h.panes.CloseupTitle);
  EXPECT_EQ(order.back(), &h.panes.CloseUpTitleFrame);

  h.aim.SecTraj.Visible = h.panes.CloseSecTraj.Visible = h.aim.CloseFrame.Visible = true;
  h.HideCloseUpPane();
  EXPECT_FALSE(h.panes.CloseUp->isVisibleTo(&h));
  for (const platform::Control* c : {static_cast<platform::Control*>(&h.panes.CloseTraj),
                                     static_cast<platform::Control*>(&h.panes.CloseSecTraj),
                                     static_cast<platform::Control*>(&h.aim.SecTraj),
                                     static_cast<platform::Control*>(&h.aim.CloseFrame)})
    EXPECT_FALSE(c->Visible);
}

}  // namespace
