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

 protected:
  // Raised on every change of the window's size or state.
  virtual void Form_Resize() {}
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void LayOutClient();
  PictureBox* client_;
};

}  // namespace platform
