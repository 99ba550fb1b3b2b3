// Window geometry, the static pictures and the time ladder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tests/viewers/waveform_viewer.h"
#include "tools/snapshot.h"
#include "viewers/common/layout.h"
#include "viewers/common/time_grid.h"

namespace {

// The second waveform centre lies one strip of 82 below the first (41 + 82 = 123), and the stereo
// strips start below both waveform strips, at 164 = 2 × 82.
TEST(Layout, GeometryForOneAndTwoChannels) {
  const viewer_layout mono = layout_for_channels(1);
  EXPECT_EQ(mono.window_height, 339);
  EXPECT_EQ(mono.waveform_centre[0], 41);
  EXPECT_EQ(mono.strip_origin[0], 82);
  const viewer_layout stereo = layout_for_channels(2);
  EXPECT_EQ(stereo.window_height, 679);
  EXPECT_EQ(stereo.waveform_centre[0], 41);
  EXPECT_EQ(stereo.waveform_centre[1], 123);
  EXPECT_EQ(stereo.strip_origin[0], 164);
  EXPECT_EQ(stereo.strip_origin[1], 422);
}

struct ladder_case {
  const char* why;
  int rate;
  int frames;
  const char* label;
  int rounded_step;
  int truncated_step;
};

TEST(TimeLadder, UnitAndStepFollowTheDuration) {
  const ladder_case cases[] = {
      {"10 s", 44100, 441000, "1sec/div", 120, 119},
      {"0.1 s", 44100, 4410, "10msec/div", 110, 110},
      {"exactly 0.2 s in single precision lies above the double 0.2", 44100, 8820, "100msec/div",
       551, 551},
      {"exactly 2 s", 44100, 88200, "1sec/div", 596, 595},
      {"300 s", 44100, 13230000, "1minute/div", 240, 240},
      {"100 s", 8000, 800000, "10sec/div", 120, 119},
      {"40 Hz rounds down to no step", 40, 4, "10msec/div", 0, 0},
      {"80 Hz truncates to no step", 80, 8, "10msec/div", 1, 0},
  };
  for (const ladder_case& c : cases) {
    SCOPED_TRACE(c.why);
    // Frames per column, rounded up so that at most 1200 columns are drawn: 441000 frames give
    // (441000 + 1199) / 1200 = 368. Zero frames are given a hop of 1.
    const int hop = c.frames == 0 ? 1 : (c.frames + 1199) / 1200;
    // The last argument picks rounding or truncation of the grid step; they differ by one where
    // the exact step has a fraction, as 120 and 119 for 10 s, or 1 and 0 at 80 Hz.
    const time_ladder rounded = compute_time_ladder(c.frames, c.rate, hop, true);
    const time_ladder truncated = compute_time_ladder(c.frames, c.rate, hop, false);
    EXPECT_STREQ(rounded.time_label, c.label);
    EXPECT_EQ(rounded.time_grid_step, c.rounded_step);
    EXPECT_EQ(truncated.time_grid_step, c.truncated_step);
  }
}

// Both ranges are inclusive.
bool has_colour_in(const picture& p, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (p.at(x, y) == colour) return true;
    }
  }
  return false;
}

constexpr std::uint32_t label_grey = 0xC0C0C0;

// A file of one frame: the loop runs once and draws no column.
picture static_picture_of(int channels, int rate) {
  const int frames = 1;
  scratch_directory dir;
  const std::string file =
      write_test_wav(dir, "static.wav", channels, rate,
                     std::vector<std::int16_t>(static_cast<std::size_t>(frames) * channels, 0));
  waveform_viewer viewer;
  run_waveform_snapshot(viewer, file.c_str(), {});
  return current_picture();
}

TEST(StaticPicture, OneChannel) {
  // 79 + 441 = 520, and 961 + 441 = 1402 lies beyond x 1279, so exactly three grid lines are
  // drawn.
  const picture p = static_picture_of(1, 44100);  // step 441: grid at 79, 520, 961
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 339);
  for (int x = 0; x < 1280; ++x) {
    const bool grid = x >= 79 && (x - 79) % 441 == 0;
    SCOPED_TRACE("x " + std::to_string(x));
    // The centre line is black left of x 79 and grey from there on, where the first grid line also
    // lies.
    ASSERT_EQ(p.at(x, 41), x < 79 ? black : grey) << "centre line from x 80";
    ASSERT_EQ(p.at(x, 82), grid ? grey : white) << "separator from x 0";
    ASSERT_EQ(p.at(x, 200), grid ? grey : black) << "grid lines only";
  }
  EXPECT_EQ(p.at(79, 0), grey);
  EXPECT_EQ(p.at(79, 338), grey);
  // The [Hz] label sits in the bottom-left corner, the time label at the right end just above the
  // separator at row 82, and a mono picture has no channel letters.
  EXPECT_TRUE(has_colour_in(p, 2, 321, 40, 338, label_grey)) << "[Hz]";
  EXPECT_TRUE(has_colour_in(p, 1170, 62, 1279, 78, label_grey)) << "time label";
  EXPECT_FALSE(has_colour_in(p, 0, 20, 30, 60, label_grey)) << "no channel letters";
}

TEST(StaticPicture, TwoChannels) {
  const picture p = static_picture_of(2, 44100);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 679);
  for (int x = 0; x < 1280; ++x) {
    const bool grid = x >= 79 && (x - 79) % 441 == 0;
    SCOPED_TRACE("x " + std::to_string(x));
    // In stereo, rows 82 and 422 are white only from x 80, black to the left of it, and grey
    // wherever a grid line crosses them.
    const std::uint32_t from_80_white = grid ? grey : (x < 80 ? black : white);
    if (x >= 30) {  // the channel letters stand left of that
      ASSERT_EQ(p.at(x, 41), x < 79 ? black : grey);
      ASSERT_EQ(p.at(x, 123), x < 79 ? black : grey);
    }
    ASSERT_EQ(p.at(x, 82), from_80_white) << "between the waveform strips";
    ASSERT_EQ(p.at(x, 164), grid ? grey : white) << "left separator from x 0";
    ASSERT_EQ(p.at(x, 422), from_80_white) << "right separator";
    // The row just above the right separator holds nothing but grid lines.
    ASSERT_EQ(p.at(x, 421), grid ? grey : black) << "row 421 stays empty";
  }
  // Two letters stand 8 rows above the waveform centres (41 and 123), and two stand 128 rows below
  // the strip origins (164 and 422).
  const int letter_tops[4] = {33, 115, 292, 550};
  for (int top : letter_tops) {
    EXPECT_TRUE(has_colour_in(p, 10, top, 20, top + 15, label_grey)) << "letter at " << top;
  }
  EXPECT_TRUE(has_colour_in(p, 2, 404, 40, 420, label_grey)) << "upper [Hz]";
  EXPECT_TRUE(has_colour_in(p, 2, 661, 40, 678, label_grey)) << "lower [Hz]";
  EXPECT_TRUE(has_colour_in(p, 1170, 144, 1279, 160, label_grey)) << "time label";
}

TEST(StaticPicture, AGridStepBelowOneDrawsOnlyTheFirstLine) {
  // At 80 Hz the grid step falls below one, so row 200 must be grey at x 79 alone, with no line
  // repeated to its right.
  const picture p = static_picture_of(1, 80);
  for (int x = 0; x < 1280; ++x) {
    ASSERT_EQ(p.at(x, 200), x == 79 ? grey : black) << "x " << x;
  }
}

}  // namespace
