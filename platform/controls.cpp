#include "platform/controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/colour.h"
#include "platform/fonts.h"

namespace platform {

namespace {

int Px(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), -1.0e6, 1.0e6));
}

// The pixels a control covers: from its left and top edge up to, not including, its
// right and bottom edge.
QRect PixelRect(const PictureBox& box, double left, double top, double width, double height) {
  const int x1 = Px(box.XToPixels(left)), y1 = Px(box.YToPixels(top));
  const int x2 = Px(box.XToPixels(left + width)), y2 = Px(box.YToPixels(top + height));
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

struct AliasedPainter : QPainter {
  explicit AliasedPainter(QImage& img) : QPainter(&img) {
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, false);
    setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
};

QPen BorderPen(int32_t colour, int width) {
  return QPen(ToQColor(colour), std::max(1, width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The rectangle a shape is drawn in: a circle as large as the shorter side, centred.
QRect ShapeRect(const PictureBox& box, const ShapeControl& s) {
  QRect r = PixelRect(box, s.Left, s.Top, s.Width, s.Height);
  if (r.width() <= 0 || r.height() <= 0) return QRect();
  if (s.Shape == ShapeControl::Circle) {
    const int d = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
  }
  return r;
}

QPoint LineStart(const PictureBox& box, const LineControl& l) {
  return {Px(box.XToPixels(l.X1)), Px(box.YToPixels(l.Y1))};
}
QPoint LineEnd(const PictureBox& box, const LineControl& l) {
  return {Px(box.XToPixels(l.X2)), Px(box.YToPixels(l.Y2))};
}

}  // namespace

void Control::Draw(PictureBox& box, const QRegion& clip) const {
  const QRect bounds = Bounds(box);
  const QRegion covered = clip.isEmpty() ? QRegion(bounds) : clip & bounds;
  if (covered.isEmpty()) return;
  {
    AliasedPainter p(box.Dc());
    if (!clip.isEmpty()) p.setClipRegion(clip);
    Paint(p, box);
  }
  for (const QRect& r : covered) box.DcChanged(r);
}

QRect LineControl::Bounds(const PictureBox& box) const {
  const int m = BorderWidth + 1;
  return QRect(LineStart(box, *this), LineEnd(box, *this)).normalized().adjusted(-m, -m, m, m);
}

void LineControl::Paint(QPainter& p, const PictureBox& box) const {
  p.setPen(BorderPen(BorderColor, BorderWidth));
  p.drawLine(LineStart(box, *this), LineEnd(box, *this));
}

QRect ShapeControl::Bounds(const PictureBox& box) const {
  const QRect r = ShapeRect(box, *this);
  return r.isNull() ? QRect() : r.adjusted(-1, -1, 1, 1);
}

void ShapeControl::Paint(QPainter& p, const PictureBox& box) const {
  const QRect r = ShapeRect(box, *this);
  // The border lies inside the rectangle; a width of 0 draws none.
  const int w = std::max(0, BorderWidth);
  const QRectF inner = QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
  if (w > 0) p.setPen(BorderPen(BorderColor, w));
  else p.setPen(Qt::NoPen);
  if (BackOpaque) p.setBrush(ToQColor(BackColor));
  if (Shape == Circle) p.drawEllipse(inner);
  else p.drawRect(inner);
}

QFont LabelControl::CaptionFont(const PictureBox& box) const {
  QFont f = MakeFont(FontName, FontBold, FontSize, box.logicalDpiY());
  // A caption's few points are drawn smooth and hinted to whole pixels: unhinted, the
  // glyphs of a small bold caption run into each other.
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int LabelControl::CaptionPixelHeight(const PictureBox& box) const {
  return QFontMetrics(CaptionFont(box)).height();
}

QRect LabelControl::Bounds(const PictureBox& box) const {
  const QRect r = PixelRect(box, Left, Top, Width, Height);
  return r.width() > 0 && r.height() > 0 ? r : QRect();
}

void LabelControl::Paint(QPainter& p, const PictureBox& box) const {
  const QRect r = Bounds(box);
  if (BackOpaque) p.fillRect(r, ToQColor(BackColor));
  p.setFont(CaptionFont(box));
  p.setPen(ToQColor(ForeColor));
  p.setClipRect(r, Qt::IntersectClip);
  p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(Caption));
}

QRect ImageControl::Bounds(const PictureBox& box) const {
  const QRect r = PixelRect(box, Left, Top, Width, Height);
  return !Picture.isNull() && r.width() > 0 && r.height() > 0 ? r : QRect();
}

void ImageControl::Paint(QPainter& p, const PictureBox& box) const { p.drawImage(Bounds(box), Picture); }

void ControlLayer::Add(Control& c) {
  drawnOn_ = nullptr;
  stamps_.clear();
  if (std::find(order_.begin(), order_.end(), &c) == order_.end()) order_.push_back(&c);
}

void ControlLayer::ZOrder(Control& c) {
  drawnOn_ = nullptr;
  stamps_.clear();
  order_.erase(std::remove(order_.begin(), order_.end(), &c), order_.end());
  order_.push_back(&c);
}

void ControlLayer::Compose(PictureBox& box, bool now) {
  // The screen goes back to the persistent image, and the controls are drawn over it.
  const bool autoRedraw = box.AutoRedraw;
  const double cx = box.CurrentX, cy = box.CurrentY;
  // The persistent image's own changes first, so they cannot cover the controls; the whole
  // box is shown again below.
  box.Post();
  box.AutoRedraw = false;
  box.Cls();
  stamps_.assign(order_.size(), Stamp{});
  for (const Control* c : order_)
    if (c->Visible) c->Draw(box);
  box.AutoRedraw = autoRedraw;
  box.CurrentX = cx;
  box.CurrentY = cy;
  if (now) box.Flush();
  else box.Post();
  Drawn(box);
}

std::array<double, 4> ControlLayer::ScaleOf(const PictureBox& box) {
  return {box.ScaleLeft(), box.ScaleTop(), box.ScaleWidth(), box.ScaleHeight()};
}

void ControlLayer::ComposeMoved(PictureBox& box, std::initializer_list<const Control*> moved,
                                bool now) {
  if (drawnOn_ != &box || drawnSize_ != box.size() || drawnEdits_ != box.Edits() ||
      ScaleOf(box) != drawnScale_ || drawnAt_.size() != order_.size()) {
    Compose(box, now);
    return;
  }
  const QRect inside = box.rect();
  QRegion area;
  stamps_.resize(order_.size());
  std::vector<bool> isMoved(order_.size(), false);
  for (const Control* m : moved)
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i] == m) {
        area += drawnAt_[i];
        if (m->Visible) area += m->Bounds(box) & inside;
        isMoved[i] = true;
        stamps_[i] = Stamp{};
      }
  if (area.isEmpty()) return;

  const bool autoRedraw = box.AutoRedraw;
  box.AutoRedraw = false;
  for (const QRect& r : area) box.RestoreScreen(r);
  // Every control over the area again, in z-order. One that lies wholly inside it is drawn
  // unclipped, exactly as Compose draws it; the others only inside it. One that has not
  // moved is copied from what it drew at the last Compose, where that serves.
  for (size_t i = 0; i < order_.size(); ++i) {
    const Control* c = order_[i];
    if (!c->Visible) continue;
    const QRect b = c->Bounds(box) & inside;
    if (!area.intersects(b)) continue;
    if (!isMoved[i] && DrawStamp(i, box, area)) continue;
    if ((QRegion(b) - area).isEmpty()) c->Draw(box);
    else c->Draw(box, area);
  }
  box.AutoRedraw = autoRedraw;
  if (now) box.Flush();
  else box.Post();
  Drawn(box);
}

bool ControlLayer::DrawStamp(size_t i, PictureBox& box, const QRegion& area) {
  QImage& dc = box.Dc();
  Stamp& s = stamps_[i];
  if (!s.made) {
    s.made = true;
    if (dc.format() == QImage::Format_RGB32) MakeStamp(s, *order_[i], box);
  }
  if (!s.solid || dc.format() != QImage::Format_RGB32 || dc.size() != s.pixels.size()) return false;
  uchar* bits = dc.bits();
  const qsizetype stride = dc.bytesPerLine();
  for (const QRect& r : area & s.at) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      auto* dst = reinterpret_cast<QRgb*>(bits + y * stride);
      const auto* src = reinterpret_cast<const QRgb*>(s.pixels.constScanLine(y));
      const int row = y - s.at.top();
      for (int k = s.rowRuns[row]; k < s.rowRuns[row + 1]; ++k) {
        const int x0 = std::max(s.runs[k].first, r.left()), x1 = std::min(s.runs[k].second, r.right() + 1);
        if (x0 < x1) std::copy(src + x0, src + x1, dst + x0);
      }
    }
    box.DcChanged(r);
  }
  return true;
}

void ControlLayer::MakeStamp(Stamp& s, const Control& c, PictureBox& box) {
  // Drawn over black and over white: a pixel alike in both is set by the control, one that
  // kept each colour is left alone, and any other is blended with what lay under it.
  const QImage& dc = box.Dc();
  const QRect at = c.Bounds(box) & dc.rect();
  if (at.isEmpty()) return;
  auto canvas = [&dc, &c, &box](QRgb colour) {
    QImage img(dc.size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(dc.dotsPerMeterX());
    img.setDotsPerMeterY(dc.dotsPerMeterY());
    img.setDevicePixelRatio(dc.devicePixelRatio());
    img.fill(colour);
    AliasedPainter p(img);
    c.Paint(p, box);
    return img;
  };
  constexpr QRgb Black = 0xff000000u, White = 0xffffffffu;
  QImage black = canvas(Black);
  const QImage white = canvas(White);
  s.rowRuns.assign(size_t(at.height()) + 1, 0);
  s.runs.clear();
  for (int y = at.top(); y <= at.bottom(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(black.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(white.constScanLine(y));
    s.rowRuns[size_t(y - at.top())] = int(s.runs.size());
    int from = -1;
    for (int x = at.left(); x <= at.right() + 1; ++x) {
      const bool set = x <= at.right() && a[x] == b[x];
      if (x <= at.right() && !set && (a[x] != Black || b[x] != White)) return;
      if (set && from < 0) from = x;
      if (!set && from >= 0) {
        s.runs.emplace_back(from, x);
        from = -1;
      }
    }
  }
  s.rowRuns.back() = int(s.runs.size());
  s.pixels = std::move(black);
  s.at = at;
  s.solid = true;
}

void ControlLayer::Drawn(const PictureBox& box) {
  drawnOn_ = &box;
  drawnSize_ = box.size();
  drawnScale_ = ScaleOf(box);
  drawnEdits_ = box.Edits();
  drawnAt_.clear();
  for (const Control* c : order_) drawnAt_.push_back(c->Visible ? c->Bounds(box) & box.rect() : QRect());
}

}  // namespace platform
