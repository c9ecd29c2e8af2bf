// A text box that owns its text exactly as the program set it (CR LF pairs included);
// the window shows it with plain line breaks.
#pragma once

#include <QPlainTextEdit>
#include <functional>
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
  // Colours of the text and of the box (RGB values as the drawing takes them).
  void SetColours(int32_t fore, int32_t back);

  // A locked box takes no edit of its own: typed characters reach KeyPress (as Unicode
  // code points) and the program applies them.
  void SetLocked(bool locked);
  std::function<void(char32_t key)> KeyPress;
  std::function<void()> GotFocus;
  // Tab and Shift+Tab move the focus on, as in every other control; Ctrl+Tab types a tab.
  void SetTabMovesFocus() { setTabChangesFocus(true); }
  // The caret goes back to the end of the text after every key and mouse action.
  bool CaretAtEnd = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  void PinCaret();
  std::string text_;
};

}  // namespace platform
