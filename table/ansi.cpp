/*
 * Converts text between UTF-8 and single code-page bytes. ToAnsi walks the UTF-8 with DecodeUtf8,
 * one code point at a time. AnsiByte turns each code point into a byte: directly below 0x80 and
 * from 0xA0 to 0xFF, otherwise by searching kHigh. FromAnsi goes the other way, looking bytes
 * 0x80..0x9F up in kHigh and writing each code point with AppendUtf8.
 */
#include "table/ansi.h"

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the byte is unassigned.
constexpr char32_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Decodes one code point at text[i], advancing i; a malformed sequence yields U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = (b0 >= 0xF0 && b0 < 0xF8) ? 3 : (b0 >= 0xE0) ? 2 : (b0 >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the lead byte's payload bits with the masks 0x1F, 0x0F and 0x07 for one, two and three
  // extra bytes. For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(text[i]);
    // A bad continuation byte is left unconsumed, so the next call decodes it afresh and the
    // caller's loop still moves on.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // FromAnsi passes only code points below 0x10000, so at most three bytes are written.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

uint8_t AnsiByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] != 0 && kHigh[k] == cp) return static_cast<uint8_t>(0x80 + k);
  return '?';
}

uint8_t AnsiCodeOfFirstChar(std::string_view utf8) {
  if (utf8.empty()) return 0;
  size_t i = 0;
  return AnsiByte(DecodeUtf8(utf8, i));
}

std::string ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Each decoded character gives one byte, so the input size is an upper bound on the output.
  for (size_t i = 0; i < utf8.size();) out += static_cast<char>(AnsiByte(DecodeUtf8(utf8, i)));
  return out;
}

std::string FromAnsi(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    const auto b = static_cast<unsigned char>(c);
    char32_t cp = b;
    if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD;
    AppendUtf8(out, cp);
  }
  return out;
}
