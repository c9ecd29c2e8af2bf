// An off-screen drawing surface in system memory: a 32-bit RGB image, black when made.
#pragma once

#include <QImage>
#include <QRect>

namespace platform {

// The largest side of any surface or picture the program makes.
inline constexpr int MaxSurfaceSide = 8192;

class Surface {
 public:
  Surface(int width, int height);   // sides clamped to 1..MaxSurfaceSide
  explicit Surface(const QImage& picture);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // A blit from src onto this surface (see BlitImage).
  void Blt(const QRect& dstRect, const Surface& src, const QRect& srcRect, bool keyBlack);

 private:
  QImage image_;
};

}  // namespace platform
