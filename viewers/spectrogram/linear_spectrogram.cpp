// linear_spectrogram: linear magnitudes of 512-sample frames as a grey
// image, one pixel row per transform bin.
#include "viewers/spectrogram/linear_spectrogram.h"

#include "viewers/common/bin_column.h"
#include "viewers/common/front_end.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/run_viewer.h"

constexpr viewer_constants linear_spectrogram_constants{
    .program_name = "linear_spectrogram",
    .frame_length = 512,
    .columns_per_analysis = 1,
    .preemphasis = false,  // the window takes the raw samples
    .rounded_time_grid = false,
};

namespace {

constexpr int highest_bin =
    linear_spectrogram_constants.frame_length / 2;  // bins 0 ... 256 are drawn
constexpr float magnitude_boost = 4.0f;
constexpr float display_gain = 0.5f;  // grey levels per unit of boosted magnitude

void analyse_channel(linear_axis&, viewer_run& run, int c) {
  compute_magnitudes(run, run.channel[c], magnitude_boost);
}

void draw_channel(const linear_axis&, const viewer_run& run, int c) {
  draw_bin_column(run.column_x, run.layout.strip_origin[c], run.channel[c].spectrum.data(),
                  highest_bin + 1, display_gain);
}

}  // namespace

int linear_spectrogram_main() {
  const viewer_plugins<linear_axis> plugins{
      .setup = setup_linear_axis,
      .draw_ticks = draw_linear_axis_ticks,
      .analyse_channel = analyse_channel,
      .draw_channel = draw_channel,
  };
  linear_axis axis{};
  return run_viewer(linear_spectrogram_constants, plugins, axis);
}
