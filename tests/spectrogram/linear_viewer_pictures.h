// Running the linear viewers headless on a synthetic file and reading the
// picture they leave.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"

constexpr int mono_strip = 82;  // separator rows above the spectral strips
constexpr int left_strip = 164;
constexpr int right_strip = 422;
constexpr int analysis_length = 512;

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

inline std::vector<std::int16_t> constant_samples(int frames, int value) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(frames),
                                   static_cast<std::int16_t>(value));
}

// A cosine whose period fits the analysis frame: it is centred on bin `bin`.
inline std::vector<std::int16_t> tone_samples(int frames, int bin, double amplitude) {
  const double pi = std::acos(-1.0);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * std::cos(2 * pi * bin * i / analysis_length)));
  }
  return samples;
}

// Left and right channels into one interleaved stream.
inline std::vector<std::int16_t> interleave(const std::vector<std::int16_t>& left,
                                            const std::vector<std::int16_t>& right) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < left.size(); ++i) {
    samples.push_back(left[i]);
    samples.push_back(right[i]);
  }
  return samples;
}
