#include "viewers/common/linear_axis.h"

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/layout.h"
#include "viewers/common/viewer_frame.h"

linear_axis linear_axis_setup(int sample_rate, int highest_bin) {
  linear_axis axis{};
  // Bins per kHz: highest_bin bins span half the sample rate. Kept in single
  // precision, and the bands below are strict up to 20000 Hz and inclusive
  // from 48000 Hz on: the tick rows of every picture follow from exactly
  // these, so neither is a slip to tidy.
  axis.tick_spacing_bins =
      static_cast<float>(highest_bin * static_cast<double>(1000.0f) / (sample_rate * 0.5f));
  axis.khz_per_tick = 0;
  if (sample_rate < 1000) {
    // Spacing above 512 rows: no tick fits.
  } else if (sample_rate < 10000) {
    axis.khz_per_tick = 1;
  } else if (sample_rate < 20000) {
    axis.tick_spacing_bins *= 2.0f;
    axis.khz_per_tick = 2;
  } else if (sample_rate <= 48000) {
    axis.tick_spacing_bins *= 4.0f;
    axis.khz_per_tick = 4;
  } else if (sample_rate <= 96000) {
    axis.tick_spacing_bins *= 8.0f;
    axis.khz_per_tick = 8;
  } else if (sample_rate <= 192000) {
    axis.tick_spacing_bins *= 16.0f;
    axis.khz_per_tick = 16;
  } else if (sample_rate <= 384000) {
    axis.tick_spacing_bins *= 32.0f;
    axis.khz_per_tick = 32;
  } else {
    axis.tick_spacing_bins = highest_bin + 1.0f;
  }
  axis.tick_spacing_rounded = static_cast<int>(axis.tick_spacing_bins + 0.5f);
  return axis;
}

void draw_linear_ticks(const linear_axis& axis, int highest_bin, const int* strip_origins,
                       int strip_count) {
  if (axis.tick_spacing_rounded < 1) return;
  const int label_x = left_margin - 40;
  int k = 1;
  for (int bound = axis.tick_spacing_rounded; bound < highest_bin + 1;
       bound += axis.tick_spacing_rounded, ++k) {
    const int row = static_cast<int>(k * static_cast<double>(axis.tick_spacing_bins) + 0.5f);
    for (int s = 0; s < strip_count; ++s) {
      const int origin = strip_origins[s];
      platform_draw_line(tick_line_left, origin + row + 1, window_width, origin + row + 1,
                         grey_colour(), 1);
      platform_draw_text(label_x, origin + row - tick_label_rise, label_colour(), "%2dk",
                         axis.khz_per_tick * k);
    }
  }
}

void setup_linear_axis(linear_axis& axis, const viewer_run& run) {
  axis = linear_axis_setup(run.sample_rate, run.constants->frame_length / 2);
}

void draw_linear_axis_ticks(const linear_axis& axis, const viewer_run& run) {
  draw_linear_ticks(axis, run.constants->frame_length / 2, run.layout.strip_origin,
                    run.channel_count);
}
