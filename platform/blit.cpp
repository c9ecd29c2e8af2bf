#include "platform/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The source coordinate sampled for destination offset d: the pixel under d's centre.
inline int Sample(int s0, int sn, int d, int dn) {
  return s0 + static_cast<int>((int64_t(2) * d + 1) * sn / (int64_t(2) * dn));
}

}  // namespace

void BlitImage(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect,
               bool keyBlack) {
  const int w = dstRect.width(), h = dstRect.height();
  const int sw = srcRect.width(), sh = srcRect.height();
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || dst.isNull() || src.isNull()) return;

  const int x0 = std::max(0, dstRect.x()), x1 = std::min(dst.width(), dstRect.x() + w);
  const int y0 = std::max(0, dstRect.y()), y1 = std::min(dst.height(), dstRect.y() + h);
  if (x0 >= x1 || y0 >= y1) return;

  // A copy that writes every pixel of a destination whose pixels are shared with another
  // image gives it pixels of its own without first copying those it is about to overwrite.
  if (!keyBlack && x0 == 0 && y0 == 0 && x1 == dst.width() && y1 == dst.height() &&
      src.rect().contains(srcRect) && dst.format() == QImage::Format_RGB32 && &src != &dst &&
      !dst.isDetached()) {
    QImage own(dst.size(), dst.format());
    if (!own.isNull()) {
      own.setDotsPerMeterX(dst.dotsPerMeterX());
      own.setDotsPerMeterY(dst.dotsPerMeterY());
      own.setDevicePixelRatio(dst.devicePixelRatio());
      dst = std::move(own);
    }
  }

  const bool sameSize = (w == sw && h == sh);
  const int srcW = src.width(), srcH = src.height();
  // Rows are reached through the first line and the stride: one detach check for the copy,
  // not one a row.
  auto* dstBits = dst.bits();
  const qsizetype dstStride = dst.bytesPerLine();
  const uchar* srcBits = src.constBits();
  const qsizetype srcStride = src.bytesPerLine();
  if (!dstBits || !srcBits) return;
  auto dstRow = [&](int y) { return reinterpret_cast<QRgb*>(dstBits + dstStride * y); };
  auto srcRow = [&](int y) { return reinterpret_cast<const QRgb*>(srcBits + srcStride * y); };

  if (sameSize) {
    // Source column x + dx for destination column x; those outside src are left alone.
    const int dx = srcRect.x() - dstRect.x(), dy = srcRect.y() - dstRect.y();
    const int cx0 = std::max(x0, -dx), cx1 = std::min(x1, srcW - dx);
    const int cy0 = std::max(y0, -dy), cy1 = std::min(y1, srcH - dy);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const size_t n = static_cast<size_t>(cx1 - cx0);
    // A row that lies wholly inside src is copied as it is; a clipped one pixel by pixel.
    const bool rowCopy = !keyBlack && cx0 == x0 && cx1 == x1;
    for (int y = cy0; y < cy1; ++y) {
      const QRgb* s = srcRow(y + dy);
      QRgb* o = dstRow(y);
      if (rowCopy) {
        std::memcpy(o + cx0, s + cx0 + dx, sizeof(QRgb) * n);
        continue;
      }
      for (int x = cx0; x < cx1; ++x) {
        const QRgb p = s[x + dx];
        if (keyBlack && (p & 0xFFFFFFu) == 0) continue;
        o[x] = p | 0xFF000000u;
      }
    }
    return;
  }

  std::vector<int> xmap(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const int sx = Sample(srcRect.x(), sw, x - dstRect.x(), w);
    xmap[static_cast<size_t>(x - x0)] = (sx >= 0 && sx < srcW) ? sx : -1;
  }
  for (int y = y0; y < y1; ++y) {
    const int sy = Sample(srcRect.y(), sh, y - dstRect.y(), h);
    if (sy < 0 || sy >= srcH) continue;
    const QRgb* s = srcRow(sy);
    QRgb* o = dstRow(y);
    for (int x = x0; x < x1; ++x) {
      const int sx = xmap[static_cast<size_t>(x - x0)];
      if (sx < 0) continue;
      const QRgb p = s[sx];
      if (keyBlack && (p & 0xFFFFFFu) == 0) continue;
      o[x] = p | 0xFF000000u;
    }
  }
}

}  // namespace platform
