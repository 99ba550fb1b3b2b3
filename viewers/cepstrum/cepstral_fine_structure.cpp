// cepstral_fine_structure: each frame's spectrum over its smoothed envelope
// as a grey image, one row per bin, from the high quefrencies of the
// cepstrum; harmonics show as bright rows at multiples of the pitch.
#include "viewers/cepstrum/cepstral_fine_structure.h"

#include <cmath>
#include <cstdint>

#include "viewers/cepstrum/cepstral_viewer.h"

namespace {

constexpr int frame_length = 512;
constexpr int columns_per_analysis = 1;
constexpr bool preemphasis = true;
constexpr bool rounded_time_grid = false;
constexpr int lowest_sample_rate = 1;
constexpr int highest_sample_rate = INT32_MAX;
constexpr int lifter_divisor = 800;  // keeps quefrencies from about 1.25 ms on
constexpr double envelope_scale = 1;
constexpr double display_gain_factor = 0.14;

// Grey per display unit. The value 1, where the spectrum meets its envelope,
// is grey 13 at 8000 Hz and 29 at 44,100 Hz.
double display_gain_for_rate(int sample_rate) {
  return std::sqrt(static_cast<double>(sample_rate)) * display_gain_factor;
}

}  // namespace

const cepstral_settings cepstral_fine_structure_settings{
    {"cepstral_fine_structure", frame_length, columns_per_analysis, preemphasis, rounded_time_grid,
     lowest_sample_rate, highest_sample_rate},
    lifter_half::high_quefrency_part,
    lifter_divisor,
    envelope_scale,
    display_gain_for_rate,
};

int cepstral_fine_structure_main() { return run_cepstral_viewer(cepstral_fine_structure_settings); }
