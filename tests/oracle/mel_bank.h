// The 64 triangular mel channels of a 2048-point spectrum and the log
// energies the mel viewers show, worked out from the sample rate alone.
#pragma once
#include <vector>

namespace oracle {

int hz_to_mel(int hz);   // trunc(1127.01048 ln(1 + hz / 700) + 0.5)
int mel_to_hz(int mel);  // trunc((exp(mel / 1127.01048) - 1) 700 + 0.5)

struct mel_channel {
  int lower = 0;  // the previous channel's centre bin (0 for the first)
  int centre = 0;
  int upper = 0;               // the next channel's centre bin (1023 for the last)
  std::vector<float> weights;  // bins lower ... upper
  float weight_sum = 0;
};

// Centres equally spaced in mel from 0 to the mel value of half the rate,
// 65 steps; each centre bin one below the bin nearest its frequency.
std::vector<mel_channel> mel_bank(int sample_rate);

// log10 of each channel's weighted mean magnitude (edge bins out of the sum,
// in the divisor), at least 0; slot 64 repeats slot 63.
std::vector<long double> mel_log_energies(const std::vector<mel_channel>& bank,
                                          const std::vector<long double>& magnitude);

}  // namespace oracle
