#include "viewers/spectrogram/linear_spectrogram.h"

#include <climits>

#include "viewers/common/bin_column.h"
#include "viewers/common/front_end.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/viewer_frame.h"

namespace {

constexpr int frame_length = 512;
constexpr int highest_bin = frame_length / 2;  // bins 0 ... 256 are drawn
constexpr float magnitude_boost = 4.0f;
constexpr float display_gain = 0.5f;  // grey levels per unit of boosted magnitude
constexpr int columns_per_analysis = 1;

const viewer_constants constants{
    "linear_spectrogram",
    frame_length,
    columns_per_analysis,
    false,  // no pre-emphasis: the window takes the raw samples
    false,  // time-grid step truncated
    1,
    INT_MAX,
};

// Both channels are analysed and shifted before either column is drawn.
void column_step(viewer_run& run) {
  const int channels = run.layout.channel_count;
  for (int c = 0; c < channels; ++c) transform_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) compute_magnitudes(run, run.channel[c], magnitude_boost);
  for (int c = 0; c < channels; ++c) shift_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) {
    draw_bin_column(run.column_x, run.layout.strip_origin[c], run.channel[c].spectrum.data(),
                    highest_bin + 1, display_gain);
  }
}

}  // namespace

int linear_spectrogram_main() {
  const viewer_plugins plugins{setup_linear_axis, front_end_setup, nullptr,
                               draw_linear_axis_ticks, column_step};
  linear_axis axis{};
  return run_viewer(constants, plugins, &axis);
}
