#include "viewers/spectrogram/mel_spectrogram.h"

#include "platform/platform.h"
#include "viewers/common/front_end.h"
#include "viewers/common/grey_level.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/spectrogram/mel_viewer.h"

namespace {

constexpr int frame_length = mel_frame_length;  // 2048
constexpr int columns_per_analysis = 1;
constexpr double display_gain = 100.0;  // grey levels per unit of log10 energy
constexpr float mean_factor = 0.5f;
constexpr int stereo_500_hz_line_offset = 1;

const viewer_constants constants{
    "mel_spectrogram",
    frame_length,
    columns_per_analysis,
    true,  // pre-emphasis
    true,  // time-grid step rounded
    mel_lowest_sample_rate,
    mel_highest_sample_rate,
};

void draw_ticks(const viewer_run& run) {
  draw_mel_ticks(mel_state_of(run).axis, run.layout.strip_origin, run.layout.channel_count,
                 stereo_500_hz_line_offset);
}

// Both channels are analysed and shifted before either column is drawn.
void column_step(viewer_run& run) {
  const int channels = run.layout.channel_count;
  analyse_mel_column(run);
  for (int c = 0; c < channels; ++c) shift_frame(run, run.channel[c]);
  const mel_viewer_state& state = mel_state_of(run);
  for (int c = 0; c < channels; ++c) {
    draw_mel_grey_column(run.column_x, run.layout.strip_origin[c], state.mel_energies[c]);
  }
}

platform_colour grey_of(long double value) {
  const int level = grey_level(value, display_gain);
  return platform_color(level, level, level);
}

}  // namespace

// Channel c fills rows 4c + 1 ... 4c + 4: the mean with the channel above,
// its own value twice, the mean with the channel below. The means stay in
// extended precision; the strip's first and last rows take channels 0 and 63
// themselves (slot 64 repeats 63).
void draw_mel_grey_column(int x, int strip_origin, const double* mel_energies) {
  const double* v = mel_energies;
  platform_colour current = grey_of(v[0]);
  for (int c = 0; c < mel_channel_count; ++c) {
    const int y = strip_origin + 4 * c;
    platform_draw_pixel(x, y + 1, current);
    current = grey_of(v[c]);
    platform_draw_pixel(x, y + 2, current);
    platform_draw_pixel(x, y + 3, current);
    current = grey_of((static_cast<long double>(v[c]) + v[c + 1]) * mean_factor);
    platform_draw_pixel(x, y + 4, current);
  }
}

int mel_spectrogram_main() {
  const viewer_plugins plugins{setup_mel_axis, front_end_setup, setup_mel_filterbank, draw_ticks,
                               column_step};
  mel_viewer_state state{};
  return run_viewer(constants, plugins, &state);
}
