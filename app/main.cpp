// The program: one main window that holds the whole game, started on the data folder that
// the command line names (else the program's own folder).
#include <QApplication>
#include <QStringList>

#include "app/holder.h"

int main(int argc, char** argv) {
  // Relative aiming puts the pointer back after every move and confines it to the table,
  // which Wayland does not allow a program: ask for X11 (XWayland) there, unless the user
  // chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  QApplication app(argc, argv);
  QApplication::setApplicationName("Plimberstone");

  Holder holder;
  QStringList args = QApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  holder.CommandLine = args.join(' ').toStdString();
  holder.Form_Load();
  return app.exec();
}
