// Drawing balls into the table back buffer from their sprites, erasing them from the empty
// table, and the close-up's drawn balls.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/table_view.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;

void TableView::DrawBall(int i) { DrawBall(*TableBackBuffer, i); }

const StretchSprite* TableView::MarkingSheetFor(int16_t i, int32_t& blockTop) const {
  blockTop = 0;
  const Ball& b = game.table.Balls[i];
  const bool spots = b.Group == GroupSpots || b.Group == GroupBlack;
  if (!spots && b.Group != GroupStripes) return nullptr;
  const StretchSprite* sheet = spots ? SpotsSprite.get() : StripesSprite.get();
  if (!sheet) return nullptr;
  // Ball i carries the number i - 1; the spot sheet's blocks begin at 1, the stripes' at 9,
  // and the block after the last has no figure. A sheet of one block serves every ball.
  const int blocks = sheet->height / MarkingBlockPitch;
  if (blocks <= 1) return sheet;
  int block = (i - 1) - (spots ? 1 : 9);
  if (block < 0 || block >= blocks - 1) block = blocks - 1;
  blockTop = block * MarkingBlockPitch;
  return sheet;
}

void TableView::DrawBall(Backbuff& target, int i) {
  if (i < 0 || i > UpperBound(game.table.Balls)) return;
  const Ball& b = game.table.Balls[i];
  const StretchSprite* sprite = size_t(i) < BallSprites.size() ? BallSprites[i].get() : nullptr;
  const int32_t w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
  const int32_t px = TableXToPicture(b.X) - BallRadiusPixels;
  const int32_t py = TableYToPicture(b.Y) - BallRadiusPixels;
  PaintSurfaceToBackBuffer(target.BackBuffer.get(), sprite ? sprite->Surface.get() : nullptr, px,
                           py, w, h, 0, 0, w, h, true);

  if (game.GameFamily == FamilyPool || game.GameFamily == FamilyNineBall) {
    // The cell of the marking sheet for where the marking lies on the ball's face.
    const int mx = static_cast<int>(std::floor(b.MarkX + 8.0f));
    const int my = static_cast<int>(std::floor(b.MarkY + 8.0f));
    int32_t blockTop = 0;
    if (const StretchSprite* sheet = MarkingSheetFor(static_cast<int16_t>(i), blockTop))
      PaintSurfaceToBackBuffer(target.BackBuffer.get(), sheet->Surface.get(), px, py, w, h,
                               22 * mx, blockTop + 22 * my, 23, 23, true);
  }
  SetDrawnPlace(i);
}

void TableView::DrawBall(platform::PictureBox& target, int i) const {
  if (i < 0 || i > UpperBound(game.table.Balls)) return;
  const Ball& b = game.table.Balls[i];
  const int32_t white = RGB(255, 255, 255);
  target.DrawWidth = 1;
  target.FillStyle = 0;
  target.FillColor = b.Colour;
  target.Circle(b.X, b.Y, b.Radius, b.Colour);
  if (game.GameFamily == FamilySnooker) {
    // A glint up and to the right.
    for (double f : {0.7, 0.6, 0.5}) target.Arc(b.X, b.Y, f * b.Radius, white, 0.1, 1.2);
  } else if ((game.GameFamily == FamilyPool || game.GameFamily == FamilyNineBall) && i >= 2) {
    target.FillColor = white;
    target.Circle(b.X, b.Y, i > 9 ? 3.0 * b.Radius / 4 : b.Radius / 2.0, white);
    const std::string number = std::to_string(i - 1);
    target.CurrentX = b.X - target.TextWidth(number) / 2;
    target.CurrentY = b.Y - target.TextHeight(number) / 2;
    // The number in black on its white disc, whatever colour the pane prints its titles in.
    const int32_t titleColour = target.ForeColor;
    target.ForeColor = 0;
    target.Print(number);
    target.ForeColor = titleColour;
  }
}

void TableView::EraseBall(int i) {
  if (i < 0 || i > UpperBound(game.table.Balls) || !TableBackBuffer) return;
  const Ball& b = game.table.Balls[i];
  const StretchSprite* sprite = size_t(i) < BallSprites.size() ? BallSprites[i].get() : nullptr;
  const int32_t w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
  const int32_t x0 = TableXToPicture(b.DrawnX) - BallRadiusPixels;
  const int32_t y0 = TableYToPicture(b.DrawnY) - BallRadiusPixels;
  PaintSurfaceToBackBuffer(TableBackBuffer->BackBuffer.get(),
                           TableImage ? TableImage->Surface.get() : nullptr, x0, y0, w, h, x0, y0,
                           w, h, false);
  // Balls whose squares touch the erased square (edges included) are painted again.
  for (int j = 1; j <= UpperBound(game.table.Balls); ++j) {
    if (j == i || !game.table.Balls[j].OnTable) continue;
    const int32_t xj = TableXToPicture(game.table.Balls[j].X) - BallRadiusPixels;
    const int32_t yj = TableYToPicture(game.table.Balls[j].Y) - BallRadiusPixels;
    if (x0 > xj + w || y0 > yj + w || x0 + w < xj || y0 + h < yj) continue;
    DrawBall(*TableBackBuffer, j);
  }
}

void TableView::DrawBalls() { DrawBalls(*TableBackBuffer); }

void TableView::DrawBalls(Backbuff& target) {
  for (int i = 1; i <= UpperBound(game.table.Balls); ++i)
    if (game.table.Balls[i].OnTable) DrawBall(target, i);
}

void TableView::DrawBalls(platform::PictureBox& target) const {
  for (int i = 1; i <= UpperBound(game.table.Balls); ++i)
    if (game.table.Balls[i].OnTable) DrawBall(target, i);
}

int32_t TableView::BrightenColour(int32_t c) {
  auto up = [](int ch) { return std::min(255, RoundI32(ch * 1.5)); };
  return RGB(up(c & 255), up((c / 256) & 255), up((c / 65536) & 255));
}
