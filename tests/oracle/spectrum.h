// The spectrum of one windowed frame, and its magnitudes as the
// spectrogram viewers take them.
#pragma once
#include <vector>

#include "tests/oracle/direct_dft.h"

namespace oracle {

// X[k] / N for k = 0 ... bins - 1, X the transform (sign -1) of the frame
// times the window.
std::vector<complex_value> normalised_spectrum(const std::vector<long double>& frame,
                                               const std::vector<float>& window, int bins);

// |X[k] / N| times boost for k = 0 ... N/2, then bins 0 and N/2 halved;
// spectrum holds at least N/2 + 1 bins.
std::vector<long double> halved_edge_magnitudes(const std::vector<complex_value>& spectrum, int n,
                                                long double boost);

}  // namespace oracle
