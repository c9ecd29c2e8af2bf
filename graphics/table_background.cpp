// The picture of the empty table: the game's table picture (or a designed table's cloth),
// the baulk line and D, the cushion lines and the pockets, composed once per layout.
#include <cmath>

#include "graphics/direct_draw.h"
#include "graphics/table_view.h"
#include "platform/files.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;
using numeric::TwoPi;

void TableView::SetClothColour() {
  switch (game.GameFamily) {
    case FamilySnooker: ClothColour = RGB(32, 104, 16); break;
    case FamilyPool: ClothColour = RGB(16, 8, 160); break;
    case FamilyNineBall: ClothColour = RGB(160, 8, 16); break;
    default: break;
  }
  Tableback->BackColor = ClothColour;
}

void TableView::DrawTableBackground() {
  // A design received from the peer has no file here, but is drawn as a designed table too.
  const bool designed = DesignedTablePicture();
  Tableback->Move(0, 0, std::max(1, Table->width()), std::max(1, Table->height()));
  Tableback->Scale(0, 0, game.table.TableLength, game.table.TableWidth);
  Table->BackColor = ClothColour;
  Tableback->AutoRedraw = true;
  // The last composed table is Tableback's image: let go of it first, so that the new one
  // is drawn over the same pixels.
  TableImage.reset();
  Tableback->ClsInPlace();

  // The table picture (decoded once: a new frame or a design on the same picture decodes
  // none again); a missing file leaves the last one loaded in place.
  std::string file;
  if (designed) file = "table.jpg";
  else if (game.GameFamily == FamilySnooker) file = "snookertable.jpg";
  else if (game.GameFamily == FamilyPool) file = "pooltable.jpg";
  else if (game.GameFamily == FamilyNineBall) file = "nineballtable.jpg";
  if (!file.empty()) {
    const QImage picture = platform::LoadPictureOnce(DataFolder + file);
    if (!picture.isNull()) Wood->SetPicture(picture);
  }
  QImage& dc = Tableback->Dc();
  platform::StretchBlt(dc, 0, 0, dc.width(), dc.height(), Wood->Image(), 0, 0, Wood->width(),
                       Wood->height());
  Tableback->DcChanged(dc.rect());

  if (designed) {
    std::vector<QPoint> points(1);
    if (UpperBound(game.table.ClothOutline) > 2) {
      for (int i = 1; i <= UpperBound(game.table.ClothOutline); ++i)
        points.emplace_back(TableXToPicture(game.table.ClothOutline[i].X), TableYToPicture(game.table.ClothOutline[i].Y));
    } else {
      for (const Point& p : {Point{0, 0}, Point{0, game.table.TableWidth}, Point{game.table.TableLength, game.table.TableWidth},
                             Point{game.table.TableLength, 0}})
        points.emplace_back(TableXToPicture(p.X), TableYToPicture(p.Y));
    }
    DrawPolygon(dc, points, platform::CreatePen(1, ClothColour),
                platform::CreateSolidBrush(ClothColour));
    Tableback->DcChanged(dc.rect());
  }

  DrawBaulkLine(*Tableback);
  for (int c = 1; c <= UpperBound(game.table.Cushions); ++c) {
    const auto& pts = game.table.Cushions[c].Points;
    for (int p = 1; p < UpperBound(pts); ++p)
      Tableback->Line(pts[p].X, pts[p].Y, pts[p + 1].X, pts[p + 1].Y, RGB(0, 64, 0));
  }
  DrawPockets(*Tableback);

  // Kept in memory: the data folder may be read-only, and two copies of the program
  // must not share one file.
  Tableback->AutoRedraw = false;
  TableImage = std::make_unique<StretchSprite>();
  TableImage->CreateSurfaceFromPictureBox(*Tableback);
}

void TableView::DrawTableBase() { DrawTableBase(*TableBackBuffer); }

void TableView::DrawTableBase(Backbuff& target) {
  const StretchSprite* image = TableImage.get();
  PaintSurfaceToBackBuffer(target.BackBuffer.get(), image ? image->Surface.get() : nullptr, 0, 0,
                           Table->width(), Table->height(), 0, 0, image ? image->width : 0,
                           image ? image->height : 0, false);
}

void TableView::DrawTableBase(platform::PictureBox& target) {
  target.LineBox(0, 0, game.table.TableLength, game.table.TableWidth, RGB(80, 40, 0), true);
  target.LineBox(game.table.BorderWidth, game.table.BorderWidth, game.table.TableLength - game.table.BorderWidth, game.table.TableWidth - game.table.BorderWidth,
                 ClothColour, true);
}

void TableView::DrawPockets(platform::PictureBox& target) {
  for (int i = 1; i <= UpperBound(game.table.Pockets); ++i) DrawPocket(target, static_cast<int16_t>(i));
}

void TableView::DrawPocket(platform::PictureBox& target, int16_t i) {
  if (i < 1 || i > UpperBound(game.table.Pockets)) return;
  const double X = game.table.Pockets[i].X, Y = game.table.Pockets[i].Y, R = game.table.Pockets[i].Radius;
  target.FillStyle = 0;
  target.FillColor = 0;
  target.Circle(X, Y, R, 0);
  // Two rings of slanted strokes, leaning opposite ways, give the hole a swirl.
  for (float a = 0; a <= TwoPi; a += 0.4f) {
    const double d = a;
    target.Line(RoundI32(X + 0.95 * R * std::sin(d)), RoundI32(Y + 0.95 * R * std::cos(d)),
                RoundI32(X + 0.5 * R * std::sin(d + 0.2)), RoundI32(Y + 0.5 * R * std::cos(d + 0.2)),
                RGB(64, 64, 64));
  }
  for (float a = TwoPi; a >= 0; a += -0.4f) {
    const double d = a;
    target.Line(RoundI32(X + 0.95 * R * std::sin(d + 0.15)), RoundI32(Y + 0.95 * R * std::cos(d + 0.15)),
                RoundI32(X + 0.5 * R * std::sin(d - 0.5)), RoundI32(Y + 0.5 * R * std::cos(d - 0.5)),
                RGB(128, 128, 128));
  }
}

void TableView::DrawBaulkLine(platform::PictureBox& target) {
  const int32_t grey = RGB(160, 160, 160);
  const bool faces = UpperBound(game.table.Cushions) >= 4 && UpperBound(game.table.Cushions[2].Points) >= 2 &&
                     UpperBound(game.table.Cushions[4].Points) >= 2;
  if (DesignedTablePicture() || !faces)
    target.Line(game.table.BaulkX, game.table.BorderWidth, game.table.BaulkX, game.table.TableWidth - game.table.BorderWidth, grey);
  else
    target.Line(game.table.BaulkX, game.table.Cushions[2].Points[2].Y, game.table.BaulkX, game.table.Cushions[4].Points[2].Y, grey);
  if (game.GameFamily != FamilyNineBall)
    target.Arc(game.table.BaulkX, 0.5 * game.table.TableWidth, game.table.DRadius, grey, 3 * TwoPi / 4, TwoPi / 4);
}
