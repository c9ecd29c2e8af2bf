#include "net/waiting_room_text.h"

#include <algorithm>

namespace net {

std::string BuildMessage(std::string_view keyword, const std::vector<std::string>& fields) {
  std::string m(keyword);
  for (const std::string& f : fields) m += '^' + f;
  return m + ']';
}

std::vector<std::string> SplitFields(std::string_view message) {
  const char sep = message.find('^') != std::string_view::npos ? '^' : ',';
  std::vector<std::string> fields(1);
  size_t start = 0;
  for (size_t i = 0; i <= message.size(); ++i)
    if (i == message.size() || message[i] == sep) {
      fields.emplace_back(message.substr(start, i - start));
      start = i + 1;
    }
  return fields;
}

std::string CleanFieldText(std::string_view text) {
  std::string s(text);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '^' || c == ']'; }), s.end());
  return s;
}

std::string Trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string SignedStatistic(int32_t value) {
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

}  // namespace net
