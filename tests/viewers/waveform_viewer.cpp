/*
 * Runs the shared viewer frame with plugins that draw nothing and an analysis hook that only
 * records. Each analysis appends its column's x and, when record_frames is set, copies each
 * channel's frame samples; each run first clears the record. run_waveform_snapshot parks the
 * viewer in a file-level pointer so that current_main, a plain function, can hand it to
 * run_snapshot.
 */
#include "tests/viewers/waveform_viewer.h"

#include "tools/snapshot.h"
#include "viewers/common/run_viewer.h"

namespace {

void no_setup(waveform_viewer&, const viewer_run&) {}
void no_ticks(const waveform_viewer&, const viewer_run&) {}
void no_drawing(const waveform_viewer&, const viewer_run&, int) {}

// The analysis sees the frames as they stand before they move on.
void record_channel(waveform_viewer& viewer, viewer_run& run, int c) {
  // Channel 0 opens the entry and channel 1 fills the same one, so channel 0 must be analysed
  // first for each column.
  if (c == 0) viewer.columns.push_back({run.column_x, {}});
  if (viewer.record_frames) viewer.columns.back().frame[c] = run.channel[c].frame_samples;
}

waveform_viewer* current_viewer = nullptr;

int current_main() { return run_waveform_viewer(*current_viewer); }

}  // namespace

int run_waveform_viewer(waveform_viewer& viewer) {
  const viewer_plugins<waveform_viewer> plugins{
      .setup = no_setup,
      .draw_ticks = no_ticks,
      .analyse_channel = record_channel,
      .draw_channel = no_drawing,
  };
  // Clearing here makes a second run on the same viewer record only its own columns.
  viewer.columns.clear();
  return run_viewer(viewer.constants, plugins, viewer);
}

snapshot_result run_waveform_snapshot(waveform_viewer& viewer, const char* input_wav,
                                      const snapshot_options& options) {
  current_viewer = &viewer;
  return run_snapshot(current_main, input_wav, options);
}
