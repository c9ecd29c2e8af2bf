// The spin picture's clicks and hover ring, the Esc key, and the debug output.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/debug_form.h"
#include "app_fixture.h"

namespace {

using apptest::AppFixture;

// Each test starts with a fresh snooker frame built by the fixture's constructor.
struct Spin : AppFixture {
  Spin() {
    NewFrame(FamilySnooker);
  }
  void Click(double x, double y) {
    h.WhiteBall_MouseDown(1, 0, static_cast<float>(x), static_cast<float>(y));
  }
  // The centre of a spin mark.
  static std::pair<double, double> Centre(const platform::ShapeControl& s) {
    return {s.Left + s.Width / 2, s.Top + s.Height / 2};
  }
};

// A click's spin is its offset from (500, 550), with y turned over so that up is positive; halves
// round to even: 500.5 gives 49.5, which rounds to 50, while 501.5 gives 48.5, which rounds to 48.
TEST_F(Spin, AClickSetsTheSpinFromItsOffsetToTheBallsCentreRoundedHalvesToEven) {
  const struct {
    double x, y;
    Point spin;
  } cases[] = {
      {500, 550, {0, 0}},      {1000, 550, {500, 0}},  {0, 550, {-500, 0}},
      {500, 0, {0, 550}},      {500, 1000, {0, -450}}, {500, 500.5, {0, 50}},
      {500, 501.5, {0, 48}},   {700.5, 550, {200, 0}}, {701.5, 550, {202, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Click(c.x, c.y);
    EXPECT_EQ(h.SpinOffset, c.spin);
    // Both marks centre on the rounded point.
    const std::pair<double, double> at{c.spin.X + 500.0, 550.0 - c.spin.Y};
    EXPECT_EQ(Centre(h.panes.ChalkSpotOuter), at);
    EXPECT_EQ(Centre(h.panes.ChalkSpotInner), at);
  }
  // After the shot, and at a new frame, the spin is gone and no ring is left at the last press.
  for (const bool newFrame : {false, true}) {
    // Moving and clicking first makes the ring visible, so the later check shows the reset or the
    // new frame hid it.
    h.WhiteBall_MouseMove(0, 0, 700, 600);
    Click(700, 600);
    ASSERT_TRUE(h.panes.ChalkSpotOuter.Visible);
    if (newFrame) h.CentreSpinMarker();
    else h.ResetSpinMarker();
    EXPECT_EQ(h.SpinOffset, (Point{0, 0}));
    EXPECT_EQ(Centre(h.panes.ChalkSpotInner), (std::pair<double, double>{500, 550}));
    EXPECT_FALSE(h.panes.ChalkSpotOuter.Visible);
  }
}

// The bound is strict and measured from (500, 500): 399 away shows the ring, and exactly 400 hides
// it.
TEST_F(Spin, TheHoverRingFollowsThePointerWithin400OfThePicturesMiddle) {
  const struct {
    double x, y;
    bool shown;
  } cases[] = {{500, 500, true},  {500, 101, true},  {899, 500, true}, {900, 500, false},
               {500, 100, false}, {739, 820, true},  // 399.4 away
               {740, 820, false}};                   // 400 away
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Starting each case with the opposite visibility makes the check prove that the move itself
    // set it.
    h.panes.ChalkSpotOuter.Visible = !c.shown;
    h.WhiteBall_MouseMove(0, 0, static_cast<float>(c.x), static_cast<float>(c.y));
    EXPECT_EQ(h.panes.ChalkSpotOuter.Visible, c.shown);
    if (c.shown) {
      EXPECT_EQ(Centre(h.panes.ChalkSpotOuter), (std::pair<double, double>{c.x, c.y}));
    }
  }
}

// With the local player set to 2, both the click and the hover are refused; the spin keeps its
// earlier value and no ring shows.
TEST_F(Spin, OnAnotherPlayersTurnThePictureTakesNoSpin) {
  h.SpinOffset = Point{10, 10};
  h.game.NetworkGame = true;
  h.game.LocalPlayer = 2;
  h.IncomingMessage->SetText("");
  Click(900, 550);
  h.WhiteBall_MouseMove(0, 0, 600, 600);
  EXPECT_EQ(h.IncomingMessage->Text(), "It's not your go!\r\n");
  EXPECT_EQ(h.SpinOffset, (Point{10, 10}));
  EXPECT_FALSE(h.panes.ChalkSpotOuter.Visible);

  h.game.NetworkGame = false;
  h.game.Players[1].IsComputer = true;
  Click(900, 550);
  h.WhiteBall_MouseMove(0, 0, 600, 600);
  EXPECT_EQ(h.SpinOffset, (Point{10, 10}));
  EXPECT_FALSE(h.panes.ChalkSpotOuter.Visible);
  // After the computer-turn refusals the text is still one line, so they add no second "not your
  // go" line.
  EXPECT_EQ(h.IncomingMessage->Text(), "It's not your go!\r\n");
}

TEST_F(Spin, EscOffersToAbortTheGame) {
  const struct {
    platform::Answer answer;
    bool halted;
  } cases[] = {{platform::Answer::No, false}, {platform::Answer::Yes, true}};
  for (const auto& c : cases) {
    // Each case resets the halt flag and the boxes, so that one box and its effect belong to this
    // press alone.
    h.game.GameHalted = false;
    script.Boxes.clear();
    script.AnswerByTitle["Abort"] = c.answer;
    // The window sees the key before the control with the focus.
    h.view.Table->setFocus();
    // The panel is painted and captured before the key, so a changed image shows the abandonment
    // was drawn at once.
    h.PaintPanel();
    const QImage panel = h.scorePanel.Panel->ScreenImage();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // The event goes to the focus widget when there is one, else to the window, as a real key
    // press would.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &h, &esc);
    ASSERT_EQ(script.Boxes.size(), 1u);
    EXPECT_EQ(script.Boxes[0].Text, "Do you want to abort this game?");
    EXPECT_EQ(script.Boxes[0].Kind, platform::Box::YesNoQuestion);
    EXPECT_EQ(h.game.GameHalted, c.halted);
    // The panel says at once that the game was abandoned.
    EXPECT_EQ(h.scorePanel.Panel->ScreenImage() != panel, c.halted);
    EXPECT_EQ(h.scorePanel.TopLine() == "Game abandoned", c.halted);
  }
  // Any other key asks nothing.
  script.Boxes.clear();
  // The key is passed by reference; it must come back unchanged, with no box asked.
  int key = 'a';
  h.Form_KeyPress(key);
  EXPECT_EQ(key, 'a');
  EXPECT_TRUE(script.Boxes.empty());
}

// Forty 102-character lines overflow the window's text: what precedes the last line is cut to 1500
// characters, so the total is 1500 plus "last" plus CRLF, 1506.
TEST_F(Spin, DebugLinesAreKeptOnlyWhileDebugOutputIsOn) {
  // While debug output is off, a line creates no debug window.
  h.dbug("nothing");
  EXPECT_EQ(h.DebugWindow, nullptr);
  h.DebugOn = true;
  const std::string line(100, 'x');
  for (int n = 0; n < 40; ++n) h.dbug(line);
  h.dbug("last");
  const std::string& text = h.DebugWindow->DebugTxt->Text();
  EXPECT_EQ(text.size(), 1500u + 4 + 2);
  EXPECT_EQ(text.substr(text.size() - 6), "last\r\n");
  EXPECT_FALSE(h.DebugWindow->isVisible());
  EXPECT_EQ(h.DebugWindow->windowTitle(), "The science bit");
}

}  // namespace
