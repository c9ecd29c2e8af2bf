// What end-to-end tests of the real program on an X display of their own (Xvfb) share:
// the display, programs run on it, xdotool, screenshots and the cue ball found on them.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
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
    d->server_.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!d->server_.waitForStarted()) return nullptr;
    QByteArray number;
    while (!number.contains('\n') && d->server_.waitForReadyRead(10000)) number += d->server_.readAllStandardOutput();
    if (number.trimmed().isEmpty()) return nullptr;
    d->env_ = QProcessEnvironment::systemEnvironment();
    d->env_.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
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
  // The first window whose name matches, waited for; 0 when none came.
  qulonglong WaitForWindow(const QString& pattern, int ms = 20000) {
    QString log;
    if (!RunProgram(xdotool_, {"search", "--sync", "--onlyvisible", "--name", pattern}, env_, &log, ms)) return 0;
    return log.split('\n', Qt::SkipEmptyParts).value(0).toULongLong();
  }
  void Focus(qulonglong window) {
    Xdo({"windowfocus", "--sync", QString::number(window)});
    QThread::msleep(200);
  }
  void Keys(const QStringList& keys) {
    for (const QString& key : keys) {
      Xdo({"key", key});
      QThread::msleep(250);
    }
  }
  // Answers a box by its default button once it is up.
  void Answer(const QString& title) {
    const qulonglong box = WaitForWindow("^" + title + "$");
    ASSERT_NE(box, 0u) << "no box \"" << title.toStdString() << "\"";
    Focus(box);
    Keys({"Return"});
  }
  QStringList WindowsNamed(const QString& pattern) {
    QString log;
    RunProgram(xdotool_, {"search", "--onlyvisible", "--name", pattern}, env_, &log);
    return log.split('\n', Qt::SkipEmptyParts);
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

 private:
  Display() = default;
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
