// Controls over a picture box: a move of some of them redraws only where they were and are,
// and leaves the same pixels as drawing every control again.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "table/numeric.h"

using numeric::RGB;
using platform::ControlLayer;
using platform::LabelControl;
using platform::LineControl;
using platform::PictureBox;
using platform::ShapeControl;

namespace {

TEST(ControlLayer, MovingControlsUnderOthersGiveThePixelsOfAWholeCompose) {
  PictureBox box;
  box.SetSize(120, 90);
  box.AutoRedraw = true;
  box.BackColor = RGB(0, 90, 0);
  box.Cls();
  for (int i = 0; i < 12; ++i) box.Line(0, i * 8, 119, 89 - i * 5, RGB(20 * i, 200, 255 - 20 * i));

  // Moving: a line and a filled circle. Above them: a frame, a band, a caption on its own
  // background and one with none (the line shows between its letters).
  LineControl line;
  line.BorderColor = RGB(255, 255, 255);
  line.BorderWidth = 2;
  ShapeControl ring;
  ring.Shape = ShapeControl::Circle;
  ring.BorderColor = RGB(255, 0, 0);
  ring.BackOpaque = true;
  ring.BackColor = RGB(0, 0, 200);
  ring.Width = ring.Height = 20;
  ShapeControl frame, band;
  frame.BorderColor = RGB(255, 255, 255);
  frame.Width = 120;
  frame.Height = 90;
  band.BackOpaque = true;
  band.BackColor = RGB(0, 0, 100);
  band.BorderWidth = 0;
  band.Top = 1;
  band.Width = 120;
  band.Height = 14;
  LabelControl title, bare;
  title.Caption = "Close Up";
  title.ForeColor = RGB(255, 255, 255);
  title.BackColor = RGB(0, 0, 100);
  title.FontBold = true;
  title.Top = 2;
  title.Width = 120;
  title.Height = 12;
  bare = title;
  bare.Caption = "Wide Letters";
  bare.BackOpaque = false;
  bare.ForeColor = RGB(255, 255, 0);
  bare.Top = 50;
  bare.Height = 14;
  ControlLayer layer;
  for (platform::Control* c : {static_cast<platform::Control*>(&line), static_cast<platform::Control*>(&ring),
                               static_cast<platform::Control*>(&band), static_cast<platform::Control*>(&frame),
                               static_cast<platform::Control*>(&title), static_cast<platform::Control*>(&bare)})
    layer.Add(*c);
  layer.Compose(box);

  struct Move {
    double x1, y1, x2, y2, ringX, ringY;
  };
  // Across the band and both captions, along the frame, out of the box and back.
  const Move moves[] = {{0, 5, 119, 60, 10, 0},   {60, -20, 60, 120, 50, 45}, {-10, 89, 130, 0, 100, 70},
                        {0, 0, 119, 0, -5, 40},   {5, 55, 115, 52, 55, 48},   {119, 89, 0, 10, 0, 0}};
  auto place = [&](const Move& m) {
    line.X1 = m.x1;
    line.Y1 = m.y1;
    line.X2 = m.x2;
    line.Y2 = m.y2;
    ring.Left = m.ringX;
    ring.Top = m.ringY;
    layer.ComposeMoved(box, {&line, &ring});
  };
  auto whole = [&] {
    layer.Compose(box);
    return box.ScreenImage().copy();
  };
  // A run of moves, each over the last one's picture, then each move after a whole compose.
  for (const Move& m : moves) place(m);
  QImage moved = box.ScreenImage().copy();
  EXPECT_EQ(moved, whole());
  for (const Move& m : moves) {
    place(m);
    moved = box.ScreenImage().copy();
    EXPECT_EQ(moved, whole()) << m.x1 << "," << m.y1;
  }
}

}  // namespace
