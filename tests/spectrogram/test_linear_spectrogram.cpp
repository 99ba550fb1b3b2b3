// linear_spectrogram's picture: one grey pixel per bin and column, half the
// boosted magnitude, clamped at 255.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/spectrogram/linear_viewer_pictures.h"
#include "viewers/spectrogram/linear_spectrogram.h"

namespace {

constexpr int rate = 8000;
constexpr int frames = 12000;           // hop 10: 1199 columns, x = 80 ... 1278
constexpr int first_full_column = 131;  // from here the frame holds no start-up zeros
constexpr int last_column = 1278;

// The grey level of a pixel, or -1 when it is not grey.
int level_at(const picture& p, int x, int y) {
  const std::uint32_t c = p.at(x, y);
  const int red = static_cast<int>(c >> 16 & 0xFF);
  const bool is_grey = red == static_cast<int>(c >> 8 & 0xFF) && red == static_cast<int>(c & 0xFF);
  return is_grey ? red : -1;
}

// Every column from first_full_column on must show these levels on the
// strip's rows (bin k on row origin + k + 1); other rows at most `rest`.
struct expected_rows {
  int origin;
  std::vector<std::pair<int, int>> bins;  // bin, level
  int rest;
};

void expect_columns(const picture& p, const expected_rows& e, int tolerance) {
  for (int x = first_full_column; x <= last_column; ++x) {
    for (int bin = 0; bin < 256 && e.origin + bin + 1 < p.height; ++bin) {
      const int y = e.origin + bin + 1;
      int expected = -1;
      for (const auto& [b, level] : e.bins) {
        if (b == bin) expected = level;
      }
      const int actual = level_at(p, x, y);
      if (expected >= 0) {
        ASSERT_NEAR(actual, expected, tolerance) << "bin " << bin << " at x = " << x;
      } else {
        ASSERT_GE(actual, 0) << "bin " << bin << " at x = " << x << " is not grey";
        ASSERT_LE(actual, e.rest) << "bin " << bin << " at x = " << x;
      }
    }
  }
}

TEST(LinearSpectrogram, SilenceIsBlack) {
  const picture p = viewer_picture(linear_spectrogram_main, 1, rate, constant_samples(frames, 0));
  for (int x = 80; x <= last_column; ++x) {
    for (int y = mono_strip + 1; y < 339; ++y) {
      ASSERT_EQ(p.at(x, y), black) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(LinearSpectrogram, ConstantHundredLightsBinsZeroAndOne) {
  const picture p = viewer_picture(linear_spectrogram_main, 1, rate, constant_samples(frames, 100));
  expect_columns(p, {mono_strip, {{0, 50}, {1, 50}}, 0}, 0);
}

TEST(LinearSpectrogram, ToneLightsItsBinAndHalfItsNeighbours) {
  struct tone {
    int bin;
    double amplitude;
  };
  for (const tone t : {tone{32, 200}, tone{200, 300}}) {
    SCOPED_TRACE("bin " + std::to_string(t.bin));
    const picture p =
        viewer_picture(linear_spectrogram_main, 1, rate, tone_samples(frames, t.bin, t.amplitude));
    // Boosted magnitude about the amplitude, grey about half of it.
    const int centre = static_cast<int>(t.amplitude / 2);
    expect_columns(
        p, {mono_strip, {{t.bin - 1, centre / 2}, {t.bin, centre}, {t.bin + 1, centre / 2}}, 1}, 1);
  }
}

TEST(LinearSpectrogram, StereoStripsAndTheLeftStripsTopBin) {
  std::vector<std::int16_t> left(frames);
  for (int i = 0; i < frames; ++i) left[i] = i % 2 == 0 ? 200 : -200;
  const picture p = viewer_picture(linear_spectrogram_main, 2, rate,
                                   interleave(left, constant_samples(frames, 100)));
  ASSERT_EQ(p.height, 679);
  // Half the sample rate: bin 256 halved, bin 255 not; bin 256 of the left
  // strip is row 421, just above the right strip's separator.
  expect_columns(p, {left_strip, {{254, 0}, {255, 100}}, 0}, 0);
  for (int x = first_full_column; x <= last_column; ++x) {
    ASSERT_EQ(p.at(x, 421), grey_of(100)) << "row 421 at x = " << x;
  }
  expect_columns(p, {right_strip, {{0, 50}, {1, 50}}, 0}, 0);
}

TEST(LinearSpectrogram, GreyClampsAt255) {
  struct clamp_case {
    int value;
    int bin0;  // constant c: boosted bin 0 is 0.998 c, bin 1 1.001 c
    int bin1;
  };
  const clamp_case cases[] = {
      {509, 254, 255},  // 508.0 and 509.5
      {510, 255, 255},  // 509.0: the first boosted magnitude that draws white
      {1000, 255, 255},
      {32767, 255, 255},
  };
  for (const clamp_case& c : cases) {
    SCOPED_TRACE("constant " + std::to_string(c.value));
    const picture p =
        viewer_picture(linear_spectrogram_main, 1, rate, constant_samples(frames, c.value));
    const int any_level = 255;  // the other bins do not matter here
    expect_columns(p, {mono_strip, {{0, c.bin0}, {1, c.bin1}}, any_level}, 0);
  }
}

}  // namespace
