// Text helpers of the waiting room and the win report beside the message form.
#pragma once

#include <string>
#include <string_view>

namespace net {

// The text without blanks at either end.
std::string Trimmed(std::string_view text);

}  // namespace net
