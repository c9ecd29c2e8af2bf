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

}  // namespace

void LineControl::Draw(PictureBox& box) const {
  QImage& dc = box.Dc();
  const QPoint a(Px(box.XToPixels(X1)), Px(box.YToPixels(Y1)));
  const QPoint b(Px(box.XToPixels(X2)), Px(box.YToPixels(Y2)));
  {
    AliasedPainter p(dc);
    p.setPen(BorderPen(BorderColor, BorderWidth));
    p.drawLine(a, b);
  }
  const int m = BorderWidth + 1;
  box.DcChanged(QRect(a, b).normalized().adjusted(-m, -m, m, m));
}

void ShapeControl::Draw(PictureBox& box) const {
  QImage& dc = box.Dc();
  QRect r = PixelRect(box, Left, Top, Width, Height);
  if (r.width() <= 0 || r.height() <= 0) return;
  if (Shape == Circle) {
    // A circle as large as the shorter side, centred in the rectangle.
    const int d = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
  }
  {
    AliasedPainter p(dc);
    // The border lies inside the rectangle; a width of 0 draws none.
    const int w = std::max(0, BorderWidth);
    const QRectF inner = QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
    if (w > 0) p.setPen(BorderPen(BorderColor, w));
    else p.setPen(Qt::NoPen);
    if (BackOpaque) p.setBrush(ToQColor(BackColor));
    if (Shape == Circle) p.drawEllipse(inner);
    else p.drawRect(inner);
  }
  box.DcChanged(r.adjusted(-1, -1, 1, 1));
}

int LabelControl::CaptionPixelHeight(const PictureBox& box) const {
  return QFontMetrics(MakeFont(FontName, FontBold, FontSize, box.logicalDpiY())).height();
}

void LabelControl::Draw(PictureBox& box) const {
  QImage& dc = box.Dc();
  const QRect r = PixelRect(box, Left, Top, Width, Height);
  if (r.width() <= 0 || r.height() <= 0) return;
  {
    AliasedPainter p(dc);
    if (BackOpaque) p.fillRect(r, ToQColor(BackColor));
    p.setFont(MakeFont(FontName, FontBold, FontSize, box.logicalDpiY()));
    p.setPen(ToQColor(ForeColor));
    p.setClipRect(r);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(Caption));
  }
  box.DcChanged(r);
}

void ImageControl::Draw(PictureBox& box) const {
  if (Picture.isNull()) return;
  QImage& dc = box.Dc();
  const QRect r = PixelRect(box, Left, Top, Width, Height);
  if (r.width() <= 0 || r.height() <= 0) return;
  {
    AliasedPainter p(dc);
    p.drawImage(r, Picture);
  }
  box.DcChanged(r);
}

void ControlLayer::Add(Control& c) {
  if (std::find(order_.begin(), order_.end(), &c) == order_.end()) order_.push_back(&c);
}

void ControlLayer::ZOrder(Control& c) {
  order_.erase(std::remove(order_.begin(), order_.end(), &c), order_.end());
  order_.push_back(&c);
}

void ControlLayer::Compose(PictureBox& box, bool now) const {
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
}

}  // namespace platform
