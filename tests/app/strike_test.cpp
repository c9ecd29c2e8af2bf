// Grabbing a ball, pulling and striking through the table's mouse handlers, and placing a
// cue ball in hand with a press.
#include <gtest/gtest.h>

#include <QCursor>
#include <functional>

#include "app/debug_form.h"
#include "app_fixture.h"
#include "platform/cursor.h"
#include "table/geometry.h"
#include "table/numeric.h"

namespace {

using apptest::AppFixture;
using numeric::RoundI32;

struct Strike : AppFixture {
  // Only these balls stay on the table, where they lie.
  void Keep(std::initializer_list<int> balls) {
    for (int i = 1; i <= h.game.table.BallCount; ++i) h.game.table.Balls[i].OnTable = false;
    for (int i : balls) h.game.table.Balls[i].OnTable = true;
    h.DrawTableBase();
    h.DrawBalls();
  }
  void Press(int button, double x, double y) {
    h.Table_MouseDown(button, 0, static_cast<float>(x), static_cast<float>(y));
  }
  // What the aiming display leaves after the mouse has pulled the cue back by v.
  void Pull(Point v) {
    h.AimMoved = true;
    h.CueVector = v;
    h.CueTip = Point{h.CueLineStart.X + v.X, h.CueLineStart.Y + v.Y};
  }
  void Release() { h.Table_MouseUp(1, 0, 0, 0); }
  std::string DebugText() { return h.DebugWindow ? h.DebugWindow->DebugTxt->Text() : ""; }
};

TEST_F(Strike, PointInBallIsStrictlyInsideTheRoundedDistance) {
  NewFrame(FamilySnooker);
  const Ball& b = h.game.table.Balls[2];
  const int32_t r = b.Radius;
  EXPECT_TRUE(h.PointInBall(2, b.X, b.Y));
  EXPECT_TRUE(h.PointInBall(2, b.X + r - 1, b.Y));
  EXPECT_FALSE(h.PointInBall(2, b.X + r, b.Y));
  // The distance is rounded first: 999.61 counts as 1000, on the edge and outside.
  h.game.table.Balls[2].Radius = 1000;
  EXPECT_TRUE(h.PointInBall(2, b.X + 504, b.Y + 863));    // 999.39
  EXPECT_FALSE(h.PointInBall(2, b.X + 501, b.Y + 865));   // 999.61
}

TEST_F(Strike, APressOnABallGrabsItAndConfinesThePointer) {
  NewFrame(FamilySnooker);
  const Ball cue = h.game.table.Balls[1];
  h.SpinOffset = Point{10, 20};
  Press(1, cue.X + 100.4, cue.Y - 99.6);
  ASSERT_TRUE(h.Aiming);
  EXPECT_EQ(h.StruckBall, 1);
  EXPECT_EQ(h.PressPoint, (Point{cue.X + 100, cue.Y - 100}));
  EXPECT_EQ(h.CueLineStart, (Point{cue.X, cue.Y}));
  const QPoint anchor = h.view.Table->mapToGlobal(QPoint(h.view.TableXToPicture(cue.X + 100),
                                                    h.view.TableYToPicture(cue.Y - 100)));
  EXPECT_NEAR(h.AimAnchor.X, anchor.x(), 1);
  EXPECT_NEAR(h.AimAnchor.Y, anchor.y(), 1);
  EXPECT_EQ(platform::CursorConfinedTo(), h.view.Table);
  EXPECT_EQ(h.view.Table->cursor().shape(), Qt::BlankCursor);

  // The right button lets go of it again.
  Pull({3000, 0});
  Press(2, cue.X, cue.Y);
  EXPECT_FALSE(h.Aiming);
  EXPECT_FALSE(h.AimMoved);
  EXPECT_EQ(h.CueVector, (Point{0, 0}));
  EXPECT_EQ(platform::CursorConfinedTo(), nullptr);
  EXPECT_EQ(h.view.Table->cursor().shape(), Qt::ArrowCursor);

  // Where balls overlap, the lower index is grabbed; a press on the cloth grabs nothing.
  h.game.table.Balls[5].X = h.game.table.Balls[3].X + 200;
  h.game.table.Balls[5].Y = h.game.table.Balls[3].Y;
  Press(4, h.game.table.Balls[3].X + 100, h.game.table.Balls[3].Y);
  EXPECT_EQ(h.StruckBall, 3);
  Press(2, 0, 0);
  Press(1, 50000, 5000);
  EXPECT_FALSE(h.Aiming);
}

TEST_F(Strike, PressesAreRefusedWhileBallsMoveOrTheGameIsHaltedOrOnAnotherPlayersTurn) {
  NewFrame(FamilySnooker);
  const Ball cue = h.game.table.Balls[1];
  struct Case {
    const char* what;
    bool moving, halted, computer, peersTurn;
  };
  const Case cases[] = {
      {"a ball still moving", true, false, false, false},
      {"the game halted", false, true, false, false},
      {"the computer to play", false, false, true, false},
      {"the peer to play", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.game.table.Balls[7].VX = c.moving ? 1000 : 0;
    h.game.GameHalted = c.halted;
    h.game.Players[1].IsComputer = c.computer;
    h.game.NetworkGame = c.peersTurn;
    h.game.LocalPlayer = c.peersTurn ? 2 : 0;
    h.IncomingMessage->SetText("Hello");
    script.Boxes.clear();
    Press(1, cue.X, cue.Y);
    Press(1, cue.X, cue.Y);
    EXPECT_FALSE(h.Aiming);
    EXPECT_EQ(h.IncomingMessage->Text(),
              c.peersTurn ? "Hello\r\nIt's not your go!\r\nIt's not your go!\r\n" : "Hello");
    // A halted table says, at each press, how to go on.
    ASSERT_EQ(script.Boxes.size(), c.halted ? 2u : 0u);
    if (c.halted) {
      EXPECT_EQ(script.Boxes[0].Text,
                "This game has ended. Choose New Game from the File menu (Ctrl+N) to start a new one.");
    }
  }
}

TEST_F(Strike, ThePullMustBeAtLeast200OnceRoundedAndGivesMinusFifteenTimesItsLength) {
  h.DebugOn = true;
  struct Case {
    Point pull;
    const char* debug;   // nullptr: no strike
  };
  const Case cases[] = {
      {{120, 159}, nullptr},                 // 199.20
      {{199, 0}, nullptr},
      {{100, 173}, "DX:-1500 DY:-2595\r\nSPINX:-30 SPINY:45\r\n"},   // 199.82 rounds to 200
      {{200, 0}, "DX:-3000 DY:0\r\nSPINX:-30 SPINY:45\r\n"},
      {{-20000, 0}, "DX:300000 DY:0\r\nSPINX:-30 SPINY:45\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pull.X << "," << c.pull.Y);
    NewFrame(FamilySnooker);
    Keep({1});   // the cue ball alone, rolling along a line clear of the pockets
    h.game.table.Balls[1].X = 60000;
    h.game.table.Balls[1].Y = 25000;
    if (h.DebugWindow) h.DebugWindow->DebugTxt->SetText("");
    h.SpinOffset = Point{-30, 45};
    Press(1, 60000, 25000);
    Pull(c.pull);
    Release();
    EXPECT_EQ(DebugText(), c.debug ? c.debug : "");
    EXPECT_EQ(h.Aiming, c.debug == nullptr);
    EXPECT_EQ(platform::CursorConfinedTo(), c.debug ? nullptr : h.view.Table);
    if (c.debug) {
      EXPECT_NE(h.game.table.Balls[1].X, 60000);
      EXPECT_TRUE(h.game.table.AllBallsStopped());
      EXPECT_EQ(h.CueVector, (Point{0, 0}));
      EXPECT_EQ(h.SpinOffset, (Point{0, 0}));   // used up by the shot
    } else {
      EXPECT_EQ(h.game.table.Balls[1].X, 60000);
      h.Table_MouseDown(2, 0, 0, 0);
    }
  }
}

TEST_F(Strike, StrikingAnotherBallThanTheCueBallIsAFoulWorthItsValue) {
  const std::pair<int, int> cases[] = {{2, 4}, {2 + 10 + 5, 7}};   // a red, the black
  for (auto [ball, value] : cases) {
    SCOPED_TRACE(ball);
    NewFrame(FamilySnooker);
    Keep({1, ball});
    h.game.table.Balls[ball].X = 40000;
    h.game.table.Balls[ball].Y = 25000;
    h.game.table.Balls[1].X = 80000;
    h.game.table.Balls[1].Y = 25000;
    Press(1, 40000, 25000);
    ASSERT_EQ(h.StruckBall, ball);
    Pull({0, 400});
    Release();
    EXPECT_EQ(h.game.Players[2].Score, value);
    EXPECT_EQ(h.game.CurrentPlayer, 2);
  }
}

struct Placement : Strike {
  void InHand(int32_t family, bool breakOff) {
    NewFrame(family);
    h.game.PositioningWhite = true;
    h.game.BreakOffPending = breakOff;
    h.game.table.Balls[1].NeedsRespot = true;
    h.game.table.Balls[1].X = 50000;
    h.game.table.Balls[1].Y = 1000;
  }
};

TEST_F(Placement, APressPlacesTheCueBallWhereTheRulesAllowElseItStaysWhereItWas) {
  const char* const dBox = "Bad placement|The white must be repositioned inside the 'D'";
  const char* const baulkBox = "Bad placement|The white must be positioned to the right of the balkline.";
  struct Case {
    const char* what;
    int32_t family;
    bool breakOff;
    double dx, dy;       // from the D's centre
    bool occupied;       // a red lies on the point
    const char* box;
    bool accepted;
  };
  const Case cases[] = {
      {"in the D", FamilySnooker, false, 3000, 2000, false, nullptr, true},
      {"on the baulk line", FamilySnooker, false, 0, 2000, false, dBox, false},
      {"on the D's arc", FamilySnooker, false, 8000, 0, false, dBox, false},
      {"behind the D", FamilySnooker, false, -5000, 0, false, dBox, false},
      {"in the D on a ball", FamilySnooker, false, 3000, 2000, true, nullptr, false},
      {"pool: outside the D", FamilyPool, false, 20000, 0, false, dBox, false},
      {"nine-ball break-off on the baulk line", FamilyNineBall, true, 0, 9000, false, baulkBox, false},
      {"nine-ball break-off beyond it", FamilyNineBall, true, 12000, 9000, false, nullptr, true},
      {"nine-ball later: anywhere clear", FamilyNineBall, false, -50000, 9000, false, nullptr, true},
      {"nine-ball on a ball", FamilyNineBall, false, -50000, 9000, true, nullptr, false},
      {"nine-ball in a cushion", FamilyNineBall, false, -71200, 0, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InHand(c.family, c.breakOff);
    const double x = h.game.table.DCentre.X + c.dx, y = h.game.table.DCentre.Y + c.dy;
    if (c.occupied) {
      h.game.table.Balls[3].X = static_cast<int32_t>(x) + 100;
      h.game.table.Balls[3].Y = static_cast<int32_t>(y);
    }
    script.Boxes.clear();
    // The events a box lets run never see the cue ball at a refused point.
    std::vector<Point> whileOpen;
    script.WhileOpen = [&] { whileOpen.push_back({h.game.table.Balls[1].X, h.game.table.Balls[1].Y}); };
    Press(1, x, y);
    script.WhileOpen = nullptr;
    for (const Point& p : whileOpen) EXPECT_EQ(p, (Point{50000, 1000}));
    std::vector<std::string> shown;
    for (const auto& b : script.Boxes) shown.push_back(b.Title + "|" + b.Text);
    EXPECT_EQ(shown, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(h.game.PositioningWhite, !c.accepted);
    EXPECT_FALSE(h.Aiming);   // a placement press never grabs
    const Point at{h.game.table.Balls[1].X, h.game.table.Balls[1].Y};
    const Point placed{numeric::RoundI32(x), numeric::RoundI32(y)};
    EXPECT_EQ(at, c.accepted ? placed : (Point{50000, 1000}));
  }
}

// The outline of a cue ball in hand shows as soon as the ball is taken up, before the
// pointer moves: under the pointer when it is over the table, else where the ball lay.
TEST_F(Placement, TheOutlineShowsAtOnceUnderThePointerOrWhereTheBallWas) {
  for (const bool overTable : {true, false}) {
    SCOPED_TRACE(overTable);
    InHand(FamilyNineBall, false);
    h.show();
    Layout(1000, 700);
    h.game.table.Balls[1].X = 30000;
    h.game.table.Balls[1].Y = 20000;
    const Point at = overTable ? Point{60000, 30000} : Point{30000, 20000};
    const QPoint pointer = overTable ? h.view.Table->mapToGlobal(QPoint(h.view.TableXToPicture(at.X), h.view.TableYToPicture(at.Y)))
                                     : h.view.Table->mapToGlobal(QPoint(-50, -50));
    QCursor::setPos(pointer);
    h.ShowWhiteCursor(2600);
    ASSERT_TRUE(h.WhiteCursor.Visible);
    EXPECT_NEAR(h.WhiteCursor.Left + 1300, at.X, 200);
    EXPECT_NEAR(h.WhiteCursor.Top + 1300, at.Y, 200);
    // Its rim is on the screen: black outside the D.
    const QImage& shown = h.view.Table->ScreenImage();
    const int rimX = h.view.TableXToPicture(RoundI32(h.WhiteCursor.Left + 1300)),
              rimY = h.view.TableYToPicture(RoundI32(h.WhiteCursor.Top));
    bool rim = false;
    for (int dy = -2; dy <= 2; ++dy) rim = rim || shown.pixel(rimX, rimY + dy) == qRgb(0, 0, 0);
    EXPECT_TRUE(rim) << "no outline at " << rimX << "," << rimY;
    h.HideWhiteCursor();
  }
}

TEST_F(Placement, TheOpponentStillRunningTheLastShotMakesEveryPressWait) {
  const char* const tooQuick =
      "Too quick|The opponent's computer is still running through that shot - please wait a few "
      "seconds and try again.";
  InHand(FamilySnooker, false);
  h.game.AwaitingPeerAck = true;
  Press(1, h.game.table.DCentre.X + 3000, h.game.table.DCentre.Y);
  h.game.PositioningWhite = false;
  Press(1, h.game.table.Balls[2].X, h.game.table.Balls[2].Y);
  ASSERT_EQ(script.Boxes.size(), 2u);
  for (const auto& b : script.Boxes) EXPECT_EQ(b.Title + "|" + b.Text, tooQuick);
  EXPECT_EQ(h.game.table.Balls[1].X, 50000);
  EXPECT_FALSE(h.Aiming);
}

// The foul question is about the balls as they lie: its box is asked to keep clear of the
// table on the screen, where the balls stay in view.
TEST_F(Strike, TheFoulQuestionKeepsItsBoxClearOfTheTable) {
  NewFrame(FamilySnooker);
  h.show();
  Layout(1000, 700);
  Keep({1, 2});
  h.game.table.Balls[2].X = 40000;
  h.game.table.Balls[2].Y = 25000;
  h.game.table.Balls[1].X = 80000;
  h.game.table.Balls[1].Y = 25000;
  script.Boxes.clear();
  Press(1, 40000, 25000);   // striking a red: a foul
  Pull({0, 400});
  Release();
  ASSERT_EQ(script.CountTitled("Message for P 2"), 1);
  const QRect table(h.view.Table->mapToGlobal(QPoint(0, 0)), h.view.Table->size());
  for (const auto& b : script.Boxes) {
    if (b.Title != "Message for P 2") continue;
    EXPECT_EQ(b.ClearOf, table);
  }
}

TEST_F(Strike, WhileAShotIsRefereedTheTableTakesNoStrikeAndANewFrameStopsTheReferee) {
  NewFrame(FamilySnooker);
  Keep({1, 2});
  h.game.table.Balls[2].X = 40000;
  h.game.table.Balls[2].Y = 25000;
  h.game.table.Balls[1].X = 80000;
  h.game.table.Balls[1].Y = 25000;
  // The foul of striking a red brings up the question to the other player; the answer
  // would make P 1 play on, but a new frame is started while it is open.
  script.AnswerByTitle["Message for P 2"] = platform::Answer::Yes;
  bool pressedInside = false;
  script.WhileOpen = [&] {
    if (pressedInside) return;
    pressedInside = true;
    Press(1, h.game.table.Balls[1].X, h.game.table.Balls[1].Y);
    h.WhiteBall_MouseDown(1, 0, 700, 550);
    EXPECT_FALSE(h.Aiming) << "a grab inside the shot";
    EXPECT_EQ(h.SpinOffset, (Point{0, 0})) << "a spin click inside the shot";
    h.game.StartNewFrame(false, false);
  };
  Press(1, 40000, 25000);
  Pull({0, 400});
  Release();
  ASSERT_TRUE(pressedInside);
  EXPECT_EQ(script.CountTitled("Message for P 2"), 1);
  // The new frame is left as it began: P 1 to break, every ball racked, no score.
  EXPECT_EQ(h.game.CurrentPlayer, 1);
  EXPECT_EQ(h.game.Players[1].Score + h.game.Players[2].Score, 0);
  for (int i = 1; i <= h.game.table.BallCount; ++i) EXPECT_TRUE(h.game.table.Balls[i].OnTable) << i;
  EXPECT_FALSE(h.game.ShotInProgress);
}

// A box opening while a ball is grabbed and pulled (the Abort question of Esc, a box of the
// game, an input box), or a new game started from the keyboard.
TEST_F(Strike, ABoxOrANewGameDuringAnAimEndsItAndNoShotFollowsWithoutANewPull) {
  const struct {
    const char* what;
    std::function<void(Holder&)> open;
  } cases[] = {
      {"Esc answered No", [](Holder& w) { int key = 27; w.Form_KeyPress(key); }},
      {"a message box", [](Holder& w) { w.MsgBox("Hello", "", Box::Ok); }},
      {"an input box", [](Holder& w) { w.InputBox("Name?", "Who", ""); }},
      {"a new game", [](Holder& w) { w.NewGame_Click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewFrame(FamilySnooker);
    const Ball cue = h.game.table.Balls[1];
    const QImage untouched = h.view.Table->ScreenImage();
    Press(1, cue.X, cue.Y);
    // A real pull, drawn on the table: the cue, its line and the power.
    for (int i = 1; i <= 8; ++i)
      h.Table_MouseMove(1, 0, static_cast<float>(cue.X + 2500 * i), static_cast<float>(cue.Y));
    ASSERT_TRUE(h.AimMoved);
    ASSERT_NE(h.view.Table->ScreenImage(), untouched);

    bool confinedInside = false;   // seen inside a box, if one opens
    script.WhileOpen = [&] { confinedInside = platform::CursorConfinedTo() != nullptr; };
    c.open(h);
    script.WhileOpen = nullptr;
    EXPECT_FALSE(confinedInside);
    EXPECT_FALSE(h.Aiming);
    EXPECT_FALSE(h.AimMoved);
    EXPECT_EQ(h.CueVector, (Point{0, 0}));
    EXPECT_EQ(platform::CursorConfinedTo(), nullptr);
    EXPECT_EQ(h.view.Table->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(h.view.Table->ScreenImage(), untouched) << "the drawn cue stays on the table";

    // A click alone strikes nothing: the old pull is gone.
    Press(1, cue.X, cue.Y);
    Release();
    EXPECT_EQ(h.game.table.Balls[1].X, cue.X);
    EXPECT_EQ(h.game.table.Balls[1].VX, 0);
    EXPECT_TRUE(h.Aiming);
    Press(2, cue.X, cue.Y);
  }
}

}  // namespace
