#include "viewers/spectrogram/linear_spectrum_trace.h"

#include <climits>
#include <cmath>

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/front_end.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/viewer_frame.h"

namespace {

constexpr int frame_length = 512;
constexpr int highest_bin = frame_length / 2;  // one trace vertex per bin 0 ... 256
constexpr float no_boost = 1.0f;
constexpr float lowest_magnitude = 1.0f;  // keeps every offset at least 1
constexpr double display_gain = 0.7;      // pixels per unit of the square root
constexpr int columns_per_analysis = 8;

const viewer_constants constants{
    "linear_spectrum_trace",
    frame_length,
    columns_per_analysis,
    false,  // no pre-emphasis: the window takes the raw samples
    false,  // time-grid step truncated
    1,
    INT_MAX,
};

// Raised to at least 1.0, then square-rooted in place.
void compress_magnitudes(double* magnitude) {
  for (int k = 0; k <= highest_bin; ++k) {
    if (!(magnitude[k] >= lowest_magnitude)) magnitude[k] = 1.0;
    magnitude[k] = std::sqrt(magnitude[k]);
  }
}

// Bin k's vertex stands on bin k's row, o(k) pixels right of the column.
void draw_trace(int x, int strip_origin, const double* compressed) {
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

// The traces are drawn from the analysed frames before they shift.
void column_step(viewer_run& run) {
  const int channels = run.layout.channel_count;
  for (int c = 0; c < channels; ++c) transform_frame(run, run.channel[c]);
  for (int c = 0; c < channels; ++c) {
    compute_magnitudes(run, run.channel[c], no_boost);
    compress_magnitudes(run.channel[c].spectrum.data());
  }
  for (int c = 0; c < channels; ++c) {
    draw_trace(run.column_x, run.layout.strip_origin[c], run.channel[c].spectrum.data());
  }
  for (int c = 0; c < channels; ++c) shift_frame(run, run.channel[c]);
}

}  // namespace

int linear_spectrum_trace_main() {
  const viewer_plugins plugins{setup_linear_axis, front_end_setup, nullptr,
                               draw_linear_axis_ticks, column_step};
  linear_axis axis{};
  return run_viewer(constants, plugins, &axis);
}
