// Hertz to mel and back, whole numbers both ways, rounded half up.
#include "analysis/analysis.h"

#include <climits>
#include <cmath>

namespace {

constexpr double mel_scale_factor = 1127.01048;
constexpr int mel_corner_hz = 700;

// Each division is a multiplication by a reciprocal held in extended
// precision. Over every int argument the integers agree with a plain double
// division; the intermediate values do not.
constexpr long double reciprocal_corner_hz = 1.0L / mel_corner_hz;
constexpr long double reciprocal_scale_factor = 1.0L / static_cast<long double>(mel_scale_factor);

}  // namespace

// Defined for 0 <= hz and 0 <= mel <= 16833. Outside, the results saturate:
// a negative argument counts as 0, and a frequency beyond the int range
// gives INT_MAX (converting it would be undefined).
int hz_to_mel(int hz) {
  if (hz <= 0) return 0;
  const long double a = 1 + hz * reciprocal_corner_hz;
  const double l = std::log(static_cast<double>(a));
  // At most 16834 for any int frequency, so the conversion is in range.
  return static_cast<int>(l * mel_scale_factor + 0.5);
}

int mel_to_hz(int mel) {
  if (mel <= 0) return 0;
  const long double q = mel * reciprocal_scale_factor;
  const double e = std::exp(static_cast<double>(q));
  const double h = (e - 1) * mel_corner_hz + 0.5;
  if (h >= 2147483648.0) return INT_MAX;
  return static_cast<int>(h);
}
