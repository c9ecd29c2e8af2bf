/*
 * Fills a sprite's surface and size from a picture file or an in-memory image, dropping any old
 * surface first.
 */
#include "graphics/stretch_sprite.h"

#include "graphics/direct_draw.h"

void StretchSprite::CreateSurface(const std::string& FullName) {
  int32_t w = 0, h = 0;
  Surface.reset();
  Surface = DixuCreateSurface(FullName, w, h);
  width = w;
  height = h;
}

void StretchSprite::CreateSurfaceFromPictureBox(platform::PictureBox& pic) {
  CreateSurfaceFromImage(pic.Image());
}

void StretchSprite::CreateSurfaceFromImage(const QImage& img) {
  Surface.reset();
  width = height = 0;
  // A null image leaves Surface empty and the size 0 by 0.
  if (img.isNull()) return;
  Surface = std::make_unique<platform::Surface>(img);
  width = Surface->Width();
  height = Surface->Height();
}
