// The Hann window every viewer multiplies its frame by, as single-precision
// values.
#pragma once
#include <vector>

namespace oracle {

// w[i] = 0.5 - 0.5 cos(i 2 pi / (N - 1)) in double, then rounded to float:
// zero at both ends.
std::vector<float> hann_window(int n);

}  // namespace oracle
