// Ball sprites: each ball picture shaded pixel by pixel, once for all balls alike and again
// only when the colours or the size change.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/table_view.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI16;
using numeric::RoundI32;

namespace {

// The largest sprite radius: a design's ball may not ask for a sprite larger than this.
constexpr int16_t MaxBallRadiusPixels = 256;

}  // namespace

// Scales the ball's radius by the picture's width over the table's length, then clamps it between
// 1 and half the picture's smaller side, itself held to 1..256. Example: radius 26, length 3568
// and a 700 by 350 picture give 26*700/3568 = 5.1, so 5 (the limit is 175).
int16_t TableView::SpriteRadius(int32_t ballRadius, int32_t length, int w, int h) {
  const int16_t fit = static_cast<int16_t>(std::clamp(std::min(w, h) / 2, 1, int(MaxBallRadiusPixels)));
  const int16_t r = RoundI16(double(ballRadius) * w / length);
  return std::clamp<int16_t>(r, 1, fit);
}

void TableView::CreateBallSprites() {
  // Ball 2's radius sets the size of every table sprite. With no ball 2 or a zero table length,
  // BallRadiusPixels keeps its previous value.
  if (UpperBound(game.table.Balls) >= 2 && game.table.TableLength != 0)
    BallRadiusPixels = SpriteRadius(game.table.Balls[2].Radius, game.table.TableLength, Table->width(), Table->height());
  PanelBallRadiusPixels = StandardPicture.isEmpty()
                              ? BallRadiusPixels
                              : SpriteRadius(StandardPoolBallRadius, StandardTableLength,
                                             StandardPicture.width(), StandardPicture.height());
  BallSprites.clear();
  BallSprites.resize(static_cast<size_t>(std::max(0, UpperBound(game.table.Balls)) + 1));
  std::vector<RenderedBall> rendered;
  // The cloth colour is part of the match because the rim pixels are blended into the cloth, so a
  // cloth change forces every ball to be shaded again.
  auto find = [this](const std::vector<RenderedBall>& list, int32_t colour, int32_t r) -> const QImage* {
    for (const RenderedBall& b : list)
      if (b.Colour == colour && b.Radius == r && b.Cloth == ClothColour) return &b.Picture;
    return nullptr;
  };
  // Looks first in this call's renderings, then in the previous call's cache, and only then shades
  // the ball into BallGen. The picture is copied into rendered, so the cache ends up holding
  // exactly the pictures this call used.
  auto sprite = [&](int32_t colour, int32_t r) {
    const QImage* picture = find(rendered, colour, r);
    if (!picture) {
      const QImage* before = find(RenderedBalls, colour, r);
      if (!before) GenerateBallBitmap(colour, r);
      rendered.push_back({colour, r, ClothColour, before ? *before : BallGen->Image()});
      picture = &rendered.back().Picture;
    }
    auto s = std::make_unique<StretchSprite>();
    s->CreateSurfaceFromImage(*picture);
    return s;
  };
  // Slot 0 is a plain disc of cloth colour. Its negative radius tells GenerateBallBitmap to fill
  // it solid and keeps it apart from shaded balls in the cache.
  BallSprites[0] = sprite(ClothColour, -BallRadiusPixels);
  for (int i = 1; i <= UpperBound(game.table.Balls); ++i) BallSprites[i] = sprite(game.table.Balls[i].Colour, BallRadiusPixels);
  PanelBallSprites.clear();
  if (game.GameFamily == FamilyPool || game.GameFamily == FamilyNineBall) {
    // Rendered at their own size, as crisp as the table's sprites (a stretched sprite is not).
    PanelBallSprites.resize(BallSprites.size());
    for (int i = 1; i <= UpperBound(game.table.Balls); ++i)
      PanelBallSprites[i] = sprite(game.table.Balls[i].Colour, PanelBallRadiusPixels);
  }
  // Swapping in this call's list drops renderings for colours or sizes no longer in use.
  RenderedBalls = std::move(rendered);
  if (game.GameFamily == FamilyPool || game.GameFamily == FamilyNineBall) {
    StripesSprite = std::make_unique<StretchSprite>();
    StripesSprite->CreateSurface(DataFolder + "stripes.bmp");
    SpotsSprite = std::make_unique<StretchSprite>();
    SpotsSprite->CreateSurface(DataFolder + "spots.bmp");
  }
}

void TableView::GenerateBallBitmap(int32_t Colour, int32_t r) {
  const bool solid = r < 0;
  // The side is twice the radius's magnitude, capped at 256, so a solid disc is as large as a
  // shaded ball of the same size.
  const int side = 2 * static_cast<int>(std::min<int64_t>(std::llabs(int64_t(r)), MaxBallRadiusPixels));
  // Black corners: transparent when the sprite is painted. The rim blends into the cloth.
  BallGen->SetScalePixels();
  BallGen->SetSize(side, side);
  BallGen->BackColor = 0;
  BallGen->AutoRedraw = true;
  BallGen->Cls();
  Render1ball(*BallGen, Colour, ClothColour, solid);
}

void TableView::Render1ball(platform::PictureBox& Pb, int32_t Colour, int32_t bgcolour, bool SOLID) {
  const int S = Pb.width();
  const float R = static_cast<float>(S / 2.0);
  const float cx = static_cast<float>((S - 1) / 2.0), cy = cx;
  const float hx = static_cast<float>(cx + 0.2 * R), hy = static_cast<float>(cy - 0.3 * R);
  const double k = 0.1 * R;
  const int c[3] = {Colour & 255, (Colour / 256) & 255, (Colour / 65536) & 255};
  const int bg[3] = {bgcolour & 255, (bgcolour / 256) & 255, (bgcolour / 65536) & 255};
  const double pi = numeric::Pi;

  // The highlight's boost is kept across pixels: where q is 0 it keeps its last value.
  int32_t boost = 0;
  // Pixels at a distance of R or more from the centre are skipped, so they keep the black
  // background.
  for (int y = 0; y <= S; ++y)
    for (int x = 0; x <= S; ++x) {
      const float dx = x - cx, dy = y - cy;
      const float d = static_cast<float>(std::sqrt(double(dx * dx + dy * dy)));
      if (d >= R) continue;
      // Coverage in percent: 100 inside; within one pixel of the rim it is (R - d) * 100, for
      // example 0.4 pixels gives 40.
      const int32_t a = (R - d < 1) ? RoundI32((R - d) * 100.0f) : 100;
      const int32_t s1 = std::clamp(RoundI32(180.0 * std::sin(dx / (2.5 * R) * pi + 1.5)), 0, 180);
      const int32_t s2 = RoundI32(180.0 * std::cos(dy / (2.0 * R) * pi));
      // Brightness is a horizontal sine term clamped to 0..180 plus a vertical cosine term. At the
      // centre both are about 180, so a channel of 128 becomes 128*360/255, about 181, before the
      // boost.
      const int32_t b = s1 + s2;
      const double h = std::sqrt(double(x - hx) * (x - hx) + double(y - hy) * (y - hy));
      // q is the distance from the highlight point in tenths of the radius, and the boost is
      // 200/q: for example, q = 4 gives a boost of 50.
      const int32_t q = RoundI32(h / k);
      if (q != 0) boost = RoundI32(200.0 / q);
      if (SOLID) {
        Pb.PSet(x, y, Colour);
        continue;
      }
      int out[3];
      for (int ch = 0; ch < 3; ++ch) {
        const int32_t v = std::min(255, RoundI32(double(c[ch] * b) / 255.0 + boost));
        // Mixes background and shade by coverage: a = 40, background 0 and v = 200 give 0 + 80 =
        // 80.
        const int16_t o = static_cast<int16_t>(((100 - a) * bg[ch]) / 100 + (a * v) / 100);
        out[ch] = std::max<int>(0, o);
      }
      Pb.PSet(x, y, RGB(out[0], out[1], out[2]));
    }
}
