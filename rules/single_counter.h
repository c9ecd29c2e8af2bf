// The values a loop counter kept in single precision takes: the step is added in single
// precision, so the last value may fall short of the end or land just past it.
#pragma once

#include <vector>

inline std::vector<float> SingleCounterValues(float start, float step, float end) {
  std::vector<float> values;
  for (float k = start; k <= end; k = static_cast<float>(k + step)) values.push_back(k);
  return values;
}
