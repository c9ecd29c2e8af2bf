/*
 * A shape keeps its place either in pixels or in its picture box's scale units, converting through
 * the box on every read and write. Each change of place calls Changed before and after, so the box
 * repaints both the area the shape left and the one it now covers. The box registers the shape at
 * construction, removes it at destruction, and draws it through Paint.
 */
#include "platform/shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/colour.h"
#include "platform/picture_box.h"

namespace platform {

Shape::Shape(PictureBox& container, Kind kind, Keeping keeping)
    : box_(container), kind_(kind), keeping_(keeping) {
  box_.AddWindowless(this);
}

Shape::~Shape() {
  // Its last area is marked for repainting before it leaves the box's list.
  Changed();
  box_.RemoveWindowless(this);
}

void Shape::Move(double left, double top, double width, double height) {
  // Called both before and after the new place is stored, so the old and new areas are both
  // repainted.
  Changed();
  // An InScale shape stores the values as given; an InPixels one converts them once now, so later
  // scale changes leave it where it is.
  if (keeping_ == InScale)
    place_ = QRectF(left, top, width, height);
  else
    place_ = QRectF(box_.XToPixels(left), box_.YToPixels(top), box_.LengthXToPixels(width),
                    box_.LengthYToPixels(height));
  Changed();
}

QRectF Shape::Pixels() const {
  if (keeping_ == InPixels) return place_;
  return QRectF(box_.XToPixels(place_.left()), box_.YToPixels(place_.top()),
                box_.LengthXToPixels(place_.width()), box_.LengthYToPixels(place_.height()));
}

// Each setter rewrites all four values through Move, reading the others back in scale units; for
// an InPixels shape that round trip goes through the box's current scale.
void Shape::SetLeft(double left) { Move(left, Top(), Width(), Height()); }
void Shape::SetTop(double top) { Move(Left(), top, Width(), Height()); }
void Shape::SetSize(double width, double height) { Move(Left(), Top(), width, height); }

double Shape::Left() const {
  // Pixels go back to scale units by adding the scale's origin to the converted distance; widths
  // and heights need no origin.
  return keeping_ == InScale ? place_.left() : box_.ScaleLeft() + box_.PixelsToLengthX(place_.left());
}
double Shape::Top() const {
  return keeping_ == InScale ? place_.top() : box_.ScaleTop() + box_.PixelsToLengthY(place_.top());
}
double Shape::Width() const {
  return keeping_ == InScale ? place_.width() : box_.PixelsToLengthX(place_.width());
}
double Shape::Height() const {
  return keeping_ == InScale ? place_.height() : box_.PixelsToLengthY(place_.height());
}

void Shape::SetVisible(bool visible) {
  // An unchanged visibility skips the repaint.
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void Shape::SetShapeKind(Kind kind) {
  kind_ = kind;
  Changed();
}

void Shape::SetBorderColor(int32_t colour) {
  border_ = colour;
  Changed();
}

void Shape::SetBackColor(int32_t colour) {
  back_ = colour;
  Changed();
}

void Shape::SetFilled(bool filled) {
  filled_ = filled;
  Changed();
}

void Shape::ZOrder() {
  box_.BringToFront(this);
  Changed();
}

QRect Shape::PixelRect() const {
  const QRectF px = Pixels();
  if (!std::isfinite(px.x()) || !std::isfinite(px.y()) || !std::isfinite(px.width()) ||
      !std::isfinite(px.height()))
    return {};
  // Non-finite values give an empty rectangle; the rest are clipped to a million pixels around the
  // origin so the integer rectangle cannot overflow, then grown a pixel each side. For example
  // 10.4,10.4 sized 5x5 aligns to 10,10,6,6 and becomes 9,9,8,8.
  const QRectF r = px.normalized().intersected(QRectF(-1e6, -1e6, 2e6, 2e6));
  return r.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void Shape::Paint(QPainter& p) const {
  if (!visible_) return;
  QRectF r = Pixels().normalized();
  // A shape more than 100000 pixels on a side is not drawn at all.
  if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) ||
      !std::isfinite(r.height()) || r.width() > 1e5 || r.height() > 1e5)
    return;
  if (kind_ == Circle) {
    // A circle takes the shorter side as its diameter, centred: 40 by 20 gives a 20 by 20 circle.
    const double d = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
  }
  // Antialiasing off keeps the outline on whole pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ToQColor(border_), 1));
  p.setBrush(filled_ ? QBrush(ToQColor(back_)) : Qt::NoBrush);
  // The outline lies inside the rectangle, as a one-pixel border does.
  const QRectF inside = r.adjusted(0, 0, -1, -1);
  if (kind_ == Circle) p.drawEllipse(inside);
  else p.drawRect(inside);
}

// Reports the area covered now; callers call it around a change so both old and new areas are
// reported.
void Shape::Changed() { box_.WindowlessChanged(PixelRect()); }

}  // namespace platform
