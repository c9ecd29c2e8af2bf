// Numeric helpers every calculation of the engine leans on: rounding into integer
// fields, the single-precision circle constants and the 16-bit flag form.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace numeric {

// The circle constants are the single-precision values, wherever they appear.
inline constexpr float TwoPi = 6.2831855f;
inline constexpr float Pi = 3.1415927f;
inline constexpr float HalfPi = 1.5707964f;

// The integer std::nearbyint gives, but for the sign of a zero, without a library call
// (rounding is on every step's path). Below 2^52 in magnitude, adding 2^52 with the value's
// sign leaves no fraction, rounded as the current mode rounds (to nearest, halves to even,
// by default), and taking it away again is exact; anything larger is integral already, or
// infinite.
inline double NearestIntegerValue(double v) {
  constexpr double big = 4503599627370496.0;   // 2^52
  if (!(std::fabs(v) < big)) return v;
  const double shift = std::copysign(big, v);
  return (v + shift) - shift;
}

// Rounds to the nearest integer, halves to even, saturating at the limits of T.
// NaN becomes 0. The default floating-point environment rounds to nearest-even,
// which is exactly the behaviour the stored fields need.
template <typename T>
inline T RoundTo(double v) {
  static_assert(std::numeric_limits<T>::is_integer);
  if (std::isnan(v)) return 0;
  const double r = NearestIntegerValue(v);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

inline int16_t RoundI16(double v) { return RoundTo<int16_t>(v); }
inline int32_t RoundI32(double v) {
#if defined(__SSE2__)
  // The conversion rounds as the current mode rounds, as RoundTo does; it answers INT32_MIN
  // for NaN and for anything out of range, which RoundTo then settles.
  const int32_t r = _mm_cvtsd_si32(_mm_set_sd(v));
  if (r != std::numeric_limits<int32_t>::min()) [[likely]] return r;
#endif
  return RoundTo<int32_t>(v);
}

// Truncates toward zero into T, saturating (the integer part of a value).
template <typename T>
inline T TruncTo(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::trunc(v);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// Narrows an integer into a 16-bit field, saturating instead of wrapping.
inline int16_t SaturateI16(int64_t v) {
  if (v < INT16_MIN) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(v);
}
inline int32_t SaturateI32(int64_t v) {
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Flags travel in files and on the wire as 16-bit -1 (true) and 0 (false).
inline int16_t FlagValue(bool b) { return b ? int16_t(-1) : int16_t(0); }

// An RGB colour as a 32-bit value: red + 256 * green + 65536 * blue.
inline constexpr int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace numeric
