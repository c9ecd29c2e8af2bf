// A top-level window: a main window whose client area is a picture box in pixel scale,
// hosting its child controls at absolute positions.
#pragma once

#include <QMainWindow>
#include <string>

#include "platform/picture_box.h"

namespace platform {

enum : int { WindowNormal = 0, WindowMinimised = 1, WindowMaximised = 2 };

class Form : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);

  // The client area: the parent of the form's controls, drawn on as the form's background.
  PictureBox& Client() { return *client_; }
  // The client area's size in pixels (the menu bar excluded).
  int ScaleWidth();
  int ScaleHeight();
  int WindowState() const;           // WindowNormal, WindowMinimised or WindowMaximised
  void SetWindowState(int state);
  void SetCaption(const std::string& caption);
  // Repaints the form and every picture box on it now.
  void Refresh();

  // ---- Placement of the window's outer rectangle, in twips --------------------------------
  // Twips a pixel: 1440 an inch at the screen's logical resolution (15 at 96 DPI).
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void Move(int32_t left, int32_t top, int32_t width, int32_t height);
  // The whole screen, and the part of it that windows may take, in twips.
  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  QRect AvailableTwips() const;

 protected:
  // Raised on every change of the window's size or state.
  virtual void Form_Resize() {}
  // The close box: asked first; false keeps the window open. Then the window unloads. A
  // press while the question of an earlier press is still open (it may wait with events
  // running) asks again, inside it.
  virtual bool Form_QueryUnload() { return true; }
  virtual void Form_Unload() {}
  // Every character key typed in the window, before the control with the focus sees it; a
  // handler that sets KeyAscii to 0 keeps the key from that control.
  virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LayOutClient();
  // The outer size last asked for, until the window manager's frame is known and the inside
  // can be sized to give it.
  void FitRequestedOuterSize();
  QSize requestedOuter_;
  PictureBox* client_;
  bool querying_ = false;   // Form_QueryUnload runs for a close box press
};

}  // namespace platform
