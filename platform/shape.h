// A windowless shape control: a rectangle or a circle that its picture box draws above its
// own drawing. It takes no mouse events. Its place is given in the box's scale and kept in
// pixels, so a later change of the box's scale does not move it; a shape made to keep its
// place in the scale instead follows the box when the box is resized.
#pragma once

#include <QRect>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace platform {

class PictureBox;

class Shape {
 public:
  enum Kind { Rectangle = 0, Circle = 3 };   // a circle fills the middle of its rectangle

  enum Keeping { InPixels, InScale };
  explicit Shape(PictureBox& container, Kind kind = Rectangle, Keeping keeping = InPixels);
  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  // ---- Place, in the container's scale ----------------------------------------------------
  void Move(double left, double top, double width, double height);
  void SetLeft(double left);
  void SetTop(double top);
  void SetSize(double width, double height);
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;

  // ---- Look -------------------------------------------------------------------------------
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  Kind ShapeKind() const { return kind_; }
  void SetShapeKind(Kind kind);
  int32_t BorderColor() const { return border_; }
  void SetBorderColor(int32_t colour);
  int32_t BackColor() const { return back_; }
  void SetBackColor(int32_t colour);
  bool Filled() const { return filled_; }     // the inside painted in BackColor
  void SetFilled(bool filled);
  // To the front of the container's windowless controls.
  void ZOrder();

  // The pixels it covers in its container, border included.
  QRect PixelRect() const;
  void Paint(QPainter& p) const;

 private:
  void Changed();
  QRectF Pixels() const;
  PictureBox& box_;
  Kind kind_;
  Keeping keeping_;
  QRectF place_;              // left, top, width, height: pixels, or units of the scale
  bool visible_ = true;
  int32_t border_ = 0;
  int32_t back_ = 0xFFFFFF;
  bool filled_ = false;
};

}  // namespace platform
