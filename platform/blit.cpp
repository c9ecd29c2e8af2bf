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
  std::vector<int> xmap(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const int d = x - dstRect.x();
    const int sx = sameSize ? srcRect.x() + d : Sample(srcRect.x(), sw, d, w);
    xmap[static_cast<size_t>(x - x0)] = (sx >= 0 && sx < src.width()) ? sx : -1;
  }
  // A same-size copy without a key whose source row lies wholly inside src is a row copy.
  const bool rowCopy = sameSize && !keyBlack && xmap.front() >= 0 && xmap.back() >= 0;

  for (int y = y0; y < y1; ++y) {
    const int d = y - dstRect.y();
    const int sy = sameSize ? srcRect.y() + d : Sample(srcRect.y(), sh, d, h);
    if (sy < 0 || sy >= src.height()) continue;
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
    auto* o = reinterpret_cast<QRgb*>(dst.scanLine(y));
    if (rowCopy) {
      std::memcpy(o + x0, s + xmap.front(), sizeof(QRgb) * static_cast<size_t>(x1 - x0));
      continue;
    }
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
