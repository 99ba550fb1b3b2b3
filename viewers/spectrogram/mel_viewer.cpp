/*
 * Builds the mel axis and then the filterbank once per run; each analysis turns one channel's
 * transformed frame into magnitudes and then its mel energies.
 */
#include "viewers/spectrogram/mel_viewer.h"

#include "viewers/common/front_end.h"

namespace {

constexpr float no_boost = 1.0f;

}  // namespace

void setup_mel_viewer(mel_viewer_state& state, const viewer_run& run) {
  state.axis = mel_axis_setup(run.sample_rate, run.constants->frame_length);
  // The filterbank reads the axis's bin width and mel step, so the axis must be set first.
  mel_filterbank_setup(state.axis, state.filterbank);
}

void analyse_mel_channel(mel_viewer_state& state, viewer_run& run, int c) {
  compute_magnitudes(run, run.channel[c], no_boost);
  compute_mel_energies(state.filterbank, run.channel[c].spectrum.data(), state.mel_energies[c]);
}
