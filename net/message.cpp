/*
 * Builds and reads the "KEY^field^field]" messages. ParseCommaList splits text into 1-based slots
 * that Fields wraps, ReadNumber and its narrower forms turn a field into a bounded integer, and
 * Message assembles outgoing text from fields that StripFreeText has cleaned. VersionText and
 * CompareVersionMajor work from the constants in version.
 */
#include "net/message.h"

#include <cmath>

#include "table/lenient_number.h"
#include "table/version.h"

namespace net {

int16_t ParseCommaList(std::string_view list, std::vector<std::string>& ListArray) {
  if (list.empty()) return 0;
  // A single "^" anywhere decides the separator, so "a,b^c" splits into "a,b" and "c".
  const char sep = list.find('^') != std::string_view::npos ? '^' : ',';
  int16_t count = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = list.find(sep, start);
    const std::string_view field = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // At the 32767th field the loop stops, and any text after it is dropped.
    if (count == INT16_MAX) break;
    ++count;
    // Slot count must exist: with count 10 and size 10 the array becomes 20, so it grows in tens
    // and never shrinks.
    if (ListArray.size() <= static_cast<size_t>(count))
      ListArray.resize((static_cast<size_t>(count) / 10 + 1) * 10);
    ListArray[count].assign(field);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

Fields::Fields(std::string_view message) { count = ParseCommaList(message, slots); }

const std::string& Fields::operator[](int k) const {
  static const std::string empty;
  // Slot 0 and any index past count give the shared empty string, so stale slots from an earlier,
  // longer parse are never read.
  return k >= 1 && k <= count ? slots[k] : empty;
}

std::string StripFreeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '^' && c != ']') out += c;
  return out;
}

std::optional<int64_t> ReadNumber(std::string_view field, int64_t lo, int64_t hi) {
  const double v = std::nearbyint(LeadingNumber(field));
  // Written as a negated range test so that a NaN also gives nullopt.
  if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return std::nullopt;
  return static_cast<int64_t>(v);
}

std::optional<int32_t> ReadI32(std::string_view field) {
  const auto v = ReadNumber(field, INT32_MIN, INT32_MAX);
  if (!v) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<int16_t> ReadI16(std::string_view field) {
  const auto v = ReadNumber(field, INT16_MIN, INT16_MAX);
  if (!v) return std::nullopt;
  return static_cast<int16_t>(*v);
}

std::string VersionText() {
  return std::to_string(version::Major) + "." + std::to_string(version::Minor) + "." +
         std::to_string(version::Revision);
}

int16_t CompareVersionMajor(std::string_view version) {
  const size_t dot = version.find('.');
  // Only a text with at least two dots is compared.
  if (dot == std::string_view::npos) return 1;
  if (version.find('.', dot + 1) == std::string_view::npos) return 1;
  const double major = LeadingNumber(version.substr(0, dot));
  if (major > version::Major) return -1;
  if (major < version::Major) return 1;
  return 0;
}

// For example, 7 gives " 7" and -7 gives "-7".
std::string SignPositionNumber(int32_t v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

std::string Message(std::string_view keyword, std::initializer_list<std::string_view> fields) {
  std::string m(keyword);
  for (std::string_view f : fields) {
    m += '^';
    m += f;
  }
  m += ']';
  return m;
}

}  // namespace net
