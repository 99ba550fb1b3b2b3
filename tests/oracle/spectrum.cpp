/*
 * Windows a frame, transforms it with direct_dft and divides by its length, then turns the bins
 * into scaled magnitudes.
 */
#include "tests/oracle/spectrum.h"

#include <cmath>

namespace oracle {

std::vector<complex_value> normalised_spectrum(const std::vector<long double>& frame,
                                               const std::vector<float>& window, int bins) {
  const int n = static_cast<int>(frame.size());
  std::vector<complex_value> windowed(n);
  // The window is indexed sample by sample, so it needs at least frame.size() values.
  for (int i = 0; i < n; ++i) windowed[i] = {frame[i] * window[i], 0.0L};
  std::vector<complex_value> spectrum = direct_dft(windowed, -1, bins);
  for (complex_value& x : spectrum) {
    x.re /= n;
    x.im /= n;
  }
  return spectrum;
}

std::vector<long double> halved_edge_magnitudes(const std::vector<complex_value>& spectrum, int n,
                                                long double boost) {
  std::vector<long double> magnitude(n / 2 + 1);
  for (int k = 0; k <= n / 2; ++k) {
    magnitude[k] =
        std::sqrt(spectrum[k].re * spectrum[k].re + spectrum[k].im * spectrum[k].im) * boost;
  }
  // For n = 512 the vector holds 257 magnitudes, and bins 0 and 256 are halved after the boost is
  // applied.
  magnitude[0] *= 0.5L;
  magnitude[n / 2] *= 0.5L;
  return magnitude;
}

}  // namespace oracle
