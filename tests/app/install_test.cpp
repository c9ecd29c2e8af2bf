// The installed game: `cmake --install` into a folder of the test's own, the installed
// program started without an argument on an X display of its own (Xvfb) finds its data in
// share/plimberstone/ beside its bin/, and so it does after the tree is moved elsewhere.
// The table picture installed is replaced by one of a single colour, which the screen must
// then show. Nothing is written into the installed tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "app/holder.h"
#include "xvfb_session.h"

namespace {

constexpr QRgb kMarker = 0xFF00FF;

// Pixels within a few steps of the marker's colour (the screen may scale and blend it).
int MarkerPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += qRed(p) > 240 && qGreen(p) < 16 && qBlue(p) > 240;
    }
  return n;
}

// Every file under the folder with its size and time of change.
std::map<QString, std::pair<qint64, qint64>> Listing(const QString& dir) {
  std::map<QString, std::pair<qint64, qint64>> files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    files[f.filePath().mid(dir.size())] = {f.size(), f.lastModified().toMSecsSinceEpoch()};
  }
  return files;
}

TEST(Installed, TheProgramFindsItsDataBesideItsFolderUnderAnyPrefix) {
  if (qEnvironmentVariableIsSet(xvfbtest::kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
  // Without Xvfb only the folder that the installed program would choose is checked.
  auto display = xvfbtest::Display::Start("1000x700x24");
  QTemporaryDir root;
  QProcessEnvironment install = QProcessEnvironment::systemEnvironment();
  install.insert("DESTDIR", root.filePath("dest"));
  QString log;
  ASSERT_TRUE(xvfbtest::RunProgram(PLIMBERSTONE_CMAKE, {"--install", PLIMBERSTONE_BUILD_DIR, "--prefix", "/usr"},
                                   install, &log, 120000))
      << log.toStdString();
  const QString table = root.filePath("dest/usr/share/plimberstone/snookertable.jpg");
  ASSERT_TRUE(QFileInfo(table).isFile()) << log.toStdString();
  QImage marker(1200, 600, QImage::Format_RGB32);
  marker.fill(kMarker);
  // Written as PNG, which the program's picture loader recognises by its content: encoding a
  // JPEG here left the JPEG library's thread-local data to the sanitizer build's leak check,
  // whose scan of it crashed at this process's exit.
  ASSERT_TRUE(marker.save(table, "PNG"));

  // Settings of the test's own (short snooker, the default game), and XDG data folders
  // that hold nothing, so that no other installation is found.
  QTemporaryDir config, empty;
  QProcessEnvironment env = display ? display->Env() : QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", config.path());
  env.insert("XDG_DATA_HOME", empty.path());
  env.insert("XDG_DATA_DIRS", empty.path());
  qputenv("XDG_DATA_HOME", empty.path().toLocal8Bit());
  qputenv("XDG_DATA_DIRS", empty.path().toLocal8Bit());

  const struct {
    const char* prefix;
    const char* movedFrom;   // moved there from the previous prefix first
  } cases[] = {{"dest/usr", nullptr}, {"elsewhere/opt/games", "dest/usr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    const QString prefix = root.filePath(c.prefix);
    if (c.movedFrom) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(prefix).path()));
      ASSERT_TRUE(QDir().rename(root.filePath(c.movedFrom), prefix));
    }
    const Holder::DataSearch found = Holder::FindDataFolder("", (prefix + "/bin").toStdString());
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.Folder, (prefix + "/share/plimberstone/").toStdString());
    if (!display) continue;
    const auto before = Listing(prefix);
    QProcess game;
    xvfbtest::Stopped stops{game};
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(root.path());
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(prefix + "/bin/plimberstone", {});
    ASSERT_TRUE(game.waitForStarted()) << game.errorString().toStdString();
    ASSERT_NE(display->WaitForWindow("^Plimberstone$"), 0u) << xvfbtest::OutputOf(game);
    int seen = 0;
    for (int tries = 0; tries < 50 && seen < 50000; ++tries) {
      QThread::msleep(200);
      seen = MarkerPixels(display->Grab(QString("screen-%1.png").arg(tries)));
    }
    EXPECT_GE(seen, 50000) << "the installed table picture is not on the screen";
    EXPECT_TRUE(display->WindowsNamed("^Data not found$").isEmpty());
    game.kill();
    game.waitForFinished();
    EXPECT_EQ(Listing(prefix), before) << "the program wrote into its installed tree";
  }
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_DATA_DIRS");
  if (!display)
    GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool): the "
                    "installed game was not started";
}

}  // namespace
