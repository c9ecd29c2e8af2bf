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
  if (std::find(order_.begin(), order_.end(), &c) == order_.end()) order_.push_back(&c);
}

void ControlLayer::ZOrder(Control& c) {
  drawnOn_ = nullptr;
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
  for (const Control* m : moved)
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i] == m) {
        area += drawnAt_[i];
        if (m->Visible) area += m->Bounds(box) & inside;
      }
  if (area.isEmpty()) return;

  const bool autoRedraw = box.AutoRedraw;
  box.AutoRedraw = false;
  for (const QRect& r : area) box.RestoreScreen(r);
  // Every control over the area again, in z-order. One that lies wholly inside it is drawn
  // unclipped, exactly as Compose draws it; the others only inside it.
  for (const Control* c : order_) {
    if (!c->Visible) continue;
    const QRect b = c->Bounds(box) & inside;
    if (!area.intersects(b)) continue;
    if ((QRegion(b) - area).isEmpty()) c->Draw(box);
    else c->Draw(box, area);
  }
  box.AutoRedraw = autoRedraw;
  if (now) box.Flush();
  else box.Post();
  Drawn(box);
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
