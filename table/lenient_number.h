// Reading the number at the start of a text, as stored settings and received fields are
// read: leading blanks skipped, the leading number taken, anything else 0.
#pragma once

#include <string_view>

// The decimal number at the start of the text (sign, digits, fraction, exponent); 0 when
// the text does not start with one.
double LeadingNumber(std::string_view text);
