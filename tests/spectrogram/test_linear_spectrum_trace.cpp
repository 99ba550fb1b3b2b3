// linear_spectrum_trace's picture: a white polyline every eighth column, bin
// k's vertex on bin k's row, trunc(0.7 sqrt(max(m, 1)) + 0.5) pixels right.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/spectrogram/linear_viewer_pictures.h"
#include "viewers/spectrogram/linear_spectrum_trace.h"

namespace {

constexpr int rate = 8000;
constexpr int frames = 12000;  // hop 10: 1199 drawn columns

// Returns, in ascending order, the x in [x_first, x_last] whose pixel is white. The default range
// spans the whole 1280-wide canvas.
std::vector<int> white_columns(const picture& p, int y, int x_first = 0, int x_last = 1279) {
  std::vector<int> columns;
  for (int x = x_first; x <= x_last; ++x) {
    if (p.at(x, y) == white) columns.push_back(x);
  }
  return columns;
}

// Traces follow drawn columns 8, 16, ...: at x = 87, 95, ... up to 1271.
std::vector<int> silent_trace_columns(int last_trace_x) {
  // Silence puts every vertex trunc(0.7 sqrt(1) + 0.5) = 1 pixel right, so each trace is a
  // straight line at x + 1. From 87 to 1271 in steps of 8 that makes 149 lines.
  std::vector<int> columns;
  for (int x = 87; x <= last_trace_x; x += 8) columns.push_back(x + 1);
  return columns;
}

TEST(LinearSpectrumTrace, SilenceDrawsAVerticalLineRightOfEachTraceColumn) {
  const picture p =
      viewer_picture(linear_spectrum_trace_main, 1, rate, constant_samples(frames, 0));
  const std::vector<int> expected = silent_trace_columns(1271);
  ASSERT_EQ(expected.size(), 149u);
  for (int y = mono_strip + 1; y < 339; ++y) {
    ASSERT_EQ(white_columns(p, y), expected) << "row " << y;
  }
}

TEST(LinearSpectrumTrace, NoTraceUntilTheEighthDrawnColumn) {
  struct length_case {
    int frames;
    std::vector<int> columns;
  };
  // With 8 frames no trace is drawn; with 9 frames the first one is drawn, on column 87 + 1.
  for (const length_case& c : {length_case{8, {}}, length_case{9, {88}}}) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames");
    const picture p =
        viewer_picture(linear_spectrum_trace_main, 1, rate, constant_samples(c.frames, 0));
    for (int y = mono_strip + 1; y < 339; ++y) {
      ASSERT_EQ(white_columns(p, y), c.columns) << "row " << y;
    }
  }
}

// Vertices of one trace at x: bin k's offset on row origin + k + 1.
void expect_constant_hundred_trace(const picture& p, int x, int origin, int last_row) {
  // Only this trace's eight columns are searched, so the next trace, 8 pixels on, is not counted.
  EXPECT_EQ(white_columns(p, origin + 1, x, x + 7), (std::vector<int>{x + 3})) << "bin 0";
  EXPECT_EQ(p.at(x + 4, origin + 2), white) << "bin 1";
  for (int y = origin + 1; y <= last_row; ++y) {
    for (int column : white_columns(p, y, x, x + 7)) {
      ASSERT_TRUE(column >= x + 1 && column <= x + 4) << "row " << y << ": white at " << column;
    }
  }
  for (int y = origin + 4; y <= last_row; ++y) {
    ASSERT_EQ(white_columns(p, y, x, x + 7), (std::vector<int>{x + 1})) << "row " << y;
  }
}

TEST(LinearSpectrumTrace, ConstantHundredGivesOffsetsThreeFourThenOne) {
  const picture p =
      viewer_picture(linear_spectrum_trace_main, 1, rate, constant_samples(frames, 100));
  // From drawn column 56 on the frame holds no start-up zeros.
  for (int x = 135; x <= 1271; x += 8) {
    SCOPED_TRACE("trace at " + std::to_string(x));
    expect_constant_hundred_trace(p, x, mono_strip, 338);
  }
}

TEST(LinearSpectrumTrace, FullScaleToneLeansSixtyThreePixels) {
  // 600 frames: hop 1, the last trace at x = 671 over frames 80 ... 591.
  const picture p =
      viewer_picture(linear_spectrum_trace_main, 1, rate, tone_samples(600, 32, 32767));
  // The loudest vertex should be the tone's own bin 32, on row origin + 32 + 1, reaching 63 pixels
  // right of the last trace's column 671.
  int rightmost = -1;
  int rightmost_row = -1;
  for (int y = mono_strip + 1; y < 339; ++y) {
    const std::vector<int> columns = white_columns(p, y);
    if (!columns.empty() && columns.back() > rightmost) {
      rightmost = columns.back();
      rightmost_row = y;
    }
  }
  EXPECT_EQ(rightmost, 671 + 63);
  EXPECT_EQ(rightmost_row, mono_strip + 33);
}

TEST(LinearSpectrumTrace, StereoTracesInTheirOwnStrips) {
  const picture p =
      viewer_picture(linear_spectrum_trace_main, 2, rate,
                     interleave(constant_samples(frames, 100), constant_samples(frames, 0)));
  ASSERT_EQ(p.height, 679);
  // The left strip's constant 100 must give the mono traces, ending on row 420. The silent right
  // strip must show plain lines at x + 1 on every one of its rows.
  for (int x = 135; x <= 1271; x += 8) {
    SCOPED_TRACE("trace at " + std::to_string(x));
    expect_constant_hundred_trace(p, x, left_strip, 420);
  }
  const std::vector<int> expected = silent_trace_columns(1271);
  for (int y = right_strip + 1; y < 679; ++y) {
    ASSERT_EQ(white_columns(p, y), expected) << "row " << y;
  }
}

}  // namespace
