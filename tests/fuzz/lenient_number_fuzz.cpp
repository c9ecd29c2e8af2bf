// Fuzzes the lenient reading of numbers: any text gives a finite number, never positive after
// a leading minus sign and never negative without one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table/lenient_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = LeadingNumber(text);
  if (!std::isfinite(v)) std::abort();
  const size_t first = text.find_first_not_of(" \t");
  const bool minus = first != std::string_view::npos && text[first] == '-';
  if (minus ? v > 0 : v < 0) std::abort();
  return 0;
}
