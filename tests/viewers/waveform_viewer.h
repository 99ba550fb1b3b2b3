// A viewer with the frame and nothing else: no ticks, no drawing of its own.
// Its analysis records what the frame hands it.
#pragma once
#include <cstdint>
#include <vector>

#include "viewers/common/viewer_frame.h"

struct recorded_column {
  int column_x;
  std::vector<std::int32_t> frame[2];
};

struct waveform_viewer {
  viewer_constants constants{.program_name = "waveform_test", .frame_length = 512};
  bool record_frames = false;
  std::vector<recorded_column> columns;
};

// Runs the viewer in the current directory (on its 1.wav).
int run_waveform_viewer(waveform_viewer& viewer);

// Runs it on a file in a scratch directory, with optional keys.
struct snapshot_result;
struct snapshot_options;
snapshot_result run_waveform_snapshot(waveform_viewer& viewer, const char* input_wav,
                                      const snapshot_options& options);
