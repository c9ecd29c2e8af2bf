// Menus of a form: commands with a caption (its "&" marks the mnemonic), a shortcut, a check
// mark, enabled and visible states. The program alone sets the check marks, and a command's
// Click runs from the event loop once the menu has closed, never inside the menu's own
// mouse handling (a command may run a whole game).
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

namespace platform {

class MenuCommand : public QAction {
  Q_OBJECT

 public:
  // A command with the caption, in a menu or on the menu bar itself.
  MenuCommand(const std::string& caption, QObject* parent);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  bool Visible() const { return isVisible(); }
  void SetVisible(bool visible) { setVisible(visible); }
  std::string Caption() const { return text().toStdString(); }
  // The command's event.
  std::function<void()> Click;
  // Runs Click as a choice from the menu would, from the event loop.
  void Choose();

 private:
  void Triggered();
  bool checked_ = false;
};

// A drop-down menu with its caption, on the menu bar or inside another menu.
QMenu* AddMenu(QMenuBar* bar, const std::string& caption);
QMenu* AddSubMenu(QMenu* menu, const std::string& caption);
MenuCommand* AddCommand(QMenu* menu, const std::string& caption, const QKeySequence& shortcut = {});
MenuCommand* AddBarCommand(QMenuBar* bar, const std::string& caption);
// The whole menu, enabled or not.
void SetMenuEnabled(QMenu* menu, bool enabled);
bool MenuEnabled(QMenu* menu);

}  // namespace platform
