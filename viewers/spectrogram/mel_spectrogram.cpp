// mel_spectrogram: 64 log mel energies of 2048-sample frames per column as a
// grey image, four pixel rows per mel channel.
#include "viewers/spectrogram/mel_spectrogram.h"

#include "platform/platform.h"
#include "viewers/common/grey_level.h"
#include "viewers/common/run_viewer.h"
#include "viewers/spectrogram/mel_viewer.h"

constexpr viewer_constants mel_spectrogram_constants{
    .program_name = "mel_spectrogram",
    .frame_length = 2048,
    .columns_per_analysis = 1,
    .preemphasis = true,
    .rounded_time_grid = true,  // the mel pictures' grid step; the others truncate
    .lowest_sample_rate = mel_lowest_sample_rate,
    .highest_sample_rate = mel_highest_sample_rate,
};

namespace {

constexpr double display_gain = 100.0;  // grey levels per unit of log10 energy
constexpr float mean_factor = 0.5f;
constexpr int stereo_500_hz_line_offset = 1;

platform_colour grey_of(long double value) {
  const int level = grey_level(value, display_gain);
  return platform_color(level, level, level);
}

void draw_ticks(const mel_viewer_state& state, const viewer_run& run) {
  draw_mel_ticks(state.axis, run.layout.strip_origin, run.channel_count, stereo_500_hz_line_offset);
}

void draw_channel(const mel_viewer_state& state, const viewer_run& run, int c) {
  draw_mel_grey_column(run.column_x, run.layout.strip_origin[c], state.mel_energies[c]);
}

}  // namespace

// Channel c fills rows 4c + 1 ... 4c + 4: the mean with the channel above,
// its own value twice, the mean with the channel below. The means stay in
// extended precision (a double mean would round a few greys on a boundary
// the other way); the strip's first and last rows take channels 0 and 63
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
  const viewer_plugins<mel_viewer_state> plugins{
      .setup = setup_mel_viewer,
      .draw_ticks = draw_ticks,
      .analyse_channel = analyse_mel_channel,
      .draw_channel = draw_channel,
  };
  mel_viewer_state state{};
  return run_viewer(mel_spectrogram_constants, plugins, state);
}
