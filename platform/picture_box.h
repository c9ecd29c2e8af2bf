// A picture box: a child window with its own scale (pixels or user units), drawing
// operations in that scale, and an optional persistent image that keeps what is drawn.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What a picture box shows is held in two images of its client size:
// - the screen image: what the window shows; drawing goes here while AutoRedraw is off;
// - the persistent image (Image): drawing goes here while AutoRedraw is on, and the screen
//   then shows it. It keeps its content when AutoRedraw is switched off.
// Changes reach the window when the screens are flushed (FlushScreens, Refresh), which
// repaints synchronously, so they show even while the thread busy-waits.
// An image takes memory only once something is drawn on it (until then it is one colour),
// the persistent image shares the picture's pixels while it shows just the picture, and the
// screen shares the persistent image's while it holds no drawing of its own.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // ---- Placement, in the container's pixels -------------------------------------------
  void Move(double left, double top, double width, double height);
  void SetSize(double width, double height);
  bool Visible() const { return !isHidden(); }
  void SetVisible(bool visible);

  // ---- Scale --------------------------------------------------------------------------
  // Pixel scale: one unit a pixel, origin at the top-left corner.
  void SetScalePixels();
  // A user scale; a width or height of 0 (or not finite) is refused and changes nothing.
  void Scale(double left, double top, double width, double height);
  bool PixelScale() const { return pixelScale_; }
  double ScaleLeft() const { return pixelScale_ ? 0 : scaleLeft_; }
  double ScaleTop() const { return pixelScale_ ? 0 : scaleTop_; }
  double ScaleWidth() const { return pixelScale_ ? width() : scaleWidth_; }
  double ScaleHeight() const { return pixelScale_ ? height() : scaleHeight_; }
  // Positions and lengths between the box's scale and pixels.
  double XToPixels(double x) const;
  double YToPixels(double y) const;
  double LengthXToPixels(double len) const;
  double LengthYToPixels(double len) const;
  double PixelsToLengthX(double px) const;
  double PixelsToLengthY(double px) const;

  // ---- Drawing state ------------------------------------------------------------------
  bool AutoRedraw = false;
  int32_t BackColor = 0;          // what Cls clears to
  int32_t ForeColor = 0;          // text colour
  int32_t FillColor = 0;          // fill of circles while FillStyle is solid
  int FillStyle = 1;              // 0 solid, 1 transparent
  int DrawWidth = 1;              // line width in pixels, whatever the scale
  double CurrentX = 0, CurrentY = 0;
  std::string FontName = "Arial";
  bool FontBold = false;
  double FontSize = 8;            // points

  // ---- Drawing, in the box's scale ----------------------------------------------------
  // Clears the drawing: with AutoRedraw on, the persistent image to BackColor with the
  // picture on it; with it off, the screen back to the persistent image.
  void Cls();
  // The same, but with AutoRedraw on and no picture, an image of the box's own (shared with
  // nothing but a hidden box's screen) is filled in place rather than let go: for a large
  // box drawn over at once, whose pixels then need no fresh memory.
  void ClsInPlace();
  void Line(double x1, double y1, double x2, double y2, int32_t colour);
  void LineBox(double x1, double y1, double x2, double y2, int32_t colour, bool filled);
  // A circle of radius r (measured along the x axis), filled by FillStyle and FillColor.
  void Circle(double x, double y, double r, int32_t colour);
  // An arc, counter-clockwise on screen from start to end (radians, 0 along +x).
  void Arc(double x, double y, double r, int32_t colour, double start, double end);
  void PSet(double x, double y, int32_t colour);   // outside the box: ignored
  int32_t Point(double x, double y) const;         // -1 outside the box
  // Prints with the text's top-left at the current position, transparent, in ForeColor;
  // then the position moves to the start of the next line.
  void Print(std::string_view text);
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  // ---- Images -------------------------------------------------------------------------
  // The image that device-context drawing reaches: the persistent image while AutoRedraw
  // is on, else the screen image. Report what was changed with DcChanged (pixels).
  QImage& Dc();
  // Its size, without making the image.
  QSize DcSize();
  void DcChanged(const QRect& pixels);
  // The image that Dc reaches becomes a copy of this picture of the box's size, sharing the
  // picture's pixels until either is drawn on.
  void DcReplace(const QImage& picture);
  // The screen back to the persistent image inside the rectangle (pixels), as Cls does for
  // the whole box.
  void RestoreScreen(const QRect& pixels);
  // Counts every change to the box's images (drawing, Cls, a picture, a new size): equal
  // counts, no change in between.
  uint64_t Edits() const { return edits_; }
  const QImage& Image();                        // the persistent image
  const QImage& ScreenImage();                  // what the window shows (after a flush)
  // The picture under the drawing; with AutoSize the box takes the picture's size.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  bool AutoSize = false;

  // Paints the box's picture straight onto its window, for a box whose picture is a few
  // flat shapes: while nothing is drawn on the box, it keeps no image of its own, and one
  // is made (from this) only when asked for.
  std::function<void(QPainter&)> Backdrop;

  // ---- Mouse events -------------------------------------------------------------------
  // Button: 1 left, 2 right, 4 middle (a move gives the sum of the buttons held); Shift:
  // 1 shift, 2 control, 4 alt; X and Y in the box's scale, from the whole pixel under the
  // pointer. The second press of a double click raises DblClick, not MouseDown.
  using MouseHandler = std::function<void(int Button, int Shift, float X, float Y)>;
  MouseHandler MouseDown, MouseMove, MouseUp;
  std::function<void()> DblClick;

  // ---- Presentation -------------------------------------------------------------------
  void Flush();                                 // repaint what changed, now
  // Hands what changed to the window without repainting it yet: it shows with the next
  // repaint of any box of the same window (or when events run). One repaint for several
  // boxes is one trip to the display.
  void Post();
  void Refresh();                               // flush, then raise Paint when AutoRedraw is off
  QRegion TakePresented();                      // what flushes showed since the last call
  std::function<void()> Paint;                  // the box's paint event

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void SyncSize();
  QImage& Target();
  void Changed(const QRect& pixels);
  void ChangedAlong(QPoint a, QPoint b, int margin);   // a line from a to b, margin pixels wide
  QPoint ToPixelPoint(double x, double y) const;
  QFont CurrentFont() const;
  void RaiseMouse(const MouseHandler& handler, int button, QMouseEvent* e);

  // An image of the box's size, or only its colour while nothing has been drawn on it.
  struct Layer {
    QImage img;         // null while the layer is all one colour
    QSize size;
    int32_t fill = 0;
  };
  void Materialise(Layer& layer);
  void Resize(Layer& layer, QSize size, int32_t backColour);
  void SetImageToPicture();
  QRegion TakePending();

  bool pixelScale_ = true;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
  Layer screen_, image_;
  QImage picture_;
  bool screenOwn_ = false;       // the screen holds drawing that the persistent image lacks
  QRegion pendingScreen_;        // screen areas changed since the last flush
  QRect pendingImage_;           // persistent-image area to bring to the screen
  QRect pendingScreenBounds_;    // single pixels set on the screen
  QRegion presented_;            // flushed since the screens were last settled
  uint64_t edits_ = 0;
};

// Repaints, now, every picture box with pending changes. Runs before every wait, pump and
// dialog, and at the end of every presentation.
void FlushScreens();
// Lets the display server finish with what was presented, so that the next presentation
// need not wait for it. For waits that would sleep anyway.
void SettleScreens();

}  // namespace platform
