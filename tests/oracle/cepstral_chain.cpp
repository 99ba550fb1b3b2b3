/*
 * Makes one frame's cepstral display with the direct DFT: log magnitude, a forward sum to the
 * cepstrum, the lifter, a sum back over rows 0 ... N/2, then the exponential.
 */
#include "tests/oracle/cepstral_chain.h"

#include <cmath>

namespace oracle {

std::vector<long double> cepstral_display(const std::vector<complex_value>& spectrum,
                                          int lifter_cutoff, bool keep_low, long double scale) {
  const int n = static_cast<int>(spectrum.size());
  std::vector<complex_value> log_spectrum(n);
  for (int k = 0; k < n; ++k) {
    long double m = std::sqrt(spectrum[k].re * spectrum[k].re + spectrum[k].im * spectrum[k].im);
    // The negated test also catches NaN, so the log below stays finite.
    if (!(m > 0)) m = 0.01L;
    log_spectrum[k] = {std::log(m), 0.0L};
  }
  // N times the real cepstrum: the 1/N comes on the way back.
  const std::vector<complex_value> cepstrum = direct_dft(log_spectrum, +1, n);
  std::vector<complex_value> kept(n);
  for (int q = 0; q < n; ++q) {
    // For N 8 and cutoff 2, high covers q 2 ... 6, so keep_low keeps q 0, 1 and 7.
    const bool high = lifter_cutoff <= q && q <= n - lifter_cutoff;
    kept[q] = {high != keep_low ? cepstrum[q].re : 0.0L, 0.0L};
  }
  // Dividing by n below supplies the inverse's 1/N.
  const std::vector<complex_value> smoothed = direct_dft(kept, -1, n / 2 + 1);
  std::vector<long double> display(n / 2 + 1);
  for (int k = 0; k <= n / 2; ++k) display[k] = scale * std::exp(smoothed[k].re / n);
  display[0] *= 0.5L;
  display[n / 2] *= 0.5L;
  return display;
}

}  // namespace oracle
