// mel_spectrum_trace: every eighth column, the 64 log mel energies of a
// 2048-sample frame as a white polyline leaning right of its column.
#include "viewers/spectrogram/mel_spectrum_trace.h"

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/run_viewer.h"
#include "viewers/spectrogram/mel_viewer.h"

constexpr viewer_constants mel_spectrum_trace_constants{
    .program_name = "mel_spectrum_trace",
    .frame_length = 2048,
    .columns_per_analysis = 8,
    .preemphasis = true,
    .rounded_time_grid = true,  // the mel pictures' grid step; the others truncate
    .lowest_sample_rate = mel_lowest_sample_rate,
    .highest_sample_rate = mel_highest_sample_rate,
};

namespace {

constexpr double display_gain = 8.0;  // pixels of lean per unit of log10 energy
constexpr float mean_factor = 0.5f;
constexpr float rounding_addend = 0.5f;
constexpr int stereo_500_hz_line_offset = 2;

// Energies lie between 0 and log10 of a 16-bit magnitude, below 5, so the
// offset is a small number of pixels, never negative. Rounded by + 0.5 in
// extended precision, as the grey levels are; the traces are pinned to it.
int trace_offset(long double value) {
  return static_cast<int>(value * display_gain + rounding_addend);
}

void draw_ticks(const mel_viewer_state& state, const viewer_run& run) {
  draw_mel_ticks(state.axis, run.layout.strip_origin, run.channel_count, stereo_500_hz_line_offset);
}

void draw_channel(const mel_viewer_state& state, const viewer_run& run, int c) {
  draw_mel_trace(run.column_x, run.layout.strip_origin[c], state.mel_energies[c]);
}

}  // namespace

// Channel c is a vertical run over rows 4c + 1 ... 4c + 3 at its own offset,
// joined to its neighbours through the offsets halfway between them.
void draw_mel_trace(int x, int strip_origin, const double* mel_energies) {
  const double* v = mel_energies;
  const platform_colour colour = white_colour();
  int previous = trace_offset(v[0]);
  for (int c = 0; c < mel_channel_count; ++c) {
    const int y = strip_origin + 4 * c;
    const int own = trace_offset(v[c]);
    const int halfway = trace_offset((static_cast<long double>(v[c]) + v[c + 1]) * mean_factor);
    platform_draw_line(x + previous, y, x + own, y + 1, colour, 1);
    platform_draw_line(x + own, y + 1, x + own, y + 2, colour, 1);
    platform_draw_line(x + own, y + 2, x + own, y + 3, colour, 1);
    platform_draw_line(x + own, y + 3, x + halfway, y + 4, colour, 1);
    previous = halfway;
  }
}

int mel_spectrum_trace_main() {
  const viewer_plugins<mel_viewer_state> plugins{
      .setup = setup_mel_viewer,
      .draw_ticks = draw_ticks,
      .analyse_channel = analyse_mel_channel,
      .draw_channel = draw_channel,
  };
  mel_viewer_state state{};
  return run_viewer(mel_spectrum_trace_constants, plugins, state);
}
