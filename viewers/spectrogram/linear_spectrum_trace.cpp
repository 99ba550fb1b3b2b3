// linear_spectrum_trace: every eighth column, the square-rooted linear
// magnitudes of a 512-sample frame as a white trace leaning right.
#include "viewers/spectrogram/linear_spectrum_trace.h"

#include <cmath>

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/front_end.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/run_viewer.h"

constexpr viewer_constants linear_spectrum_trace_constants{
    .program_name = "linear_spectrum_trace",
    .frame_length = 512,
    .columns_per_analysis = 8,
    .preemphasis = false,  // the window takes the raw samples
    .rounded_time_grid = false,
};

namespace {

constexpr int highest_bin =
    linear_spectrum_trace_constants.frame_length / 2;  // one trace vertex per bin 0 ... 256
constexpr float no_boost = 1.0f;
constexpr float lowest_magnitude = 1.0f;  // keeps every offset at least 1
constexpr double display_gain = 0.7;      // pixels per unit of the square root

// Magnitudes raised to at least 1.0, then square-rooted in place.
void analyse_channel(linear_axis&, viewer_run& run, int c) {
  compute_magnitudes(run, run.channel[c], no_boost);
  double* magnitude = run.channel[c].spectrum.data();
  for (int k = 0; k <= highest_bin; ++k) {
    if (!(magnitude[k] >= lowest_magnitude)) magnitude[k] = 1.0;
    magnitude[k] = std::sqrt(magnitude[k]);
  }
}

// Bin k's vertex stands on bin k's row, o(k) pixels right of the column,
// rounded by + 0.5 in extended precision as every offset and grey level is.
void draw_channel(const linear_axis&, const viewer_run& run, int c) {
  const double* compressed = run.channel[c].spectrum.data();
  const int x = run.column_x;
  const int strip_origin = run.layout.strip_origin[c];
  int offset[highest_bin + 1];
  for (int k = 0; k <= highest_bin; ++k) {
    offset[k] = static_cast<int>(static_cast<long double>(compressed[k]) * display_gain + 0.5f);
  }
  const platform_colour colour = white_colour();
  for (int k = 1; k <= highest_bin; ++k) {
    platform_draw_line(x + offset[k - 1], strip_origin + k, x + offset[k], strip_origin + k + 1,
                       colour, 1);
  }
}

}  // namespace

int linear_spectrum_trace_main() {
  const viewer_plugins<linear_axis> plugins{
      .setup = setup_linear_axis,
      .draw_ticks = draw_linear_axis_ticks,
      .analyse_channel = analyse_channel,
      .draw_channel = draw_channel,
  };
  linear_axis axis{};
  return run_viewer(linear_spectrum_trace_constants, plugins, axis);
}
