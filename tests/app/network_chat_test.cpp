// The chat boxes of a network game: keys typed in the outgoing box, applied there and sent
// one message each; the peer's keys in the incoming box, which keeps only its tail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// A window whose messages to the peer are recorded instead of sent.
struct SendingHolder : Holder {
  std::vector<std::string> Sent;
  void WSendData(std::string_view text) override { Sent.emplace_back(text); }
};

struct Chat : apptest::BasicAppFixture<SendingHolder> {
  Chat() {
    NewFrame(FamilySnooker);
    h.NetworkGame = true;
    h.StartChat();
    h.LayoutTable();
  }
  // A key as the keyboard gives it to the outgoing box.
  void Type(const QString& text, int key = 0) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(h.OutgoingMessage, &e);
  }
};

TEST_F(Chat, KeysAreAppliedToBothBoxesAndSentOneMessageEach) {
  EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> ");
  EXPECT_EQ(h.IncomingMessage->Text(), "");
  EXPECT_TRUE(h.OutgoingMessage->Visible());
  EXPECT_TRUE(h.OutgoingMessage->isReadOnly());

  const struct {
    int key;
    std::string mine;   // the outgoing box after the key, less the prompt
  } cases[] = {
      {'a', "a"}, {'b', "ab"}, {13, "ab\r\n"}, {'c', "ab\r\nc"}, {8, "ab\r\n"},
      {8, "ab\r"}, {8, "ab"}, {233, "ab\xC3\xA9"}, {8, "ab"},   // one character, two bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    h.Sent.clear();
    h.OutgoingMessage_KeyPress(c.key);
    h.ChatKeyReceived(c.key);
    EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> " + c.mine);
    EXPECT_EQ(h.IncomingMessage->Text(), c.mine);
    EXPECT_EQ(h.Sent, std::vector<std::string>{"M^" + std::to_string(c.key) + "]"});
  }

  // Backspace in an empty box changes nothing there and is still sent, so the peer's box
  // stays in step.
  h.OutgoingMessage->SetText("");
  h.Sent.clear();
  h.OutgoingMessage_KeyPress(8);
  EXPECT_EQ(h.OutgoingMessage->Text(), "");
  EXPECT_EQ(h.Sent, std::vector<std::string>{"M^8]"});

  // Codes outside a byte are neither applied nor sent, nor taken from the peer.
  h.Sent.clear();
  h.OutgoingMessage_KeyPress(256);
  h.OutgoingMessage_KeyPress(-1);
  h.ChatKeyReceived(256);
  EXPECT_TRUE(h.Sent.empty());
  EXPECT_EQ(h.OutgoingMessage->Text(), "");
  EXPECT_EQ(h.IncomingMessage->Text(), "ab");
}

TEST_F(Chat, TheKeyboardReachesTheBoxAsCodePageCodes) {
  const struct {
    QString text;
    int key;
    std::vector<std::string> sent;
  } cases[] = {
      {"x", Qt::Key_X, {"M^120]"}},
      {QString(QChar(0xE9)), 0, {"M^233]"}},
      {QString(QChar(0x20AC)), 0, {"M^128]"}},       // the euro sign has a byte of its own
      {QString(QChar(0x4E2D)), 0, {}},               // no byte in the page: ignored
      {QString(QChar('\r')), Qt::Key_Return, {"M^13]"}},
      {QString(QChar('\b')), Qt::Key_Backspace, {"M^8]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    h.Sent.clear();
    Type(c.text, c.key);
    EXPECT_EQ(h.Sent, c.sent);
  }
  // Backspace after Enter took only the line feed.
  EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> x\xC3\xA9\xE2\x82\xAC\r");

  // The caret stays at the end whatever the mouse does inside the box.
  QWidget* inside = h.OutgoingMessage->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), inside->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(inside, &press);
  EXPECT_EQ(h.OutgoingMessage->textCursor().position(),
            h.OutgoingMessage->document()->characterCount() - 1);

  // Outside a network game the box takes no key.
  h.NetworkGame = false;
  h.Sent.clear();
  Type("y", Qt::Key_Y);
  EXPECT_TRUE(h.Sent.empty());
  EXPECT_EQ(h.OutgoingMessage->Text(), "Chat Here> x\xC3\xA9\xE2\x82\xAC\r");
}

TEST_F(Chat, TheIncomingBoxKeepsOnlyItsTail) {
  h.IncomingMessage->SetText(std::string(Holder::ChatKeep - 10, 'a'));
  for (int i = 0; i < 10; ++i) h.ChatKeyReceived(233);   // two bytes each
  const std::string& t = h.IncomingMessage->Text();
  EXPECT_LE(t.size(), Holder::ChatKeep);
  EXPECT_GE(t.size(), Holder::ChatKeep - 1);
  EXPECT_EQ(t.substr(t.size() - 4), "\xC3\xA9\xC3\xA9");
  EXPECT_NE(static_cast<unsigned char>(t[0]) & 0xC0, 0x80) << "cut inside a character";

  // So do the turn prompts, however often the table is clicked on the peer's turn.
  h.LocalPlayer = 2;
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
