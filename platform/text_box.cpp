#include "platform/text_box.h"

#include <cmath>

namespace platform {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void TextBox::Move(double left, double top, double width, double height) {
  auto px = [](double v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0; };
  setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  QString shown = QString::fromStdString(text_);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

}  // namespace platform
