// 64 overlapping triangular channels over the transform bins, equally spaced
// in mel, and the log channel energies of one magnitude spectrum.
#pragma once
#include "viewers/spectrogram/mel_axis.h"

#include <vector>

constexpr int mel_energy_count = mel_channel_count + 1;  // the last slot repeats channel 63
constexpr double mel_energy_floor = 1.0;

struct mel_filterbank {
  float centre_mel[mel_channel_count];
  float centre_hz[mel_channel_count];
  int centre_bin[mel_channel_count];
  int lower_edge_bin[mel_channel_count];  // the previous channel's centre
  int upper_edge_bin[mel_channel_count];  // the next channel's centre
  // Weight k - lower_edge_bin[c] of channel c belongs to bin k; at least one.
  std::vector<float> channel_weights[mel_channel_count];
  float weight_sum[mel_channel_count];  // of all the channel's weights
};

// The rates a filterbank over a 2048-point frame is defined for: outside
// them channel 0's centre bin would be -1.
constexpr int mel_lowest_sample_rate = 84;
constexpr int mel_highest_sample_rate = 233472;

// Allocates the weights; for a 2048-point frame, sample rates 84 ... 233472
// Hz. Other rates give a filterbank that stays inside bins 0 ... B - 1 but
// has no meaning.
void mel_filterbank_setup(const mel_axis& axis, mel_filterbank& bank);

// magnitude_spectrum: bins 0 ... B (axis.highest_bin). mel_energies: mel_energy_count slots of
// log10 channel energies, each at least 0. Allocates nothing.
void compute_mel_energies(const mel_filterbank& bank, const double* magnitude_spectrum,
                          double* mel_energies);
