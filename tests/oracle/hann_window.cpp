/*
 * Both ends are 0: for n 5, w is 0, 0.5, 1, 0.5, 0.
 */
#include "tests/oracle/hann_window.h"

#include <cmath>

namespace oracle {

std::vector<float> hann_window(int n) {
  const double two_pi = 6.283185307179586;
  std::vector<float> w(n);
  for (int i = 0; i < n; ++i) {
    const double theta = static_cast<double>(i) * two_pi / static_cast<double>(n - 1);
    w[i] = static_cast<float>(0.5 - 0.5 * std::cos(theta));
  }
  return w;
}

}  // namespace oracle
