// What the cepstral viewers show for one frame: the exponential of the log
// magnitude spectrum with part of its cepstrum taken away.
#pragma once
#include <vector>

#include "tests/oracle/direct_dft.h"

namespace oracle {

// spectrum: the normalised spectrum X[k] / N of all N bins. Magnitudes of 0
// count as 0.01; the lifter keeps quefrencies n < cutoff and n > N - cutoff
// (keep_low) or cutoff <= n <= N - cutoff (otherwise). Returns
// scale exp(liftered log magnitude) for rows 0 ... N/2, rows 0 and N/2
// halved.
std::vector<long double> cepstral_display(const std::vector<complex_value>& spectrum,
                                          int lifter_cutoff, bool keep_low, long double scale);

}  // namespace oracle
