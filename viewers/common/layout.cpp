#include "viewers/common/layout.h"

#include "platform/platform.h"
#include "viewers/common/colours.h"

namespace {

// The waveform band is the full 16-bit range at amplitude_divisor sample
// units per pixel; the sum is formed in extended precision from
// single-precision terms and truncated.
int window_height_for(int channel_count) {
  if (channel_count == 2) {
    return static_cast<int>(131072.0f / static_cast<long double>(amplitude_divisor) +
                            2 * strip_height + 3.0f + 0.5f);
  }
  return static_cast<int>(65536.0f / static_cast<long double>(amplitude_divisor) +
                          strip_height + 1.0f + 0.5f);
}

void draw_line(int x1, int y1, int x2, int y2, platform_colour colour) {
  platform_draw_line(x1, y1, x2, y2, colour, 1);
}

void draw_mono_picture(const viewer_run& run, void (*draw_ticks)(const viewer_run&)) {
  const viewer_layout& layout = run.layout;
  draw_line(left_margin, layout.waveform_centre[0], window_width, layout.waveform_centre[0],
            grey_colour());
  draw_line(0, layout.strip_origin[0], window_width, layout.strip_origin[0], white_colour());
  draw_time_grid(run.time_grid_step, layout.window_height);
  draw_ticks(run);
  platform_draw_text(left_margin - 78, layout.window_height - 18, label_colour(), "[Hz]");
  platform_draw_text(window_width - 110, layout.strip_origin[0] - 20, label_colour(), "%s",
                     run.time_label);
}

void draw_stereo_picture(const viewer_run& run, void (*draw_ticks)(const viewer_run&)) {
  const viewer_layout& layout = run.layout;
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
  platform_draw_text(window_width - 110, layout.strip_origin[0] - 20, label_colour(), "%s",
                     run.time_label);
  draw_ticks(run);
  platform_draw_text(left_margin - 78, layout.strip_origin[1] - 18, label_colour(), "[Hz]");
  platform_draw_text(left_margin - 78, layout.window_height - 18, label_colour(), "[Hz]");
}

}  // namespace

viewer_layout layout_for_channels(int channel_count) {
  viewer_layout layout;
  layout.channel_count = channel_count == 2 ? 2 : 1;
  layout.window_height = window_height_for(layout.channel_count);
  if (layout.channel_count == 2) {
    const int top_band = layout.window_height - 2 * strip_height - 3;
    layout.waveform_centre[0] = top_band / 4;
    layout.waveform_centre[1] = (3 * top_band) / 4;
    layout.strip_origin[0] = top_band;
    layout.strip_origin[1] = layout.window_height - strip_height - 1;
  } else {
    const int top_band = layout.window_height - strip_height - 1;
    layout.waveform_centre[0] = top_band / 2;
    layout.strip_origin[0] = top_band;
  }
  return layout;
}

void draw_time_grid(int step, int window_height) {
  for (int x = left_margin - 1; x < window_width; x += step) {
    platform_draw_line(x, 0, x, window_height, grey_colour(), 1);
    if (step < 1) break;  // a step of 0 would never end; keep the first line only
  }
}

void draw_static_picture(const viewer_run& run, void (*draw_ticks)(const viewer_run&)) {
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  if (run.layout.channel_count == 2) {
    draw_stereo_picture(run, draw_ticks);
  } else {
    draw_mono_picture(run, draw_ticks);
  }
  platform_present();
}
