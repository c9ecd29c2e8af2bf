#include "platform/menu.h"

#include <QSignalBlocker>

namespace platform {

MenuCommand::MenuCommand(const std::string& caption, QObject* parent)
    : QAction(QString::fromStdString(caption), parent) {
  connect(this, &QAction::triggered, this, &MenuCommand::Triggered);
}

void MenuCommand::SetChecked(bool checked) {
  checked_ = checked;
  const QSignalBlocker quiet(this);
  // Checkable only while checked: an item without its mark shows nothing, not an empty box.
  setCheckable(checked);
  setChecked(checked);
}

void MenuCommand::Triggered() {
  // Undo any toggle Qt made on its own: only the command's handler changes check marks.
  SetChecked(checked_);
  Choose();
}

void MenuCommand::Choose() {
  QMetaObject::invokeMethod(
      this, [this] { if (Click && isEnabled()) Click(); }, Qt::QueuedConnection);
}

QMenu* AddMenu(QMenuBar* bar, const std::string& caption) {
  return bar->addMenu(QString::fromStdString(caption));
}

QMenu* AddSubMenu(QMenu* menu, const std::string& caption) {
  return menu->addMenu(QString::fromStdString(caption));
}

MenuCommand* AddCommand(QMenu* menu, const std::string& caption, const QKeySequence& shortcut) {
  auto* c = new MenuCommand(caption, menu);
  if (!shortcut.isEmpty()) c->setShortcut(shortcut);
  menu->addAction(c);
  return c;
}

MenuCommand* AddBarCommand(QMenuBar* bar, const std::string& caption) {
  auto* c = new MenuCommand(caption, bar);
  bar->addAction(c);
  return c;
}

void SetMenuEnabled(QMenu* menu, bool enabled) { menu->menuAction()->setEnabled(enabled); }
bool MenuEnabled(QMenu* menu) { return menu->menuAction()->isEnabled(); }

}  // namespace platform
