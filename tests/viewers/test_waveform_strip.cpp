// The waveform strip: which segment each column draws, and how it joins the
// previous one. Expected segments are drawn through the same platform on a
// blank canvas, so the comparison is about the end points, not the raster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tests/viewers/waveform_viewer.h"
#include "tools/snapshot.h"

namespace {

// A line's two end points in picture coordinates, as passed to platform_draw_line.
struct segment {
  int x1, y1, x2, y2;
};

// Truncating division by 800 maps full scale to ±40: 32767 / 800 = 40 and -32768 / 800 = -40.
constexpr int unit = 800;  // sample units per waveform pixel

// Flags which pixels are yellow, column by column over x_first ... x_last and every row; colours
// other than yellow are ignored.
std::vector<bool> yellow_mask(const picture& p, int x_first, int x_last) {
  std::vector<bool> mask;
  for (int x = x_first; x <= x_last; ++x) {
    for (int y = 0; y < p.height; ++y) mask.push_back(p.at(x, y) == yellow);
  }
  return mask;
}

// Draws the expected segments in yellow through the same headless platform and line call, so
// identical end points give identical pixels. headless_reset first drops whatever the previous run
// left.
picture reference_picture(int height, const std::vector<segment>& segments) {
  headless_reset();
  platform_set_windowed(1);
  platform_set_screen_mode(1280, height, 32, 60);
  platform_init();
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  for (const segment& s : segments) {
    platform_draw_line(s.x1, s.y1, s.x2, s.y2, platform_color(255, 255, 0), 1);
  }
  platform_present();
  platform_end();
  return current_picture();
}

struct strip_case {
  const char* why;
  std::vector<int> hops;  // hop 4, in pixels (times 800 sample units); zeros follow
  std::vector<segment> expected;
};

// Frame i holds pixels[i] * 800 and the rest stay 0; 4800 frames at 8000 Hz give hop 4.
std::vector<std::int16_t> samples_of(const std::vector<int>& pixels, int frames) {
  std::vector<std::int16_t> samples(frames, 0);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    samples[i] = static_cast<std::int16_t>(pixels[i] * unit);
  return samples;
}

TEST(WaveformStrip, SegmentsRunBetweenTheExtremesAndJoinOnlyOutward) {
  // A mono strip centres on y 41, and p pixels land at y 41 - p. In the first case the maximum 5
  // ends the first column at 36, and the zero column after it draws from 36 back to 41.
  const strip_case cases[] = {
      {"minimum first from the centre line; the fall to zero joins",
       {1, 3, 2, 5},
       {{80, 41, 81, 36}, {81, 36, 82, 41}, {82, 41, 83, 41}, {83, 41, 84, 41}}},
      {"maximum 9 at its first index, minimum 2 last; previous end 0 is not above 9",
       {5, 9, 9, 2},
       {{80, 32, 81, 39}, {81, 39, 82, 41}, {82, 41, 83, 41}, {83, 41, 84, 41}}},
      {"an equal hop after a column that ended above falls from that end",
       {0, 0, 0, 6, 3, 3, 3, 3, 3, 3, 3, 3},
       {{80, 41, 81, 35}, {81, 35, 82, 38}, {82, 38, 83, 38}, {83, 38, 84, 41}}},
      {"an equal hop after a column that ended below is a level line, not joined",
       {0, 0, 0, -6, -3, -3, -3, -3},
       {{80, 41, 81, 47}, {81, 44, 82, 44}, {82, 41, 83, 41}, {83, 41, 84, 41}}},
      {"negative samples, maximum first, start at the centre line",
       {-1, -5, -3, -2},
       {{80, 41, 81, 46}, {81, 41, 82, 41}, {82, 41, 83, 41}, {83, 41, 84, 41}}},
  };
  scratch_directory dir;
  for (const strip_case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string file = write_test_wav(dir, "strip.wav", 1, 8000, samples_of(c.hops, 4800));
    waveform_viewer viewer;
    run_waveform_snapshot(viewer, file.c_str(), {});
    const picture actual = current_picture();
    const picture expected = reference_picture(339, c.expected);
    // Only x 80 ... 83 is compared, the span of the expected columns.
    EXPECT_TRUE(yellow_mask(actual, 80, 83) == yellow_mask(expected, 80, 83));
  }
}

TEST(WaveformStrip, DivisionTruncatesTowardZero) {
  scratch_directory dir;
  std::vector<std::int16_t> samples(4800, 0);
  samples[0] = 799;   // 0 pixels, not 1
  samples[1] = -801;  // 1 pixel below, not 2
  const std::string file = write_test_wav(dir, "trunc.wav", 1, 8000, samples);
  waveform_viewer viewer;
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture actual = current_picture();
  // -801 / 800 truncates to -1, so the first column ends at y 42; the next column is a level line
  // at 41.
  const picture expected = reference_picture(339, {{80, 41, 81, 42}, {81, 41, 82, 41}});
  EXPECT_TRUE(yellow_mask(actual, 80, 81) == yellow_mask(expected, 80, 81));
}

TEST(WaveformStrip, FullScaleSamplesReachFortyPixelsEachWay) {
  scratch_directory dir;
  std::vector<std::int16_t> samples(100, 0);
  samples[0] = 32767;
  samples[1] = -32768;
  samples[2] = -32768;
  const std::string file = write_test_wav(dir, "full.wav", 1, 8000, samples);
  waveform_viewer viewer;
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture p = current_picture();
  EXPECT_EQ(p.at(80, 1), yellow) << "32767 is 40 pixels above the centre line";
  EXPECT_EQ(p.at(82, 81), yellow) << "-32768 is 40 pixels below it";
  // Rows 0 and 82 lie one pixel beyond ±40, so no column may reach them.
  for (int x = 80; x < 1280; ++x) {
    ASSERT_NE(p.at(x, 0), yellow) << "x " << x;
    ASSERT_NE(p.at(x, 82), yellow) << "x " << x;
  }
}

TEST(WaveformStrip, StereoDrawsEachChannelAroundItsOwnCentre) {
  scratch_directory dir;
  // 4800 stereo frames at 8000 Hz give hop 4, as in the mono cases.
  std::vector<std::int16_t> samples(2 * 4800, 0);
  const int left[4] = {1, 3, 2, 5};
  const int right[4] = {-1, -5, -3, -2};
  for (int i = 0; i < 4; ++i) {
    samples[2 * i] = static_cast<std::int16_t>(left[i] * unit);
    samples[2 * i + 1] = static_cast<std::int16_t>(right[i] * unit);
  }
  const std::string file = write_test_wav(dir, "stereo.wav", 2, 8000, samples);
  waveform_viewer viewer;
  run_waveform_snapshot(viewer, file.c_str(), {});
  const picture actual = current_picture();
  ASSERT_EQ(actual.height, 679);
  // The second channel centres on y 123, 82 rows below the first's 41, so -5 lands at 128.
  const picture expected = reference_picture(679, {{80, 41, 81, 36},
                                                   {81, 36, 82, 41},
                                                   {82, 41, 83, 41},
                                                   {80, 123, 81, 128},
                                                   {81, 123, 82, 123},
                                                   {82, 123, 83, 123}});
  EXPECT_TRUE(yellow_mask(actual, 80, 82) == yellow_mask(expected, 80, 82));
}

}  // namespace
