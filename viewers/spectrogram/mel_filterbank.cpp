#include "viewers/spectrogram/mel_filterbank.h"

#include "analysis/analysis.h"

#include <cmath>

namespace {

// One below the bin nearest to hz: the "- 1" is deliberate, every mel
// picture is drawn from centres placed so (at 44,100 Hz the first centre,
// 38 Hz, is nearest to bin 2 and lies on bin 1). Only a rate outside the
// defined range could put it outside 0 ... B - 1; it is pinned there instead.
int centre_bin_for(float hz, float bin_hz, int highest_bin) {
  if (!(bin_hz > 0.0f)) return 0;
  const double nearest = static_cast<double>(hz) / bin_hz + 0.5;
  if (!(nearest >= 1.0)) return 0;
  if (!(nearest < highest_bin)) return highest_bin - 1;
  return static_cast<int>(nearest) - 1;
}

// The widths are integers; their reciprocals are kept as floats.
float reciprocal(int width) { return static_cast<float>(1.0L / width); }

// Rising side lo ... ce - 1 from 0, falling side ce ... hi from 1. Each
// weight is exact in double before its rounding to float; the sum is kept in
// float, added in bin order. The energies, and so the pictures, depend on
// these roundings to the last bit: keep the float factors and float sum.
float fill_weights(int lo, int ce, int hi, std::vector<float>& weights) {
  float sum = 0.0f;
  if (ce > lo) {
    const float rise_factor = reciprocal(ce - lo);
    for (int k = lo; k < ce; ++k) {
      weights[k - lo] = static_cast<float>((k - lo) * static_cast<double>(rise_factor));
      sum += weights[k - lo];
    }
  }
  if (hi == ce) {
    // A falling side of zero width is the centre bin alone, at weight 0.
    weights[ce - lo] = 0.0f;
    return sum;
  }
  const float fall_factor = reciprocal(hi - ce);
  for (int k = ce; k <= hi; ++k) {
    float v = static_cast<float>(1.0 - (k - ce) * static_cast<double>(fall_factor));
    // The float factor can leave a tiny negative remainder at the far edge.
    if (!(v >= 0.0f)) v = 0.0f;
    weights[k - lo] = v;
    sum += v;
  }
  return sum;
}

}  // namespace

void mel_filterbank_setup(const mel_axis& axis, mel_filterbank& bank) {
  for (int c = 0; c < mel_channel_count; ++c) {
    bank.centre_mel[c] = static_cast<float>((c + 1) * static_cast<double>(axis.mel_step));
    bank.centre_hz[c] = static_cast<float>(mel_to_hz(static_cast<int>(bank.centre_mel[c])));
    bank.centre_bin[c] = centre_bin_for(bank.centre_hz[c], axis.bin_hz, axis.highest_bin);
  }
  for (int c = 0; c < mel_channel_count; ++c) {
    bank.lower_edge_bin[c] = c == 0 ? 0 : bank.centre_bin[c - 1];
    bank.upper_edge_bin[c] =
        c == mel_channel_count - 1 ? axis.highest_bin - 1 : bank.centre_bin[c + 1];
  }
  for (int c = 0; c < mel_channel_count; ++c) {
    bank.channel_weights[c].assign(bank.upper_edge_bin[c] - bank.lower_edge_bin[c] + 1, 0.0f);
  }
  for (int c = 0; c < mel_channel_count; ++c) {
    bank.weight_sum[c] = fill_weights(bank.lower_edge_bin[c], bank.centre_bin[c],
                                      bank.upper_edge_bin[c], bank.channel_weights[c]);
  }
}

void compute_mel_energies(const mel_filterbank& bank, const double* magnitude_spectrum,
                          double* mel_energies) {
  for (int c = 0; c < mel_channel_count; ++c) {
    const int lo = bank.lower_edge_bin[c];
    const int hi = bank.upper_edge_bin[c];
    const float* weights = bank.channel_weights[c].data();
    // The edge bins count in weight_sum but not in the sum, deliberately:
    // the pictures are pinned to this quotient, so neither side is a slip.
    double sum = 0.0;
    for (int k = lo + 1; k < hi; ++k) sum += magnitude_spectrum[k] * weights[k - lo];
    double e = bank.weight_sum[c] > 0.0f ? sum / bank.weight_sum[c] : 0.0;
    if (!(e > mel_energy_floor)) e = mel_energy_floor;
    mel_energies[c] = std::log10(e);
  }
  mel_energies[mel_channel_count] = mel_energies[mel_channel_count - 1];
}
