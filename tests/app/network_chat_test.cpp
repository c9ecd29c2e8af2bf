// The chat boxes of a network game: keys typed in the outgoing box, applied there and sent
// one message each; the peer's keys in the incoming box, which keeps only its tail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>

#include "network_fixture.h"

namespace {

struct Chat : apptest::NetworkFixture {
  Chat() { ChallengeAccepted(FamilySnooker); }
  // A key as the keyboard gives it to the outgoing box.
  void Type(const QString& text, int key = 0) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(h.OutgoingMessage, &e);
  }
  // Waits until the incoming box shows the text.
  bool Shows(const std::string& text) {
    return platform::PumpUntil([&] { return h.IncomingMessage->Text() == text; }, 5.0);
  }
};

TEST_F(Chat, TheKeyboardReachesThePeerAsCodePageCodesAndThePeersKeysShowHere) {
  EXPECT_TRUE(h.OutgoingMessage->Visible());
  EXPECT_TRUE(h.IncomingMessage->Visible());
  EXPECT_TRUE(h.OutgoingMessage->isReadOnly());
  EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> ");
  EXPECT_EQ(h.IncomingMessage->Text(), "");

  const struct {
    QString text;
    int key;
    std::string sent;   // empty: nothing is sent
  } cases[] = {
      {"x", Qt::Key_X, "M^120]"},
      {QString(QChar(0xE9)), 0, "M^233]"},
      {QString(QChar(0x20AC)), 0, "M^128]"},     // the euro sign has a byte of its own
      {QString(QChar(0x4E2D)), 0, ""},           // no byte in the page: ignored
      {QString(QChar('\r')), Qt::Key_Return, "M^13]"},
      {QString(QChar('\b')), Qt::Key_Backspace, "M^8]"},
  };
  std::string all;
  for (const auto& c : cases) {
    Type(c.text, c.key);
    all += c.sent;
  }
  ASSERT_TRUE(peer.Expect(all)) << peer.received;
  // Backspace after Enter took only the line feed.
  EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> x\xC3\xA9\xE2\x82\xAC\r");

  // The caret stays at the end whatever the mouse does inside the box.
  QWidget* inside = h.OutgoingMessage->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), inside->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(inside, &press);
  EXPECT_EQ(h.OutgoingMessage->textCursor().position(),
            h.OutgoingMessage->document()->characterCount() - 1);

  peer.Send("M^104]M^233]M^13]M^33]");
  EXPECT_TRUE(Shows("h\xC3\xA9\r\n!")) << h.IncomingMessage->Text();
}

TEST_F(Chat, TheIncomingBoxKeepsOnlyItsTail) {
  peer.Send(std::string(50, 'x') + "]");   // skipped, as any unknown message
  std::string keys;
  for (int i = 0; i < 2100; ++i) keys += "M^233]";   // 4200 bytes shown
  peer.Send(keys + "M^97]");
  ASSERT_TRUE(platform::PumpUntil([&] { return h.IncomingMessage->Text().ends_with("\xC3\xA9" "a"); }, 10.0));
  const std::string& t = h.IncomingMessage->Text();
  EXPECT_LE(t.size(), Holder::ChatKeep);
  EXPECT_GE(t.size(), Holder::ChatKeep - 1);
  EXPECT_NE(static_cast<unsigned char>(t[0]) & 0xC0, 0x80) << "cut inside a character";

  // So do the turn prompts, however often the table is clicked on the peer's turn.
  h.game.LocalPlayer = 2;
  for (int i = 0; i < 500; ++i) h.NotYourGo();
  EXPECT_LE(h.IncomingMessage->Text().size(), Holder::ChatKeep);
}

TEST_F(Chat, FocusOnTheIncomingBoxMovesToTheOutgoingOne) {
  h.show();
  h.activateWindow();
  h.IncomingMessage->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), h.OutgoingMessage);
}

}  // namespace
