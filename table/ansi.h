// Text as single bytes of the Windows-1252 code page, the form names and messages take on
// the wire. The program holds text as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code-page byte of one Unicode code point; '?' where the page has none.
uint8_t AnsiByte(char32_t codePoint);

// The code-page byte of the first character of a UTF-8 text; 0 for an empty text.
uint8_t AnsiCodeOfFirstChar(std::string_view utf8);

// UTF-8 to code-page bytes, and back.
std::string ToAnsi(std::string_view utf8);
std::string FromAnsi(std::string_view ansi);
