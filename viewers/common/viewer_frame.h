// The frame every viewer runs in: start-up, the static picture, the column
// loop with the waveform strip and the keys, and the end. A viewer brings
// its constants and its plug-ins; the frame owns the run's common buffers.
#pragma once
#include <cstdint>
#include <vector>

constexpr const char* sound_file_name = "1.wav";
constexpr int left_margin = 80;
constexpr int column_count = 1200;
constexpr int window_width = left_margin + column_count;
constexpr int strip_height = 256;
constexpr int amplitude_divisor = 800;
constexpr int screen_colour_depth = 32;
constexpr int screen_refresh = 60;
constexpr int end_wait_ms = 5000;
constexpr int key_space = 0x39;
constexpr int key_return = 0x1C;
constexpr int key_escape = 0x01;

// What sets one viewer apart from the others, as far as the frame cares.
struct viewer_constants {
  const char* program_name;
  int frame_length;          // N, samples per analysis frame
  int columns_per_analysis;  // 1, or 8 for the trace viewers
  bool preemphasis;          // keeps emphasized_frame and the last-sample carry
  bool rounded_time_grid;    // time-grid step rounded (else truncated)
  int lowest_sample_rate;    // files outside these rates are refused
  int highest_sample_rate;
};

// Per audio channel; both exist whatever the file's channel count.
struct channel_state {
  std::vector<std::int32_t> frame_samples;  // N
  std::vector<double> emphasized_frame;     // N, empty without pre-emphasis
  std::vector<double> complex_work;         // 2N
  std::vector<double> spectrum;             // N: magnitude_spectrum or display_column
  std::int32_t last_sample = 0;             // last sample of the latest drawn hop
  std::int32_t previous_last_sample = 0;
  std::int32_t previous_end = 0;            // where the last waveform segment ended
};

struct viewer_layout {
  int channel_count = 1;  // 1 or 2
  int window_height = 0;
  int waveform_centre[2] = {0, 0};
  int strip_origin[2] = {0, 0};  // separator row above each spectral strip
};

struct viewer_run {
  const viewer_constants* constants = nullptr;
  void* viewer = nullptr;  // the viewer's own state

  // The file.
  int channel_count = 0;
  int bits_per_sample = 0;
  int sample_rate = 0;
  std::int32_t sample_count = 0;
  const std::int16_t* sample_data = nullptr;

  // Derived at start-up.
  int samples_per_column = 1;  // hop
  int frame_shift = 1;
  int overlap_keep = 0;

  // Time ladder.
  float duration = 0;
  double time_unit = 0;
  const char* time_label = "";
  int time_grid_step = 0;

  viewer_layout layout;
  channel_state channel[2];
  std::vector<int> fft_index_work;
  std::vector<double> fft_trig_table;
  std::vector<float> window_table;

  // Column loop.
  int column_x = left_margin;
  int column_counter = 0;     // drawn columns so far
  int frame_write_index = 0;  // where the walk stores the next sample
};

// Plug-ins, in the order the frame reaches them. Only filterbank may be null.
struct viewer_plugins {
  void (*setup_axis)(viewer_run& run);       // from the file's values, before the buffers
  void (*setup_front_end)(viewer_run& run);  // after the buffers
  void (*setup_filterbank)(viewer_run& run);
  void (*draw_ticks)(const viewer_run& run);  // frequency ticks of every strip
  void (*column_step)(viewer_run& run);       // analysis and drawing of one column
};

// Runs a viewer from start to end; returns its exit code: 0 after a run,
// 1 when the file cannot be shown, -1 when the platform does not start.
int run_viewer(const viewer_constants& constants, const viewer_plugins& plugins, void* viewer);

// True, with a one-line reason, when the frame cannot show a file of these
// values (the channel count is judged later: other counts are not drawn).
bool describe_unusable_file(const viewer_constants& constants, int bits_per_sample,
                            int sample_rate, std::int64_t sample_count, bool has_data,
                            char* reason, int reason_size);
