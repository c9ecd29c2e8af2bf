#include "platform/dialogs.h"


#include <QFileDialog>
#include <QFontMetrics>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/cursor.h"
#include "platform/picture_box.h"

namespace platform {

namespace {

IDialogs* installed = nullptr;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString TitleOr(std::string_view title) { return title.empty() ? QString(AppTitle) : Q(title); }

// Room in a title bar beside its text: the icon and the buttons the window manager puts
// there, in pixels.
constexpr int kTitleBarExtras = 140;

// Wide enough that the window manager shows the whole title, which may carry the only
// instruction; bold title fonts are allowed for. The box's layout sets its size, so the
// entry line is widened.
void FitTitle(QInputDialog& box) {
  QFont bold = box.font();
  bold.setBold(true);
  const int text = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
  if (auto* entry = box.findChild<QLineEdit*>()) entry->setMinimumWidth(text + kTitleBarExtras);
}

}  // namespace

IDialogs& Dialogs() {
  static QtDialogs qt;
  return installed ? *installed : qt;
}

void SetDialogs(IDialogs* service) { installed = service; }

Answer QtDialogs::MsgBox(std::string_view text, std::string_view title, Box kind) {
  FlushScreens();
  const CursorConfinementLifted freePointer;
  // No parent: a box that is a child of a disabled main window would be disabled too.
  QMessageBox box;
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowTitle(TitleOr(title));
  box.setText(Q(text));
  switch (kind) {
    case Box::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Box::OkExclamation:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Box::YesNoQuestion:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  const int r = box.exec();
  if (kind != Box::YesNoQuestion) return Answer::Ok;
  return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::string QtDialogs::InputBox(std::string_view prompt, std::string_view title,
                                std::string_view defaultText) {
  FlushScreens();
  const CursorConfinementLifted freePointer;
  QInputDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(TitleOr(title));
  box.setLabelText(Q(prompt));
  box.setTextValue(Q(defaultText));
  FitTitle(box);
  return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : std::string();
}

std::string QtDialogs::OpenFile(std::string_view initial, std::string_view filter) {
  FlushScreens();
  const CursorConfinementLifted freePointer;
  const QString start = Q(initial);
  // "*.tdf|*.tdf" becomes "*.tdf (*.tdf)".
  QString f = Q(filter);
  const qsizetype bar = f.indexOf('|');
  if (bar >= 0) f = f.left(bar) + " (" + f.mid(bar + 1) + ")";
  const QString chosen = QFileDialog::getOpenFileName(nullptr, QString(), start, f, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  // Cancelling keeps the name the dialog was given.
  return chosen.isEmpty() ? std::string(initial) : chosen.toStdString();
}

}  // namespace platform
