#include "tests/oracle/direct_dft.h"

#include <cmath>

namespace oracle {

namespace {

// Two pairs of sums side by side, so that one addition need not wait for
// the one before. N is a power of two: j k mod N is a mask.
complex_value real_input_bin(const std::vector<long double>& x,
                             const std::vector<long double>& cosine,
                             const std::vector<long double>& sine, int k) {
  const int n = static_cast<int>(x.size());
  const unsigned mask = static_cast<unsigned>(n) - 1;
  const unsigned step = static_cast<unsigned>(k);
  long double re0 = 0, im0 = 0, re1 = 0, im1 = 0;
  for (unsigned j = 0; j < static_cast<unsigned>(n); j += 2) {
    const unsigned m0 = (j * step) & mask;
    const unsigned m1 = (m0 + step) & mask;
    re0 += x[j] * cosine[m0];
    im0 += x[j] * sine[m0];
    re1 += x[j + 1] * cosine[m1];
    im1 += x[j + 1] * sine[m1];
  }
  return {re0 + re1, im0 + im1};
}

}  // namespace

std::vector<complex_value> direct_dft(const std::vector<complex_value>& x, int sign, int bins) {
  const int n = static_cast<int>(x.size());
  const long double two_pi = 6.283185307179586476925286766559005768L;
  // e^(sign 2 pi i m / N) for every m: j k only matters modulo N.
  std::vector<long double> cosine(n), sine(n);
  for (int m = 0; m < n; ++m) {
    cosine[m] = std::cos(two_pi * m / n);
    sine[m] = sign * std::sin(two_pi * m / n);
  }
  std::vector<long double> re(n), im(n);
  bool real_input = true;
  for (int j = 0; j < n; ++j) {
    re[j] = x[j].re;
    im[j] = x[j].im;
    real_input = real_input && x[j].im == 0;
  }
  std::vector<complex_value> result(bins);
  for (int k = 0; k < bins; ++k) {
    const complex_value from_re = real_input_bin(re, cosine, sine, k);
    if (real_input) {
      result[k] = from_re;
      continue;
    }
    // (a + i b)(c + i s) = (a c - b s) + i (a s + b c)
    const complex_value from_im = real_input_bin(im, cosine, sine, k);
    result[k] = {from_re.re - from_im.im, from_re.im + from_im.re};
  }
  return result;
}

}  // namespace oracle
