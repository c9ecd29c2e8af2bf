// Device-context drawing as GDI offers it: pens, solid brushes, filled polygons and
// stretched copies with colour-on-colour (nearest-neighbour) stretching.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

namespace platform {

struct Pen {
  int32_t Colour = 0;
  int Width = 1;
};
struct Brush {
  int32_t Colour = 0;
};

inline Pen CreatePen(int width, int32_t colour) { return Pen{colour, width}; }
inline Brush CreateSolidBrush(int32_t colour) { return Brush{colour}; }

// Fills the polygon with the brush (alternate filling) and outlines it with the pen.
void Polygon(QImage& dc, const std::vector<QPoint>& vertices, const Pen& pen, const Brush& brush);
// Copies a source rectangle onto a destination rectangle, stretching as needed.
void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                int sw, int sh);
// Same-size copy from (sx, sy) of src to (x, y) of dst.
void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy);

}  // namespace platform
