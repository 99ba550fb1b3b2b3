#include "viewers/spectrogram/mel_axis.h"

#include "analysis/analysis.h"
#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/layout.h"
#include "viewers/common/viewer_frame.h"

#include <algorithm>

namespace {

constexpr int tick_hz[mel_tick_count] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 500};
constexpr int khz_label_left = left_margin - 50;
constexpr int hz_label_left = left_margin - 40;

// With nyquist_mel held at 1 or more, px_per_kmel is at most 256000 and a
// position at most about 1.5e6 pixels: the conversion is always in range.
int round_offset(long double v) { return static_cast<int>(v + 0.5L); }

// The first three bounds are strict, the others inclusive, on purpose: 8000
// and 16000 Hz both get three labels, 16001 Hz gets four. At the lowest
// rate of a band its new tick falls on the strip's last row, so the bounds
// decide which pictures show it; do not make them uniform.
int khz_labels_for(int sample_rate) {
  if (sample_rate < 2000) return 0;
  if (sample_rate < 4000) return 1;
  if (sample_rate < 8000) return 2;
  if (sample_rate <= 16000) return 3;
  if (sample_rate <= 32000) return 4;
  if (sample_rate <= 64000) return 5;
  if (sample_rate <= 128000) return 6;
  if (sample_rate <= 256000) return 7;
  return 8;
}

void draw_tick(int strip_origin, int position, int line_offset, platform_colour line,
               platform_colour text, int label_left, const char* format, int value) {
  const int row = strip_origin + position;
  platform_draw_line(tick_line_left, row + line_offset, window_width, row + line_offset, line, 1);
  platform_draw_text(label_left, row - tick_label_rise, text, format, value);
}

}  // namespace

mel_axis mel_axis_setup(int sample_rate, int frame_length) {
  mel_axis axis;
  axis.highest_bin = frame_length / 2;
  axis.nyquist_hz = sample_rate / 2;
  axis.nyquist_mel = hz_to_mel(axis.nyquist_hz);
  // Formed in double and kept as float: the centre bins and tick rows are
  // rounded from these float values, and double ones would move some.
  axis.bin_hz = static_cast<float>(static_cast<double>(sample_rate) / frame_length);
  axis.mel_step =
      static_cast<float>(static_cast<double>(axis.nyquist_mel) / (mel_channel_count + 1));
  // Below 2 Hz the top of the axis is 0 mel; keep the scale finite there.
  axis.px_per_kmel = static_cast<float>(strip_height * 1000.0 / std::max(axis.nyquist_mel, 1));

  // 1000 Hz is exactly 1000 mel, so its position is the scale itself.
  axis.mel_tick_positions[0] = round_offset(axis.px_per_kmel);
  // The others in extended precision, 0.001 included. Double agrees wherever
  // a tick is drawn, not at every rate beyond the strip.
  const long double kmel_per_mel = 0.001L;
  for (int t = 1; t < mel_tick_count; ++t) {
    axis.mel_tick_positions[t] = round_offset(hz_to_mel(tick_hz[t]) * kmel_per_mel *
                                              static_cast<long double>(axis.px_per_kmel));
  }
  axis.khz_label_count = khz_labels_for(sample_rate);
  return axis;
}

void draw_mel_ticks(const mel_axis& axis, const int* strip_origins, int strip_count,
                    int stereo_500_hz_line_offset) {
  if (axis.khz_label_count <= 0) return;
  const platform_colour line = grey_colour();
  const platform_colour text = label_colour();
  const int offset_500 = strip_count > 1 ? stereo_500_hz_line_offset : 1;
  const int position_500 = axis.mel_tick_positions[mel_tick_500_hz];
  for (int s = 0; s < strip_count; ++s) {
    draw_tick(strip_origins[s], position_500, offset_500, line, text, hz_label_left, "%3d", 500);
  }
  int khz = 1;
  for (int t = 0; t < axis.khz_label_count; ++t, khz *= 2) {
    for (int s = 0; s < strip_count; ++s) {
      draw_tick(strip_origins[s], axis.mel_tick_positions[t], 1, line, text, khz_label_left, "%3dk",
                khz);
    }
  }
}
