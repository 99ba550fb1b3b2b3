/*
 * Binds the cepstral smoothing chain into the shared viewer run as plug-ins. The set-up plug-in
 * passed in fills the state's axis and choice. analyse_cepstral_channel smooths the transformed
 * frame in complex_work into channel.spectrum. draw_cepstral_channel then paints those N/2 + 1
 * values as grey rows with the chosen gain. The state is a local of run_cepstral_viewer and lives
 * for the whole run.
 */
#include "viewers/cepstrum/cepstral_viewer.h"

#include "viewers/common/bin_column.h"
#include "viewers/common/run_viewer.h"

void setup_cepstral_state(cepstral_state& state, const viewer_run& run,
                          const cepstral_choice& choice) {
  setup_linear_axis(state.axis, run);
  state.choice = choice;
}

void draw_cepstral_ticks(const cepstral_state& state, const viewer_run& run) {
  draw_linear_axis_ticks(state.axis, run);
}

void analyse_cepstral_channel(cepstral_state& state, viewer_run& run, int c) {
  channel_state& channel = run.channel[c];
  const cepstral_choice& choice = state.choice;
  cepstral_smooth(channel.complex_work.data(), channel.spectrum.data(), run.constants->frame_length,
                  choice.lifter_cutoff, choice.half, choice.envelope_scale,
                  run.fft_index_work.data(), run.fft_trig_table.data());
}

void draw_cepstral_channel(const cepstral_state& state, const viewer_run& run, int c) {
  draw_bin_column(run.column_x, run.layout.strip_origin[c], run.channel[c].spectrum.data(),
                  run.constants->frame_length / 2 + 1, state.choice.display_gain);
}

int run_cepstral_viewer(const viewer_constants& constants,
                        void (*setup)(cepstral_state& state, const viewer_run& run)) {
  const viewer_plugins<cepstral_state> plugins{
      .setup = setup,
      .draw_ticks = draw_cepstral_ticks,
      .analyse_channel = analyse_cepstral_channel,
      .draw_channel = draw_cepstral_channel,
  };
  cepstral_state state;
  return run_viewer(constants, plugins, state);
}
