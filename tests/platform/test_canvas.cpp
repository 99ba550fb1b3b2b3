/*
 * Checks the headless platform's drawing. Lines follow Bresenham stepping without their second
 * point. Clipping is compared with an unclipped reference walk for hand-picked, random and extreme
 * endpoints. Off-window pixels are ignored, colours are packed with clamping, and the back buffer
 * keeps its contents across presents but is cleared by a mode change. Every drawing call is
 * refused when there is no canvas. Each check opens a fresh window with start_window, draws,
 * presents, and compares the set of lit pixels read back from the headless screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/platform_test_support.h"

namespace {

// Every channel is nonzero, so each pixel drawn in this colour is counted by lit_pixels, which
// tests for != 0.
const platform_colour white = 0xFFFFFF;

// The expected pixels form a set, so only which pixels are drawn is checked, not the order.
struct line_case {
  const char* name;
  int x1, y1, x2, y2;
  pixel_set expected;
};

// Written out by hand from the rule: step along the longer axis from the
// first point, move on the shorter one when the error passes the half, and
// never draw the second point.
const line_case drawn_lines[] = {
    {"horizontal, rightward", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    {"horizontal, leftward", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
    {"vertical, downward", 4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
    {"vertical, upward", 4, 5, 4, 1, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
    {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
    {"anti-diagonal", 4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
    {"shallow, slope 1/2", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"shallow, reversed", 4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
    {"steep waveform segment",
     5,
     1,
     6,
     9,
     {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 6}, {6, 7}, {6, 8}}},
    {"steep, upward", 5, 9, 6, 1, {{5, 9}, {5, 8}, {5, 7}, {5, 6}, {5, 5}, {6, 4}, {6, 3}, {6, 2}}},
    {"level waveform segment: one pixel", 5, 4, 6, 4, {{5, 4}}},
    {"one step diagonal: one pixel", 7, 7, 8, 8, {{7, 7}}},
    {"both points equal: nothing", 3, 3, 3, 3, {}},
};

// A fresh 16 by 12 window per case keeps earlier lines out of each case's set.
TEST(canvas, lines_follow_bresenham_without_the_end_point) {
  for (const line_case& c : drawn_lines) {
    start_window(16, 12);
    platform_draw_line(c.x1, c.y1, c.x2, c.y2, white, 1);
    const pixel_set drawn = lit_pixels(present_picture());
    EXPECT_EQ(drawn, c.expected) << c.name << ": expected " << describe(c.expected) << ", drew "
                                 << describe(drawn);
  }
  platform_end();
}

// A spectrum trace is a polyline running down the strip; with the end point
// of each segment left out, every pixel of it is drawn exactly once.
TEST(canvas, joined_segments_draw_each_pixel_once) {
  // Consecutive points share endpoints. The path turns back on itself and has level, vertical,
  // shallow and steep pieces.
  const int points[][2] = {{10, 0}, {13, 1}, {13, 2}, {13, 3},  {8, 4},  {8, 5},
                           {8, 6},  {9, 7},  {20, 9}, {20, 15}, {2, 16}, {3, 22}};
  // 12 points give 11 segments.
  const int segment_count = sizeof points / sizeof points[0] - 1;
  std::vector<pixel_set> segments;
  // Each segment is drawn alone in its own window, so its own pixel set is known.
  for (int s = 0; s < segment_count; ++s) {
    start_window(32, 24);
    platform_draw_line(points[s][0], points[s][1], points[s + 1][0], points[s + 1][1], white, 1);
    segments.push_back(lit_pixels(present_picture()));
  }
  // Then all segments are drawn one after another into a single window.
  start_window(32, 24);
  for (int s = 0; s < segment_count; ++s) {
    platform_draw_line(points[s][0], points[s][1], points[s + 1][0], points[s + 1][1], white, 1);
  }
  const pixel_set whole = lit_pixels(present_picture());
  platform_end();

  std::size_t total = 0;
  for (int s = 0; s < segment_count; ++s) {
    const std::pair<int, int> start = {points[s][0], points[s][1]};
    const std::pair<int, int> end = {points[s + 1][0], points[s + 1][1]};
    EXPECT_EQ(segments[s].count(start), 1u) << "segment " << s << " lacks its first point";
    EXPECT_EQ(segments[s].count(end), 0u) << "segment " << s << " draws its second point";
    total += segments[s].size();
  }
  // Each join is drawn once, as the next segment's first point. The union can equal the sum of the
  // sizes only if no two segments share a pixel.
  EXPECT_EQ(whole.size(), total) << "some pixel belongs to two segments";
}

// The lines the viewers draw across the whole window reach its last pixel.
TEST(canvas, window_wide_lines_cover_the_visible_row_and_column) {
  // 339 is the mono window height that the reference pictures check.
  start_window(1280, 339);
  // The second point x = 1280 is one past the last column, so even without its end point the line
  // reaches x = 1279: 1210 pixels from 70 on.
  platform_draw_line(70, 100, 1280, 100, white, 1);  // a tick line
  platform_draw_line(79, 0, 79, 339, white, 1);      // a grid line
  const picture shown = present_picture();
  for (int x = 0; x < 1280; ++x) {
    EXPECT_EQ(shown.at(x, 100) != 0, x >= 70) << "tick row at x=" << x;
  }
  for (int y = 0; y < 339; ++y) {
    EXPECT_NE(shown.at(79, y), 0u) << "grid column at y=" << y;
  }
  // 1210 tick pixels plus 339 grid pixels, minus one for (79, 100), which both lines cover.
  EXPECT_EQ(lit_pixels(shown).size(), 1210u + 339u - 1u);
  platform_end();
}

// Plain Bresenham over every step, with no clipping at all: the oracle for
// the clipped drawing.
pixel_set reference_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                         int width, int height) {
  // The walk uses 64-bit values, so differences between far endpoints cannot overflow.
  const std::int64_t dx = std::llabs(x2 - x1);
  const std::int64_t dy = std::llabs(y2 - y1);
  const std::int64_t sx = x2 < x1 ? -1 : 1;
  const std::int64_t sy = y2 < y1 ? -1 : 1;
  // When dx equals dy, x is taken as the major axis.
  const bool x_major = dx >= dy;
  const std::int64_t n = x_major ? dx : dy;
  const std::int64_t m = x_major ? dy : dx;
  // The minor coordinate steps when error > 0. Trace for (0,0) to (4,2): n = 4, m = 2, error = 0.
  // Draw (0,0), error becomes 4. Draw (1,0), step y, error 4 - 8 + 4 = 0. Draw (2,1), error
  // becomes 4. Draw (3,1). This matches the hand-written "shallow" case.
  std::int64_t error = 2 * m - n;
  std::int64_t x = x1;
  std::int64_t y = y1;
  pixel_set inside;
  // Each of the n steps draws before it moves, so the second point, reached at i = n, is never
  // drawn, and n = 0 draws nothing.
  for (std::int64_t i = 0; i < n; ++i) {
    // Every step is walked, but only in-window points are kept: exactly the pixels the clipped
    // drawing must reproduce.
    if (x >= 0 && y >= 0 && x < width && y < height) {
      inside.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    if (error > 0) {
      if (x_major)
        y += sy;
      else
        x += sx;
      error -= 2 * n;
    }
    error += 2 * m;
    if (x_major)
      x += sx;
    else
      y += sy;
  }
  return inside;
}

// A fresh window per line, read back after one present.
pixel_set drawn_line(int x1, int y1, int x2, int y2, int width, int height) {
  start_window(width, height);
  platform_draw_line(x1, y1, x2, y2, white, 1);
  return lit_pixels(present_picture());
}

struct clip_case {
  const char* name;
  int x1, y1, x2, y2;
};

// These include lines wholly outside the window, which must draw nothing; lines on the last column
// or bottom row; and far endpoints whose reference walk takes about two million steps.
const clip_case clipped_lines[] = {
    {"enters through the left edge", -7, 3, 9, 8},
    {"leaves through the right edge", 12, 2, 31, 9},
    {"enters through the top edge", 4, -9, 11, 13},
    {"leaves through the bottom edge", 15, 6, 3, 40},
    {"crosses a corner", -5, -3, 6, 8},
    {"crosses the window corner to corner, steep", 25, -20, -6, 40},
    {"passes outside above", -10, -2, 30, -1},
    {"passes outside to the right", 21, -5, 24, 20},
    {"starts on the last column", 19, 4, 19, 40},
    {"runs along the bottom row", -3, 14, 25, 14},
    {"far away, shallow", -1000003, -333331, 1000001, 333337},
    {"far away, steep", 400001, -1200003, -399997, 1199999},
};

// The comparison is exact, so the clipped line must enter the window on the same pixel the full
// walk reaches there.
TEST(canvas, clipping_keeps_exactly_the_visible_pixels_of_the_line) {
  const int width = 20;
  const int height = 15;
  for (const clip_case& c : clipped_lines) {
    const pixel_set expected = reference_line(c.x1, c.y1, c.x2, c.y2, width, height);
    const pixel_set drawn = drawn_line(c.x1, c.y1, c.x2, c.y2, width, height);
    EXPECT_EQ(drawn, expected) << c.name << ": expected " << describe(expected) << ", drew "
                               << describe(drawn);
  }
  platform_end();
}

TEST(canvas, clipping_matches_the_unclipped_line_for_random_lines) {
  const int width = 20;
  const int height = 15;
  // The fixed seed gives the same 2000 lines on every run. Coordinates from -45 to 60 put many
  // endpoints outside the 20 by 15 window on each side.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-45, 60);
  for (int trial = 0; trial < 2000; ++trial) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    const pixel_set expected = reference_line(x1, y1, x2, y2, width, height);
    const pixel_set drawn = drawn_line(x1, y1, x2, y2, width, height);
    // ASSERT stops the loop at the first mismatching line instead of reporting every later one.
    ASSERT_EQ(drawn, expected) << "line (" << x1 << "," << y1 << ") to (" << x2 << "," << y2
                               << "): expected " << describe(expected) << ", drew "
                               << describe(drawn);
  }
  platform_end();
}

// Endpoints billions of pixels away: drawing must neither walk every step
// nor overflow.
TEST(canvas, lines_with_extreme_endpoints_draw_their_visible_part) {
  const int width = 20;
  const int height = 15;
  pixel_set row;
  pixel_set column;
  pixel_set diagonal;
  for (int x = 0; x < width; ++x) row.insert({x, 3});
  for (int y = 0; y < height; ++y) column.insert({5, y});
  // The diagonal is cut by the height: (0,0) to (14,14).
  for (int i = 0; i < height; ++i) diagonal.insert({i, i});

  EXPECT_EQ(drawn_line(INT_MIN, 3, INT_MAX, 3, width, height), row) << "row, rightward";
  EXPECT_EQ(drawn_line(INT_MAX, 3, INT_MIN, 3, width, height), row) << "row, leftward";
  EXPECT_EQ(drawn_line(5, INT_MAX, 5, INT_MIN, width, height), column) << "column, upward";
  // dx equals dy, so every step moves both coordinates. The walk from INT_MIN reaches (0,0) and
  // lights (i,i) while i < 15.
  EXPECT_EQ(drawn_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, width, height), diagonal)
      << "diagonal through the origin";
  // y = INT_MAX is far below the window, so the whole row is invisible.
  EXPECT_EQ(drawn_line(INT_MIN, INT_MAX, INT_MAX, INT_MAX, width, height), pixel_set{})
      << "row far below";
  platform_end();
}

// Sloped lines between endpoints billions of pixels apart, chosen so that
// their visible pixels have a closed form: along the major axis u, the minor
// coordinate is floor((rise * u + offset) / run). The slopes 1/3 and 4/5
// run from INT_MIN to INT_MAX, where the walk starts 2^31 steps in.
TEST(canvas, sloped_lines_with_extreme_endpoints_land_on_bresenham_pixels) {
  struct far_line_case {
    const char* name;
    int x1, y1, x2, y2;
    bool steep;  // the major axis is y
    // Together with u, these give the minor coordinate v = (rise * u + offset) / run. For u >= 0
    // and a non-negative numerator, integer division is the floor.
    std::int64_t rise, run, offset;
  };
  const far_line_case cases[] = {
      {"slope 1/2 through the origin", -2000000000, -1000000000, 2000000000, 1000000000, false, 1,
       2, 0},
      // Ties round toward the start, so drawing backwards rounds the other way.
      {"slope 1/2 drawn backwards", 2000000000, 1000000000, -2000000000, -1000000000, false, 1, 2,
       1},
      {"slope 1/3", INT_MIN, -715827882, INT_MAX, 715827883, false, 1, 3, 3},
      {"slope 1/3 drawn backwards", INT_MAX, 715827883, INT_MIN, -715827882, false, 1, 3, 3},
      {"slope 4/5", INT_MIN, -1717986918, INT_MAX, 1717986918, false, 8, 10, 9},
      {"slope 4/5 drawn backwards", INT_MAX, 1717986918, INT_MIN, -1717986918, false, 8, 10, 9},
      {"slope 5/4, steep", -1717986918, INT_MIN, 1717986918, INT_MAX, true, 8, 10, 9},
      {"slope 5/4, steep, drawn backwards", 1717986918, INT_MAX, -1717986918, INT_MIN, true, 8, 10,
       9},
  };
  const int width = 20;
  const int height = 15;
  for (const far_line_case& c : cases) {
    pixel_set expected;
    // A steep line walks down the 15 rows and moves across the 20 columns; a shallow one does the
    // opposite.
    const int major_limit = c.steep ? height : width;
    const int minor_limit = c.steep ? width : height;
    for (int u = 0; u < major_limit; ++u) {
      // For slope 1/2, offset 0 gives v = 0,0,1,1,..., while offset 1 for the backward line gives
      // 0,1,1,2,.... For slope 4/5, (8u + 9) / 10 gives 0,1,2,3,4,4,....
      const std::int64_t v = (c.rise * u + c.offset) / c.run;
      // Pixels past the minor edge are dropped. For slope 4/5, u = 18 gives 153 / 10 = 15 and u =
      // 19 gives 16, so columns 18 and 19 stay dark.
      if (v >= minor_limit) continue;
      expected.insert(c.steep ? std::pair<int, int>{static_cast<int>(v), u}
                              : std::pair<int, int>{u, static_cast<int>(v)});
    }
    const pixel_set drawn = drawn_line(c.x1, c.y1, c.x2, c.y2, width, height);
    EXPECT_EQ(drawn, expected) << c.name << ": expected " << describe(expected) << ", drew "
                               << describe(drawn);
  }
  platform_end();
}

TEST(canvas, pixels_outside_the_window_are_ignored) {
  start_window(8, 6);
  const int outside[][2] = {{-1, 0}, {8, 0}, {0, -1}, {0, 6}, {INT_MIN, INT_MIN}, {INT_MAX, 2}};
  // An off-window pixel, even at the int extremes, returns 0: it is ignored, not an error.
  for (const auto& p : outside) {
    EXPECT_EQ(platform_draw_pixel(p[0], p[1], white), 0) << "pixel (" << p[0] << "," << p[1] << ")";
  }
  EXPECT_EQ(lit_pixels(present_picture()), pixel_set{});

  platform_draw_pixel(0, 0, 0xFF123456);  // the unused top byte never reaches the picture
  // platform_color(1, 2, 3) is checked on screen as 0x010203.
  platform_draw_pixel(7, 5, platform_color(1, 2, 3));
  const picture shown = present_picture();
  EXPECT_EQ(shown.at(0, 0), 0x123456u);
  EXPECT_EQ(shown.at(7, 5), 0x010203u);
  // No other pixel was lit by the two draws.
  EXPECT_EQ(lit_pixels(shown).size(), 2u);
  platform_end();
}

TEST(canvas, colours_pack_clamped_channels) {
  struct colour_case {
    int red, green, blue;
    platform_colour expected;
  };
  // Channels are clamped to 0 ... 255, so (300, -5, 128) packs as 0xFF0080.
  const colour_case cases[] = {
      {0, 0, 0, 0x000000},       {255, 255, 255, 0xFFFFFF}, {255, 255, 0, 0xFFFF00},
      {128, 128, 128, 0x808080}, {1, 2, 3, 0x010203},       {300, -5, 128, 0xFF0080},
  };
  for (const colour_case& c : cases) {
    EXPECT_EQ(platform_color(c.red, c.green, c.blue), c.expected)
        << "colour (" << c.red << "," << c.green << "," << c.blue << ")";
  }
}

TEST(canvas, back_buffer_keeps_its_contents_until_cleared) {
  start_window(10, 10);
  platform_draw_pixel(1, 1, white);
  present_picture();
  platform_draw_pixel(2, 2, white);
  // Presenting does not clear the back buffer: the pixel drawn before the first present is still
  // there after the second.
  EXPECT_EQ(lit_pixels(present_picture()), (pixel_set{{1, 1}, {2, 2}}));

  // With nullptr, the whole picture goes black.
  platform_clear_screen(nullptr);
  EXPECT_EQ(lit_pixels(present_picture()), pixel_set{});
  platform_end();
}

TEST(canvas, screen_mode_after_start_resizes_and_clears) {
  start_window(10, 10);
  platform_draw_pixel(1, 1, white);
  present_picture();
  // A new mode after init changes the presented size and drops the pixel drawn before.
  ASSERT_EQ(platform_set_screen_mode(30, 20, 32, 60), 0);
  picture shown = present_picture();
  EXPECT_EQ(shown.width, 30);
  EXPECT_EQ(shown.height, 20);
  EXPECT_EQ(lit_pixels(shown), pixel_set{});

  // The second point x = 30 is one past the last column, so all 30 pixels of row 19 are lit.
  platform_draw_line(0, 19, 30, 19, white, 1);
  shown = present_picture();
  EXPECT_EQ(lit_pixels(shown).size(), 30u) << "bottom row of the larger window";

  // Non-positive sizes are refused with -1 and leave the 30 by 20 window unchanged.
  EXPECT_EQ(platform_set_screen_mode(0, 20, 32, 60), -1) << "zero width";
  EXPECT_EQ(platform_set_screen_mode(30, -1, 32, 60), -1) << "negative height";
  shown = present_picture();
  EXPECT_EQ(shown.width, 30) << "a refused mode keeps the window";
  platform_end();
}

TEST(canvas, drawing_without_a_canvas_is_refused) {
  // headless_reset without platform_init leaves no canvas, so each call below must return -1.
  headless_reset();
  EXPECT_EQ(platform_draw_line(0, 0, 5, 5, white, 1), -1);
  EXPECT_EQ(platform_draw_pixel(0, 0, white), -1);
  EXPECT_EQ(platform_clear_screen(nullptr), -1);
  EXPECT_EQ(platform_draw_text(0, 0, white, "x"), -1);
  EXPECT_EQ(platform_present(), -1);
  EXPECT_EQ(platform_set_draw_target(0), -1) << "only the back buffer is a target";
}

}  // namespace
