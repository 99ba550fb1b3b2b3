// cepstral_fine_structure: each frame's spectrum over its smoothed envelope
// as a grey image, one row per bin, from the high quefrencies of the
// cepstrum; harmonics show as bright rows at multiples of the pitch.
#include "viewers/cepstrum/cepstral_fine_structure.h"

#include <cmath>

#include "viewers/cepstrum/cepstral_viewer.h"

constexpr viewer_constants cepstral_fine_structure_constants{
    .program_name = "cepstral_fine_structure",
    .frame_length = 512,
    .columns_per_analysis = 1,
    .preemphasis = true,
    .rounded_time_grid = false,
};

namespace {

constexpr int lifter_divisor = 800;  // keeps quefrencies from about 1.25 ms on
constexpr double envelope_scale = 1;
constexpr double display_gain_factor = 0.14;

}  // namespace

// The grey gain grows with the square root of the rate: the value 1, where
// the spectrum meets its envelope, is grey 13 at 8000 Hz and 29 at 44,100 Hz.
void setup_cepstral_fine_structure(cepstral_state& state, const viewer_run& run) {
  setup_cepstral_state(
      state, run,
      {.half = lifter_half::high_quefrency_part,
       .lifter_cutoff = run.sample_rate / lifter_divisor,
       .envelope_scale = envelope_scale,
       .display_gain = std::sqrt(static_cast<double>(run.sample_rate)) * display_gain_factor});
}

int cepstral_fine_structure_main() {
  return run_cepstral_viewer(cepstral_fine_structure_constants, setup_cepstral_fine_structure);
}
