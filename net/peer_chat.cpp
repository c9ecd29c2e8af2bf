// Chat, key by key: each key typed in the outgoing box is applied there and sent; the peer's
// keys are applied to the incoming box.
#include "net/peer_link.h"
#include "table/ansi.h"

namespace net {

void PeerLink::ApplyKeyToChatBox(std::string& text, uint8_t key) {
  if (key == 13) {
    text += "\r\n";
  } else if (key == 8) {
    // The last character, which in UTF-8 may be several bytes.
    if (text.empty()) return;
    size_t n = text.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.erase(n);
  } else {
    text += FromAnsi(std::string(1, static_cast<char>(key)));
  }
}

void PeerLink::OutgoingMessage_KeyPress(int keyAscii) {
  if (!g_ || !g_->NetworkGame || keyAscii < 0 || keyAscii > 255) return;
  std::string text = window_.ChatText(ChatBox::Outgoing);
  ApplyKeyToChatBox(text, static_cast<uint8_t>(keyAscii));
  window_.SetChatText(ChatBox::Outgoing, text);
  WSendData("M^" + std::to_string(keyAscii) + "]");
}

void PeerLink::OnChat(const Fields& f) {
  // Chat before a game, or a code no key has, changes nothing.
  if (!g_->NetworkGame) return;
  const auto key = ReadNumber(f[2], 0, 255);
  if (!key) return;
  std::string text = window_.ChatText(ChatBox::Incoming);
  ApplyKeyToChatBox(text, static_cast<uint8_t>(*key));
  // The box keeps the last characters only, cut at a character's start.
  if (text.size() > IncomingChatLimit) {
    size_t cut = text.size() - IncomingChatLimit;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    text.erase(0, cut);
  }
  window_.SetChatText(ChatBox::Incoming, text);
}

}  // namespace net
