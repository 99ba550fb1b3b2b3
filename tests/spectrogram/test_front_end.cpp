// The spectral front end: magnitudes of known frames, pre-emphasis, and what
// the analysis frame holds as the column loop walks the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/common/front_end.h"
#include "viewers/common/run_viewer.h"

namespace {

// A run with the column step derived, set up by the front end.
viewer_run prepared_run(const viewer_constants& constants, int hop) {
  viewer_run run;
  run.constants = &constants;
  const int n = constants.frame_length;
  run.samples_per_column = hop;
  // One analysis moves by hop × columns per analysis: hop 10 with one column gives 10, keeping 502
  // of 512 samples; hop 64 with eight columns gives 512, keeping none.
  run.frame_shift = hop * constants.columns_per_analysis;
  run.overlap_keep = n > run.frame_shift ? n - run.frame_shift : 0;
  for (channel_state& channel : run.channel) {
    // Filled with 12345 so the tests can see whether front_end_setup cleared them.
    channel.frame_samples.assign(n, 12345);  // the set-up must clear these
    if (constants.preemphasis) channel.emphasized_frame.assign(n, 12345.0);
    channel.previous_last_sample = 12345;
  }
  front_end_setup(run);
  return run;
}

const viewer_constants linear_like{.program_name = "linear_like", .frame_length = 512};
const viewer_constants emphasizing{
    .program_name = "emphasizing", .frame_length = 512, .preemphasis = true};

TEST(FrontEnd, SetUpClearsTheFrames) {
  const viewer_run run = prepared_run(emphasizing, 10);
  for (const channel_state& channel : run.channel) {
    for (int i = 0; i < 512; ++i) {
      ASSERT_EQ(channel.frame_samples[i], 0) << "frame cell " << i;
      ASSERT_EQ(channel.emphasized_frame[i], 0.0) << "emphasised cell " << i;
    }
  }
  // Both channels, so both entries of run.channel are checked.
  EXPECT_EQ(run.channel[0].previous_last_sample, 0);
  EXPECT_EQ(run.channel[1].previous_last_sample, 0);
}

struct magnitude_case {
  const char* why;
  // Gives the frame's value at index i.
  int (*sample)(int i);
  // Factor applied by compute_magnitudes; the unboosted case is exactly a quarter of the boosted
  // one: 99.8047 / 4 = 24.9512.
  float boost;
  std::vector<std::pair<int, double>> bins;  // bin, expected magnitude
};

int constant_100(int) { return 100; }
int alternating_100(int i) { return i % 2 == 0 ? 100 : -100; }
int silence(int) { return 0; }

TEST(FrontEnd, MagnitudesOfKnownFrames) {
  const magnitude_case cases[] = {
      {"constant 100, boosted: bin 0 halved, bin 1 not",
       constant_100,
       4.0f,
       {{0, 99.8047}, {1, 100.0971}, {2, 0.1309}}},
      {"alternating +-100 mirrors it at the top: bin 256 halved, bin 255 not",
       alternating_100,
       4.0f,
       {{256, 99.8047}, {255, 100.0971}, {254, 0.1309}}},
      {"constant 100 without boost", constant_100, 1.0f, {{0, 24.9512}, {1, 25.0243}}},
      {"silence", silence, 4.0f, {{0, 0.0}, {1, 0.0}, {128, 0.0}, {256, 0.0}}},
  };
  for (const magnitude_case& c : cases) {
    SCOPED_TRACE(c.why);
    viewer_run run = prepared_run(linear_like, 10);
    channel_state& channel = run.channel[0];
    for (int i = 0; i < 512; ++i) channel.frame_samples[i] = c.sample(i);
    // Pre-filled with -1, so writes above bin 256 show up.
    channel.spectrum.assign(512, -1.0);
    transform_frame(run, channel);
    compute_magnitudes(run, channel, c.boost);
    for (const auto& [bin, expected] : c.bins) {
      EXPECT_NEAR(channel.spectrum[bin], expected, 5e-5) << "bin " << bin;
    }
    // A 512-sample frame yields bins 0 to 256 only; everything above must keep its -1.
    for (int k = 257; k < 512; ++k) {
      ASSERT_EQ(channel.spectrum[k], -1.0) << "bin " << k << " above N/2 was written";
    }
  }
}

struct emphasis_case {
  const char* why;
  int hop;
  std::int32_t previous_last_sample;
  std::int32_t sample_before_new_ones;  // frame cell overlap_keep - 1
  int first_checked;
  double first_value;  // expected at first_checked; 31.25 after it
};

TEST(FrontEnd, PreemphasisOfAConstantLeavesAThirtySecond) {
  const emphasis_case cases[] = {
      {"whole frame new, previous hop ended on the same value", 512, 1000, 0, 0, 31.25},
      {"whole frame new, first analysis: the first sample stands against 0", 512, 0, 0, 0, 1000.0},
      {"ten new samples after a kept 1000", 10, 0, 1000, 502, 31.25},
      {"ten new samples, first analysis: against the cleared frame", 10, 0, 0, 502, 1000.0},
  };
  for (const emphasis_case& c : cases) {
    SCOPED_TRACE(c.why);
    viewer_run run = prepared_run(emphasizing, c.hop);
    channel_state& channel = run.channel[0];
    // A hop of 512 keeps nothing; a hop of 10 keeps 502 cells from earlier analyses.
    const int keep = run.overlap_keep;
    for (int i = keep; i < 512; ++i) channel.frame_samples[i] = 1000;
    if (keep > 0) channel.frame_samples[keep - 1] = c.sample_before_new_ones;
    // Kept cells were emphasised by earlier analyses and must not be recomputed, so 7.0 must
    // survive.
    for (int i = 0; i < keep; ++i) channel.emphasized_frame[i] = 7.0;  // earlier analyses
    channel.previous_last_sample = c.previous_last_sample;
    preemphasize_frame(run, channel);
    for (int i = 0; i < keep; ++i) {
      ASSERT_EQ(channel.emphasized_frame[i], 7.0) << "kept cell " << i << " was redone";
    }
    EXPECT_EQ(channel.emphasized_frame[c.first_checked], c.first_value);
    for (int i = c.first_checked + 1; i < 512; ++i) {
      ASSERT_EQ(channel.emphasized_frame[i], 31.25) << "cell " << i;
    }
  }
}

// Through the real column loop: at every analysis each channel's frame must
// hold the newest N samples up to the end of the analysed column (zeros
// before the file) when samples are kept, and else the first N samples of
// the hop or group of eight hops; the pre-emphasised frame must hold every
// sample against its predecessor in the file.
struct walk_case {
  const char* why;
  int frame_length;
  int columns_per_analysis;
  bool preemphasis;
  int channels;
  int frames;
};

std::int16_t left_sample(std::int64_t i) {
  // Zero before the file, and 1 to 20000 inside it, so padding can never be mistaken for file
  // data.
  return i < 0 ? 0 : static_cast<std::int16_t>(i % 20000 + 1);
}
std::int16_t file_sample(int channel, std::int64_t i) {
  // The right channel is the negation, so mixed-up channels differ.
  return static_cast<std::int16_t>(channel == 0 ? left_sample(i) : -left_sample(i));
}

struct walk_check {
  viewer_constants constants{};
  int analyses = 0;
  std::string first_fault;
};

// run_snapshot takes a function with no arguments, so run_check reaches the test's state through
// this pointer.
walk_check* current_check = nullptr;

void note_fault(walk_check& check, const viewer_run& run, const char* what, int channel, int i,
                double expected, double actual) {
  // Keeps only the first fault, which is the most useful one to report.
  if (!check.first_fault.empty()) return;
  check.first_fault = std::string(what) + " at analysis " + std::to_string(check.analyses) +
                      " (column " + std::to_string(run.column_counter) + "), channel " +
                      std::to_string(channel) + ", cell " + std::to_string(i) + ": expected " +
                      std::to_string(expected) + ", got " + std::to_string(actual);
}

// The frame has pre-emphasised and transformed the frame by now; the frame
// itself and the emphasised frame must hold the file's samples in order.
void check_channel(walk_check& check, viewer_run& run, int c) {
  const int n = run.constants->frame_length;
  const std::int64_t hop = run.samples_per_column;
  // One past the last sample of the analysed column: column 3 at hop 10 ends at 30.
  const std::int64_t end = static_cast<std::int64_t>(run.column_counter) * hop;
  // With samples kept, the frame ends at end; at n = 512 and end = 30 it starts at -482, so cells
  // 0 to 481 must be zero. Without a kept part it holds the start of the last hop or group: at hop
  // 20 and N = 16, the first 16 of the hop's 20.
  const std::int64_t start = run.overlap_keep > 0 ? end - n
                                                  : end - static_cast<std::int64_t>(hop) *
                                                              run.constants->columns_per_analysis;
  const channel_state& channel = run.channel[c];
  for (int i = 0; i < n; ++i) {
    const int expected = file_sample(c, start + i);
    if (channel.frame_samples[i] != expected) {
      note_fault(check, run, "frame", c, i, expected, channel.frame_samples[i]);
    }
  }
  if (run.constants->preemphasis) {
    for (int i = 0; i < n; ++i) {
      // Samples before the file count as 0, so the first file sample stands against 0.
      const double expected = file_sample(c, start + i) - 0.96875 * file_sample(c, start + i - 1);
      if (channel.emphasized_frame[i] != expected) {
        note_fault(check, run, "emphasised frame", c, i, expected, channel.emphasized_frame[i]);
      }
    }
  }
  // Counts one analysis once the last channel has been checked.
  if (c == run.channel_count - 1) check.analyses += 1;
}

void no_setup(walk_check&, const viewer_run&) {}
void no_ticks(const walk_check&, const viewer_run&) {}
void no_drawing(const walk_check&, const viewer_run&, int) {}

int run_check() {
  const viewer_plugins<walk_check> plugins{
      .setup = no_setup,
      .draw_ticks = no_ticks,
      .analyse_channel = check_channel,
      .draw_channel = no_drawing,
  };
  return run_viewer(current_check->constants, plugins, *current_check);
}

TEST(FrontEnd, FrameHoldsWhatTheWalkAndTheShiftsLeave) {
  const walk_case cases[] = {
      {"hop 10 below N: newest samples, zeros before the file", 512, 1, false, 1, 12000},
      {"hop 10 with pre-emphasis", 512, 1, true, 1, 12000},
      {"hop 1", 512, 1, true, 1, 1000},
      {"stereo: both channels at the same index", 512, 1, true, 2, 12000},
      {"hop 16 equal to N: nothing kept", 16, 1, true, 1, 19200},
      {"hop 20 above N: the first N samples of each hop", 16, 1, true, 1, 24000},
      {"eight columns per analysis, hop 10: 432 kept", 512, 8, false, 1, 12000},
      {"eight columns per analysis, hop 1", 512, 8, true, 1, 1200},
      {"eight columns per analysis, hop 63: 8 kept", 512, 8, false, 1, 75600},
      {"eight columns per analysis, hop 64: exactly the group's 512 samples", 512, 8, false, 1,
       76800},
      {"eight columns per analysis, hop 74: nothing of the eighth column", 512, 8, true, 2, 88800},
  };
  for (const walk_case& c : cases) {
    SCOPED_TRACE(c.why);
    walk_check check;
    check.constants = {.program_name = "walk_check",
                       .frame_length = c.frame_length,
                       .columns_per_analysis = c.columns_per_analysis,
                       .preemphasis = c.preemphasis};
    std::vector<std::int16_t> samples;
    for (int i = 0; i < c.frames; ++i) {
      for (int ch = 0; ch < c.channels; ++ch) samples.push_back(file_sample(ch, i));
    }
    scratch_directory dir;
    const std::string file = write_test_wav(dir, "walk.wav", c.channels, 8000, samples);
    current_check = &check;
    const snapshot_result result = run_snapshot(run_check, file.c_str(), {});
    current_check = nullptr;
    EXPECT_EQ(result.exit_code, 0);
    // The hop rounds frames / 1200 up: 12000 gives 10, 75600 gives 63, 88800 gives 74.
    const int hop = (c.frames + 1199) / 1200;
    // Columns cover the file rounded up, minus one: 12000 at hop 10 gives 1199, so one column per
    // analysis expects 1199 analyses and eight columns expect 149.
    const int drawn_columns = (c.frames + hop - 1) / hop - 1;
    EXPECT_EQ(check.analyses, drawn_columns / c.columns_per_analysis);
    EXPECT_EQ(check.first_fault, "");
  }
}

}  // namespace
