#include "platform/dialogs.h"

#include <algorithm>


#include <QFileDialog>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>
#include <QTimer>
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

namespace {

// Where a box of `size` (its frame) stands clear of `keep` on the screen: below it, above
// it, to its right or its left, each centred on it, the first that fits; else at the bottom
// of the screen.
QPoint ClearOf(const QRect& keep, QSize size, const QRect& screen) {
  constexpr int gap = 8;
  const QPoint centre = keep.center();
  const QPoint tries[] = {{centre.x() - size.width() / 2, keep.bottom() + gap},
                          {centre.x() - size.width() / 2, keep.top() - gap - size.height()},
                          {keep.right() + gap, centre.y() - size.height() / 2},
                          {keep.left() - gap - size.width(), centre.y() - size.height() / 2}};
  auto within = [&](QPoint p) {
    return QPoint(std::clamp(p.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())),
                  std::clamp(p.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
  };
  for (const QPoint p : tries) {
    const QPoint at = within(p);
    if (!QRect(at, size).intersects(keep)) return at;
  }
  return within({centre.x() - size.width() / 2, screen.bottom() - size.height()});
}

}  // namespace

Answer QtDialogs::MsgBox(std::string_view text, std::string_view title, Box kind) {
  return ShowMsgBox(text, title, kind, nullptr);
}

Answer QtDialogs::MsgBoxClearOf(std::string_view text, std::string_view title, Box kind, const QRect& keepClear) {
  return ShowMsgBox(text, title, kind, keepClear.isEmpty() ? nullptr : &keepClear);
}

Answer QtDialogs::ShowMsgBox(std::string_view text, std::string_view title, Box kind, const QRect* keepClear) {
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
  if (keepClear) {
    // Placed before it is shown, the box keeps its place: the window system's frame is
    // reckoned roughly, as the box has none yet.
    box.adjustSize();
    const QScreen* screen = owner_ && owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    constexpr int frame = 30;
    const QSize framed = box.size() + QSize(0, frame);
    if (screen) box.move(ClearOf(*keepClear, framed, screen->availableGeometry()));
  }
  const int r = box.exec();
  if (kind != Box::YesNoQuestion) return Answer::Ok;
  return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::Notice(std::string_view text, std::string_view title) {
  if (notice_) notice_->close();
  // Owned by the window when there is one, so that a notice still up at the end goes with it.
  QWidget* window = owner_ ? owner_->window() : nullptr;
  auto* box = new QMessageBox(window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setWindowTitle(TitleOr(title));
  box->setText(Q(text));
  box->setStandardButtons(QMessageBox::Ok);
  FitTitle(*box);
  QTimer::singleShot(kNoticeMilliseconds, box, &QWidget::close);
  box->show();
  notice_ = box;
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
  // The details list shows the size, kind and date of every file whole, the name taking the
  // rest of the width.
  if (auto* details = box.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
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
Answer WindowDialogs::MsgBoxClearOf(std::string_view text, std::string_view title, Box kind,
                                    const QRect& keepClear) {
  if (before_) before_();
  return Service().MsgBoxClearOf(text, title, kind, keepClear);
}
void WindowDialogs::Notice(std::string_view text, std::string_view title) {
  if (before_) before_();
  Service().Notice(text, title);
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
