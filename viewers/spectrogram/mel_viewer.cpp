#include "viewers/spectrogram/mel_viewer.h"

#include "viewers/common/front_end.h"

namespace {

constexpr float no_boost = 1.0f;

}  // namespace

mel_viewer_state& mel_state_of(const viewer_run& run) {
  return *static_cast<mel_viewer_state*>(run.viewer);
}

void setup_mel_axis(viewer_run& run) { mel_state_of(run).axis = mel_axis_setup(run.sample_rate); }

void setup_mel_filterbank(viewer_run& run) {
  mel_viewer_state& state = mel_state_of(run);
  mel_filterbank_setup(state.axis, state.filterbank);
}

void analyse_mel_column(viewer_run& run) {
  mel_viewer_state& state = mel_state_of(run);
  const int channels = run.layout.channel_count;
  for (int c = 0; c < channels; ++c) preemphasize_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) transform_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) compute_magnitudes(run, run.channel[c], no_boost);
  for (int c = 0; c < channels; ++c) {
    compute_mel_energies(state.filterbank, run.channel[c].spectrum.data(),
                         state.mel_energies[c]);
  }
}
