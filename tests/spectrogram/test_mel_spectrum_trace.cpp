// mel_spectrum_trace: a white polyline every eighth column, channel c's run
// on rows 4c + 1 ... 4c + 3 at trunc(8 v + 0.5) pixels right of its column.
#include "viewers/spectrogram/mel_spectrum_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/spectrogram/mel_viewer_pictures.h"
#include "viewers/spectrogram/mel_filterbank.h"

namespace {

using namespace mel_pictures;

std::vector<int> white_columns(const picture& p, int y, int x_first = 0, int x_last = 1279) {
  std::vector<int> columns;
  for (int x = x_first; x <= x_last; ++x) {
    if (p.at(x, y) == white) columns.push_back(x);
  }
  return columns;
}

// One trace after every eighth drawn column: x = 87, 95, ...
std::vector<int> trace_columns(int count) {
  std::vector<int> columns;
  for (int g = 0; g < count; ++g) columns.push_back(87 + 8 * g);
  return columns;
}

// The lines stop one pixel short of their end, so a silent trace covers its
// separator row and the strip's rows but the last.
TEST(MelSpectrumTrace, SilenceDrawsVerticalTraces) {
  struct silence_case {
    const char* why;
    int channels;
    int rate;
    int frames;
    int traces;  // the last at 87 + 8 (traces - 1)
  };
  const silence_case cases[] = {
      {"hop 10: 1199 drawn columns", 1, 8000, 12000, 149},
      {"2 s at 44,100 Hz, hop 74: 1191 drawn columns", 1, 44100, 88200, 148},
      {"stereo, both strips at the same x", 2, 8000, 12000, 149},
      {"8 frames: 7 drawn columns", 1, 8000, 8, 0},
      {"9 frames: 8 drawn columns", 1, 8000, 9, 1},
  };
  for (const silence_case& c : cases) {
    SCOPED_TRACE(c.why);
    const picture p =
        viewer_picture(mel_spectrum_trace_main, c.channels, c.rate,
                       std::vector<std::int16_t>(static_cast<std::size_t>(c.frames) * c.channels));
    const std::vector<int> expected = trace_columns(c.traces);
    if (c.traces > 0) {
      EXPECT_EQ(expected.back(), c.traces == 148 ? 1263 : (c.traces == 149 ? 1271 : 87));
    }
    for (int s = 0; s < c.channels; ++s) {
      const int strip = strips_for(c.channels)[s];
      for (int y = strip + 1; y <= strip + 255; ++y) {
        ASSERT_EQ(white_columns(p, y), expected) << "row " << y;
      }
      EXPECT_EQ(white_columns(p, strip + 256), std::vector<int>{}) << "row " << strip + 256;
      if (s == 0 && c.channels == 2) {
        EXPECT_EQ(white_columns(p, 421), std::vector<int>{}) << "row 421";
      }
    }
  }
}

// Channel c's run stands at trunc(8 v + 0.5) pixels; it joins its
// neighbours through trunc(4 (v[c] + v[c + 1]) + 0.5). The middle row of a
// run holds its vertical alone; the rows above and below may also hold
// part of a joining diagonal.
TEST(MelSpectrumTrace, OffsetsOfChosenEnergies) {
  std::vector<double> v(mel_energy_count, 0.0);
  v[0] = 0.0625;  // 0.5 + 0.5: halves round up to 1
  v[1] = 0.05;    // 0.4 + 0.5: 0
  v[2] = 1.0;     // 8
  v[3] = 0.75;    // 6; halfway between channels 2 and 3: 7
  // A halfway offset comes from the mean energy, not from the mean of the
  // two offsets: channels 4, 5 and 6 stand at 0, 1 and 2 and meet at 1 and
  // 2, not at 0 and 1.
  v[5] = 0.18;  // 1.44 + 0.5: 1; halfway from channel 4: 0.72 + 0.5
  v[6] = 0.25;  // 2 + 0.5: 2; halfway from channel 5: 1.72 + 0.5
  v[63] = 2.5;  // 20, down to the strip's last row
  v[64] = v[63];
  const int x = 400;
  const int strip = 82;
  const picture p = drawn_on_blank_screen(mono_height, [&] { draw_mel_trace(x, strip, v.data()); });
  for (int c = 0; c < mel_channel_count; ++c) {
    const int offset = c == 0    ? 1
                       : c == 2  ? 8
                       : c == 3  ? 6
                       : c == 5  ? 1
                       : c == 6  ? 2
                       : c == 63 ? 20
                                 : 0;
    const int y = strip + 4 * c;
    EXPECT_EQ(white_columns(p, y + 2), std::vector<int>{x + offset}) << "channel " << c;
    EXPECT_EQ(p.at(x + offset, y + 1), white) << "channel " << c << ", its first row";
    EXPECT_EQ(p.at(x + offset, y + 3), white) << "channel " << c << ", its last row";
  }
  EXPECT_EQ(white_columns(p, strip), std::vector<int>{x + 1}) << "the start: channel 0's offset";
  EXPECT_EQ(white_columns(p, strip + 4 * 3), std::vector<int>{x + 7})
      << "the halfway point between channels 2 and 3";
  EXPECT_EQ(white_columns(p, strip + 4 * 5), std::vector<int>{x + 1})
      << "the halfway point between channels 4 and 5";
  EXPECT_EQ(white_columns(p, strip + 4 * 6), std::vector<int>{x + 2})
      << "the halfway point between channels 5 and 6";
  EXPECT_EQ(white_columns(p, strip + 255), std::vector<int>{x + 20}) << "the last drawn row";
  EXPECT_EQ(white_columns(p, strip + 256), std::vector<int>{}) << "the end point, not drawn";
}

TEST(MelSpectrumTrace, StereoTickAt500HzLiesTwoRowsBelowItsPosition) {
  const picture p =
      viewer_picture(mel_spectrum_trace_main, 2, 44100, std::vector<std::int16_t>(20000));
  EXPECT_EQ(p.at(75, 206), grey) << "left strip";
  EXPECT_EQ(p.at(75, 205), black) << "left strip";
  EXPECT_EQ(p.at(75, 422 + 40 + 2), grey) << "right strip";
}

TEST(MelSpectrumTrace, RefusesRatesOutsideTheFilterbank) {
  expect_mel_rate_range(mel_spectrum_trace_main, "mel_spectrum_trace");
}

}  // namespace
