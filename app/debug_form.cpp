/*
 * Makes the debug window, a top-level window with one read-only text box, and appends lines while
 * keeping its text bounded.
 */
#include "app/debug_form.h"

#include <QVBoxLayout>

DebugForm::DebugForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle("The science bit");
  auto* layout = new QVBoxLayout(this);
  DebugTxt = new platform::TextBox(this);
  DebugTxt->setReadOnly(true);
  layout->addWidget(DebugTxt);
}

void DebugForm::Append(std::string_view line) {
  constexpr size_t kKept = 1500;
  const std::string& text = DebugTxt->Text();
  // Old text beyond 1500 characters is dropped before appending: with 2000 characters present, the
  // last 1500 stay, then the line.
  std::string next = text.size() > kKept ? text.substr(text.size() - kKept) : text;
  next.append(line);
  next.append("\r\n");
  DebugTxt->SetText(std::move(next));
}
