#include "platform/dialogs.h"


#include <QFileDialog>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWindow>

#include "platform/cursor.h"
#include "platform/picture_box.h"

namespace platform {

namespace {

DialogService* installed = nullptr;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString TitleOr(std::string_view title) { return title.empty() ? QString(AppTitle) : Q(title); }

// Room in a title bar beside its text: the icon and the buttons the window manager puts
// there, in pixels.
constexpr int kTitleBarExtras = 140;

// The width at which the window manager shows the whole of a box's title, which may carry
// the only instruction; bold title fonts are allowed for.
int TitleRoom(const QWidget& box) {
  QFont bold = box.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
}

// The box's layout sets its size, so the entry line is widened.
void FitTitle(QInputDialog& box) {
  if (auto* entry = box.findChild<QLineEdit*>()) entry->setMinimumWidth(TitleRoom(box));
}

// A message box sizes itself to its layout: a row as wide as the title widens it.
void FitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(TitleRoom(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// The dialog belongs to the window of `owner`: the window system keeps it over that window
// and Qt centres it there. It is not made a Qt child of the window, which would disable it
// whenever the window is disabled.
void OpenOver(QDialog& box, QWidget* owner) {
  QWidget* window = owner ? owner->window() : nullptr;
  if (!window || !window->isVisible() || !window->windowHandle()) return;
  box.winId();
  box.windowHandle()->setTransientParent(window->windowHandle());
}

}  // namespace

DialogService& Dialogs() {
  static QtDialogs qt;
  return installed ? *installed : qt;
}

void SetDialogs(DialogService* service) { installed = service; }

Answer QtDialogs::MsgBox(std::string_view text, std::string_view title, Box kind) {
  FlushScreens();
  const CursorConfinementLifted freePointer;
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
  FitTitle(box);
  OpenOver(box, owner_);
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
  OpenOver(box, owner_);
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
  QFileDialog box(nullptr, QString(), start, f);
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setFileMode(QFileDialog::ExistingFile);
  box.setAcceptMode(QFileDialog::AcceptOpen);
  OpenOver(box, owner_);
  const QString chosen = box.exec() == QDialog::Accepted ? box.selectedFiles().value(0) : QString();
  // Cancelling keeps the name the dialog was given.
  return chosen.isEmpty() ? std::string(initial) : chosen.toStdString();
}

DialogService& WindowDialogs::Service() { return installed ? *installed : qt_; }

Answer WindowDialogs::MsgBox(std::string_view text, std::string_view title, Box kind) {
  if (before_) before_();
  return Service().MsgBox(text, title, kind);
}
std::string WindowDialogs::InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) {
  if (before_) before_();
  return Service().InputBox(prompt, title, defaultText);
}
std::string WindowDialogs::OpenFile(std::string_view initial, std::string_view filter) {
  if (before_) before_();
  return Service().OpenFile(initial, filter);
}

}  // namespace platform
