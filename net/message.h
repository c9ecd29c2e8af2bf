// The message form shared by every connection: a keyword, each field after "^", then "]";
// the split of a field list, the lenient reading of numeric fields, free text made safe to
// send, and the version comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// The longest message with its "]": the position of "]" is a 16-bit count.
inline constexpr size_t kMaxMessageLength = 32767;

// Splits list into ListArray, 1-based (slot 0 holds no field). The separator is "^" when the
// list holds one, else ",". An empty list leaves ListArray untouched; otherwise fields 1 to
// the count are written, empty ones included, and slots beyond them keep what they held (the
// array grows in steps of ten). Returns the field count; at most 32767 fields are kept.
int16_t ParseCommaList(std::string_view list, std::vector<std::string>& ListArray);

// The fields of one received message: field 1 the keyword; a field it does not carry reads
// as empty text.
struct Fields {
  std::vector<std::string> slots;
  int16_t count = 0;
  explicit Fields(std::string_view message);
  const std::string& operator[](int k) const;
};

// Free text for a field: every "^" and "]" removed.
std::string StripFreeText(std::string_view text);

// A numeric field read leniently (leading blanks skipped, the leading number taken, anything
// else 0) and rounded to the nearest integer, halves to even; nullopt when it does not fit
// [lo, hi], the width of its target.
std::optional<int64_t> ReadNumber(std::string_view field, int64_t lo, int64_t hi);
std::optional<int32_t> ReadI32(std::string_view field);
std::optional<int16_t> ReadI16(std::string_view field);

// The own version text, "6.1.10".
std::string VersionText();
// A peer's version against the own major version: 0 equal, -1 the peer is newer, 1 older (or
// a text without two dots).
int16_t CompareVersionMajor(std::string_view version);

// A number as "CHALLENGEFROM" carries its statistics: a blank before a non-negative value.
std::string SignPositionNumber(int32_t v);

// A message from its keyword and fields: "KEY^f1^f2]"; no fields gives "KEY]".
std::string Message(std::string_view keyword, std::initializer_list<std::string_view> fields = {});

}  // namespace net
