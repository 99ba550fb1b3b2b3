#include "viewers/spectrogram/mel_axis.h"

#include "viewers/common/viewer_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string positions_text(const mel_axis& axis, int count) {
  std::string text = std::to_string(axis.mel_tick_positions[mel_tick_500_hz]);
  for (int t = 0; t < count; ++t) text += ", " + std::to_string(axis.mel_tick_positions[t]);
  return text;
}

TEST(mel_axis_setup, reference_rate_44100) {
  const mel_axis axis = mel_axis_setup(44100, 2048);
  EXPECT_EQ(axis.nyquist_hz, 22050);
  EXPECT_EQ(axis.nyquist_mel, 3923);
  EXPECT_EQ(axis.bin_hz, 21.533203125f);
  EXPECT_EQ(axis.mel_step, 60.353848f);
  EXPECT_EQ(axis.px_per_kmel, 65.25618f);
  EXPECT_EQ(axis.khz_label_count, 5);
  // 1k ... 128k, then 500 Hz; all nine, also those beyond the strip.
  const int expected[mel_tick_count] = {65, 99, 140, 185, 233, 283, 333, 383, 40};
  for (int t = 0; t < mel_tick_count; ++t) {
    EXPECT_EQ(axis.mel_tick_positions[t], expected[t]) << "tick " << t;
  }
}

struct rate_case {
  int sample_rate;
  int nyquist_mel;
  float mel_step;
  float bin_hz;
  float px_per_kmel;
  int khz_label_count;
  std::vector<int> positions;  // 500 Hz, then 1k, 2k ... for every label
};

TEST(mel_axis_setup, common_rates) {
  const rate_case cases[] = {
      {8000, 2146, 33.015385f, 3.90625f, 119.2917f, 3, {72, 119, 181, 256}},
      {11025, 2460, 37.846153f, 5.3833008f, 104.06504f, 3, {63, 104, 158, 223}},
      {16000, 2840, 43.692307f, 7.8125f, 90.140846f, 3, {55, 90, 137, 193}},
      {22050, 3176, 48.861538f, 10.766602f, 80.60453f, 4, {49, 81, 123, 173, 229}},
      {32000, 3575, 55.0f, 15.625f, 71.60839f, 4, {43, 72, 109, 154, 203}},
      {48000, 4016, 61.784615f, 23.4375f, 63.745022f, 5, {39, 64, 97, 137, 181, 228}},
      {96000, 4781, 73.553848f, 46.875f, 53.545284f, 6, {33, 54, 81, 115, 152, 191, 232}},
  };
  for (const rate_case& c : cases) {
    const mel_axis axis = mel_axis_setup(c.sample_rate, 2048);
    EXPECT_EQ(axis.nyquist_hz, c.sample_rate / 2) << c.sample_rate << " Hz";
    EXPECT_EQ(axis.nyquist_mel, c.nyquist_mel) << c.sample_rate << " Hz";
    EXPECT_EQ(axis.mel_step, c.mel_step) << c.sample_rate << " Hz";
    EXPECT_EQ(axis.bin_hz, c.bin_hz) << c.sample_rate << " Hz";
    EXPECT_EQ(axis.px_per_kmel, c.px_per_kmel) << c.sample_rate << " Hz";
    ASSERT_EQ(axis.khz_label_count, c.khz_label_count) << c.sample_rate << " Hz";
    std::vector<int> positions = {axis.mel_tick_positions[mel_tick_500_hz]};
    for (int t = 0; t < axis.khz_label_count; ++t) positions.push_back(axis.mel_tick_positions[t]);
    EXPECT_EQ(positions, c.positions) << c.sample_rate << " Hz: 500 Hz, 1k ... are "
                                      << positions_text(axis, axis.khz_label_count);
  }
}

// The first three bounds are strict, the others inclusive.
TEST(mel_axis_setup, label_count_boundaries) {
  const struct {
    int sample_rate;
    int khz_label_count;
  } cases[] = {
      {0, 0},     {1999, 0},   {2000, 1},   {3999, 1},   {4000, 2},   {7999, 2},
      {8000, 3},  {16000, 3},  {16001, 4},  {32000, 4},  {32001, 5},  {64000, 5},
      {64001, 6}, {128000, 6}, {128001, 7}, {256000, 7}, {256001, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mel_axis_setup(c.sample_rate, 2048).khz_label_count, c.khz_label_count)
        << c.sample_rate << " Hz";
  }
}

// Where a band of the label ladder starts, half the rate is the new tick's
// frequency, so that tick lands on the strip's last row.
TEST(mel_axis_setup, newest_tick_on_last_row_at_band_start) {
  const struct {
    int sample_rate;
    int tick;
  } cases[] = {
      {2000, 0}, {4000, 1}, {8000, 2}, {16001, 3}, {32001, 4}, {64001, 5}, {128001, 6}, {256001, 7},
  };
  for (const auto& c : cases) {
    const mel_axis axis = mel_axis_setup(c.sample_rate, 2048);
    EXPECT_EQ(axis.khz_label_count, c.tick + 1) << c.sample_rate << " Hz";
    EXPECT_EQ(axis.mel_tick_positions[c.tick], strip_height) << c.sample_rate << " Hz";
  }
}

// Where px_per_kmel is a whole number, a tick can fall on an exact half
// pixel; the extended-precision 0.001 lies just below it and rounds down,
// the double 0.001 just above. Both ticks lie beyond the strip.
TEST(mel_axis_setup, exact_half_pixel_ticks_round_down) {
  const struct {
    int sample_rate;
    int tick;
    int position;
  } cases[] = {
      {7214, 7, 734},   // 5876 mel at 125 px per kmel: 734.5
      {12166, 4, 357},  // 3575 mel at 100 px per kmel: 357.5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mel_axis_setup(c.sample_rate, 2048).mel_tick_positions[c.tick], c.position)
        << c.sample_rate << " Hz tick " << c.tick;
  }
}

// Rates the viewers refuse still give a finite axis without traps.
TEST(mel_axis_setup, rates_outside_the_range_stay_defined) {
  for (int rate : {-44100, -1, 0, 1, 2, 83, 233473, 2147483647}) {
    const mel_axis axis = mel_axis_setup(rate, 2048);
    EXPECT_GE(axis.nyquist_mel, 0) << rate << " Hz";
    EXPECT_TRUE(axis.px_per_kmel > 0.0f && axis.px_per_kmel < 1e9f) << rate << " Hz";
  }
  EXPECT_EQ(mel_axis_setup(1, 2048).khz_label_count, 0);
}

}  // namespace
