/*
 * Loads the sound file through the platform, refuses formats the frame cannot show, and derives
 * the hop, frame shift and overlap that fit the file into column_count columns. Each loop pass
 * walks one hop of every channel, draws a waveform segment from that hop's extremes and writes its
 * samples into the analysis frames. Every columns_per_analysis drawn columns, the frames are
 * pre-emphasised where set and transformed, then shifted and the write index reset. All state
 * lives in the shared viewer_run, and the calls must come in run_viewer's order: start_run, the
 * two static-picture steps, then walk_column, prepare_channel and shift_frames, and end_pass per
 * column, and end_run last.
 */
#include "viewers/common/viewer_frame.h"

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/front_end.h"
#include "viewers/common/layout.h"
#include "viewers/common/time_grid.h"

namespace {

// Reads the file's values into run; false, with the reason, when the frame
// cannot use them.
bool read_sound_file(viewer_run& run, int handle, char* reason, int reason_size) {
  // A negative handle means the load failed, so the platform's own error text becomes the reason.
  if (handle < 0) {
    std::snprintf(reason, reason_size, "%s", platform_load_error());
    return false;
  }
  int channels = 0;
  int bits = 0;
  int rate = 0;
  if (platform_get_sample_buffer_format(handle, &channels, &bits, &rate, nullptr) != 0) {
    std::snprintf(reason, reason_size, "its format cannot be read");
    return false;
  }
  const std::int64_t frames = platform_get_sample_count(handle);
  const std::int16_t* data = platform_get_sample_data(handle);
  // The run's file fields are written only once every check has passed.
  if (describe_unusable_file(*run.constants, bits, rate, frames, data != nullptr, reason,
                             reason_size)) {
    return false;
  }
  run.channel_count = channels;
  run.sample_rate = rate;
  // This narrowing keeps the value, because counts below 0 or above INT32_MAX were refused just
  // above.
  run.sample_count = static_cast<std::int32_t>(frames);
  run.sample_data = data;
  return true;
}

void derive_column_step(viewer_run& run) {
  // The hop is the ceiling of sample_count / column_count: 48000 frames give 40 and 48001 give 41.
  // An empty file gives 0, which is raised to 1.
  const std::int64_t hop =
      (static_cast<std::int64_t>(run.sample_count) + column_count - 1) / column_count;
  run.samples_per_column = hop > 0 ? static_cast<int>(hop) : 1;
  // For example, N = 512 with a hop of 40 and 8 columns per analysis gives a shift of 320 and
  // keeps 192 samples. A shift of N or more keeps none.
  run.frame_shift = run.samples_per_column * run.constants->columns_per_analysis;
  const int keep = run.constants->frame_length - run.frame_shift;
  run.overlap_keep = keep > 0 ? keep : 0;
  // Starts one cell early because walk_hop increments the index before each store.
  run.frame_write_index = run.overlap_keep - 1;
}

struct column_extremes {
  std::int32_t minimum;
  std::int32_t maximum;
  int min_index;
  int max_index;
};

// Walks one hop of every channel: the extremes for the waveform, the samples
// into the analysis frames (one running index for both channels).
void walk_hop(viewer_run& run, std::int64_t sample_position, column_extremes* extremes) {
  const int channels = run.channel_count;
  const int n = run.constants->frame_length;
  const int hop = run.samples_per_column;
  const std::int16_t* sample = run.sample_data + sample_position * channels;

  run.frame_write_index += 1;
  for (int c = 0; c < channels; ++c) {
    const std::int32_t first = sample[c];
    extremes[c] = {first, first, 0, 0};
    if (run.frame_write_index < n) run.channel[c].frame_samples[run.frame_write_index] = first;
  }
  // The comparisons are strict, so ties keep the earliest index. A hop of 1 leaves both extremes
  // on the first sample.
  for (int k = 1; k < hop; ++k) {
    sample += channels;
    run.frame_write_index += 1;
    for (int c = 0; c < channels; ++c) {
      const std::int32_t s = sample[c];
      column_extremes& e = extremes[c];
      if (s < e.minimum) {
        e.minimum = s;
        e.min_index = k;
      } else if (s > e.maximum) {
        e.maximum = s;
        e.max_index = k;
      }
      // When frame_shift exceeds N, the samples past cell N - 1 are walked for the waveform but
      // not stored.
      if (run.frame_write_index < n) run.channel[c].frame_samples[run.frame_write_index] = s;
    }
  }
  for (int c = 0; c < channels; ++c) run.channel[c].last_sample = sample[c];
}

// From the hop's first extreme to its second; the previous segment's end can
// only widen the first end outward, so neighbouring segments join.
void draw_waveform_segment(const viewer_run& run, int channel, column_extremes e,
                           std::int32_t& previous_end) {
  const int centre = run.layout.waveform_centre[channel];
  const int x = run.column_x;
  // The line is drawn in time order: the extreme that came first in the hop is on the left. Rows
  // are centre - value / 800, truncated toward zero, so a sample of 8000 sits 10 pixels above the
  // centre.
  if (e.min_index < e.max_index) {
    if (previous_end < e.minimum) e.minimum = previous_end;
    platform_draw_line(x, centre - e.minimum / amplitude_divisor, x + 1,
                       centre - e.maximum / amplitude_divisor, waveform_colour(), 1);
    previous_end = e.maximum;
  } else {
    if (previous_end > e.maximum) e.maximum = previous_end;
    platform_draw_line(x, centre - e.maximum / amplitude_divisor, x + 1,
                       centre - e.minimum / amplitude_divisor, waveform_colour(), 1);
    previous_end = e.minimum;
  }
}

// Space pauses until Return or Escape; Escape, paused or not, ends the run.
bool escape_after_keys() {
  if (platform_key_down(key_space)) {
    // This loop polls the keys without pausing. Escape ends the wait, and the check below then
    // ends the run.
    while (!platform_key_down(key_return) && !platform_key_down(key_escape)) {
    }
  }
  return platform_key_down(key_escape) != 0;
}

}  // namespace

bool describe_unusable_file(const viewer_constants& constants, int bits_per_sample, int sample_rate,
                            std::int64_t sample_count, bool has_data, char* reason,
                            int reason_size) {
  constexpr std::int64_t largest_sample_count = INT32_MAX;  // a signed 32-bit count
  // The first failing check supplies the reason. An empty file passes even without data.
  if (bits_per_sample != 16) {
    std::snprintf(reason, reason_size, "not 16-bit PCM (%d bits per sample)", bits_per_sample);
  } else if (sample_rate < 1) {
    std::snprintf(reason, reason_size, "sample rate %d Hz is below 1 Hz", sample_rate);
  } else if (sample_rate < constants.lowest_sample_rate ||
             sample_rate > constants.highest_sample_rate) {
    std::snprintf(reason, reason_size, "sample rate %d Hz is outside %d ... %d Hz", sample_rate,
                  constants.lowest_sample_rate, constants.highest_sample_rate);
  } else if (sample_count < 0) {
    std::snprintf(reason, reason_size, "its length cannot be read");
  } else if (sample_count > largest_sample_count) {
    std::snprintf(reason, reason_size, "%lld frames; 2147483648 frames or more cannot be shown",
                  static_cast<long long>(sample_count));
  } else if (sample_count > 0 && !has_data) {
    std::snprintf(reason, reason_size, "its samples cannot be read");
  } else {
    return false;
  }
  return true;
}

bool start_run(viewer_run& run, const viewer_constants& constants, int* exit_code) {
  run.constants = &constants;
  // The channel count is not known until the file is read, so the window opens with the
  // one-channel height. begin_static_picture sets the mode again for two channels.
  run.layout = layout_for_channels(1);

  platform_set_windowed(1);
  platform_set_screen_mode(window_width, run.layout.window_height, screen_colour_depth,
                           screen_refresh);
  if (platform_init() < 0) {
    *exit_code = -1;
    return false;
  }

  const int handle = platform_load_sample_buffer(sound_file_name);
  // snprintf truncates any reason longer than this buffer.
  char reason[160];
  if (!read_sound_file(run, handle, reason, sizeof reason)) {
    std::fprintf(stderr, "%s: cannot show %s: %s\n", constants.program_name, sound_file_name,
                 reason);
    platform_end();
    *exit_code = 1;
    return false;
  }

  // The time ladder reads samples_per_column, so the step must be derived before it.
  derive_column_step(run);
  front_end_setup(run);
  const time_ladder ladder = compute_time_ladder(
      run.sample_count, run.sample_rate, run.samples_per_column, constants.rounded_time_grid);
  run.time_label = ladder.time_label;
  run.time_grid_step = ladder.time_grid_step;
  return true;
}

bool begin_static_picture(viewer_run& run) {
  if (run.channel_count != 1 && run.channel_count != 2) {
    std::fprintf(stderr, "%s: %s has %d channels; only 1 or 2 channels are shown\n",
                 run.constants->program_name, sound_file_name, run.channel_count);
    return false;
  }
  run.layout = layout_for_channels(run.channel_count);
  if (run.channel_count == 2) {
    platform_set_screen_mode(window_width, run.layout.window_height, screen_colour_depth,
                             screen_refresh);
  }
  draw_static_picture_before_ticks(run);
  return true;
}

void finish_static_picture(const viewer_run& run) {
  draw_static_picture_after_ticks(run);
  platform_present();
}

bool walk_column(viewer_run& run, std::int64_t sample_position) {
  // The last hop of the file, complete or not, is never drawn.
  if (sample_position >= run.sample_count - run.samples_per_column) return false;
  column_extremes extremes[2];
  walk_hop(run, sample_position, extremes);
  for (int c = 0; c < run.channel_count; ++c) {
    draw_waveform_segment(run, c, extremes[c], run.channel[c].previous_end);
  }
  run.column_counter += 1;
  // With 8 columns per analysis, the analysis runs after columns 8, 16, 24 and so on.
  return run.column_counter % run.constants->columns_per_analysis == 0;
}

void prepare_channel(viewer_run& run, int c) {
  channel_state& channel = run.channel[c];
  if (run.constants->preemphasis) preemphasize_frame(run, channel);
  transform_frame(run, channel);
}

void shift_frames(viewer_run& run) {
  for (int c = 0; c < run.channel_count; ++c) shift_frame(run, run.channel[c]);
  // The next walk stores its first sample at cell overlap_keep, just after the cells the frames
  // keep.
  run.frame_write_index = run.overlap_keep - 1;
}

bool end_pass(viewer_run& run) {
  // The column advances on every pass, including the skipped last hop.
  run.column_x += 1;
  platform_present();
  return escape_after_keys();
}

int end_run() {
  // The picture stays on screen for end_wait_ms even after Escape, and the exit code is always 0.
  platform_wait_ms(end_wait_ms);
  platform_end();
  return 0;
}
