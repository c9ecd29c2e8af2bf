// The real program on an X display of its own (Xvfb), listening, and a peer of plain bytes on
// 127.0.0.1 that challenges it to nine-ball, best of one, and fouls out: three taps that touch
// nothing, with the program placing its cue ball in hand and tapping with the mouse between
// them. The peer's third foul wins the program the match: its boxes are answered, the shot
// is acknowledged, and no outline of a cue ball in hand follows the pointer any more.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "xvfb_session.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

uint16_t FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// The other computer: messages written and read as bytes.
class BytePeer {
 public:
  bool Connect(uint16_t port) {
    for (int tries = 0; tries < 50; ++tries) {
      socket_.connectToHost(QHostAddress::LocalHost, port);
      if (socket_.waitForConnected(1000)) return true;
      socket_.abort();
      QThread::msleep(100);
    }
    return false;
  }
  void Send(const std::string& bytes) {
    socket_.write(bytes.data(), qint64(bytes.size()));
    socket_.waitForBytesWritten(2000);
  }
  // The next message of the keyword given, those before it passed over; empty when none came.
  std::string Expect(const std::string& keyword, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    for (;;) {
      for (size_t end; (end = in_.find(']')) != std::string::npos;) {
        const std::string m = in_.substr(0, end);
        in_.erase(0, end + 1);
        seen_ += " " + m.substr(0, 40);
        if (m.substr(0, m.find('^')) == keyword) return m;
      }
      if (t.elapsed() > ms) {
        ADD_FAILURE() << "no " << keyword << "; received:" << seen_;
        return "";
      }
      if (socket_.waitForReadyRead(200)) in_ += socket_.readAll().toStdString();
    }
  }
  void PlaceCueBall(int x, int y) { Send("POSITIONWHITE^1^" + std::to_string(x) + "^" + std::to_string(y) + "]"); }
  // A strike that does not move the cue ball, and the acknowledgement of its play-out.
  void Tap(int x, int y) {
    const std::string at = std::to_string(x) + "^" + std::to_string(y);
    Send("CUEBALL^1]CUE1^1^" + at + "]CUE2^1^" + at + "]SHOOT^1^" + at + "]ACKNOWLEDGESHOT]");
  }

 private:
  QTcpSocket socket_;
  std::string in_, seen_;
};

TEST(XvfbNetwork, ANineBallMatchWonOnThePeersFoulOutIsAcknowledged) {
  if (qEnvironmentVariableIsSet(xvfbtest::kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
  auto display = xvfbtest::Display::Start(QString("%1x%2x24").arg(kWidth).arg(kHeight));
  if (!display)
    GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool): the "
                    "end-to-end foul-out test did not run";
  const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
  ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);

  QTemporaryDir home;
  const QString ini = QString("[Window]\nLeft=0\nTop=0\nWidth=%1\nHeight=%2\nState=0\n[AboutMe]\nMyName=Bob\n")
                          .arg(kWidth * 15).arg(kHeight * 15);
  ASSERT_TRUE(xvfbtest::WriteSettings(home.path(), ini.toLatin1()));
  QProcessEnvironment env = display->Env();
  env.insert("XDG_CONFIG_HOME", home.path());
  env.insert("PLIMBERSTONE_PEER_PORT", QString::number(port));
  env.insert("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1");
  QProcess program;
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
  xvfbtest::Stopped stops{program};
  ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
  const qulonglong window = display->WaitForWindow("^Plimberstone$");
  ASSERT_NE(window, 0u) << "no game window: " << xvfbtest::OutputOf(program);
  display->GrabFirstFrame("first.png");

  auto answer = [&](const QString& title) { display->Answer(title); };
  auto mouse = [&](const QStringList& args) {
    display->Xdo(args);
    QThread::msleep(250);
  };
  auto moveTo = [&](QPoint p) { mouse({"mousemove", QString::number(p.x()), QString::number(p.y())}); };

  display->Focus(window);
  display->Menu("alt+n", "l");
  ASSERT_NE(display->WaitForWindow("Listening for challenge on:"), 0u);

  BytePeer peer;
  ASSERT_TRUE(peer.Connect(port));
  peer.Send("CHALLENGEFROM^Ann^9BALL1^6.1.10^47999911^ 0^ 0^ 0^ 0^ 0]");
  answer("Incoming Challenge");   // Yes
  ASSERT_FALSE(peer.Expect("CHALLENGEACCEPTED").empty());
  ASSERT_NE(display->WaitForWindow("You are Player 2: You are playing against Ann$"), 0u);
  // The table laid out again with the chat boxes.
  const QRect chat(0, kHeight * 62 / 100, kWidth, kHeight * 14 / 100);
  display->GrabWhen("chat.png", [&](const QImage& shot) {
    return xvfbtest::AreaOfColour(shot, chat, 0x800000).width() > 100 &&
           xvfbtest::AreaOfColour(shot, chat, 0x000080).width() > 100;
  });

  // The far end of the table from the rack, where the cue ball is seen once the peer has put
  // it down: the program's placement takes the same spot.
  const QRect farEnd(kWidth * 70 / 100, 0, kWidth * 30 / 100, kHeight * 62 / 100);
  // Waits for the ball to show somewhere else than before.
  auto peerPlaces = [&](int x, int y) {
    const QPoint was = xvfbtest::WhiteBallIn(display->Grab("placing.png"), farEnd);
    peer.PlaceCueBall(x, y);
    QPoint at;
    display->GrabWhen("placed.png", [&](const QImage& shot) {
      at = xvfbtest::WhiteBallIn(shot, farEnd);
      return at.x() >= 0 && (at - was).manhattanLength() > 2;
    });
    EXPECT_GE(at.x(), 0) << "the peer's cue ball is not to be seen";
    return at;
  };
  // The outline of a cue ball in hand follows the pointer over the cloth: with the pointer
  // there and then moved away, the pixels round that point differ.
  auto outlineAt = [&](QPoint p, const char* name) {
    moveTo(p + QPoint(6, 0));
    moveTo(p);
    QThread::msleep(300);
    const QImage here = display->Grab(QString(name) + "-here.png");
    moveTo(p - QPoint(200, 0));
    QThread::msleep(300);
    const QImage away = display->Grab(QString(name) + "-away.png");
    return xvfbtest::DifferingPixels(here, away, QRect(p.x() - 30, p.y() - 30, 61, 61));
  };
  // A press on the cue ball and the shortest pull: a tap that touches nothing.
  auto tap = [&](QPoint p) {
    moveTo(p);
    mouse({"mousedown", "1"});
    mouse({"mousemove_relative", "--", "40", "0"});
    mouse({"mouseup", "1"});
    ASSERT_FALSE(peer.Expect("SHOOT").empty());
    peer.Send("ACKNOWLEDGESHOT]");   // played out at the peer too
  };

  // The peer's first foul; the program places where the peer had the ball and taps.
  QPoint at = peerPlaces(90000, 40000);
  ASSERT_GE(at.x(), 0);
  const QPoint cloth = at - QPoint(0, 100);   // on the cloth, nearer the middle
  // Until the program places its cue ball in hand: the outline follows the pointer.
  auto waitPlacing = [&](const char* name) {
    int outline = 0;
    xvfbtest::WaitUntil([&] { return (outline = outlineAt(cloth, name)) > 30; });
    return outline;
  };
  peer.Tap(90000, 40000);
  EXPECT_GT(waitPlacing("placing"), 30) << "no outline of the cue ball in hand while it is placed";
  moveTo(at);
  mouse({"click", "1"});
  ASSERT_FALSE(peer.Expect("POSITIONWHITE").empty());
  ASSERT_FALSE(peer.Expect("ACKNOWLEDGESHOT").empty());
  tap(at);
  ASSERT_FALSE(peer.Expect("ACKNOWLEDGESHOT").empty());

  // The second of each, with the warning each time.
  at = peerPlaces(90000, 10000);
  ASSERT_GE(at.x(), 0);
  peer.Tap(90000, 10000);
  answer("Danger of fouling out");
  waitPlacing("again");
  moveTo(at);
  mouse({"click", "1"});
  ASSERT_FALSE(peer.Expect("POSITIONWHITE").empty());
  ASSERT_FALSE(peer.Expect("ACKNOWLEDGESHOT").empty());
  tap(at);
  answer("Danger of fouling out");
  ASSERT_FALSE(peer.Expect("ACKNOWLEDGESHOT").empty());

  // The peer's third foul ends the match.
  peer.PlaceCueBall(60000, 40000);
  QThread::msleep(300);
  peer.Tap(60000, 40000);
  answer("Fouled out");
  answer("Frame Over");
  answer("Match over");
  EXPECT_FALSE(peer.Expect("ACKNOWLEDGESHOT").empty()) << "the shot that ended the match was not acknowledged";
  EXPECT_EQ(outlineAt(cloth, "over"), 0) << "the outline of a cue ball in hand still follows the pointer";
}

}  // namespace
