#include "platform/form.h"

#include <QEvent>
#include <QLayout>

namespace platform {

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new PictureBox) {
  setCentralWidget(client_);
  client_->AutoRedraw = true;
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
  Form_Resize();
}

void Form::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

}  // namespace platform
