// A back buffer: an off-screen surface the size of a picture box, into which a picture is
// composed and from which any rectangle is copied to that picture box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/picture_box.h"
#include "platform/surface.h"

// A clipper bound to a picture box's window. It only records the binding: nothing is
// ever drawn on the primary surface that carries it.
class Clipper {
 public:
  explicit Clipper(const platform::PictureBox* window) : window_(window) {}
  const platform::PictureBox* Window() const { return window_; }

 private:
  const platform::PictureBox* window_;
};

class Backbuff {
 public:
  Backbuff() = default;
  ~Backbuff();
  Backbuff(const Backbuff&) = delete;
  Backbuff& operator=(const Backbuff&) = delete;

  std::unique_ptr<platform::Surface> BackBuffer;   // none until CreatebackBuffer
  std::unique_ptr<Clipper> dixuClipper;
  int32_t width = 0, height = 0;

  // A surface of pic's size in pixels (pic is in pixel scale), and a clipper for it.
  void CreatebackBuffer(platform::PictureBox& pic);
  // Copies the rectangle (x, y, w, h) of the surface to the same place of target.
  void Draw2(platform::PictureBox& target, int32_t x, int32_t y, int32_t w, int32_t h);

  // Test seam: an error code for a copy step (1 take the surface's device context,
  // 2 the target's, 3 give the surface's back), or 0 to let it succeed.
  static std::function<int32_t(int step)> Draw2Fault;
  // Forgets which copy failures have been reported.
  static void ResetFailureReports();
};
