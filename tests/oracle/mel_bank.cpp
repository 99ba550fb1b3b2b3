/*
 * Builds a 64-channel triangular mel filter bank over bins 0 ... 1023 of a 2048-sample frame, and
 * reduces a magnitude spectrum to per-channel log10 energies. Mel and Hz conversions round to
 * whole numbers. Each channel spans from its left neighbour's centre to its right neighbour's, so
 * mel_log_energies must be given a bank built for the same rate as the spectrum.
 */
#include "tests/oracle/mel_bank.h"

#include <cmath>

namespace oracle {

namespace {

constexpr int channel_count = 64;
constexpr int frame_length = 2048;
constexpr double mel_factor = 1127.01048;

}  // namespace

int hz_to_mel(int hz) {
  // This rounds 1127.01048 ln(1 + hz / 700) to the nearest mel; for example, 700 Hz gives 781.
  const long double q = hz * (1.0L / 700);
  const double a = static_cast<double>(1 + q);
  return static_cast<int>(std::log(a) * static_cast<long double>(mel_factor) + 0.5L);
}

int mel_to_hz(int mel) {
  const long double q = mel * (1.0L / mel_factor);
  const long double e = std::exp(static_cast<double>(q));
  return static_cast<int>((e - 1) * 700 + 0.5L);
}

std::vector<mel_channel> mel_bank(int sample_rate) {
  const int nyquist_mel = hz_to_mel(sample_rate / 2);
  const float bin_hz = static_cast<float>(static_cast<double>(sample_rate) / frame_length);
  // Nyquist is cut into 65 steps, so the 64 centres lie strictly inside the band.
  const float mel_step = static_cast<float>(static_cast<double>(nyquist_mel) / (channel_count + 1));
  std::vector<mel_channel> bank(channel_count);
  for (int c = 0; c < channel_count; ++c) {
    const float centre_mel = static_cast<float>((c + 1) * static_cast<double>(mel_step));
    const float centre_hz = static_cast<float>(mel_to_hz(static_cast<int>(centre_mel)));
    // For rate 8000: Nyquist is 2146 mel and the step is about 33.0. Channel 0 sits at 33 mel,
    // which is 21 Hz; that is 5.38 bins, which rounds to 5, and less one gives 4.
    bank[c].centre = static_cast<int>(static_cast<long double>(centre_hz) / bin_hz + 0.5L) - 1;
  }
  for (int c = 0; c < channel_count; ++c) {
    mel_channel& ch = bank[c];
    ch.lower = c == 0 ? 0 : bank[c - 1].centre;
    // Channel 0 starts at bin 0 and channel 63 ends at bin 1023.
    ch.upper = c == channel_count - 1 ? frame_length / 2 - 1 : bank[c + 1].centre;
    ch.weights.assign(ch.upper - ch.lower + 1, 0.0f);
    float sum = 0;
    // If a neighbour's centre equals this one, that side has no width and is skipped.
    if (ch.centre > ch.lower) {
      const float rise = static_cast<float>(1.0L / (ch.centre - ch.lower));
      for (int k = ch.lower; k < ch.centre; ++k) {
        ch.weights[k - ch.lower] =
            static_cast<float>((k - ch.lower) * static_cast<long double>(rise));
        sum += ch.weights[k - ch.lower];
      }
    }
    if (ch.upper > ch.centre) {
      const float fall = static_cast<float>(1.0L / (ch.upper - ch.centre));
      for (int k = ch.centre; k <= ch.upper; ++k) {
        float w = static_cast<float>(1.0L - (k - ch.centre) * static_cast<long double>(fall));
        // Rounding in fall can leave the last weight a little below 0 (or NaN), so it is clamped
        // to 0.
        if (!(w >= 0)) w = 0;
        ch.weights[k - ch.lower] = w;
        sum += w;
      }
    }  // else the centre bin alone, at weight 0
    ch.weight_sum = sum;
  }
  return bank;
}

std::vector<long double> mel_log_energies(const std::vector<mel_channel>& bank,
                                          const std::vector<long double>& magnitude) {
  std::vector<long double> energies(channel_count + 1);
  for (int c = 0; c < channel_count; ++c) {
    const mel_channel& ch = bank[c];
    long double sum = 0;
    // The weight at lower is 0 and the weight at upper is about 0, so only the bins between them
    // are summed.
    for (int k = ch.lower + 1; k < ch.upper; ++k) sum += magnitude[k] * ch.weights[k - ch.lower];
    long double e = sum / ch.weight_sum;
    // Energies at or below 1, and NaN, count as 1, so no log is below 0.
    if (!(e > 1)) e = 1;
    energies[c] = std::log10(e);
  }
  // Slot 64 repeats channel 63, so the grey columns can read channel c + 1 for every c.
  energies[channel_count] = energies[channel_count - 1];
  return energies;
}

}  // namespace oracle
