// The program: one main window that holds the whole game, started on the data folder that
// the command line names (else the first folder found holding the data).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/holder.h"
#include "net/testing_aids.h"

extern char** environ;

namespace {

// Run with privilege granted to its file, the program keeps of its environment only what a
// desktop session needs, so that no variable makes a library load code from elsewhere or
// open a port of its own (Qt's plugin folders, a platform such as "vnc:port=80").
void KeepTheSessionEnvironmentOnly() {
  static constexpr std::string_view kKept[] = {
      "HOME", "USER", "LOGNAME", "PATH", "LANG", "LANGUAGE", "TZ", "DISPLAY", "XAUTHORITY",
      "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
      "XDG_CACHE_HOME", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS",
      "PULSE_SERVER", "QT_QPA_PLATFORM", "PLIMBERSTONE_PEER_PORT", "PLIMBERSTONE_ROOM_PORT",
      "PLIMBERSTONE_LISTEN_ADDRESS"};
  std::vector<std::string> dropped;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    if (!name.starts_with("LC_") && std::find(std::begin(kKept), std::end(kKept), name) == std::end(kKept))
      dropped.emplace_back(name);
  }
  for (const std::string& name : dropped) unsetenv(name.c_str());
  // A platform by name only, without options.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::strcmp(platform, "xcb") != 0 && std::strcmp(platform, "wayland") != 0 &&
      std::strcmp(platform, "offscreen") != 0)
    unsetenv("QT_QPA_PLATFORM");
}

// Run with privilege, the program loads Qt's plugins from the system's folder alone. Qt would
// also read a qt.conf beside the program (which may name any plugin folder) and look for
// plugins in the program's own folder, both of which its user may be able to write.
// - qt.conf: Qt reads the one compiled into the program (":/qt/etc/qt.conf", the system's own
//   paths) before any beside it, and then never looks for another; an ordinary run drops it
//   (see main), so that there Qt finds its paths as usual.
// - The program's folder: Qt adds it to the plugin folders as the application is made, but
//   takes out again any folder of its own list before then that the program's list leaves
//   out. So the folder is put in its list before then (through QT_PLUGIN_PATH, which Qt
//   reads while it makes that list) and left out of the program's.
void KeepQtPluginsToTheSystem() {
  const QString programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).canonicalPath();
  qputenv("QT_PLUGIN_PATH", QFile::encodeName(programFolder));
  (void)QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
  qunsetenv("QT_PLUGIN_PATH");
}

// --help and --version, alone on the command line, print and end the program before Qt
// needs a display; true when one was given.
bool AnsweredInformationOption(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("plimberstone %s\n", PLIMBERSTONE_VERSION);
    return true;
  }
  if (std::strcmp(argv[1], "--help") != 0) return false;
  std::printf(
      "Usage: plimberstone [DATA-FOLDER]\n"
      "A cue-sports game: snooker, pool and nine-ball seen from above.\n"
      "DATA-FOLDER holds the game's pictures and sounds; without it the game looks beside\n"
      "the program, in its installed data folder and in plimberstone/ of each XDG data\n"
      "folder (see plimberstone(6)).\n"
      "  --help     print this and exit\n"
      "  --version  print the version and exit\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredInformationOption(argc, argv)) return 0;
  // With privilege, Qt's own command-line options (a plugin folder, a platform) are not
  // taken either: the whole command line is the data folder.
  const bool secure = net::SecureExecution();
  if (secure) {
    KeepTheSessionEnvironmentOnly();
    KeepQtPluginsToTheSystem();
  } else {
    Q_CLEANUP_RESOURCE(system_qt_paths);
  }
  int qtArgc = secure ? 1 : argc;

  // Relative aiming puts the pointer back after every move and confines it to the table,
  // which Wayland does not allow a program: ask for X11 (XWayland) there, unless the user
  // chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  QApplication app(qtArgc, argv);
  QApplication::setApplicationName("Plimberstone");

  Holder holder;
  QStringList args;
  if (secure) {
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  } else {
    args = QApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
  }
  holder.CommandLine = args.join(' ').toStdString();
  holder.Form_Load();
  return app.exec();
}
