#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>
#include <QScreen>
#include <cmath>

#include "platform/rounding.h"

namespace platform {

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new PictureBox) {
  setCentralWidget(client_);
  client_->AutoRedraw = true;
  // Key preview: the form sees the keys of all its controls first.
  qApp->installEventFilter(this);
}

// A hidden window receives no resize events, so its client area is laid out on demand.
void Form::LayOutClient() {
  if (isVisible() || !layout()) return;
  layout()->invalidate();
  layout()->activate();
}

int Form::ScaleWidth() {
  LayOutClient();
  return client_->width();
}

int Form::ScaleHeight() {
  LayOutClient();
  return client_->height();
}

int Form::WindowState() const {
  const Qt::WindowStates s = windowState();
  if (s & Qt::WindowMinimized) return WindowMinimised;
  if (s & Qt::WindowMaximized) return WindowMaximised;
  return WindowNormal;
}

void Form::SetWindowState(int state) {
  Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == WindowMinimised) s |= Qt::WindowMinimized;
  if (state == WindowMaximised) s |= Qt::WindowMaximized;
  setWindowState(s);
}

void Form::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void Form::Refresh() {
  FlushScreens();
  if (isVisible()) repaint();
}

void Form::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FitRequestedOuterSize();
  Form_Resize();
}

void Form::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  FitRequestedOuterSize();
}

void Form::FitRequestedOuterSize() {
  if (requestedOuter_.isEmpty() || !testAttribute(Qt::WA_WState_Created) ||
      WindowState() != WindowNormal)
    return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isEmpty()) return;
  const QSize inside = (requestedOuter_ - frame).expandedTo(QSize(1, 1));
  requestedOuter_ = QSize();
  if (inside != size()) resize(inside);
}

void Form::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) {
    FitRequestedOuterSize();
    Form_Resize();
  }
}

}  // namespace platform

namespace platform {

namespace {

double Dpi(const QWidget* w, bool x) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  const double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
  return dpi > 0 && std::isfinite(dpi) ? dpi : 96.0;
}

const QScreen* ScreenOf(const QWidget* w) {
  return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

double Form::TwipsPerPixelX() const { return 1440.0 / Dpi(this, true); }
double Form::TwipsPerPixelY() const { return 1440.0 / Dpi(this, false); }

int32_t Form::Left() const { return RoundI32(frameGeometry().x() * TwipsPerPixelX()); }
int32_t Form::Top() const { return RoundI32(frameGeometry().y() * TwipsPerPixelY()); }
int32_t Form::Width() const {
  return RoundI32(frameGeometry().width() * TwipsPerPixelX());
}
int32_t Form::Height() const {
  return RoundI32(frameGeometry().height() * TwipsPerPixelY());
}

void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  // The outer rectangle: the frame the window manager adds (none until it has decorated
  // the window) comes off the size of the inside.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize outer(RoundI32(width / tx), RoundI32(height / ty));
  // Until the frame is known the inside takes the whole size; it shrinks once it is.
  requestedOuter_ = frame.isEmpty() ? outer : QSize();
  move(RoundI32(left / tx), RoundI32(top / ty));
  resize((outer - frame).expandedTo(QSize(1, 1)));
}

int32_t Form::ScreenWidth() const {
  const QScreen* s = ScreenOf(this);
  return s ? RoundI32(s->geometry().width() * TwipsPerPixelX()) : 0;
}

int32_t Form::ScreenHeight() const {
  const QScreen* s = ScreenOf(this);
  return s ? RoundI32(s->geometry().height() * TwipsPerPixelY()) : 0;
}

QRect Form::AvailableTwips() const {
  const QScreen* s = ScreenOf(this);
  if (!s) return {};
  const QRect a = s->availableGeometry();
  const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  return QRect(RoundI32(a.x() * tx), RoundI32(a.y() * ty),
               RoundI32(a.width() * tx), RoundI32(a.height() * ty));
}

void Form::closeEvent(QCloseEvent* e) {
  querying_ = true;
  const bool unload = Form_QueryUnload();
  querying_ = false;
  if (!unload) {
    e->ignore();
    return;
  }
  e->accept();
  Form_Unload();
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
  // Qt takes a close box press that comes while the window's close event is still being
  // handled for that same close, and takes the window off the screen at once: it is
  // answered here instead, and the window stays unless the answer unloads it.
  if (e->type() == QEvent::Close && querying_ && watched == windowHandle()) {
    e->ignore();
    if (Form_QueryUnload()) Form_Unload();
    return true;
  }
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // Each key once: as it reaches the focused control of this window.
  QWidget* focus = QApplication::focusWidget();
  if (w->window() != this || w != (focus ? focus : this)) return false;
  const QString text = static_cast<QKeyEvent*>(e)->text();
  if (text.size() != 1) return false;
  int key = text.at(0).unicode();
  Form_KeyPress(key);
  return key == 0;
}

}  // namespace platform
