#include "viewers/cepstrum/cepstral_viewer.h"

#include "viewers/common/bin_column.h"
#include "viewers/common/front_end.h"

namespace {

cepstral_state& state_of(const viewer_run& run) {
  return *static_cast<cepstral_state*>(run.viewer);
}

}  // namespace

void cepstral_setup_axis(viewer_run& run) {
  cepstral_state& state = state_of(run);
  const cepstral_settings& settings = *state.settings;
  state.axis = linear_axis_setup(run.sample_rate, run.constants->frame_length / 2);
  state.lifter_cutoff = run.sample_rate / settings.lifter_divisor;
  state.display_gain = settings.display_gain(run.sample_rate);
}

void cepstral_setup_front_end(viewer_run& run) {
  cepstral_state& state = state_of(run);
  for (std::vector<double>& kept : state.kept_part) kept.assign(run.constants->frame_length, 0.0);
  front_end_setup(run);
}

void cepstral_draw_ticks(const viewer_run& run) {
  draw_linear_ticks(state_of(run).axis, run.constants->frame_length / 2, run.layout.strip_origin,
                    run.layout.channel_count);
}

// Both channels are pre-emphasised first; each channel's chain finishes
// before the next one's transform, since they share the transform tables.
// The frames move on before either column is drawn.
void cepstral_column_step(viewer_run& run) {
  cepstral_state& state = state_of(run);
  const cepstral_settings& settings = *state.settings;
  const int n = run.constants->frame_length;
  const int channels = run.layout.channel_count;

  for (int c = 0; c < channels; ++c) preemphasize_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) {
    channel_state& channel = run.channel[c];
    transform_frame(run, channel);
    cepstral_smooth(channel.complex_work.data(), channel.spectrum.data(), state.kept_part[c].data(),
                    n, state.lifter_cutoff, settings.half, settings.envelope_scale,
                    run.fft_index_work.data(), run.fft_trig_table.data());
  }
  for (int c = 0; c < channels; ++c) shift_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) {
    draw_bin_column(run.column_x, run.layout.strip_origin[c], run.channel[c].spectrum.data(),
                    n / 2 + 1, state.display_gain);
  }
}

int run_cepstral_viewer(const cepstral_settings& settings) {
  const viewer_plugins plugins{cepstral_setup_axis, cepstral_setup_front_end, nullptr,
                               cepstral_draw_ticks, cepstral_column_step};
  cepstral_state state;
  state.settings = &settings;
  return run_viewer(settings.frame, plugins, &state);
}
