// Two copies of the real program side by side on one X display (Xvfb), meeting over
// 127.0.0.1 as two players would: one listens, the other challenges by address through the
// input box, the challenge is accepted, the challenger breaks with the mouse, and the
// listener's table shows the same balls; then a line of chat each way. Menus, boxes and
// typing go through xdotool; screenshots show what each window shows.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include "xvfb_session.h"

namespace {

using xvfbtest::DifferingPixels;

constexpr int kSide = 1280, kHeight = 1024;   // each window's outer size, in pixels

// A free TCP port of 127.0.0.1 for the two copies.
uint16_t FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

struct Copy {
  QProcess process;
  QTemporaryDir home;
  std::unique_ptr<xvfbtest::Stopped> stops;
  qulonglong window = 0;
  int left = 0;   // the window's left edge on the screen, in pixels
};

TEST(XvfbNetwork, TwoWindowsPlayAShotAndChatOverTheLoopback) {
  if (qEnvironmentVariableIsSet(xvfbtest::kGrabTo)) GTEST_SKIP() << "this run is the grabber's";
  auto display = xvfbtest::Display::Start(QString("%1x%2x24").arg(2 * kSide).arg(kHeight));
  if (!display)
    GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool): the "
                    "end-to-end network test did not run";
  const QString game = QCoreApplication::applicationDirPath() + "/plimberstone";
  ASSERT_TRUE(QFileInfo(game).isExecutable()) << game.toStdString();
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);

  // The listener on the left, the challenger on the right, each with its own name and
  // settings; both use the test's port on 127.0.0.1 only.
  Copy listener, challenger;
  const struct {
    Copy& c;
    const char* name;
    int left;
  } copies[] = {{listener, "Ann", 0}, {challenger, "Bob", kSide}};
  for (const auto& [c, name, left] : copies) {
    c.left = left;
    const QString twips = QString("[Window]\nLeft=%1\nTop=0\nWidth=%2\nHeight=%3\nState=0\n"
                                  "[AboutMe]\nMyName=%4\n")
                              .arg(left * 15).arg(kSide * 15).arg(kHeight * 15).arg(name);
    ASSERT_TRUE(xvfbtest::WriteSettings(c.home.path(), twips.toLatin1()));
    QProcessEnvironment env = display->Env();
    env.insert("XDG_CONFIG_HOME", c.home.path());
    env.insert("PLIMBERSTONE_PEER_PORT", QString::number(port));
    env.insert("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1");
    c.process.setProcessEnvironment(env);
    c.process.setProcessChannelMode(QProcess::MergedChannels);
    c.process.start(game, {QStringLiteral(PLIMBERSTONE_DATA_DIR)});
    c.stops.reset(new xvfbtest::Stopped{c.process});
    ASSERT_TRUE(c.process.waitForStarted()) << c.process.errorString().toStdString();
  }
  // Which window is which, by where it stands.
  xvfbtest::WaitUntil([&] { return display->WindowsNamed("^Plimberstone$").size() >= 2; });
  for (const QString& id : display->WindowsNamed("^Plimberstone$")) {
    const QString where = display->Xdo({"getwindowgeometry", id});
    (where.contains("Position: 0,") ? listener : challenger).window = id.toULongLong();
  }
  ASSERT_NE(listener.window, 0u) << "no listener's window: " << xvfbtest::OutputOf(listener.process);
  ASSERT_NE(challenger.window, 0u) << "no challenger's window: " << xvfbtest::OutputOf(challenger.process);
  // The first frames drawn.
  display->GrabWhen("first.png", [](const QImage& shot) {
    return !xvfbtest::AreaOfColour(shot, QRect(0, 0, kSide, kHeight), xvfbtest::kPanelBand).isEmpty() &&
           !xvfbtest::AreaOfColour(shot, QRect(kSide, 0, kSide, kHeight), xvfbtest::kPanelBand).isEmpty();
  });

  auto focus = [&](qulonglong w) { display->Focus(w); };
  auto keys = [&](const QStringList& k) { display->Keys(k); };
  auto answer = [&](const QString& title) { display->Answer(title); };

  // "&NetworkPlay" / "LAN &Listen" on the left.
  focus(listener.window);
  display->Menu("alt+n", "l");
  ASSERT_NE(display->WaitForWindow("Listening for challenge on:"), 0u);

  // "&NetworkPlay" / "LAN &Challenge" on the right, by address.
  focus(challenger.window);
  display->Menu("alt+n", "c");
  const qulonglong input = display->WaitForWindow("^Direct Challenge - Enter an IP address or HostName$");
  ASSERT_NE(input, 0u);
  focus(input);
  display->Xdo({"type", "--delay", "50", "127.0.0.1"});
  keys({"Return"});

  answer("Incoming Challenge");   // Yes
  answer("Your break");
  ASSERT_NE(display->WaitForWindow("You are Player 2: You are playing against Bob$"), 0u);
  ASSERT_NE(display->WaitForWindow("Connected - You are player 1: You are playing against Ann$"), 0u);
  // The chat boxes lie under the tables, above the score panels; nothing else in that band
  // is dark red or navy.
  const QRect leftHalf(0, kHeight * 62 / 100, kSide, kHeight * 14 / 100);
  const QRect rightHalf = leftHalf.translated(kSide, 0);
  // Both tables laid out again with the chat boxes, and drawn alike.
  const QImage before = display->GrabWhen("before.png", [&](const QImage& shot) {
    if (shot.isNull()) return false;
    for (const QRect& half : {leftHalf, rightHalf})
      for (QRgb colour : {0x800000u, 0x000080u})
        if (xvfbtest::AreaOfColour(shot, half, colour).width() <= 100) return false;
    const QRect table(0, 0, kSide, xvfbtest::AreaOfColour(shot, leftHalf, 0x000080).top() - 4);
    return DifferingPixels(shot, shot, table, {kSide, 0}) < 50;
  });
  ASSERT_FALSE(before.isNull());
  const QRect leftOut = xvfbtest::AreaOfColour(before, leftHalf, 0x800000);
  const QRect rightOut = xvfbtest::AreaOfColour(before, rightHalf, 0x800000);
  const QRect leftIn = xvfbtest::AreaOfColour(before, leftHalf, 0x000080);
  const QRect rightIn = xvfbtest::AreaOfColour(before, rightHalf, 0x000080);
  for (const QRect& box : {leftOut, rightOut, leftIn, rightIn}) ASSERT_GT(box.width(), 100) << "no chat box";
  const QRect leftTable(0, 0, kSide, leftIn.top() - 4);
  const QRect rightTable = leftTable.translated(kSide, 0);
  EXPECT_LT(DifferingPixels(before, before, leftTable, {kSide, 0}), 50) << "the tables differ already";

  // The challenger breaks: press on the cue ball, pull back, release.
  const QPoint cue = xvfbtest::WhiteBallIn(before, rightTable);
  ASSERT_GE(cue.x(), kSide) << "no cue ball on the challenger's table";
  display->Xdo({"mousemove", QString::number(cue.x()), QString::number(cue.y())});
  QThread::msleep(300);
  display->Xdo({"mousedown", "1"});
  QThread::msleep(300);
  for (int i = 0; i < 16; ++i) {
    display->Xdo({"mousemove_relative", "--", "40", "0"});
    QThread::msleep(60);
  }
  // The peer's cue line reaches the listener's table.
  const QImage aiming = display->GrabWhen("aiming.png", [&](const QImage& shot) {
    return xvfbtest::CountOfColour(shot, leftTable, 0xFFFF00) > 20;
  });
  // The listener sees the peer's cue line in yellow.
  EXPECT_GT(xvfbtest::CountOfColour(aiming, leftTable, 0xFFFF00), 20) << "no peer cue line";
  display->Xdo({"mouseup", "1"});
  // The shot played out on both sides, its calls made and the screen at rest: both tables
  // changed and alike again.
  display->GrabWhen("played.png", [&](const QImage& shot) {
    return DifferingPixels(before, shot, rightTable) > 4 * 400 && DifferingPixels(before, shot, leftTable) > 4 * 400 &&
           DifferingPixels(shot, shot, leftTable, {kSide, 0}) < 50;
  }, 30000);
  const QImage after = display->GrabAtRest("after.png");
  ASSERT_FALSE(after.isNull());
  EXPECT_GT(DifferingPixels(before, after, rightTable), 4 * 400) << "the break moved nothing";
  EXPECT_GT(DifferingPixels(before, after, leftTable), 4 * 400) << "the listener's balls did not move";
  EXPECT_LT(DifferingPixels(after, after, leftTable, {kSide, 0}), 50) << "the two tables show different balls";

  // A line of chat each way: typed into one outgoing box, it shows in the other incoming one.
  auto chat = [&](Copy& from, const QRect& out, const QString& line) {
    focus(from.window);
    display->Xdo({"mousemove", QString::number(out.center().x()), QString::number(out.center().y())});
    display->Xdo({"click", "1"});
    display->Xdo({"type", "--delay", "60", line});
    keys({"Return"});
  };
  // White writing on the box's colour, smoothed at its edges.
  auto writing = [](const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qRed(img.pixel(x, y)) > 192 && qGreen(img.pixel(x, y)) > 192;
    return n;
  };
  EXPECT_EQ(writing(after, leftIn), 0);
  EXPECT_EQ(writing(after, rightIn), 0);
  chat(challenger, rightOut, "good shot?");
  chat(listener, leftOut, "not bad");
  // Each line shown in the other window's incoming box and in its own outgoing one.
  const QImage talked = display->GrabWhen("talked.png", [&](const QImage& shot) {
    return writing(shot, leftIn) > 30 && writing(shot, rightIn) > 30 &&
           writing(shot, rightOut) > writing(after, rightOut) && writing(shot, leftOut) > writing(after, leftOut);
  });
  EXPECT_GT(writing(talked, leftIn), 30) << "the listener got no chat";
  EXPECT_GT(writing(talked, rightIn), 30) << "the challenger got no chat";
  // Each side's outgoing box shows its own line after the prompt.
  EXPECT_GT(writing(talked, rightOut), writing(after, rightOut));
  EXPECT_GT(writing(talked, leftOut), writing(after, leftOut));
}

}  // namespace
