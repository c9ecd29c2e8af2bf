// What end-to-end tests of the real program on an X display of their own (Xvfb) share:
// the display, programs run on it, xdotool, screenshots and the cue ball found on them.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace xvfbtest {

// The environment variable that gives the grabber's role to the test program (the test
// XvfbGameGrab.Screen writes the screen to the file it names).
inline constexpr const char* kGrabTo = "PLIMBERSTONE_GRAB_TO";

// The green band behind the score panel, down to the window's bottom edge.
inline constexpr QRgb kPanelBand = 0x004A0A;

// Runs a program to its end; its output when it fails.
inline bool RunProgram(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env, QString* output = nullptr, int ms = 30000) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  const bool ok = p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  if (p.state() != QProcess::NotRunning) p.kill(), p.waitForFinished();
  return ok;
}

// Ends a program started for the test, however the test ends.
struct Stopped {
  QProcess& p;
  ~Stopped() {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished();
  }
};

// The cue ball on a screenshot: the centre of the densest patch of white pixels inside the
// area (the other balls show only small white glints).
inline QPoint WhiteBallIn(const QImage& img, const QRect& area) {
  constexpr int kCell = 16;
  const QRect r = area.intersected(img.rect());
  auto white = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
  std::map<std::pair<int, int>, int> cells;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (white(x, y)) ++cells[{x / kCell, y / kCell}];
  if (cells.empty()) return {-1, -1};
  const auto densest = std::max_element(cells.begin(), cells.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
  const QPointF near((densest->first.first + 0.5) * kCell, (densest->first.second + 0.5) * kCell);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (white(x, y) && std::hypot(x - near.x(), y - near.y()) < 24) sx += x, sy += y, ++n;
  return QPoint(int(sx / n), int(sy / n));
}

// Pixels that differ between two screenshots inside r; with `offset`, b's pixels are taken
// that far from a's.
inline int DifferingPixels(const QImage& a, const QImage& b, const QRect& r, QPoint offset = {}) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x + offset.x(), y + offset.y());
  return n;
}

// The bounding box of the pixels of one colour (0xRRGGBB) inside r; empty when none.
inline QRect AreaOfColour(const QImage& img, const QRect& r, QRgb colour) {
  QRect found;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == colour) found |= QRect(x, y, 1, 1);
  return found;
}

inline int CountOfColour(const QImage& img, const QRect& r, QRgb colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == colour;
  return n;
}

// Starts an X server of the test's own (Xvfb) with the given screen; its display (":N"),
// empty when it did not start. The server picks a free display itself, and listens only on
// the abstract socket of that number: socket files in /tmp are shared with whatever else runs
// X servers on the machine, and another server taking over the file of the same number would
// take this display's clients with it. It does not reset when its last client leaves: the
// tests' short-lived xdotool clients come and go before the program has connected, and a
// program connecting during a reset is turned away.
inline QString StartServer(QProcess& server, const QString& xvfb, const QString& screen) {
  server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-nolisten", "unix",
                      "-noreset"});
  if (!server.waitForStarted()) return {};
  QByteArray number;
  while (!number.contains('\n') && server.waitForReadyRead(10000)) number += server.readAllStandardOutput();
  if (number.trimmed().isEmpty()) return {};
  return ":" + QString::fromLatin1(number.trimmed());
}

// What a program started for the test has written so far (all of it once it has ended).
inline std::string OutputOf(QProcess& p) {
  p.waitForFinished(200);
  return p.readAll().toStdString();
}

// Polls until `done` holds or the time is up; whether it held.
template <typename Done>
bool WaitUntil(Done done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    if (done()) return true;
    if (t.elapsed() > ms) return false;
    QThread::msleep(50);
  }
}

// An X display of the test's own, with xdotool and the grabber to act on it.
class Display {
 public:
  // Skips the test when Xvfb or xdotool is missing.
  static std::unique_ptr<Display> Start(const QString& screen) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || xdotool.isEmpty()) return nullptr;
    auto d = std::unique_ptr<Display>(new Display);
    d->xdotool_ = xdotool;
    const QString display = StartServer(d->server_, xvfb, screen);
    if (display.isEmpty()) return nullptr;
    d->env_ = QProcessEnvironment::systemEnvironment();
    d->env_.insert("DISPLAY", display);
    d->env_.insert("QT_QPA_PLATFORM", "xcb");
    d->env_.remove("WAYLAND_DISPLAY");
    return d;
  }
  ~Display() {
    if (server_.state() != QProcess::NotRunning) server_.kill(), server_.waitForFinished();
  }

  const QProcessEnvironment& Env() const { return env_; }
  QString TempPath(const QString& name) const { return temp_.filePath(name); }

  // One xdotool command; its output.
  QString Xdo(const QStringList& args, int ms = 30000) {
    QString log;
    EXPECT_TRUE(RunProgram(xdotool_, args, env_, &log, ms)) << args.join(' ').toStdString() << log.toStdString();
    return log;
  }
  // The visible windows whose name matches, searched until a search completes: xdotool gives
  // up on a search when a window it reads vanishes meanwhile, as a menu's popup does.
  QStringList WindowsNamed(const QString& pattern) {
    QStringList found;
    for (int tries = 0; tries < 20 && !Search(pattern, &found); ++tries) QThread::msleep(50);
    return found;
  }
  // The first window whose name matches, waited for; 0 when none came.
  qulonglong WaitForWindow(const QString& pattern, int ms = 20000) {
    QStringList found;
    if (!WaitUntil([&] { return Search(pattern, &found) && !found.isEmpty(); }, ms)) return 0;
    return found.value(0).toULongLong();
  }
  // Waits until the window is no longer shown; whether it went.
  bool WaitUntilGone(qulonglong window, int ms = 20000) {
    return WaitUntil([&] { return !Shown().contains(QString::number(window)); }, ms);
  }
  // A window's place and size on the screen; empty when it cannot be read.
  QRect Geometry(qulonglong window) {
    QRect r;
    for (const QString& line : Xdo({"getwindowgeometry", "--shell", QString::number(window)}).split('\n')) {
      const int value = line.section('=', 1).toInt();
      if (line.startsWith("X=")) r.moveLeft(value);
      if (line.startsWith("Y=")) r.moveTop(value);
      if (line.startsWith("WIDTH=")) r.setWidth(value);
      if (line.startsWith("HEIGHT=")) r.setHeight(value);
    }
    return r;
  }
  void Focus(qulonglong window) { Xdo({"windowfocus", "--sync", QString::number(window)}); }
  void Keys(const QStringList& keys) {
    for (const QString& key : keys) Xdo({"key", key});
  }
  // Opens a menu by its key and, once its popup is shown, picks an item by its key.
  void Menu(const QString& menu, const QString& item) {
    const QStringList before = Shown();
    Xdo({"key", menu});
    EXPECT_TRUE(WaitUntil([&] {
      const QStringList now = Shown();
      return std::any_of(now.begin(), now.end(), [&](const QString& w) { return !before.contains(w); });
    })) << "no menu popped up for " << menu.toStdString();
    Xdo({"key", item});
  }
  // Answers a box by its default button once it is up, and waits for it to go.
  void Answer(const QString& title) {
    const qulonglong box = WaitForWindow("^" + title + "$");
    ASSERT_NE(box, 0u) << "no box \"" << title.toStdString() << "\"";
    Focus(box);
    Keys({"Return"});
    EXPECT_TRUE(WaitUntilGone(box)) << "the box \"" << title.toStdString() << "\" stayed";
  }

  // The whole screen, taken by the test program itself in the grabber's role.
  QImage Grab(const QString& name) {
    QProcessEnvironment e = env_;
    e.insert(kGrabTo, TempPath(name));
    QString log;
    EXPECT_TRUE(RunProgram(QCoreApplication::applicationFilePath(), {"--gtest_filter=XvfbGameGrab.*"}, e, &log))
        << log.toStdString();
    return QImage(TempPath(name));
  }
  // Screenshots taken until one shows what `shows` looks for, or until the time is up; the
  // last one taken.
  template <typename Shows>
  QImage GrabWhen(const QString& name, Shows shows, int ms = 20000) {
    QImage shot;
    WaitUntil([&] { return shows(shot = Grab(name)); }, ms);
    return shot;
  }
  // The screen once the game's first frame is drawn: its panel's green band shows inside
  // `area` (the whole screen when empty).
  QImage GrabFirstFrame(const QString& name, const QRect& area = {}) {
    return GrabWhen(name, [&](const QImage& shot) {
      return !AreaOfColour(shot, area.isEmpty() ? shot.rect() : area, kPanelBand).isEmpty();
    });
  }
  // Screenshots taken until two in a row are alike, or until the time is up: a screen that
  // has come to rest. The last one taken.
  QImage GrabAtRest(const QString& name, int ms = 30000) {
    QImage last = Grab(name);
    WaitUntil([&] {
      QThread::msleep(300);
      const QImage now = Grab(name);
      const bool alike = !now.isNull() && now == last;
      last = now;
      return alike;
    }, ms);
    return last;
  }

 private:
  Display() = default;

  // One search of the visible windows by name: whether it completed (finding none is
  // completing), with the ids it found.
  bool Search(const QString& pattern, QStringList* found) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(xdotool_, {"search", "--onlyvisible", "--name", pattern});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) {
      p.kill(), p.waitForFinished();
      return false;
    }
    *found = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return p.exitCode() == 0 || (found->isEmpty() && p.readAllStandardError().isEmpty());
  }
  // Every window shown.
  QStringList Shown() { return WindowsNamed(""); }

  QProcess server_;
  QString xdotool_;
  QProcessEnvironment env_;
  QTemporaryDir temp_;
};

// A settings store of its own for one copy of the game, in a folder given to it as its
// XDG_CONFIG_HOME, holding the given INI text.
inline bool WriteSettings(const QString& home, const QByteArray& ini) {
  QDir(home).mkpath("Plimberstone");
  QFile f(home + "/Plimberstone/Plimberstone.ini");
  return f.open(QIODevice::WriteOnly) && f.write(ini) == ini.size();
}

}  // namespace xvfbtest
