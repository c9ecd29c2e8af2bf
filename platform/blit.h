// The one pixel copy behind every blit: rectangle to rectangle, nearest-neighbour
// stretching, black optionally left out, clipped to both images.
#pragma once

#include <QImage>
#include <QRect>

namespace platform {

// Copies srcRect of src onto dstRect of dst (both RGB32). A destination or source rectangle
// with a width or height of 0 or less copies nothing. Destination pixels outside dst, and
// those whose source pixel lies outside src, are left alone. With keyBlack, source pixels
// whose colour is exactly black are skipped.
void BlitImage(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect,
               bool keyBlack);

}  // namespace platform
