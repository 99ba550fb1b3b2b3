// The frame every viewer runs in: start-up, the static picture, the column
// loop with the waveform strip and the keys, and the end. A viewer brings its
// constants, its own state and four plug-ins (run_viewer.h); the frame owns
// the run's common buffers and takes every step all viewers share.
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

// What sets one viewer apart from the others, as far as the frame cares.
struct viewer_constants {
  const char* program_name;
  int frame_length;                // N, samples per analysis frame
  int columns_per_analysis = 1;    // 8: one analysis per eight columns
  bool preemphasis = false;        // analyse the pre-emphasised frame
  bool rounded_time_grid = false;  // time-grid step rounded (else truncated)
  int lowest_sample_rate = 1;      // files outside these rates are refused
  int highest_sample_rate = INT32_MAX;
};

// Per audio channel; both exist whatever the file's channel count.
struct channel_state {
  std::vector<std::int32_t> frame_samples;  // N
  std::vector<double> emphasized_frame;     // N, empty without pre-emphasis
  std::vector<double> complex_work;         // 2N
  // N: the analysed column's values in cells 0 ... N/2, the magnitudes
  // (square-rooted in place by the linear trace) or the cepstral display
  // values.
  std::vector<double> spectrum;
  std::int32_t last_sample = 0;  // last sample of the latest drawn hop
  std::int32_t previous_last_sample = 0;
  std::int32_t previous_end = 0;  // where the last waveform segment ended
};

struct viewer_layout {
  int window_height = 0;
  int waveform_centre[2] = {0, 0};
  int strip_origin[2] = {0, 0};  // separator row above each spectral strip
};

struct viewer_run {
  const viewer_constants* constants = nullptr;

  // The file. Its channel count is 1 or 2 from the static picture on (the
  // run ends before it for any other count).
  int channel_count = 0;
  int sample_rate = 0;
  std::int32_t sample_count = 0;
  const std::int16_t* sample_data = nullptr;

  // Derived at start-up.
  int samples_per_column = 1;  // hop
  int frame_shift = 1;
  int overlap_keep = 0;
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

// The steps of a run, in the order run_viewer takes them.

// Starts the platform, loads the file, derives the column step and sets up
// the buffers, the front end and the time grid. False when the run ends
// here, with its exit code: 1 (and one line on stderr) for a file it cannot
// show, -1 when the platform does not start.
bool start_run(viewer_run& run, const viewer_constants& constants, int* exit_code);

// Lays out the window and draws the static picture up to the frequency
// ticks; false (with one line on stderr) for a channel count that is not
// drawn. finish_static_picture draws the rest and presents.
bool begin_static_picture(viewer_run& run);
void finish_static_picture(const viewer_run& run);

// Walks the hop at sample_position and draws its waveform segments; true
// when the column completes an analysis. The last hop of the file is never
// drawn.
bool walk_column(viewer_run& run, std::int64_t sample_position);

// The front end of an analysed column: pre-emphasis where the viewer has it,
// window and transform into complex_work. Then, after the viewer's analysis,
// the frames move on for the next one.
void prepare_channel(viewer_run& run, int channel);
void shift_frames(viewer_run& run);

// Ends one pass of the loop: presents and reads the keys; true on Escape.
bool end_pass(viewer_run& run);

// Waits with the picture on screen, shuts the platform down; the exit code.
int end_run();

// True, with a one-line reason, when the frame cannot show a file of these
// values (the channel count is judged later: other counts are not drawn).
bool describe_unusable_file(const viewer_constants& constants, int bits_per_sample, int sample_rate,
                            std::int64_t sample_count, bool has_data, char* reason,
                            int reason_size);
