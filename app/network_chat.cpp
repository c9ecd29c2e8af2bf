// The two chat boxes under the table in a network game: every key typed in the outgoing box
// is applied there and sent at once; the peer's keys are applied to the incoming box.
#include <QTextCursor>
#include <string>

#include "app/holder.h"
#include "table/ansi.h"
#include "table/numeric.h"

namespace {

// Removes the last character of a UTF-8 text.
void DropLastCharacter(std::string& t) {
  if (t.empty()) return;
  size_t i = t.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
  t.erase(i);
}

}  // namespace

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

void Holder::StartChat() {
  OutgoingMessage->SetText("Chat Here> ");
  IncomingMessage->SetText("");
}

void Holder::ApplyKeyToChatBox(platform::TextBox& box, int KeyCode) {
  std::string t = box.Text();
  if (KeyCode == 13) t += "\r\n";
  else if (KeyCode == 8) DropLastCharacter(t);
  else t += FromAnsi(std::string(1, static_cast<char>(KeyCode)));
  box.SetText(std::move(t));
  box.moveCursor(QTextCursor::End);
}

void Holder::KeepChatTail(platform::TextBox& box) {
  const std::string& t = box.Text();
  if (t.size() <= ChatKeep) return;
  size_t from = t.size() - ChatKeep;
  while (from < t.size() && (static_cast<unsigned char>(t[from]) & 0xC0) == 0x80) ++from;
  box.SetText(t.substr(from));
  box.moveCursor(QTextCursor::End);
}

void Holder::OutgoingMessage_KeyPress(int KeyAscii) {
  if (!NetworkGame || KeyAscii < 0 || KeyAscii > 255) return;
  ApplyKeyToChatBox(*OutgoingMessage, KeyAscii);
  KeepChatTail(*OutgoingMessage);
  WSendData("M^" + std::to_string(KeyAscii) + "]");
}

void Holder::ChatKeyReceived(int KeyCode) {
  if (KeyCode < 0 || KeyCode > 255) return;
  ApplyKeyToChatBox(*IncomingMessage, KeyCode);
  KeepChatTail(*IncomingMessage);
  IncomingMessage->repaint();
}

void Holder::IncomingMessage_GotFocus() {
  if (OutgoingMessage->Visible()) OutgoingMessage->setFocus();
}
