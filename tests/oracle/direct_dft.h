// The discrete Fourier transform summed term by term in long double: slow,
// but nothing like the library's split-radix transform, so a fault there
// cannot hide in the expectation.
#pragma once
#include <vector>

namespace oracle {

struct complex_value {
  long double re = 0;
  long double im = 0;
};

// X[k] = sum over j of x[j] e^(sign 2 pi i j k / N), for k = 0 ... bins - 1,
// N = x.size(), a power of two; sign is -1 or +1. No factor 1/N.
std::vector<complex_value> direct_dft(const std::vector<complex_value>& x, int sign, int bins);

}  // namespace oracle
