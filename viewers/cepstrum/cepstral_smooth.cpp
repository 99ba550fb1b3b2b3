/*
 * Turns one transformed frame into a liftered display column. cepstral_smooth takes the log
 * magnitudes of all N bins and transforms them into the cepstrum. lifter_cepstrum, through
 * lifter_keeps, zeroes the quefrencies that are not kept. The result is transformed back, divided
 * by N, and bins 0 to N/2 are exponentiated.
 */
#include "viewers/cepstrum/cepstral_smooth.h"

#include <cmath>

#include "analysis/analysis.h"

bool lifter_keeps(int n, int frame_length, int lifter_cutoff, lifter_half half) {
  // With N = 512 and cutoff 13, the high part is 13 ... 499 and the low part is 0 ... 12 plus 500
  // ... 511, the mirrored low quefrencies.
  const bool high = lifter_cutoff <= n && n <= frame_length - lifter_cutoff;
  return half == lifter_half::high_quefrency_part ? high : !high;
}

void lifter_cepstrum(double* cepstrum, int frame_length, int lifter_cutoff, lifter_half half) {
  for (int n = 0; n < frame_length; ++n) {
    if (!lifter_keeps(n, frame_length, lifter_cutoff, half)) cepstrum[2 * n] = 0.0;
    // The imaginary part is cleared for every n, whether it is kept or not.
    cepstrum[2 * n + 1] = 0.0;
  }
}

void cepstral_smooth(double* complex_work, double* display_column, int frame_length,
                     int lifter_cutoff, lifter_half half, double envelope_scale,
                     int* fft_index_work, double* fft_trig_table) {
  const int n = frame_length;
  const int half_n = n / 2;
  double* work = complex_work;

  // All N bins, unhalved: the cepstrum of a real frame needs the whole
  // symmetric log spectrum.
  for (int k = 0; k < n; ++k) {
    const long double re = work[2 * k];
    const long double im = work[2 * k + 1];
    const double power = static_cast<double>(re * re + im * im);
    double magnitude = std::sqrt(power);
    if (!(magnitude > 0.0)) magnitude = magnitude_floor;
    work[2 * k] = std::log(magnitude);
    work[2 * k + 1] = 0.0;
  }

  // N times the real cepstrum; the factor is taken out on the way back.
  fft_index_work[0] = 0;
  fft_complex(2 * n, +1, work, fft_index_work, fft_trig_table);

  lifter_cepstrum(work, n, lifter_cutoff, half);

  fft_index_work[0] = 0;
  fft_complex(2 * n, -1, work, fft_index_work, fft_trig_table);
  for (int i = 0; i < 2 * n; ++i) work[i] /= n;

  for (int k = 0; k <= half_n; ++k) {
    display_column[k] = envelope_scale * std::exp(work[2 * k]);
  }
  display_column[0] *= 0.5;
  display_column[half_n] *= 0.5;
}
