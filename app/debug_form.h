// The debug-output window "The science bit": one multi-line text box of debug lines. It is
// loaded for the first line and never shown by any command.
#pragma once

#include <QWidget>

#include "platform/text_box.h"

class DebugForm : public QWidget {
  Q_OBJECT

 public:
  explicit DebugForm(QWidget* owner);
  platform::TextBox* DebugTxt = nullptr;
  // The last 1500 characters of the earlier text, then the line and CR LF.
  void Append(std::string_view line);
};
