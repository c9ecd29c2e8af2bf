/*
 * Trims only space characters; a text of nothing but spaces gives an empty result.
 */
#include "net/waiting_room_text.h"

namespace net {

std::string Trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

}  // namespace net
