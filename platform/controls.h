// Line, shape, label and image controls: not windows of their own but pictures that the
// picture box holding them draws above its own drawing, in z-order.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture_box.h"

namespace platform {

// Positions and sizes are in the holding box's scale when it is drawn.
struct Control {
  virtual ~Control() = default;
  bool Visible = true;
  // Draws the control on the box, only inside the clip unless it is empty.
  void Draw(PictureBox& box, const QRegion& clip = QRegion()) const;
  // The pixels the control covers on the box (empty: it draws nothing).
  virtual QRect Bounds(const PictureBox& box) const = 0;

 protected:
  friend class ControlLayer;
  virtual void Paint(QPainter& p, const PictureBox& box) const = 0;
};

struct LineControl : Control {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t BorderColor = 0;
  int BorderWidth = 1;
  QRect Bounds(const PictureBox& box) const override;

 protected:
  void Paint(QPainter& p, const PictureBox& box) const override;
};

struct ShapeControl : Control {
  enum Kind { Rectangle = 0, Circle = 3 };
  double Left = 0, Top = 0, Width = 0, Height = 0;
  Kind Shape = Rectangle;
  int32_t BorderColor = 0;
  int BorderWidth = 1;         // 0: no border
  bool BackOpaque = false;     // the inside filled with BackColor
  int32_t BackColor = 0;
  QRect Bounds(const PictureBox& box) const override;

 protected:
  void Paint(QPainter& p, const PictureBox& box) const override;
};

// A caption centred across the label's width, on its own background unless transparent.
struct LabelControl : Control {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  int32_t ForeColor = 0, BackColor = 0;
  bool BackOpaque = true;
  std::string FontName = "Arial";
  bool FontBold = false;
  double FontSize = 8;
  QRect Bounds(const PictureBox& box) const override;
  // The height in pixels that the caption needs in the label's font.
  int CaptionPixelHeight(const PictureBox& box) const;
  // The caption's font, as it is drawn in the box.
  QFont CaptionFont(const PictureBox& box) const;

 protected:
  void Paint(QPainter& p, const PictureBox& box) const override;
};

// A picture stretched over the control's rectangle.
struct ImageControl : Control {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  QImage Picture;
  QRect Bounds(const PictureBox& box) const override;

 protected:
  void Paint(QPainter& p, const PictureBox& box) const override;
};

// The controls of one picture box, lowest first.
class ControlLayer {
 public:
  void Add(Control& c);
  void ZOrder(Control& c);   // brings a control to the front
  // The box shows its persistent image with the visible controls over it: at once, or
  // (now false) with the next repaint of its window.
  void Compose(PictureBox& box, bool now = true);
  // The same picture as Compose, after only the given controls changed (moved, shown,
  // hidden, recoloured) since the last Compose on this box: the pixels they covered then
  // and cover now go back to the persistent image and get the controls over them again.
  // Anything else drawn on the box since, or a new size or scale, makes it a Compose.
  void ComposeMoved(PictureBox& box, std::initializer_list<const Control*> moved, bool now = true);
  const std::vector<Control*>& Order() const { return order_; }

 private:
  // What a control drew over the whole box at its last Compose, kept as runs of pixels when
  // it sets each pixel it touches whatever lay there before (solid lines and fills, text on
  // its own background): drawing it again inside an area is copying its runs there.
  struct Stamp {
    bool made = false;    // tried since the last Compose (solid or not)
    bool solid = false;
    QImage pixels;        // the drawing, over the box
    std::vector<int> rowRuns;                 // per row of at: where its runs begin in runs
    std::vector<std::pair<int, int>> runs;    // x from, x to (not included)
    QRect at;
  };
  // The control drawn inside area (box pixels) as Compose draws it, from its stamp: false
  // when it has none that serves.
  bool DrawStamp(size_t i, PictureBox& box, const QRegion& area);
  void MakeStamp(Stamp& stamp, const Control& c, PictureBox& box);
  void Drawn(const PictureBox& box);
  static std::array<double, 4> ScaleOf(const PictureBox& box);
  std::vector<Control*> order_;
  std::vector<Stamp> stamps_;   // one per control of order_, valid while drawnOn_ is
  // What the last Compose left on the screen: on which box, at which size and scale, the
  // box's edit count after it, and where each control of order_ was drawn.
  const PictureBox* drawnOn_ = nullptr;
  QSize drawnSize_;
  std::array<double, 4> drawnScale_ = {};
  uint64_t drawnEdits_ = 0;
  std::vector<QRect> drawnAt_;
};

}  // namespace platform
