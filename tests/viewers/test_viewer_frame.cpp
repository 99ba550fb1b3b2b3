// The frame: column counts, the sample walk, keys, end, and the files it
// cannot use.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tests/viewers/waveform_viewer.h"
#include "tools/snapshot.h"

namespace {

// Fills count interleaved frames. Channel 0 of frame i holds i % 30000 and every other channel
// holds its negative, so in files under 30000 frames a recorded cell shows which frame it came
// from. For example, ramp(3, 2) gives 0, 0, 1, -1, 2, -2.
std::vector<std::int16_t> ramp(int count, int channels = 1) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count) * channels);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(i) * channels + c] =
          static_cast<std::int16_t>(c == 0 ? i % 30000 : -(i % 30000));
    }
  }
  return samples;
}

// One file length, the hop the frame is expected to pick for it, and the number of columns it
// should record.
struct column_case {
  const char* why;
  int frames;
  int hop;
  int drawn;
};

TEST(ViewerFrame, SpreadsTheFileOverTheColumnsAndNeverDrawsTheLastStep) {
  // Where there is a pass, drawn is one less than the number of passes. So 1000 frames at hop 1
  // make 1000 passes and 999 columns, and 1201 frames need hop 2, 601 passes and 600 columns.
  const column_case cases[] = {
      {"hop 1: one column per frame but the last", 1000, 1, 999},
      {"hop 10: the 1200th pass only presents", 12000, 10, 1199},
      {"one frame over 1200 doubles the hop", 1201, 2, 600},
      {"no frames: no loop at all", 0, 1, 0},
      {"one frame: the loop runs once and draws nothing", 1, 1, 0},
  };
  scratch_directory dir;
  for (const column_case& c : cases) {
    const std::string file = write_test_wav(dir, "case.wav", 1, 8000, ramp(c.frames));
    waveform_viewer viewer;
    const snapshot_result result = run_waveform_snapshot(viewer, file.c_str(), {});
    SCOPED_TRACE(c.why);
    EXPECT_EQ(result.exit_code, 0);
    // This is an ASSERT so that front() and back() below are reached only when the count matches.
    ASSERT_EQ(static_cast<int>(viewer.columns.size()), c.drawn);
    if (c.drawn > 0) {
      // Columns start at x 80 and sit side by side, one pixel per pass, so the 1199 columns of the
      // hop-10 case run to x 1278.
      EXPECT_EQ(viewer.columns.front().column_x, 80);
      EXPECT_EQ(viewer.columns.back().column_x, 80 + c.drawn - 1);
    }
    // Passes are frames divided by hop, rounded up: 1201 frames at hop 2 give 601 passes and so
    // 602 presents.
    const int passes = c.frames == 0 ? 0 : (c.frames + c.hop - 1) / c.hop;
    EXPECT_EQ(result.stats.presents, 1 + passes) << "static picture plus one per pass";
    // Each run that shows a file ends with one wait of 5000 ms, the empty file included.
    EXPECT_EQ(result.stats.waits, 1);
    EXPECT_EQ(result.stats.waited_ms, 5000);
  }
}

TEST(ViewerFrame, LastStepLeavesNoWaveform) {
  scratch_directory dir;
  // A constant 16000 gives every drawn column yellow pixels, so an empty x 1279 shows that the
  // 1200th pass drew nothing.
  std::vector<std::int16_t> loud(12000, 16000);
  const std::string file = write_test_wav(dir, "loud.wav", 1, 8000, loud);
  waveform_viewer viewer;
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture p = current_picture();
  EXPECT_FALSE(p.rows_of(1278, yellow).empty()) << "the last drawn column";
  EXPECT_TRUE(p.rows_of(1279, yellow).empty()) << "the undrawn last step";
}

// What each analysis sees: the newest N samples up to the end of its hop, or
// the first N of the hop when the hop is longer than the frame.
TEST(ViewerFrame, AnalysisFrameHoldsTheNewestSamples) {
  scratch_directory dir;
  // This n matches the frame_length of 512 in the viewer's constants.
  const int n = 512;
  {
    const std::string file = write_test_wav(dir, "short.wav", 1, 8000, ramp(2400));  // hop 2
    waveform_viewer viewer;
    // Without record_frames, record_channel stores only column_x and the frame vectors stay empty.
    viewer.record_frames = true;
    run_waveform_snapshot(viewer, file.c_str(), {});
    // This guards the indexing of column 299 below.
    ASSERT_GE(viewer.columns.size(), 300u);
    // The first analysis ends at frame 1, so its 512 cells are 510 zeros and then frames 0 and 1,
    // whose ramp values are 0 and 1.
    const std::vector<std::int32_t>& first = viewer.columns[0].frame[0];
    for (int i = 0; i < n - 2; ++i) ASSERT_EQ(first[i], 0) << "zeros before the file, cell " << i;
    // Cell 510 is frame 0, whose ramp value is also 0, so it is checked apart from the padding.
    EXPECT_EQ(first[n - 2], 0);
    EXPECT_EQ(first[n - 1], 1);
    // At hop 2, column k ends at frame 2k + 1, so column 299 holds frames 88 through 599 and cell
    // i equals 88 + i.
    const std::vector<std::int32_t>& later = viewer.columns[299].frame[0];  // ends at frame 599
    for (int i = 0; i < n; ++i) ASSERT_EQ(later[i], 600 - n + i) << "cell " << i;
  }
  {
    // 720000 frames over 1200 columns gives hop 600, which is longer than the 512-cell frame.
    const int frames = 1200 * 600;  // hop 600 > N
    const std::string file = write_test_wav(dir, "long.wav", 1, 8000, ramp(frames));
    waveform_viewer viewer;
    viewer.record_frames = true;
    run_waveform_snapshot(viewer, file.c_str(), {});
    ASSERT_GE(viewer.columns.size(), 3u);
    // The third analysis's hop starts at frame 1200, and the frame takes that hop's first 512
    // frames, 1200 through 1711, with no padding.
    const std::vector<std::int32_t>& third = viewer.columns[2].frame[0];
    for (int i = 0; i < n; ++i) ASSERT_EQ(third[i], 1200 + i) << "cell " << i;
  }
}

// Every eighth column: the frame runs on over eight hops, then is analysed.
TEST(ViewerFrame, EveryEighthColumnSchemeFillsTheFrameOverEightHops) {
  scratch_directory dir;
  // 88200 frames over 1200 columns is 73.5, rounded up to hop 74.
  const std::string file = write_test_wav(dir, "trace.wav", 1, 44100, ramp(88200));  // hop 74
  waveform_viewer viewer;
  viewer.constants.frame_length = 2048;
  // With one analysis per eight columns, record_channel runs only on those columns, so columns
  // holds one entry per analysis.
  viewer.constants.columns_per_analysis = 8;
  viewer.record_frames = true;
  run_waveform_snapshot(viewer, file.c_str(), {});
  // The analysed columns are the eighth of each group, x 87, 95 and so on to 1263, and (1263 - 87)
  // / 8 + 1 = 148.
  ASSERT_EQ(viewer.columns.size(), 148u);
  EXPECT_EQ(viewer.columns.front().column_x, 87);
  EXPECT_EQ(viewer.columns.back().column_x, 1263);
  struct seen {
    int zeros;
    int first_frame;
  };
  // Analysis a has taken 8a hops of 74 frames. The first sees 592 frames after 1456 zeros, the
  // second 1184 after 864, and the third 1776 after 272. The fourth ends at frame 2368, so its
  // 2048 cells start at frame 320.
  const seen expected[] = {{1456, 0}, {864, 0}, {272, 0}, {0, 320}};
  for (int a = 0; a < 4; ++a) {
    const std::vector<std::int32_t>& frame = viewer.columns[a].frame[0];
    SCOPED_TRACE("analysis " + std::to_string(a + 1));
    // The padding zeros come first, then consecutive ramp values counting up from first_frame.
    for (int i = 0; i < expected[a].zeros; ++i) ASSERT_EQ(frame[i], 0) << "cell " << i;
    for (int i = expected[a].zeros; i < 2048; ++i) {
      ASSERT_EQ(frame[i], expected[a].first_frame + i - expected[a].zeros) << "cell " << i;
    }
  }
}

TEST(ViewerFrame, StereoWalksBothChannelsOverTheSameFrames) {
  scratch_directory dir;
  // ramp(2400, 2) makes the right channel the negative of the left at every frame, at hop 2.
  const std::string file = write_test_wav(dir, "stereo.wav", 2, 8000, ramp(2400, 2));
  waveform_viewer viewer;
  viewer.record_frames = true;
  run_waveform_snapshot(viewer, file.c_str(), {});
  ASSERT_GE(viewer.columns.size(), 10u);
  const recorded_column& column = viewer.columns[9];
  for (int i = 0; i < 512; ++i) {
    // Both channels are taken from the same frames, so the right cells are the left ones negated.
    ASSERT_EQ(column.frame[1][i], -column.frame[0][i]) << "cell " << i;
  }
  // Column 9 ends at frame 2 * 9 + 1 = 19.
  EXPECT_EQ(column.frame[0][511], 19);
}

// Key scripts that answer by polls, so that a pause can last.
struct pause_script {
  // Space counts as held once presents reach this value; 0 means from the very first poll.
  int space_from_present;
  int return_after_polls;  // -1: never
  int escape_after_polls;  // -1: never
};

// Key source for the headless platform. It returns 1 when the scripted key counts as down, given
// the presents and polls so far. Escape counts only from the present where Space does too, and any
// other scan code reads as up.
int scripted_keys(int scan_code, int presents, long polls, void* user) {
  const pause_script& s = *static_cast<pause_script*>(user);
  switch (scan_code) {
    case key_space: return presents >= s.space_from_present;
    case key_return: return s.return_after_polls >= 0 && polls >= s.return_after_polls;
    case key_escape:
      return presents >= s.space_from_present && s.escape_after_polls >= 0 &&
             polls >= s.escape_after_polls;
  }
  return 0;
}

TEST(ViewerFrame, SpaceHeldPausesAfterEveryColumnAndReturnResumes) {
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "keys.wav", 1, 8000, ramp(100));
  // These are static so that the captureless lambda below can reach the script and the viewer.
  static pause_script script{0, 6, -1};
  static waveform_viewer viewer;
  const snapshot_result result = run_snapshot(
      [] {
        headless_set_key_source(scripted_keys, &script);
        return run_waveform_viewer(viewer);
      },
      file.c_str(), {});
  EXPECT_EQ(result.exit_code, 0);
  // 100 frames at hop 1 make 100 passes: 99 columns, and 101 presents counting the static picture.
  EXPECT_EQ(viewer.columns.size(), 99u) << "every column still drawn";
  EXPECT_EQ(result.stats.presents, 101);
  // Each pass: Space, then Return/Escape in turn until Return answers at its
  // sixth poll since the present, then the Escape test.
  EXPECT_GE(result.stats.key_polls, 100LL * 7);
  // The pauses add nothing to the closing wait, which stays 5000 ms.
  EXPECT_EQ(result.stats.waited_ms, 5000);
}

TEST(ViewerFrame, EscapeDuringAPauseEndsTheRunAndTheWaitFollows) {
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "keys.wav", 1, 8000, ramp(100));
  // Space is held from the tenth present, Return is never pressed, and Escape comes after 50
  // polls, so the pause after the tenth present ends the run.
  static pause_script script{10, -1, 50};
  static waveform_viewer viewer;
  const snapshot_result result = run_snapshot(
      [] {
        headless_set_key_source(scripted_keys, &script);
        return run_waveform_viewer(viewer);
      },
      file.c_str(), {});
  EXPECT_EQ(result.exit_code, 0);
  // Present 10 belongs to the ninth pass, and since that pass is not the last step, all nine
  // passes drew a column.
  EXPECT_EQ(result.stats.presents, 10) << "static picture and nine passes";
  EXPECT_EQ(viewer.columns.size(), 9u);
  EXPECT_EQ(result.stats.waits, 1);
  EXPECT_EQ(result.stats.waited_ms, 5000);
}

TEST(ViewerFrame, EscapeWithoutPauseEndsAfterThatPresent) {
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "keys.wav", 1, 8000, ramp(1000));
  waveform_viewer viewer;
  snapshot_options options;
  // The run stops at the twentieth present: the static picture and 19 passes, each drawing its
  // column.
  options.escape_after = 20;
  const snapshot_result result = run_waveform_snapshot(viewer, file.c_str(), options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.stats.presents, 20);
  EXPECT_EQ(viewer.columns.size(), 19u);
  EXPECT_EQ(result.stats.waited_ms, 5000);
}

TEST(ViewerFrame, RunsAgainInTheSameProcessWithTheSamePicture) {
  scratch_directory dir;
  // The file is stereo, so the picture has the two-strip size of 1280 x 679.
  const std::string file = write_test_wav(dir, "again.wav", 2, 8000, ramp(5000, 2));
  waveform_viewer viewer;
  // run_waveform_viewer clears columns, so the same viewer object can run twice.
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture first = current_picture();
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture second = current_picture();
  EXPECT_EQ(first.width, 1280);
  EXPECT_EQ(first.height, 679);
  EXPECT_EQ(second.width, first.width);
  EXPECT_EQ(second.height, first.height);
  // Pixel-for-pixel equality shows that the second run starts from the same state as the first.
  EXPECT_TRUE(first.pixels == second.pixels);
}

// One unusable input and the exact single stderr line it must produce. The viewer reads 1.wav, so
// every line names 1.wav whatever the scratch file is called.
struct refusal_case {
  const char* why;
  std::vector<std::uint8_t> bytes;  // empty: no file at all
  const char* line;
};

TEST(ViewerFrame, FilesItCannotUseEndAtOnceWithOneLineAndExitCodeOne) {
  // Each description changes only one field from the wav_description defaults.
  wav_description eight_bit;
  eight_bit.bits_per_sample = 8;
  wav_description no_rate;
  no_rate.sample_rate = 0;
  const refusal_case cases[] = {
      {"missing file", {}, "waveform_test: cannot show 1.wav: no such file\n"},
      {"8-bit samples", make_wav_bytes(eight_bit, std::vector<std::uint8_t>(100, 128)),
       "waveform_test: cannot show 1.wav: not 16-bit PCM (8-bit PCM)\n"},
      {"sample rate 0", make_wav(no_rate, std::vector<std::int16_t>(100, 1)),
       "waveform_test: cannot show 1.wav: damaged WAVE file: Internal error : SF_INFO struct "
       "incomplete\n"},
      {"not a sound file",
       {'h', 'e', 'l', 'l', 'o', '\n'},
       "waveform_test: cannot show 1.wav: not a WAVE file\n"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh directory per case keeps an earlier case's input.wav from answering the missing-file
    // case.
    scratch_directory dir;
    const std::string file = dir.file("input.wav");
    if (!c.bytes.empty()) {
      // Empty bytes write nothing, which leaves input.wav absent.
      ASSERT_TRUE(write_file(file, c.bytes));
    }
    waveform_viewer viewer;
    captured_stderr err;
    const snapshot_result result = run_waveform_snapshot(viewer, file.c_str(), {});
    const std::string text = err.finish();
    EXPECT_EQ(result.exit_code, 1);
    // A refused file ends before any present and skips the 5-second wait that shown files get.
    EXPECT_EQ(result.stats.waits, 0) << "no 5-second wait";
    EXPECT_EQ(result.stats.presents, 0);
    EXPECT_EQ(text, c.line);
  }
}

// The values no test file can carry (2^31 frames is too big to write, and
// the loader gives only 16-bit samples and rates of 1 Hz or more), judged
// directly; the hostile-file table pins the line around each reason.
TEST(ViewerFrame, RefusesCountsAndRatesItCannotHold) {
  // mel_like bounds the rate to 84 ... 233472 Hz and uses a 2048-sample frame. plain sets no
  // bounds, and the checks expect it to take any rate of 1 Hz or more.
  const viewer_constants mel_like{.program_name = "mel_like",
                                  .frame_length = 2048,
                                  .lowest_sample_rate = 84,
                                  .highest_sample_rate = 233472};
  const viewer_constants plain{.program_name = "plain", .frame_length = 512};
  // One call's inputs and the reason expected back; has_data says whether samples follow the
  // header.
  struct check {
    const char* why;
    const viewer_constants* constants;
    int bits;
    int rate;
    std::int64_t frames;
    bool has_data;
    const char* reason;  // empty: the frame shows the file
  };
  // The table also pins the order of the tests: bits before the rate (24-bit at 0 Hz), and the
  // rate before the length (48 Hz with 2^31 frames). Counts up to 2147483647 pass and -1 means
  // unknown. 0 frames need no data, while 10 frames do.
  const check checks[] = {
      {"ordinary file", &plain, 16, 44100, 1000, true, ""},
      {"no frames and no data", &plain, 16, 44100, 0, false, ""},
      {"largest count", &plain, 16, 44100, 2147483647LL, true, ""},
      {"2^31 frames", &plain, 16, 44100, 2147483648LL, true,
       "2147483648 frames; 2147483648 frames or more cannot be shown"},
      {"2^40 frames", &mel_like, 16, 8000, 1099511627776LL, true,
       "1099511627776 frames; 2147483648 frames or more cannot be shown"},
      {"unknown count", &plain, 16, 44100, -1, true, "its length cannot be read"},
      {"frames without data", &plain, 16, 44100, 10, false, "its samples cannot be read"},
      {"rate 1 Hz", &plain, 16, 1, 10, true, ""},
      {"rate 0 Hz", &plain, 16, 0, 10, true, "sample rate 0 Hz is below 1 Hz"},
      {"negative rate", &plain, 16, -8000, 10, true, "sample rate -8000 Hz is below 1 Hz"},
      {"rate 0 Hz for a mel viewer", &mel_like, 16, 0, 10, true, "sample rate 0 Hz is below 1 Hz"},
      {"24-bit", &plain, 24, 44100, 10, true, "not 16-bit PCM (24 bits per sample)"},
      {"24-bit at 0 Hz: the samples first", &plain, 24, 0, 10, true,
       "not 16-bit PCM (24 bits per sample)"},
      {"mel lowest rate", &mel_like, 16, 84, 10, true, ""},
      {"mel below", &mel_like, 16, 83, 10, true, "sample rate 83 Hz is outside 84 ... 233472 Hz"},
      {"mel highest rate", &mel_like, 16, 233472, 10, true, ""},
      {"mel above", &mel_like, 16, 233473, 10, true,
       "sample rate 233473 Hz is outside 84 ... 233472 Hz"},
      {"mel bounds before the length", &mel_like, 16, 48, 2147483648LL, true,
       "sample rate 48 Hz is outside 84 ... 233472 Hz"},
  };
  for (const check& c : checks) {
    // The buffer starts empty. An accepted file's reason is not compared, so whatever the call
    // leaves in the buffer then does not matter.
    char reason[160] = "";
    const bool refused = describe_unusable_file(*c.constants, c.bits, c.rate, c.frames, c.has_data,
                                                reason, sizeof reason);
    // A refusal is expected exactly when the table gives a reason.
    EXPECT_EQ(refused, c.reason[0] != '\0') << c.why;
    EXPECT_STREQ(refused ? reason : "", c.reason) << c.why;
  }
}

TEST(ViewerFrame, OtherChannelCountsDrawNothingButWait) {
  scratch_directory dir;
  wav_description three;
  three.channels = 3;
  const std::string file = dir.file("three.wav");
  // 3000 samples over 3 channels are 1000 frames of 9000, so any strip drawn would leave yellow
  // for the all-black check below.
  ASSERT_TRUE(write_file(file, make_wav(three, std::vector<std::int16_t>(3000, 9000))));
  waveform_viewer viewer;
  captured_stderr err;
  const snapshot_result result = run_waveform_snapshot(viewer, file.c_str(), {});
  const std::string text = err.finish();
  // Too many channels is not a refusal. Unlike the exit-code-1 cases it gives exit code 0 and the
  // closing wait, yet nothing is presented.
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.stats.presents, 0);
  EXPECT_EQ(result.stats.waited_ms, 5000);
  EXPECT_EQ(text, "waveform_test: 1.wav has 3 channels; only 1 or 2 channels are shown\n");
  const picture p = current_picture();
  for (std::uint32_t pixel : p.pixels) ASSERT_EQ(pixel, black);
}

TEST(ViewerFrame, PlatformThatDoesNotStartEndsWithMinusOne) {
  waveform_viewer viewer;
  // Reset first so the failure flag and stats start from nothing, then make the platform's start
  // fail.
  headless_reset();
  headless_fail_init(true);
  captured_stderr err;
  EXPECT_EQ(run_waveform_viewer(viewer), -1);
  // finish ends the capture; the error text is not checked.
  err.finish();
  // Clear the flag so that the platforms of later tests start normally.
  headless_fail_init(false);
  // A platform that never started skips the wait.
  EXPECT_EQ(headless_get_stats().waits, 0);
}

}  // namespace
