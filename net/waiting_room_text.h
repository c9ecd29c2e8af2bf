// The message form as the waiting room uses it: building a message from its fields,
// splitting one, cleaning free text and writing a statistic with its sign position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// "KEYWORD^field^...^field]".
std::string BuildMessage(std::string_view keyword, const std::vector<std::string>& fields);
// A message without its "]", split into fields 1.. (slot 0 empty): at "^" when it holds one,
// else at ",".
std::vector<std::string> SplitFields(std::string_view message);
// Free text with every "^" and "]" removed.
std::string CleanFieldText(std::string_view text);
// The text without blanks at either end.
std::string Trimmed(std::string_view text);
// A number as the number-to-text conversion writes it: a blank before a non-negative value.
std::string SignedStatistic(int32_t value);

}  // namespace net
