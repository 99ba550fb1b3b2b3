// The mel viewers in tests: running them headless, drawing on a blank
// screen, and a model of each analysis built from scratch out of the file:
// the frame the analysis should see, pre-emphasised against the file's own
// predecessors, through the library's transform and the filterbank.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "platform/platform.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/spectrogram/mel_filterbank.h"

namespace mel_pictures {

constexpr int frame_length = 2048;
constexpr int mono_height = 339;
constexpr int stereo_height = 679;
constexpr int mono_strips[1] = {82};
constexpr int stereo_strips[2] = {164, 422};

inline const int* strips_for(int channels) { return channels == 1 ? mono_strips : stereo_strips; }
inline int height_for(int channels) { return channels == 1 ? mono_height : stereo_height; }
inline std::uint32_t grey_of(int level) { return static_cast<std::uint32_t>(level) * 0x010101u; }

// Runs the viewer to its end on interleaved samples and returns its picture.
inline picture viewer_picture(viewer_main_routine main_routine, int channels, int rate,
                              const std::vector<std::int16_t>& samples) {
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "input.wav", channels, rate, samples);
  const snapshot_result result = run_snapshot(main_routine, file.c_str(), {});
  EXPECT_EQ(result.exit_code, 0);
  return current_picture();
}

// What `draw` leaves on a cleared screen of the given height.
template <typename drawing>
picture drawn_on_blank_screen(int height, drawing draw) {
  headless_reset();
  platform_set_windowed(1);
  platform_set_screen_mode(window_width, height, screen_colour_depth, screen_refresh);
  EXPECT_EQ(platform_init(), 0);
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  draw();
  platform_present();
  picture shown = current_picture();
  platform_end();
  return shown;
}

// Columns a file of `frames` frames draws: every hop but the last.
inline int drawn_columns(std::int64_t frames) {
  const std::int64_t hop = std::max<std::int64_t>((frames + column_count - 1) / column_count, 1);
  return frames == 0 ? 0 : static_cast<int>((frames + hop - 1) / hop - 1);
}

inline int hop_for(std::int64_t frames) {
  return static_cast<int>(std::max<std::int64_t>((frames + column_count - 1) / column_count, 1));
}

// First frame of analysis g when analyses lie `shift` frames apart: the
// newest N frames up to the end of the analysis's last column, or the first
// N of its own frames when they are N or more.
inline std::int64_t analysis_start(int g, int shift) {
  return static_cast<std::int64_t>(g) * shift + std::min(shift - frame_length, 0);
}

// Mel energies of frames start ... start + N - 1 of one channel (zeros
// before the file).
inline void model_mel_energies(const mel_filterbank& bank,
                               const std::vector<std::int16_t>& samples, int channels,
                               int channel, std::int64_t start, double* energies) {
  auto sample = [&](std::int64_t i) -> double {
    return i < 0 ? 0.0 : samples[static_cast<std::size_t>(i * channels + channel)];
  };
  std::vector<double> data(2 * frame_length);
  for (int i = 0; i < frame_length; ++i) {
    const double emphasised = sample(start + i) - 0.96875 * sample(start + i - 1);
    data[2 * i] = window_value(window_type_hann, i, 1.0f, frame_length) * emphasised;
    data[2 * i + 1] = 0.0;
  }
  std::vector<int> index_work(128, 0);
  std::vector<double> trig_table(frame_length);
  fft_complex(2 * frame_length, -1, data.data(), index_work.data(), trig_table.data());
  std::vector<double> magnitude(frame_length / 2 + 1);
  for (int k = 0; k <= frame_length / 2; ++k) {
    const long double re = data[2 * k] / frame_length;
    const long double im = data[2 * k + 1] / frame_length;
    magnitude[k] = std::sqrt(static_cast<double>(re * re + im * im));
  }
  compute_mel_energies(bank, magnitude.data(), energies);
}

// A chirp over the whole band, bursts of noise and stretches of silence,
// different in every channel: every analysis sees a different frame.
inline std::vector<std::int16_t> varied_signal(int frames, int channels, int rate) {
  const double pi = std::acos(-1.0);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  std::uint32_t noise = 12345;
  for (int c = 0; c < channels; ++c) {
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / frames;
      const double hz = (c == 0 ? 0.005 + 0.44 * t : 0.445 - 0.44 * t) * rate;
      phase += 2 * pi * hz / rate;
      noise = noise * 1664525u + 1013904223u;
      const double hiss = static_cast<int>(noise >> 20) - 2048;  // -2048 ... 2047
      const int stretch = static_cast<int>(t * 23 + c * 5) % 4;  // 0: silence
      double value = 0;
      if (stretch == 1) value = 9000 * std::sin(phase);
      if (stretch == 2) value = 6 * hiss;
      if (stretch == 3) value = 3000 * std::sin(phase) + 2 * hiss;
      samples[static_cast<std::size_t>(i) * channels + c] =
          static_cast<std::int16_t>(std::lround(value));
    }
  }
  return samples;
}

// The first pixel of the area x0 ... x1, y0 ... y1 where the pictures
// differ (in whiteness alone when white_only), as text; empty when none.
inline std::string first_difference(const picture& actual, const picture& expected, int x0,
                                    int x1, int y0, int y1, bool white_only) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::uint32_t a = actual.at(x, y);
      const std::uint32_t e = expected.at(x, y);
      if (white_only ? (a == white) != (e == white) : a != e) {
        char text[96];
        std::snprintf(text, sizeof text, "at (%d, %d): %06X, expected %06X", x, y, a, e);
        return text;
      }
    }
  }
  return "";
}

// Refuses 83 and 233,473 Hz with one line and exit code 1; draws files of
// 84 and 233,472 Hz.
inline void expect_mel_rate_range(viewer_main_routine main_routine, const std::string& name) {
  struct rate_case {
    int rate;
    bool refused;
  };
  for (const rate_case c : {rate_case{83, true}, rate_case{84, false}, rate_case{233472, false},
                            rate_case{233473, true}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz");
    scratch_directory dir;
    const std::string file = write_test_wav(dir, "input.wav", 1, c.rate,
                                            std::vector<std::int16_t>(2400, 500));
    captured_stderr err;
    const snapshot_result result = run_snapshot(main_routine, file.c_str(), {});
    const std::string text = err.finish();
    if (c.refused) {
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.stats.presents, 0);
      EXPECT_EQ(text.rfind(name + ": cannot show 1.wav: ", 0), 0u) << text;
      EXPECT_NE(text.find(std::to_string(c.rate) + " Hz"), std::string::npos) << text;
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    } else {
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(result.stats.presents, 1 + 1200) << "the static picture, then one per hop of 2";
      EXPECT_EQ(text, "");
    }
  }
}

}  // namespace mel_pictures
