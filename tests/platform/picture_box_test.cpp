// Picture boxes: which image drawing reaches as the persistent image is switched, scales
// and their conversions, circles, arcs and text, and the blit beneath every copy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/blit.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "table/numeric.h"

using numeric::RGB;
using platform::FromQRgb;
using platform::PictureBox;

namespace {

const int32_t kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(50, 50, 50);

struct Box : ::testing::Test {
  PictureBox box;
  Box() {
    box.SetSize(40, 20);
    box.BackColor = kGrey;
  }
  int32_t ImageAt(int x, int y) { return FromQRgb(box.Image().pixel(x, y)); }
  int32_t ScreenAt(int x, int y) { return FromQRgb(box.ScreenImage().pixel(x, y)); }
};

TEST_F(Box, DrawingReachesThePersistentImageOnlyWhileAutoRedrawIsOn) {
  box.AutoRedraw = true;
  box.Cls();
  box.PSet(3, 3, kRed);
  EXPECT_EQ(ImageAt(3, 3), kRed);
  EXPECT_EQ(box.Point(3, 3), kRed);
  EXPECT_EQ(ScreenAt(3, 3), kRed);        // the screen shows the persistent image

  box.AutoRedraw = false;
  box.PSet(5, 5, kBlue);                  // straight to the screen
  EXPECT_EQ(ImageAt(5, 5), kGrey);
  EXPECT_EQ(box.Point(5, 5), kBlue);
  EXPECT_EQ(ScreenAt(5, 5), kBlue);
  EXPECT_EQ(ImageAt(3, 3), kRed);         // switching off keeps the image

  box.Cls();                              // off: the screen goes back to the image
  EXPECT_EQ(ScreenAt(5, 5), kGrey);
  EXPECT_EQ(ScreenAt(3, 3), kRed);

  box.AutoRedraw = true;
  box.Cls();                              // on: the image is cleared to the back colour
  EXPECT_EQ(ImageAt(3, 3), kGrey);
  EXPECT_EQ(&box.Dc(), &box.Image());

  // Outside the box: PSet is ignored and Point reads -1.
  box.PSet(40, 0, kRed);
  box.PSet(-1, 0, kRed);
  EXPECT_EQ(box.Point(40, 0), -1);
  EXPECT_EQ(box.Point(0, 20), -1);
}

TEST_F(Box, APictureLiesUnderTheDrawingAndSizesTheBox) {
  QImage pic(7, 5, QImage::Format_RGB32);
  pic.fill(qRgb(0, 200, 0));
  box.AutoRedraw = true;
  box.AutoSize = true;
  box.SetPicture(pic);
  EXPECT_EQ(box.size(), QSize(7, 5));
  box.PSet(1, 1, kRed);
  box.Cls();
  EXPECT_EQ(ImageAt(1, 1), RGB(0, 200, 0));
}

TEST_F(Box, ImagesShareThePixelsTheyShowUntilDrawnOn) {
  // A picture that covers the box is the persistent image, and the screen shows the
  // persistent image's pixels while it has no drawing of its own.
  QImage pic(40, 20, QImage::Format_RGB32);
  pic.fill(qRgb(0, 200, 0));
  box.AutoRedraw = true;
  box.SetPicture(pic);
  EXPECT_EQ(box.Image().constBits(), box.Picture().constBits());
  box.Flush();
  EXPECT_EQ(box.ScreenImage().constBits(), box.Image().constBits());
  // Drawing on one leaves the others as they were.
  box.PSet(1, 1, kRed);
  EXPECT_EQ(ImageAt(1, 1), kRed);
  EXPECT_EQ(FromQRgb(box.Picture().pixel(1, 1)), RGB(0, 200, 0));
  box.AutoRedraw = false;
  box.Cls();
  box.PSet(2, 2, kBlue);
  EXPECT_EQ(ScreenAt(2, 2), kBlue);
  EXPECT_EQ(ImageAt(2, 2), RGB(0, 200, 0));

  // A whole picture handed to the screen is shown as it is, and stays the caller's.
  QImage whole(40, 20, QImage::Format_RGB32);
  whole.fill(qRgb(9, 9, 9));
  box.DcReplace(whole);
  EXPECT_EQ(box.ScreenImage().constBits(), whole.constBits());
  box.PSet(3, 3, kRed);
  EXPECT_EQ(ScreenAt(3, 3), kRed);
  EXPECT_EQ(FromQRgb(whole.pixel(3, 3)), RGB(9, 9, 9));
}

// Clearing in place gives what Cls gives; the box's own pixels are reused, and pixels that
// something else holds are left to it.
TEST_F(Box, ClearingInPlaceMatchesClsAndReusesOnlyPixelsNobodyElseHolds) {
  QImage pic(40, 20, QImage::Format_RGB32);
  pic.fill(qRgb(0, 200, 0));
  struct Case {
    const char* what;
    bool autoRedraw, picture, heldOutside, shown;
    bool kept;   // the persistent image is the same memory afterwards
  };
  const Case cases[] = {
      {"own pixels", true, false, false, false, true},
      {"own pixels, also on the hidden screen", true, false, false, false, true},
      {"pixels held outside", true, false, true, false, false},
      {"pixels on a shown screen", true, false, false, true, false},
      {"a picture under the drawing", true, true, false, false, false},
      {"AutoRedraw off: the screen is cleared, the image kept", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    PictureBox boxes[2];
    const uchar* before[2] = {};
    QImage held[2];
    for (int k = 0; k < 2; ++k) {
      PictureBox& b = boxes[k];
      b.SetSize(40, 20);
      b.BackColor = kGrey;
      b.AutoRedraw = true;
      if (c.picture) b.SetPicture(pic);
      b.PSet(4, 4, kRed);
      if (c.shown) b.show();
      if (&c == &cases[1] || c.shown) b.Flush();
      if (c.heldOutside) held[k] = b.Image();
      b.AutoRedraw = c.autoRedraw;
      before[k] = b.Image().constBits();
      b.BackColor = kBlue;
    }
    boxes[0].Cls();
    boxes[1].ClsInPlace();
    for (PictureBox& b : boxes) b.AutoRedraw = true;
    EXPECT_EQ(boxes[1].Image(), boxes[0].Image()) << c.what;
    EXPECT_EQ(boxes[1].ScreenImage(), boxes[0].ScreenImage()) << c.what;
    EXPECT_EQ(boxes[1].Image().constBits() == before[1], c.kept) << c.what;
    if (c.heldOutside) {
      EXPECT_EQ(FromQRgb(held[1].pixel(4, 4)), kRed) << c.what;
    }
  }
}

TEST_F(Box, ABoxNotDrawnOnGrowsInTheBackColourOfTheMoment) {
  // Made black (the colour when it was first sized), then grown in blue: two colours.
  box.AutoRedraw = true;
  box.BackColor = kBlue;
  box.SetSize(60, 30);
  EXPECT_EQ(ImageAt(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(ImageAt(50, 5), kBlue);
  EXPECT_EQ(ImageAt(5, 25), kBlue);
  EXPECT_EQ(box.Point(5, 5), RGB(0, 0, 0));
  // A box shrunk keeps its colour.
  PictureBox other;
  other.SetSize(30, 30);
  other.BackColor = kRed;
  other.SetSize(10, 10);
  EXPECT_EQ(FromQRgb(other.Image().pixel(5, 5)), RGB(0, 0, 0));
}

TEST_F(Box, ABackdropPaintsTheBoxWithoutAnImageAndMakesOneWhenAsked) {
  box.Backdrop = [](QPainter& p) { p.fillRect(QRect(0, 0, 10, 20), QColor(255, 0, 0)); };
  box.AutoRedraw = true;
  box.Cls();
  EXPECT_EQ(ImageAt(5, 5), kRed);
  EXPECT_EQ(ImageAt(15, 5), kGrey);
}

TEST_F(Box, UserScaleConvertsPositionsAndLengthsAndRoundTrips) {
  box.SetSize(900, 450);
  box.Scale(0, 0, 100000, 50000);
  EXPECT_DOUBLE_EQ(box.XToPixels(50000), 450);
  EXPECT_DOUBLE_EQ(box.YToPixels(25000), 225);
  EXPECT_DOUBLE_EQ(box.LengthXToPixels(1200), 10.8);
  // A pixel, to table units and back, is the same pixel.
  for (int px = 0; px < 900; ++px)
    ASSERT_EQ(std::nearbyint(box.XToPixels(std::nearbyint(box.PixelsToLengthX(px)))), px);

  box.Scale(-4000, 1000, 8000, 8000);   // a window centred on a target
  EXPECT_DOUBLE_EQ(box.XToPixels(0), 450);
  EXPECT_DOUBLE_EQ(box.YToPixels(1000), 0);
  box.Scale(0, 0, 0, 10);               // refused
  EXPECT_EQ(box.ScaleWidth(), 8000);
  box.SetScalePixels();
  EXPECT_EQ(box.ScaleWidth(), 900);
}

TEST_F(Box, CirclesFillWhileFillStyleIsSolidAndArcsRunCounterClockwise) {
  box.SetSize(100, 100);
  box.AutoRedraw = true;
  box.BackColor = 0;
  box.Cls();
  box.Circle(25, 25, 10, kRed);
  EXPECT_EQ(ImageAt(25, 25), 0);           // transparent fill by default
  EXPECT_EQ(ImageAt(35, 25), kRed);
  box.FillStyle = 0;
  box.FillColor = kBlue;
  box.Circle(75, 25, 10, kRed);
  EXPECT_EQ(ImageAt(75, 25), kBlue);

  // From 3/2 pi to pi/2: through the right-hand side only.
  box.Arc(50, 70, 20, kRed, 3 * 3.1415927 / 2, 3.1415927 / 2);
  EXPECT_EQ(ImageAt(70, 70), kRed);
  EXPECT_EQ(ImageAt(30, 70), 0);
  EXPECT_EQ(ImageAt(50, 50) == kRed || ImageAt(50, 51) == kRed, true);
}

TEST_F(Box, TextIsMeasuredInTheBoxsScaleAndPrintedFromItsTopLeft) {
  box.SetSize(200, 100);
  box.AutoRedraw = true;
  box.BackColor = 0;
  box.Cls();
  box.FontName = "Arial";
  box.FontSize = 12;
  const double w = box.TextWidth("88"), ht = box.TextHeight("88");
  EXPECT_GT(w, 5);
  EXPECT_GT(ht, 10);
  box.Scale(0, 0, 400, 200);                 // two units a pixel
  EXPECT_NEAR(box.TextWidth("88"), 2 * w, 1e-9);
  box.SetScalePixels();
  box.ForeColor = kRed;
  box.CurrentX = 20;
  box.CurrentY = 30;
  box.Print("88");
  int lit = 0, minX = 999, minY = 999;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (ImageAt(x, y) == kRed) ++lit, minX = std::min(minX, x), minY = std::min(minY, y);
  EXPECT_GT(lit, 10);
  EXPECT_GE(minX, 20);
  EXPECT_GE(minY, 30);
  EXPECT_LT(minX, 20 + w);
  EXPECT_EQ(box.CurrentX, 0);
  EXPECT_NEAR(box.CurrentY, 30 + ht, 1e-9);
}

TEST_F(Box, MouseEventsCarryTheButtonAndTheWholePixelInTheBoxsScale) {
  box.SetSize(900, 450);
  box.Scale(0, 0, 100000, 50000);
  std::vector<std::tuple<char, int, int, float, float>> got;
  box.MouseDown = [&](int b, int s, float x, float y) { got.emplace_back('d', b, s, x, y); };
  box.MouseMove = [&](int b, int s, float x, float y) { got.emplace_back('m', b, s, x, y); };
  box.MouseUp = [&](int b, int s, float x, float y) { got.emplace_back('u', b, s, x, y); };
  int doubles = 0;
  box.DblClick = [&] { ++doubles; };
  auto send = [&](QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(t, at, box.mapToGlobal(at), b, held, mods);
    QCoreApplication::sendEvent(&box, &e);
  };
  send(QEvent::MouseButtonPress, {450.7, 225.2}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseMove, {9.9, 0.5}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  send(QEvent::MouseButtonRelease, {9, 0}, Qt::RightButton, Qt::LeftButton);
  send(QEvent::MouseButtonDblClick, {9, 0}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::make_tuple('d', 1, 1, 50000.0f, 25000.0f));
  EXPECT_EQ(got[1], std::make_tuple('m', 3, 0, 1000.0f, 0.0f));
  EXPECT_EQ(got[2], std::make_tuple('u', 2, 0, 1000.0f, 0.0f));
  EXPECT_EQ(doubles, 1);
}

// What the window shows is read back from the platform (offscreen: its backing store), so
// every pixel a flush should have repainted is checked: slanted lines of every width reach
// the window whole, though each repaints only the strip along it.
TEST(BoxOnScreen, FlushedDrawingReachesTheWindowPixelForPixel) {
  QWidget window;
  window.resize(300, 200);
  PictureBox* box = new PictureBox(&window);
  box->Move(10, 20, 260, 150);
  window.show();
  QCoreApplication::processEvents();
  box->BackColor = kGrey;
  box->AutoRedraw = true;
  box->Cls();
  box->Flush();
  box->AutoRedraw = false;
  auto shown = [&] {
    const QPixmap grab = window.screen()->grabWindow(window.winId());
    return grab.toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(box->pos(), box->size()));
  };
  if (shown().size() != box->size()) GTEST_SKIP() << "this platform cannot read a window's pixels back";
  struct Stroke {
    int width;
    double x1, y1, x2, y2;
  };
  const Stroke strokes[] = {{1, 3, 2, 250, 140}, {3, 255, 5, 4, 145}, {2, 20, 140, 240, 120},
                            {4, 130, 2, 120, 148}, {1, 0, 75, 259, 76}, {3, -40, -30, 300, 170}};
  int32_t colour = kRed;
  for (const Stroke& s : strokes) {
    box->DrawWidth = s.width;
    box->Line(s.x1, s.y1, s.x2, s.y2, colour);
    box->Flush();
    colour = colour == kRed ? kBlue : kRed;
    EXPECT_EQ(shown(), box->ScreenImage()) << "after the line from " << s.x1 << "," << s.y1;
  }
  box->RestoreScreen(QRect(0, 0, 130, 150));
  box->Flush();
  EXPECT_EQ(shown(), box->ScreenImage()) << "after the left half was restored";
}

TEST(BlitImage, CopiesKeysStretchesAndClips) {
  QImage src(4, 2, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 0));
  src.setPixel(0, 0, qRgb(10, 0, 0));
  src.setPixel(1, 0, qRgb(20, 0, 0));
  src.setPixel(2, 0, qRgb(30, 0, 0));
  src.setPixel(3, 0, qRgb(40, 0, 0));
  src.setPixel(0, 1, qRgb(0, 10, 0));   // the rest of row 1 is black
  struct Case {
    const char* what;
    QRect dst, from;
    bool key;
    std::vector<std::tuple<int, int, int32_t>> expect;   // (x, y, colour); 7 marks untouched
  };
  const int32_t untouched = RGB(7, 7, 7);
  const Case cases[] = {
      {"same size", {1, 1, 4, 2}, {0, 0, 4, 2}, false,
       {{1, 1, RGB(10, 0, 0)}, {4, 1, RGB(40, 0, 0)}, {2, 2, 0}, {0, 0, untouched}}},
      {"black left out", {1, 1, 4, 2}, {0, 0, 4, 2}, true,
       {{1, 2, RGB(0, 10, 0)}, {2, 2, untouched}, {4, 2, untouched}}},
      {"stretched twice as large", {0, 0, 8, 4}, {0, 0, 4, 2}, false,
       {{0, 0, RGB(10, 0, 0)}, {1, 1, RGB(10, 0, 0)}, {2, 0, RGB(20, 0, 0)}, {7, 1, RGB(40, 0, 0)},
        {1, 2, RGB(0, 10, 0)}, {7, 3, 0}}},
      {"shrunk to half across: every other column", {0, 0, 2, 2}, {0, 0, 4, 2}, false,
       {{0, 0, RGB(20, 0, 0)}, {1, 0, RGB(40, 0, 0)}, {2, 0, untouched}, {0, 1, 0}}},
      {"partly outside the target: the rest is drawn", {-2, 0, 4, 2}, {0, 0, 4, 2}, false,
       {{0, 0, RGB(30, 0, 0)}, {1, 0, RGB(40, 0, 0)}, {2, 0, untouched}}},
      {"partly outside the source", {0, 0, 4, 2}, {2, 0, 4, 2}, false,
       {{0, 0, RGB(30, 0, 0)}, {1, 0, RGB(40, 0, 0)}, {2, 0, untouched}}},
      {"stretched over the whole target, black left out", {0, 0, 8, 4}, {0, 0, 4, 2}, true,
       {{0, 0, RGB(10, 0, 0)}, {0, 2, RGB(0, 10, 0)}, {2, 2, untouched}, {7, 3, untouched}}},
      {"over the whole target from partly outside the source", {0, 0, 8, 4}, {2, 0, 4, 2}, false,
       {{0, 0, RGB(30, 0, 0)}, {3, 0, RGB(40, 0, 0)}, {4, 0, untouched}, {7, 3, untouched}}},
      {"no width", {0, 0, 4, 2}, {0, 0, 0, 2}, false, {{0, 0, untouched}}},
      {"negative height", {0, 0, 4, -2}, {0, 0, 4, 2}, false, {{0, 0, untouched}}},
  };
  // Each onto a target of its own and onto one whose pixels another image shares: the same
  // result, and the other image keeps its pixels.
  for (const Case& c : cases) {
    for (bool shared : {false, true}) {
      // Freed memory of the target's size left in another colour: pixels that a copy would
      // wrongly leave unwritten in a new image show it, rather than an earlier target's.
      {
        QImage poison[3];
        for (QImage& p : poison) {
          p = QImage(8, 4, QImage::Format_RGB32);
          p.fill(qRgb(99, 99, 99));
        }
      }
      QImage dst(8, 4, QImage::Format_RGB32);
      dst.fill(platform::ToQRgb(untouched));
      const QImage other = shared ? dst : QImage();
      platform::BlitImage(dst, c.dst, src, c.from, c.key);
      for (auto [x, y, colour] : c.expect)
        EXPECT_EQ(FromQRgb(dst.pixel(x, y)), colour) << c.what << (shared ? " (shared)" : "") << " at " << x << "," << y;
      if (shared) {
        EXPECT_EQ(other.pixel(0, 0), platform::ToQRgb(untouched)) << c.what;
        EXPECT_EQ(other.pixel(7, 3), platform::ToQRgb(untouched)) << c.what;
      }
    }
  }
}

}  // namespace
