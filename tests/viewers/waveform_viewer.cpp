#include "tests/viewers/waveform_viewer.h"

#include "tools/snapshot.h"
#include "viewers/common/front_end.h"

namespace {

void no_axis(viewer_run&) {}
void no_ticks(const viewer_run&) {}

void record_column(viewer_run& run) {
  waveform_viewer& viewer = *static_cast<waveform_viewer*>(run.viewer);
  recorded_column column{run.column_x, {}};
  if (viewer.record_frames) {
    for (int c = 0; c < run.layout.channel_count; ++c) column.frame[c] = run.channel[c].frame_samples;
  }
  viewer.columns.push_back(column);
  for (int c = 0; c < run.layout.channel_count; ++c) shift_frame(run, run.channel[c]);
}

waveform_viewer* current_viewer = nullptr;

int current_main() { return run_waveform_viewer(*current_viewer); }

}  // namespace

int run_waveform_viewer(waveform_viewer& viewer) {
  const viewer_plugins plugins{no_axis, front_end_setup, nullptr, no_ticks, record_column};
  viewer.columns.clear();
  return run_viewer(viewer.constants, plugins, &viewer);
}

snapshot_result run_waveform_snapshot(waveform_viewer& viewer, const char* input_wav,
                                      const snapshot_options& options) {
  current_viewer = &viewer;
  return run_snapshot(current_main, input_wav, options);
}
