/*
 * Wraps a QImage kept in 32-bit RGB and passes blits to BlitImage; a new blank surface is clamped
 * in size and filled opaque black.
 */
#include "platform/surface.h"

#include <algorithm>

#include "platform/blit.h"

namespace platform {

Surface::Surface(int width, int height)
    : image_(std::clamp(width, 1, MaxSurfaceSide), std::clamp(height, 1, MaxSurfaceSide),
             QImage::Format_RGB32) {
  image_.fill(0xFF000000u);
}

// Any picture format is converted, so every surface shares one pixel layout.
Surface::Surface(const QImage& picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

void Surface::Blt(const QRect& dstRect, const Surface& src, const QRect& srcRect, bool keyBlack) {
  BlitImage(image_, dstRect, src.image_, srcRect, keyBlack);
}

}  // namespace platform
