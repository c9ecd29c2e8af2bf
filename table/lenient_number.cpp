/*
 * Copies the leading number of a text into a bare string by hand (sign, digits, fraction,
 * exponent), then converts it with std::from_chars, so trailing text is ignored: "12abc" reads as
 * 12.
 */
#include "table/lenient_number.h"

#include <charconv>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is dropped, as std::from_chars refuses one.
    if (text[i] == '-') number += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  }
  // A sign or point without digits gives 0, while "-.5" reads as -0.5.
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  double value = 0;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  // Overflow saturates: "1e999" gives 1e308 and "-1e999" gives -1e308.
  if (r.ec == std::errc::result_out_of_range) {
    if (number.find("e-") != std::string::npos) return 0;  // too small to tell from 0
    return number[0] == '-' ? -1e308 : 1e308;
  }
  return r.ec == std::errc() ? value : 0;
}
