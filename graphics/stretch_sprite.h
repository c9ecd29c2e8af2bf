// A sprite: a surface holding a picture, with its size, used as the source of blits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/picture_box.h"
#include "platform/surface.h"

class StretchSprite {
 public:
  std::unique_ptr<platform::Surface> Surface;   // none when loading failed
  int32_t width = 0, height = 0;                // 0 and 0 when no picture was loaded

  // Loads a picture file; replaces any previous surface.
  void CreateSurface(const std::string& FullName);
  // Takes the persistent image of a picture box, held in memory rather than saved to a
  // file and read back; replaces any previous surface.
  void CreateSurfaceFromPictureBox(platform::PictureBox& pic);
  // Takes an image (shared, not copied); a null image leaves no surface.
  void CreateSurfaceFromImage(const QImage& img);
};
