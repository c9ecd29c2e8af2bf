#include "platform/picture_box.h"

#include <QBackingStore>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/blit.h"
#include "platform/colour.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/surface.h"

namespace platform {

namespace {

// Whether waits settle what was presented. Under X11 with shared memory, Qt's next paint over
// pixels it has sent waits for the server to have read them: a round trip, long when the
// server is slow to be scheduled.
bool ScreensSettle() {
  static const bool settle = QGuiApplication::platformName() == QLatin1String("xcb") &&
                             !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  return settle;
}

std::set<PictureBox*>& Boxes() {
  static std::set<PictureBox*> boxes;
  return boxes;
}

int RoundPx(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), -1.0e9, 1.0e9));
}

QImage Blank(QSize size, int32_t colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(ToQRgb(colour));
  return img;
}

// A painter on an image as GDI draws: no smoothing of lines, text or pictures.
struct Painter : QPainter {
  explicit Painter(QImage& img) : QPainter(&img) {
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, false);
    setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
};

QPen LinePen(int32_t colour, int width) {
  return QPen(ToQColor(colour), std::max(1, width), Qt::SolidLine,
              width > 1 ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin);
}

// Copies the region of img (widget pixels) into the image the painter paints on, when that
// is a plain RGB32 image reached by a whole-pixel shift and the region lies inside both it
// and the painter's system clip. False, with nothing copied, otherwise.
bool CopyToDevice(QPainter& p, const QRegion& region, const QImage& img) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || img.format() != QImage::Format_RGB32 || img.devicePixelRatio() != 1.0) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  if (target->format() != QImage::Format_RGB32 || target->devicePixelRatio() != 1.0) return false;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return false;
  const double fx = t.dx(), fy = t.dy();
  if (fx != std::floor(fx) || fy != std::floor(fy) || std::fabs(fx) > 1e6 || std::fabs(fy) > 1e6) return false;
  const QPoint shift(static_cast<int>(fx), static_cast<int>(fy));
  const QRect inside = target->rect();
  for (const QRect& r : region)
    if (!img.rect().contains(r) || !inside.contains(r.translated(shift))) return false;
  // The system clip is the area being repainted, usually the region itself.
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty()) {
    const QRegion moved = region.translated(shift);
    if (moved != clip && !(moved - clip).isEmpty()) return false;
  }
  for (const QRect& r : region)
    BlitImage(*target, r.translated(shift), img, r, false);
  return true;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  Boxes().insert(this);
}

PictureBox::~PictureBox() { Boxes().erase(this); }

void PictureBox::Move(double left, double top, double width, double height) {
  setGeometry(RoundPx(left), RoundPx(top), std::max(0, RoundPx(width)), std::max(0, RoundPx(height)));
  SyncSize();
}

void PictureBox::SetSize(double width, double height) {
  resize(std::max(0, RoundPx(width)), std::max(0, RoundPx(height)));
  SyncSize();
}

void PictureBox::SetVisible(bool visible) { setVisible(visible); }

void PictureBox::SetScalePixels() { pixelScale_ = true; }

void PictureBox::Scale(double left, double top, double w, double h) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(w) || !std::isfinite(h) ||
      w == 0 || h == 0)
    return;
  pixelScale_ = false;
  scaleLeft_ = left;
  scaleTop_ = top;
  scaleWidth_ = w;
  scaleHeight_ = h;
}

double PictureBox::XToPixels(double x) const { return (x - ScaleLeft()) * width() / ScaleWidth(); }
double PictureBox::YToPixels(double y) const { return (y - ScaleTop()) * height() / ScaleHeight(); }
double PictureBox::LengthXToPixels(double len) const { return len * width() / ScaleWidth(); }
double PictureBox::LengthYToPixels(double len) const { return len * height() / ScaleHeight(); }
double PictureBox::PixelsToLengthX(double px) const {
  return width() > 0 ? px * ScaleWidth() / width() : 0;
}
double PictureBox::PixelsToLengthY(double px) const {
  return height() > 0 ? px * ScaleHeight() / height() : 0;
}

QPoint PictureBox::ToPixelPoint(double x, double y) const {
  return {RoundPx(XToPixels(x)), RoundPx(YToPixels(y))};
}

void PictureBox::Materialise(Layer& layer) {
  if (!layer.img.isNull() || layer.size.isEmpty()) return;
  layer.img = Blank(layer.size, layer.fill);
  if (Backdrop) {
    QPainter p(&layer.img);
    Backdrop(p);
  }
}

void PictureBox::Resize(Layer& layer, QSize s, int32_t backColour) {
  if (layer.size == s) return;
  ++edits_;
  // A new image is blank in the colour of the moment; a resized one keeps what it held, and
  // the area it gains takes that colour.
  if (layer.size.isEmpty() || s.isEmpty()) {
    layer = Layer{QImage(), s, backColour};
    return;
  }
  const bool shrinks = s.width() <= layer.size.width() && s.height() <= layer.size.height();
  if (layer.img.isNull() && (shrinks || layer.fill == backColour)) {
    layer.size = s;
    return;
  }
  Materialise(layer);
  QImage next = Blank(s, backColour);
  BlitImage(next, layer.img.rect(), layer.img, layer.img.rect(), false);
  layer.img = std::move(next);
  layer.size = s;
}

void PictureBox::SyncSize() {
  // However large the window, its images stay within what a surface may be.
  const QSize s = size().boundedTo(QSize(MaxSurfaceSide, MaxSurfaceSide));
  const bool shared = !screenOwn_ && screen_.img.constBits() == image_.img.constBits() &&
                      screen_.size == image_.size && screen_.fill == image_.fill;
  Resize(image_, s, BackColor);
  if (shared) screen_ = image_;
  else Resize(screen_, s, BackColor);
}

QImage& PictureBox::Target() {
  SyncSize();
  if (AutoRedraw) {
    Materialise(image_);
    return image_.img;
  }
  screenOwn_ = true;
  Materialise(screen_);
  return screen_.img;
}

void PictureBox::Changed(const QRect& px) {
  const QRect r = px.intersected(rect());
  if (r.isEmpty()) return;
  ++edits_;
  if (AutoRedraw) pendingImage_ |= r;
  else pendingScreen_ += r;
}

void PictureBox::ChangedAlong(QPoint a, QPoint b, int margin) {
  // A slanted line changes only the pixels near it: it is reported as short pieces, each with
  // its own box, rather than as one box over the whole slope. Every piece's ends are within a
  // pixel of the line, so the margin grows by one.
  const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
  const int64_t length = std::max(std::abs(dx), std::abs(dy));
  const int64_t pieces = std::clamp<int64_t>(length / 64, 1, 32);
  if (pieces == 1 || dx == 0 || dy == 0 || AutoRedraw) {
    Changed(QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin));
    return;
  }
  const int m = margin + 1;
  QRegion area;
  QPoint from = a;
  for (int64_t i = 1; i <= pieces; ++i) {
    const QPoint to(static_cast<int>(a.x() + dx * i / pieces), static_cast<int>(a.y() + dy * i / pieces));
    area += QRect(from, to).normalized().adjusted(-m, -m, m, m);
    from = to;
  }
  area &= rect();
  if (area.isEmpty()) return;
  ++edits_;
  pendingScreen_ += area;
}

QImage& PictureBox::Dc() { return Target(); }

QSize PictureBox::DcSize() {
  SyncSize();
  return (AutoRedraw ? image_ : screen_).size;
}

void PictureBox::DcReplace(const QImage& picture) {
  SyncSize();
  Layer& layer = AutoRedraw ? image_ : screen_;
  if (!layer.size.isEmpty() && picture.size() == layer.size && picture.format() == QImage::Format_RGB32) {
    // The image that Dc would make is replaced whole: it is not made first.
    if (!AutoRedraw) screenOwn_ = true;
    layer.img = picture;
  } else {
    QImage& dc = Target();
    BlitImage(dc, dc.rect(), picture, picture.rect(), false);
  }
  Changed(rect());
}
void PictureBox::DcChanged(const QRect& pixels) { Changed(pixels); }

const QImage& PictureBox::Image() {
  SyncSize();
  Materialise(image_);
  return image_.img;
}

const QImage& PictureBox::ScreenImage() {
  SyncSize();
  if (!pendingImage_.isEmpty()) Flush();
  Materialise(screen_);
  return screen_.img;
}

void PictureBox::SetImageToPicture() {
  // BackColor with the picture on it; a picture that covers the box is the image itself.
  if (picture_.isNull()) {
    image_.img = QImage();
    image_.fill = BackColor;
  } else if (picture_.size() == image_.size) {
    image_.img = picture_;
  } else {
    image_.img = image_.size.isEmpty() ? QImage() : Blank(image_.size, BackColor);
    if (!image_.img.isNull()) BlitImage(image_.img, picture_.rect(), picture_, picture_.rect(), false);
  }
  pendingImage_ = rect();
  ++edits_;
}

void PictureBox::RestoreScreen(const QRect& pixels) {
  SyncSize();
  const QRect r = pixels.intersected(QRect(QPoint(0, 0), screen_.size));
  if (r.isEmpty()) return;
  ++edits_;
  pendingScreen_ += r;
  // A screen without drawing of its own already shows the persistent image.
  if (!screenOwn_) return;
  Materialise(screen_);
  if (image_.img.isNull()) {
    QPainter p(&screen_.img);
    p.fillRect(r, ToQColor(image_.fill));
  } else {
    BlitImage(screen_.img, r, image_.img, r, false);
  }
}

void PictureBox::Cls() {
  SyncSize();
  CurrentX = ScaleLeft();
  CurrentY = ScaleTop();
  ++edits_;
  if (AutoRedraw) {
    SetImageToPicture();
  } else {
    screen_ = image_;
    screenOwn_ = false;
    pendingScreen_ = QRegion(rect());
  }
}

void PictureBox::ClsInPlace() {
  SyncSize();
  QImage& img = image_.img;
  const bool hiddenCopy = !isVisible() && !screenOwn_ && screen_.img.constBits() == img.constBits();
  if (hiddenCopy) screen_.img = QImage();
  if (!AutoRedraw || !picture_.isNull() || img.isNull() || !img.isDetached() ||
      img.size() != image_.size || img.format() != QImage::Format_RGB32) {
    if (hiddenCopy) screen_.img = img;
    Cls();
    return;
  }
  CurrentX = ScaleLeft();
  CurrentY = ScaleTop();
  ++edits_;
  img.fill(ToQRgb(BackColor));
  image_.fill = BackColor;
  pendingImage_ = rect();
  ++edits_;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, int32_t colour) {
  QImage& img = Target();
  if (img.isNull()) return;
  const QPoint a = ToPixelPoint(x1, y1), b = ToPixelPoint(x2, y2);
  {
    Painter p(img);
    p.setPen(LinePen(colour, DrawWidth));
    p.drawLine(a, b);
  }
  ChangedAlong(a, b, DrawWidth + 1);
  CurrentX = x2;
  CurrentY = y2;
}

void PictureBox::LineBox(double x1, double y1, double x2, double y2, int32_t colour, bool filled) {
  QImage& img = Target();
  if (img.isNull()) return;
  const QRect r = QRect(ToPixelPoint(x1, y1), ToPixelPoint(x2, y2)).normalized();
  {
    Painter p(img);
    if (filled) {
      p.fillRect(r, ToQColor(colour));
    } else {
      p.setPen(LinePen(colour, DrawWidth));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }
  Changed(r.adjusted(-DrawWidth, -DrawWidth, DrawWidth, DrawWidth));
  CurrentX = x2;
  CurrentY = y2;
}

void PictureBox::Circle(double x, double y, double r, int32_t colour) {
  QImage& img = Target();
  if (img.isNull()) return;
  const QPoint c = ToPixelPoint(x, y);
  const double rp = std::fabs(LengthXToPixels(r));
  if (!std::isfinite(rp) || rp > 4.0 * MaxSurfaceSide) return;
  {
    Painter p(img);
    p.setPen(LinePen(colour, DrawWidth));
    if (FillStyle == 0) p.setBrush(ToQColor(FillColor));
    p.drawEllipse(QPointF(c), rp, rp);
  }
  const int m = static_cast<int>(std::ceil(rp)) + DrawWidth + 1;
  Changed(QRect(c.x() - m, c.y() - m, 2 * m + 1, 2 * m + 1));
  CurrentX = x;
  CurrentY = y;
}

void PictureBox::Arc(double x, double y, double r, int32_t colour, double start, double end) {
  QImage& img = Target();
  if (img.isNull()) return;
  const QPoint c = ToPixelPoint(x, y);
  const double rp = std::fabs(LengthXToPixels(r));
  if (!std::isfinite(rp) || rp > 4.0 * MaxSurfaceSide) return;
  constexpr double kTwoPi = 6.283185307179586;
  double span = end - start;
  if (span < 0) span += kTwoPi;
  const double toSixteenths = 16.0 * 180.0 / 3.141592653589793;
  {
    Painter p(img);
    p.setPen(LinePen(colour, DrawWidth));
    p.drawArc(QRectF(c.x() - rp, c.y() - rp, 2 * rp, 2 * rp), RoundPx(start * toSixteenths),
              RoundPx(span * toSixteenths));
  }
  const int m = static_cast<int>(std::ceil(rp)) + DrawWidth + 1;
  Changed(QRect(c.x() - m, c.y() - m, 2 * m + 1, 2 * m + 1));
  CurrentX = x;
  CurrentY = y;
}

void PictureBox::PSet(double x, double y, int32_t colour) {
  QImage& img = Target();
  const QPoint p = ToPixelPoint(x, y);
  CurrentX = x;
  CurrentY = y;
  if (DrawWidth > 1) {
    const int m = DrawWidth / 2;
    Painter pa(img);
    pa.fillRect(QRect(p.x() - m, p.y() - m, DrawWidth, DrawWidth), ToQColor(colour));
    Changed(QRect(p.x() - m, p.y() - m, DrawWidth, DrawWidth));
    return;
  }
  if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height()) return;
  ++edits_;
  reinterpret_cast<QRgb*>(img.scanLine(p.y()))[p.x()] = ToQRgb(colour);
  if (AutoRedraw) pendingImage_ |= QRect(p, QSize(1, 1));
  else pendingScreenBounds_ |= QRect(p, QSize(1, 1));
}

int32_t PictureBox::Point(double x, double y) const {
  const Layer& layer = AutoRedraw ? image_ : screen_;
  const QPoint p = ToPixelPoint(x, y);
  if (p.x() < 0 || p.y() < 0 || p.x() >= layer.size.width() || p.y() >= layer.size.height()) return -1;
  return FromQRgb(layer.img.isNull() ? ToQRgb(layer.fill) : layer.img.pixel(p));
}

QFont PictureBox::CurrentFont() const { return MakeFont(FontName, FontBold, FontSize, logicalDpiY()); }

void PictureBox::Print(std::string_view text) {
  QImage& img = Target();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont f = CurrentFont();
  const QFontMetricsF fm(f);
  const QPoint at = ToPixelPoint(CurrentX, CurrentY);
  if (!img.isNull()) {
    Painter p(img);
    p.setFont(f);
    p.setPen(ToQColor(ForeColor));
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()), s);
  }
  Changed(QRect(at.x() - 1, at.y() - 1, static_cast<int>(std::ceil(fm.horizontalAdvance(s))) + 2,
                static_cast<int>(std::ceil(fm.height())) + 2));
  CurrentX = ScaleLeft();
  CurrentY += PixelsToLengthY(fm.height());
}

double PictureBox::TextWidth(std::string_view text) const {
  const QFontMetricsF fm(CurrentFont());
  return PixelsToLengthX(fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

double PictureBox::TextHeight(std::string_view) const {
  const QFontMetricsF fm(CurrentFont());
  return PixelsToLengthY(fm.height());
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  if (AutoSize && !picture_.isNull()) resize(picture_.size());
  SyncSize();
  SetImageToPicture();
}

QRegion PictureBox::TakePending() {
  SyncSize();
  QRegion r = pendingScreen_;
  if (!pendingScreenBounds_.isEmpty()) r += pendingScreenBounds_;
  if (!pendingImage_.isEmpty()) {
    // The screen takes the persistent image's pixels as they are (no copy) where that gives
    // the same picture: the whole image changed, or the screen holds nothing of its own and
    // is not shown or not drawn yet. A shown screen that is drawn on again and again keeps
    // its own pixels and takes only the changed area.
    const bool whole = pendingImage_.contains(QRect(QPoint(0, 0), image_.size));
    if (whole || (!screenOwn_ && (!isVisible() || screen_.img.isNull()))) {
      screen_ = image_;
      screenOwn_ = false;
    } else {
      Materialise(screen_);
      Materialise(image_);
      BlitImage(screen_.img, pendingImage_, image_.img, pendingImage_, false);
    }
    r += pendingImage_;
  }
  pendingScreen_ = QRegion();
  pendingScreenBounds_ = QRect();
  pendingImage_ = QRect();
  return r;
}

void PictureBox::Flush() {
  const QRegion r = TakePending();
  if (r.isEmpty() || !isVisible()) return;
  repaint(r);
  if (ScreensSettle()) {
    presented_ += r;
    // Many presentations without a wait between: their outline serves as well.
    if (presented_.rectCount() > 64) presented_ = presented_.boundingRect();
  }
}

QRegion PictureBox::TakePresented() { return std::exchange(presented_, QRegion()); }

void PictureBox::Post() {
  const QRegion r = TakePending();
  if (!r.isEmpty() && isVisible()) update(r);
}

void PictureBox::Refresh() {
  Flush();
  if (!AutoRedraw && Paint) {
    Paint();
    Flush();
  }
}

void PictureBox::paintEvent(QPaintEvent* e) {
  SyncSize();
  QPainter p(this);
  if (screen_.img.isNull() && Backdrop) {
    p.setClipRegion(e->region() & QRect(QPoint(0, 0), screen_.size));
    p.fillRect(e->rect(), ToQColor(screen_.fill));
    Backdrop(p);
    return;
  }
  if (screen_.img.isNull()) {
    const QRegion inside = e->region() & QRect(QPoint(0, 0), screen_.size);
    for (const QRect& r : inside) p.fillRect(r, ToQColor(screen_.fill));
    return;
  }
  // Into the window's own raster image, the lines are copied straight: for an opaque image
  // of the same format that is exactly what the painter would do, without its clipping.
  if (CopyToDevice(p, e->region(), screen_.img)) return;
  // One rectangle at a time, each the painter's whole clip: under a clip of many rectangles
  // the raster engine blends span by span and hands tall areas to worker threads, which
  // costs more than the copy; under a single rectangle it copies the lines straight.
  for (const QRect& r : e->region()) {
    p.setClipRect(r);
    p.drawImage(r.topLeft(), screen_.img, r);
  }
}

void PictureBox::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!AutoRedraw && Paint) Paint();
}

namespace {

int ButtonCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

void PictureBox::RaiseMouse(const MouseHandler& handler, int button, QMouseEvent* e) {
  if (!handler) return;
  // Whole pixels first: a fractional position would turn every pointer warp into a move.
  double px = std::floor(e->position().x()), py = std::floor(e->position().y());
  // While the pointer is confined here, positions stay inside the box even where only a
  // mouse grab holds it.
  if (CursorConfinedTo() == this && width() > 0 && height() > 0) {
    px = std::clamp(px, 0.0, width() - 1.0);
    py = std::clamp(py, 0.0, height() - 1.0);
  }
  handler(button, ShiftCode(e->modifiers()), static_cast<float>(ScaleLeft() + PixelsToLengthX(px)),
          static_cast<float>(ScaleTop() + PixelsToLengthY(py)));
}

void PictureBox::mousePressEvent(QMouseEvent* e) { RaiseMouse(MouseDown, ButtonCode(e->button()), e); }
void PictureBox::mouseMoveEvent(QMouseEvent* e) { RaiseMouse(MouseMove, ButtonCode(e->buttons()), e); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) { RaiseMouse(MouseUp, ButtonCode(e->button()), e); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {
  if (DblClick) DblClick();
}

void FlushScreens() {
  for (PictureBox* b : Boxes()) b->Flush();
}

void SettleScreens() {
  if (!ScreensSettle()) return;
  // An empty paint over what was presented makes that round trip now, inside a wait of ours.
  std::map<QWidget*, QRegion> windows;
  for (PictureBox* b : Boxes()) {
    const QRegion presented = b->TakePresented();
    if (!presented.isEmpty() && b->isVisible())
      windows[b->window()] += presented.translated(b->mapTo(b->window(), QPoint(0, 0)));
  }
  for (const auto& [w, region] : windows) {
    QBackingStore* store = w->backingStore();
    // A translucent window's paint begins by clearing its pixels: left alone.
    if (!store || !w->windowHandle() || w->windowHandle()->format().hasAlpha()) continue;
    store->beginPaint(region);
    store->endPaint();
  }
}

}  // namespace platform
