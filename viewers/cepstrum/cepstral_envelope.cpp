// cepstral_envelope: the smoothed spectral envelope of 1.wav as a grey
// image, one row per bin, from the low quefrencies of each frame's cepstrum.
#include "viewers/cepstrum/cepstral_envelope.h"

#include <cstdint>

#include "viewers/cepstrum/cepstral_viewer.h"

namespace {

constexpr int frame_length = 512;
constexpr int columns_per_analysis = 1;
constexpr bool preemphasis = true;
constexpr bool rounded_time_grid = false;
constexpr int lowest_sample_rate = 1;
constexpr int highest_sample_rate = INT32_MAX;
constexpr int lifter_divisor = 600;  // keeps quefrencies below about 1.67 ms
constexpr double envelope_scale = 8;
constexpr double display_gain = 0.5;

double fixed_display_gain(int) { return display_gain; }

}  // namespace

const cepstral_settings cepstral_envelope_settings{
    {"cepstral_envelope", frame_length, columns_per_analysis, preemphasis, rounded_time_grid,
     lowest_sample_rate, highest_sample_rate},
    lifter_half::low_quefrency_part,
    lifter_divisor,
    envelope_scale,
    fixed_display_gain,
};

int cepstral_envelope_main() { return run_cepstral_viewer(cepstral_envelope_settings); }
