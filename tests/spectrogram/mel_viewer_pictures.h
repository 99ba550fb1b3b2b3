// The mel viewers in tests: running them headless, drawing on a blank
// screen, and a sound that keeps every analysis different. Whole pictures
// are checked against the oracle (tests/oracle).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/common/viewer_frame.h"

namespace mel_pictures {

constexpr int mono_height = 339;
constexpr int stereo_height = 679;
constexpr int mono_strips[1] = {82};
constexpr int stereo_strips[2] = {164, 422};

inline const int* strips_for(int channels) { return channels == 1 ? mono_strips : stereo_strips; }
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
    const std::string file =
        write_test_wav(dir, "input.wav", 1, c.rate, std::vector<std::int16_t>(2400, 500));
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
