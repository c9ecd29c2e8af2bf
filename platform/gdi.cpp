/*
 * Draws onto a QImage as GDI does. Polygon paints with QPainter, without smoothing, with a pen at
 * least one pixel wide and odd-even filling. StretchBlt and BitBlt hand their rectangles to
 * BlitImage; BitBlt gives the source the destination's size.
 */
#include "platform/gdi.h"

#include <QPainter>
#include <QPolygon>

#include "platform/blit.h"
#include "platform/colour.h"

namespace platform {

void Polygon(QImage& dc, const std::vector<QPoint>& vertices, const Pen& pen, const Brush& brush) {
  // A null image or an empty vertex list draws nothing.
  if (dc.isNull() || vertices.empty()) return;
  QPainter p(&dc);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ToQColor(pen.Colour), std::max(1, pen.Width)));
  p.setBrush(ToQColor(brush.Colour));
  p.drawPolygon(QPolygon(QList<QPoint>(vertices.begin(), vertices.end())), Qt::OddEvenFill);
}

void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                int sw, int sh) {
  BlitImage(dst, QRect(x, y, w, h), src, QRect(sx, sy, sw, sh), false);
}

void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy) {
  BlitImage(dst, QRect(x, y, w, h), src, QRect(sx, sy, w, h), false);
}

}  // namespace platform
