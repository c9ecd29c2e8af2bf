// The two chat boxes under the table in a network game: the keys typed in the outgoing box go
// to the link, which applies them there and sends them; the peer's keys come back from it to
// the incoming box.
#include <QTextCursor>
#include <string>

#include "app/holder.h"
#include "table/ansi.h"
#include "table/numeric.h"

void Holder::SetUpChatBoxes() {
  OutgoingMessage->SetColours(numeric::RGB(255, 255, 255), numeric::RGB(128, 0, 0));
  IncomingMessage->SetColours(numeric::RGB(255, 255, 255), numeric::RGB(0, 0, 128));
  for (platform::TextBox* box : {OutgoingMessage, IncomingMessage}) {
    box->SetLocked(true);
    box->CaretAtEnd = true;
  }
  OutgoingMessage->SetText("Chat Here>\r\n");
  OutgoingMessage->KeyPress = [this](char32_t key) {
    const uint8_t code = AnsiByte(key);
    // A character the code page has no byte for is neither shown nor sent.
    OutgoingMessage_KeyPress(code == '?' && key != U'?' ? -1 : code);
  };
  IncomingMessage->GotFocus = [this] { IncomingMessage_GotFocus(); };
}

platform::TextBox& Holder::ChatBoxOf(net::ChatBox box) {
  return box == net::ChatBox::Outgoing ? *OutgoingMessage : *IncomingMessage;
}

std::string Holder::ChatText(net::ChatBox box) { return ChatBoxOf(box).Text(); }

void Holder::SetChatText(net::ChatBox box, std::string_view text) {
  platform::TextBox& b = ChatBoxOf(box);
  b.SetText(std::string(text));
  KeepChatTail(b);
  b.moveCursor(QTextCursor::End);
  b.repaint();
}

void Holder::KeepChatTail(platform::TextBox& box) {
  const std::string& t = box.Text();
  if (t.size() <= ChatKeep) return;
  // Cut at the start of a character.
  size_t from = t.size() - ChatKeep;
  while (from < t.size() && (static_cast<unsigned char>(t[from]) & 0xC0) == 0x80) ++from;
  box.SetText(t.substr(from));
  box.moveCursor(QTextCursor::End);
}

void Holder::OutgoingMessage_KeyPress(int KeyAscii) { Link->OutgoingMessage_KeyPress(KeyAscii); }

void Holder::IncomingMessage_GotFocus() {
  if (OutgoingMessage->Visible()) OutgoingMessage->setFocus();
}
