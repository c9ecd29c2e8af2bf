// The score panel: its place under the table, the background every repaint starts from,
// embossed text, transparent copies of ball icons, and the band behind it.
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/score_panel.h"
#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/gdi.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;

void ScorePanel::PositionPanel() {
  const double CW = window.ScaleWidth(), CH = window.ScaleHeight();
  Panel->Move(CW / 4, RoundI32((CH / 4) * 3), CW / 2, RoundI32((CH / 4) * 0.9));
}

void ScorePanel::PaintPanel() {
  // The whole background picture stretched over the whole panel, colour on colour.
  QImage& dc = Panel->Dc();
  const QImage& back = ScoreBack->Image();
  platform::StretchBlt(dc, 0, 0, Panel->width(), Panel->height(), back, 0, 0, back.width(),
                       back.height());
  Panel->DcChanged(dc.rect());
  switch (game.GameFamily) {
    case FamilySnooker: PaintSnookerPanel(); break;
    case FamilyPool: DrawPanelNamesAndBalls(); break;
    case FamilyNineBall: PaintNineBallPanel(); break;
    default: break;
  }
  if (game.GameFamily >= FamilyPool && game.GameFamily <= FamilyNineBall) PrintCueBallInHand();
  Panel->Flush();
}

std::string ScorePanel::TopLine() const {
  const Game& g = game;
  if (g.FrameOver()) {
    bool decided = false;
    switch (g.GameFamily) {
      case FamilySnooker: decided = g.SnookerFrameOver(); break;
      case FamilyPool: decided = g.PoolWinner(false) != 0; break;
      case FamilyNineBall:
        for (int seat = 1; seat <= UpperBound(g.Players); ++seat)
          decided = decided || g.Players[seat].Score >= (g.BestOf + 1) / 2;
        break;
      default: break;
    }
    return decided ? "Game over" : "Game abandoned";
  }
  const bool seated = g.CurrentPlayer >= 1 && g.CurrentPlayer <= UpperBound(g.Players);
  return seated ? g.Players[g.CurrentPlayer].Name : std::string();
}

void ScorePanel::PrintCueBallInHand() {
  const bool seated = game.CurrentPlayer >= 1 && game.CurrentPlayer <= UpperBound(game.Players);
  if (!seated || game.FrameOver() || game.table.Balls.size() < 2 || !game.table.Balls[1].NeedsRespot) return;
  // After the name of the player to shoot, in the small print, on the name's foot, at the
  // sizes the panel's painter chose.
  const int CH = PanelTextHeightUsed;
  const std::string name = FittedText({game.Players[game.CurrentPlayer].Name, 0, 0, true, std::string::npos, ShooterNameRoom()}, CH);
  if (CH != 0) Panel->FontSize = CH / 30.0;
  const double right = 0.5 * Panel->width() + Panel->TextWidth(name) / 2, foot = 0.1 * Panel->height() + Panel->TextHeight(name);
  if (CH != 0) Panel->FontSize = CH / 50.0;
  Panel->CurrentX = right + Panel->TextWidth(" ");
  Panel->CurrentY = foot - Panel->TextHeight("in hand") * 1.1;
  PrintEmbossed(*Panel, "in hand");
}

void ScorePanel::PrintEmbossed(platform::PictureBox& pic, std::string_view text) {
  const double x0 = pic.CurrentX, y0 = pic.CurrentY;
  const struct { double dx; int32_t colour; } layers[] = {
      {1, RGB(230, 230, 230)}, {-1, RGB(0, 0, 0)}, {0, RGB(128, 70, 20)}};
  // A small print keeps only its light edge: the dark one, a pixel up and left, would fill
  // the gaps inside and between its letters.
  const bool small = QFontMetricsF(platform::MakeFont(pic.FontName, pic.FontBold, pic.FontSize, pic.logicalDpiY())).height() < 16;
  for (const auto& l : layers) {
    if (small && l.dx < 0) continue;
    pic.ForeColor = l.colour;
    pic.CurrentX = x0 + l.dx;
    pic.CurrentY = y0 + l.dx;
    pic.Print(text);
  }
}

std::string ScorePanel::FittedText(const PanelText& t, int textHeight) const {
  if (t.room <= 0 || textHeight == 0) return t.text;
  const QFontMetricsF fm(platform::MakeFont(Panel->FontName, Panel->FontBold, textHeight / (t.big ? 30.0 : 50.0),
                                            Panel->logicalDpiY()));
  const QString text = QString::fromStdString(t.text);
  if (fm.horizontalAdvance(text) <= t.room) return t.text;
  return fm.elidedText(text, Qt::ElideRight, t.room).toStdString();
}

void ScorePanel::PrintPanelText(const PanelText& t, int textHeight) {
  if (textHeight != 0) Panel->FontSize = textHeight / (t.big ? 30.0 : 50.0);
  const std::string text = FittedText(t, textHeight);
  Panel->CurrentX = t.cx - Panel->TextWidth(std::string_view(text).substr(0, t.centredOn)) / 2;
  Panel->CurrentY = t.y;
  PrintEmbossed(*Panel, text);
}

bool ScorePanel::PanelLaysOut(const PanelLayout& layout, int textHeight) {
  const double W = Panel->width();
  // The frame of the panel's picture, at either side, which no text covers.
  constexpr double kFrame = 0.03;
  std::vector<QRectF> boxes;
  // A text takes its glyphs' width from the top of its capitals to its baseline, and the
  // emboss's pixel all round: the panel's rows are as far apart at every window size, only
  // the room along them follows the window's width.
  for (const PanelText& t : layout.texts) {
    const QFontMetricsF fm(platform::MakeFont(Panel->FontName, Panel->FontBold,
                                              textHeight / (t.big ? 30.0 : 50.0), Panel->logicalDpiY()));
    const QString text = QString::fromStdString(FittedText(t, textHeight));
    const QRectF ink = fm.tightBoundingRect(text);
    if (ink.isEmpty()) continue;
    const double left = std::nearbyint(t.cx - fm.horizontalAdvance(text.left(qsizetype(std::min<size_t>(t.centredOn, text.size())))) / 2);
    const double baseline = std::nearbyint(t.y) + fm.ascent();
    const QRectF box(QPointF(left + ink.left() - 1, baseline - fm.capHeight() - 1),
                     QPointF(left + ink.right() + 1, baseline + 1));
    if (box.left() < kFrame * W || box.right() > (1 - kFrame) * W) return false;
    for (const QRectF& b : boxes)
      if (b.intersects(box)) return false;
    for (const QRect& icon : layout.icons)
      if (QRectF(icon).intersects(box)) return false;
    boxes.push_back(box);
  }
  if (layout.iconsFollowText)
    for (size_t i = 0; i < layout.icons.size(); ++i) {
      const QRect& icon = layout.icons[i];
      if (icon.left() < 0 || icon.right() >= W) return false;
      for (size_t j = 0; j < i; ++j)
        if (layout.icons[j].intersects(icon)) return false;
    }
  return true;
}

int ScorePanel::PanelTextHeight(const std::function<PanelLayout(int)>& layoutAt) {
  const int CH = window.ScaleHeight();
  PanelTextHeightUsed = CH;
  if (CH <= 1 || PanelLaysOut(layoutAt(CH), CH)) return CH;
  // The largest height below CH that lays out; the smallest sizes when none does.
  int fits = 1, overlaps = CH;
  while (overlaps - fits > 1) {
    const int mid = fits + (overlaps - fits) / 2;
    (PanelLaysOut(layoutAt(mid), mid) ? fits : overlaps) = mid;
  }
  PanelTextHeightUsed = fits;
  return fits;
}

void ScorePanel::CopyPictureTransparent(platform::PictureBox& src, platform::PictureBox& dst, int32_t x,
                                    int32_t y) {
  const int32_t w = RoundI32(src.width() - 1), h = RoundI32(src.height() - 1);
  for (int32_t i = 0; i <= w; ++i)
    for (int32_t j = 0; j <= h; ++j) {
      const int32_t c = src.Point(i, j);
      // Black is left out; -1 is a point outside the picture.
      if (c > 0) dst.PSet(double(x) + i, double(y) + j, c);
    }
}

float ScorePanel::TableToPanelGapCentre() {
  return static_cast<float>((double(view.Table->y()) + view.Table->height() + Panel->y()) / 2);
}

void ScorePanel::PaintChampionshipBand() {
  platform::PictureBox& back = window.Client();
  const double c = TableToPanelGapCentre(), h = Championshipupdate->height();
  const double CW = window.ScaleWidth(), CH = window.ScaleHeight();
  const double top = c - h / 2 - 1, bottom = c + h / 2 + 1;
  // Three flat bands and two lines, painted onto the window as it is shown, as the box's
  // filled boxes and one-pixel lines draw them: the window's whole background needs no image.
  auto at = [](double x, double y) { return QPoint(RoundI32(x), RoundI32(y)); };
  auto box = [&](double y1, double y2) { return QRect(at(0, y1), at(CW, y2)).normalized(); };
  const QRect all = box(0, CH), green = box(top, CH), yellow = box(top, bottom);
  const QLine topLine(at(0, top), at(CW, top)), bottomLine(at(0, bottom), at(CW, bottom));
  back.Backdrop = [=](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(all, platform::ToQColor(RGB(0, 0, 100)));
    p.fillRect(green, platform::ToQColor(RGB(0, 74, 10)));
    p.fillRect(yellow, platform::ToQColor(RGB(255, 193, 0)));
    const auto pen = [](int32_t colour) {
      return QPen(platform::ToQColor(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    };
    p.setPen(pen(RGB(255, 255, 0)));
    p.drawLine(topLine);
    p.setPen(pen(RGB(100, 100, 0)));
    p.drawLine(bottomLine);
  };
  back.AutoRedraw = true;
  back.DrawWidth = 1;
  back.Cls();
  back.Flush();
}

void ScorePanel::PrepareIconCanvas() {
  const double side = Panel->height() / 5.0;
  NextBallPB->SetScalePixels();
  NextBallPB->SetSize(side, side);
  NextBallPB->Cls();
  NextBallBuffer->CreatebackBuffer(*NextBallPB);
  NextBallPB->AutoRedraw = true;
  NextBallPB->hide();
}
