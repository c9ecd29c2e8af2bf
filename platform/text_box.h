// A text box that owns its text exactly as the program set it (CR LF pairs included);
// the window shows it with plain line breaks.
#pragma once

#include <QPlainTextEdit>
#include <string>

namespace platform {

class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  void Move(double left, double top, double width, double height);
  bool Visible() const { return !isHidden(); }
  void SetVisible(bool visible) { setVisible(visible); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace platform
