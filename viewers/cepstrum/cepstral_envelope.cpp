// cepstral_envelope: the smoothed spectral envelope of 1.wav as a grey
// image, one row per bin, from the low quefrencies of each frame's cepstrum.
#include "viewers/cepstrum/cepstral_envelope.h"

#include "viewers/cepstrum/cepstral_viewer.h"

constexpr viewer_constants cepstral_envelope_constants{
    .program_name = "cepstral_envelope",
    .frame_length = 512,
    .columns_per_analysis = 1,
    .preemphasis = true,
    .rounded_time_grid = false,
};

namespace {

constexpr int lifter_divisor = 600;  // keeps quefrencies below about 1.67 ms
constexpr double envelope_scale = 8;
constexpr double display_gain = 0.5;

}  // namespace

void setup_cepstral_envelope(cepstral_state& state, const viewer_run& run) {
  setup_cepstral_state(state, run,
                       {.half = lifter_half::low_quefrency_part,
                        .lifter_cutoff = run.sample_rate / lifter_divisor,
                        .envelope_scale = envelope_scale,
                        .display_gain = display_gain});
}

int cepstral_envelope_main() {
  return run_cepstral_viewer(cepstral_envelope_constants, setup_cepstral_envelope);
}
