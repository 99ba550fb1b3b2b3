/*
 * Computes the window geometry for one or two channels and draws the static parts of the picture.
 * layout_for_channels puts the waveform bands on top and the spectrum strips below.
 * draw_static_picture_before_ticks clears the back buffer, then draws the centre lines, separators
 * and time grid, plus the L and R letters in stereo. draw_static_picture_after_ticks adds the [Hz]
 * labels, and the time label in mono. Anything drawn before the first call is wiped by its clear.
 */
#include "viewers/common/layout.h"

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/time_grid.h"

namespace {

// The waveform band is the full 16-bit range at amplitude_divisor sample
// units per pixel; the sum is formed in extended precision from
// single-precision terms and truncated.
int window_height_for(int channel_count) {
  // Stereo has two full 16-bit bands (131072 = 2 * 65536 sample units), two strips and three
  // single rows. Mono has one band, one strip and one row. The + 0.5 rounds the sum half up before
  // truncation.
  if (channel_count == 2) {
    return static_cast<int>(131072.0f / static_cast<long double>(amplitude_divisor) +
                            2 * strip_height + 3.0f + 0.5f);
  }
  return static_cast<int>(65536.0f / static_cast<long double>(amplitude_divisor) + strip_height +
                          1.0f + 0.5f);
}

void draw_line(int x1, int y1, int x2, int y2, platform_colour colour) {
  platform_draw_line(x1, y1, x2, y2, colour, 1);
}

void draw_time_label(const viewer_run& run) {
  platform_draw_text(time_label_x, run.layout.strip_origin[0] - time_label_rise, label_colour(),
                     "%s", run.time_label);
}

void draw_hz_unit_label(int strip_bottom) {
  platform_draw_text(hz_unit_label_x, strip_bottom - hz_unit_label_rise, label_colour(), "[Hz]");
}

void draw_mono_before_ticks(const viewer_run& run) {
  const viewer_layout& layout = run.layout;
  draw_line(left_margin, layout.waveform_centre[0], window_width, layout.waveform_centre[0],
            grey_colour());
  draw_line(0, layout.strip_origin[0], window_width, layout.strip_origin[0], white_colour());
  draw_time_grid(run.time_grid_step, layout.window_height);
}

void draw_mono_after_ticks(const viewer_run& run) {
  // The mono strip ends at the window bottom, so its [Hz] label is placed against window_height.
  draw_hz_unit_label(run.layout.window_height);
  draw_time_label(run);
}

void draw_stereo_before_ticks(const viewer_run& run) {
  const viewer_layout& layout = run.layout;
  // Half of the first strip's origin is the line between the two waveform bands.
  const int between_strips = layout.strip_origin[0] / 2;
  draw_line(left_margin, layout.waveform_centre[0], window_width, layout.waveform_centre[0],
            grey_colour());
  draw_line(left_margin, layout.waveform_centre[1], window_width, layout.waveform_centre[1],
            grey_colour());
  draw_line(left_margin, between_strips, window_width, between_strips, white_colour());
  draw_line(0, layout.strip_origin[0], window_width, layout.strip_origin[0], white_colour());
  draw_line(left_margin, layout.strip_origin[1], window_width, layout.strip_origin[1],
            white_colour());
  draw_time_grid(run.time_grid_step, layout.window_height);

  const int letter_x = 10;
  const int letter_rise = 8;
  platform_draw_text(letter_x, layout.waveform_centre[0] - letter_rise, label_colour(), "L");
  platform_draw_text(letter_x, layout.waveform_centre[1] - letter_rise, label_colour(), "R");
  platform_draw_text(letter_x, layout.strip_origin[0] + strip_height / 2, label_colour(), "L");
  platform_draw_text(letter_x, layout.strip_origin[1] + strip_height / 2, label_colour(), "R");
  draw_time_label(run);
}

void draw_stereo_after_ticks(const viewer_run& run) {
  draw_hz_unit_label(run.layout.strip_origin[1]);
  draw_hz_unit_label(run.layout.window_height);
}

}  // namespace

viewer_layout layout_for_channels(int channel_count) {
  viewer_layout layout;
  layout.window_height = window_height_for(channel_count);
  if (channel_count == 2) {
    // top_band is the height above the strips. The stereo waveform centres sit at its quarter and
    // three-quarter marks, so a top_band of 200 gives 50 and 150.
    const int top_band = layout.window_height - 2 * strip_height - 3;
    layout.waveform_centre[0] = top_band / 4;
    layout.waveform_centre[1] = (3 * top_band) / 4;
    layout.strip_origin[0] = top_band;
    // The second strip ends one row above the window bottom, so strip_origin[1] lies strip_height
    // + 2 rows below strip_origin[0].
    layout.strip_origin[1] = layout.window_height - strip_height - 1;
  } else {
    const int top_band = layout.window_height - strip_height - 1;
    layout.waveform_centre[0] = top_band / 2;
    layout.strip_origin[0] = top_band;
  }
  return layout;
}

void draw_static_picture_before_ticks(const viewer_run& run) {
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  if (run.channel_count == 2) {
    draw_stereo_before_ticks(run);
  } else {
    draw_mono_before_ticks(run);
  }
}

void draw_static_picture_after_ticks(const viewer_run& run) {
  if (run.channel_count == 2) {
    draw_stereo_after_ticks(run);
  } else {
    draw_mono_after_ticks(run);
  }
}
