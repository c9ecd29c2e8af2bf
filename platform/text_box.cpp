/*
 * Keeps the program's text exactly as set while showing it with CR LF turned into line feeds. Each
 * key and mouse event is passed on, then ends by moving the caret to the end when CaretAtEnd is
 * set. A typed single character can be diverted to KeyPress instead of editing the box.
 */
#include "platform/text_box.h"

#include <QKeyEvent>
#include <cmath>

#include "platform/colour.h"

namespace platform {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void TextBox::Move(double left, double top, double width, double height) {
  // Rounds to whole pixels, halves to even; non-finite values become 0, and negative sizes become
  // 0.
  auto px = [](double v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0; };
  setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  QString shown = QString::fromStdString(text_);
  // Only the shown copy loses the CR; text_ keeps the pairs.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

void TextBox::SetColours(int32_t fore, int32_t back) {
  QPalette p = palette();
  p.setColor(QPalette::Text, QColor(ToQRgb(fore)));
  p.setColor(QPalette::Base, QColor(ToQRgb(back)));
  setPalette(p);
}

void TextBox::SetLocked(bool locked) { setReadOnly(locked); }

void TextBox::PinCaret() {
  if (CaretAtEnd) moveCursor(QTextCursor::End);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  // Ctrl+Tab types a tab only when Tab moves focus and the box is not read-only; otherwise it gets
  // the normal handling.
  if (tabChangesFocus() && e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier && !isReadOnly()) {
    e->accept();
    insertPlainText(QStringLiteral("\t"));
    PinCaret();
    return;
  }
  // A key whose text is exactly one code point goes to KeyPress whenever KeyPress is set, locked
  // or not; keys with no text, such as arrows, reach the editor.
  const QList<uint> keys = e->text().toUcs4();
  if (KeyPress && keys.size() == 1) {
    e->accept();
    KeyPress(char32_t(keys[0]));
  } else {
    QPlainTextEdit::keyPressEvent(e);
  }
  PinCaret();
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  QPlainTextEdit::keyReleaseEvent(e);
  PinCaret();
}

void TextBox::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  PinCaret();
}

void TextBox::mouseMoveEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseMoveEvent(e);
  PinCaret();
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  PinCaret();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  // GotFocus runs after the editor has handled the focus change.
  if (GotFocus) GotFocus();
}

}  // namespace platform
