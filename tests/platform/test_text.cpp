/*
 * Tests platform_draw_text on the headless platform. Each check opens a window with start_window,
 * draws text, reads the presented picture and ends the platform. The checks cover: glyphs staying
 * inside a 10 by 16 cell, a fixed advance, grey anti-aliasing, blending over what lies beneath,
 * identical pixels across runs and positions, printf-style formatting, clipping at every edge, and
 * very long text. text_picture and lit_box reduce a drawing to a pixel copy or to the box of its
 * lit pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/platform_test_support.h"

namespace {

// Each of red, green and blue is 0xC0; the anti-aliasing test checks that no pixel is brighter
// than this.
const platform_colour label_grey = 0xC0C0C0;

// Copies width × height pixels into a vector, so the result can be kept and compared after
// platform_end; the product is taken in size_t.
std::vector<std::uint32_t> copy_of(const picture& shown) {
  return std::vector<std::uint32_t>(
      shown.pixels, shown.pixels + static_cast<std::size_t>(shown.width) * shown.height);
}

// The picture of one text drawn at (x, y) in a fresh window.
std::vector<std::uint32_t> text_picture(int width, int height, int x, int y, const char* text) {
  start_window(width, height);
  platform_draw_text(x, y, label_grey, "%s", text);
  std::vector<std::uint32_t> pixels = copy_of(present_picture());
  platform_end();
  return pixels;
}

struct box {
  int x0, y0, x1, y1;  // half-open; empty when nothing is lit
};

box lit_box(const picture& shown) {
  box found = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const auto& [x, y] : lit_pixels(shown)) {
    found.x0 = std::min(found.x0, x);
    found.y0 = std::min(found.y0, y);
    // Half-open: a single lit pixel at (3, 4) gives the box (3, 4)–(4, 5).
    found.x1 = std::max(found.x1, x + 1);
    found.y1 = std::max(found.y1, y + 1);
  }
  return found;
}

TEST(text, every_printable_character_stays_inside_its_cell) {
  const int x = 20;
  const int y = 10;
  // Codes 0x21 to 0x7E are the printable characters without the space, and each of them must light
  // at least one pixel.
  for (int code = 0x21; code < 0x7F; ++code) {
    // A fresh window for each character, so no earlier glyph enters lit_box.
    start_window(48, 40);
    platform_draw_text(x, y, label_grey, "%c", code);
    const picture shown = present_picture();
    const box lit = lit_box(shown);
    ASSERT_LT(lit.x0, lit.x1) << "character '" << static_cast<char>(code) << "' drew nothing";
    EXPECT_GE(lit.x0, x) << "character '" << static_cast<char>(code) << "'";
    // The cell is 10 pixels wide and 16 tall, measured from the drawing point.
    EXPECT_LE(lit.x1, x + 10) << "character '" << static_cast<char>(code) << "'";
    EXPECT_GE(lit.y0, y) << "character '" << static_cast<char>(code) << "'";
    EXPECT_LE(lit.y1, y + 16) << "character '" << static_cast<char>(code) << "'";
  }
  platform_end();
}

// Monospace: the second of two equal characters is the first moved right by
// one cell, at most 10 pixels.
TEST(text, characters_advance_by_one_fixed_cell) {
  const std::vector<std::uint32_t> one = text_picture(64, 24, 0, 0, "W");
  const std::vector<std::uint32_t> two = text_picture(64, 24, 0, 0, "WW");
  int advance = 0;
  // Tries shifts of 1 to 10 and stops at the first one that reproduces "WW".
  for (int shift = 1; shift <= 10 && advance == 0; ++shift) {
    const std::vector<std::uint32_t> second = text_picture(64, 24, shift, 0, "W");
    bool same = true;
    for (std::size_t i = 0; i < two.size() && same; ++i) {
      // Models the second W drawn over the first: where the shifted copy is lit it wins, elsewhere
      // the unshifted copy shows.
      const std::uint32_t expected = second[i] != 0 ? second[i] : one[i];
      same = two[i] == expected;
    }
    if (same) advance = shift;
  }
  EXPECT_GT(advance, 0) << "\"WW\" is not \"W\" repeated at any advance of 1 ... 10";
}

TEST(text, glyphs_are_anti_aliased_in_the_text_colour) {
  start_window(200, 24);
  platform_draw_text(2, 2, label_grey, "[Hz] 10msec/div");
  const picture shown = present_picture();
  int full = 0;
  int partial = 0;
  for (const auto& [x, y] : lit_pixels(shown)) {
    const std::uint32_t value = shown.at(x, y);
    // Splits 0xRRGGBB into its three 8-bit channels.
    const std::uint32_t red = value >> 16, green = (value >> 8) & 0xFF, blue = value & 0xFF;
    ASSERT_TRUE(red == green && green == blue)
        << "pixel (" << x << "," << y << ") is not grey: " << std::hex << value;
    ASSERT_LE(red, 0xC0u) << "pixel (" << x << "," << y << ") brighter than the text colour";
    // Pixels at the full text level are fully covered; dimmer grey ones are partly covered edges.
    // Both kinds must occur.
    if (red == 0xC0)
      ++full;
    else
      ++partial;
  }
  EXPECT_GT(full, 0) << "no pixel fully covered";
  EXPECT_GT(partial, 0) << "no pixel partly covered";
  platform_end();
}

TEST(text, edges_blend_with_what_lies_beneath) {
  start_window(16, 20);
  // Fills all 20 rows with blue, one-pixel line by line, so every pixel has blue beneath it.
  for (int y = 0; y < 20; ++y) platform_draw_line(0, y, 16, y, platform_color(0, 0, 255), 1);
  platform_draw_text(0, 0, platform_color(255, 0, 0), "O");
  const picture shown = present_picture();
  int mixed = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t value = shown.at(x, y);
      const std::uint32_t red = value >> 16, blue = value & 0xFF;
      // Red and blue summing to 255 means each pixel is a coverage mix of red over blue, e.g. red
      // 0x40 with blue 0xBF.
      EXPECT_EQ(red + blue, 255u) << "pixel (" << x << "," << y << ") " << std::hex << value
                                  << " is not a mix of red over blue";
      // Pixels with both colours are the blended edges of the glyph.
      if (red != 0 && blue != 0) ++mixed;
    }
  }
  EXPECT_GT(mixed, 0);
  platform_end();
}

TEST(text, same_text_gives_the_same_pixels_in_every_run_and_place) {
  const std::vector<std::uint32_t> first = text_picture(120, 40, 3, 4, "1sec/div 500 16k L R");
  const std::vector<std::uint32_t> again = text_picture(120, 40, 3, 4, "1sec/div 500 16k L R");
  EXPECT_EQ(first, again) << "a second run drew other pixels";

  const std::vector<std::uint32_t> moved = text_picture(120, 40, 10, 20, "1sec/div 500 16k L R");
  // The bounds keep both the shifted and the original index inside the 120 × 40 window: y stays
  // below 24 and x below 113.
  for (int y = 0; y + 16 < 40; ++y) {
    for (int x = 0; x + 7 < 120; ++x) {
      ASSERT_EQ(moved[(y + 16) * 120 + x + 7], first[y * 120 + x])
          << "text moved by (7, 16) differs at (" << x << "," << y << ")";
    }
  }
}

TEST(text, printf_formatting_is_applied) {
  start_window(120, 20);
  platform_draw_text(0, 0, label_grey, "%3dk|%2dk|%3d|%s", 8, 160, 500, "[Hz]");
  const std::vector<std::uint32_t> formatted = copy_of(present_picture());
  platform_end();
  // The widths pad 8 to "  8" and 500 to "500"; 160 already fills "%2d".
  EXPECT_EQ(formatted, text_picture(120, 20, 0, 0, "  8k|160k|500|[Hz]"));
}

// Text running off the window is cut there, and what stays inside is
// exactly what an unclipped drawing shows there.
TEST(text, text_is_clipped_at_every_edge) {
  const int width = 40;
  const int height = 30;
  const char* text = "AgW";
  const std::vector<std::uint32_t> whole = text_picture(width, height, 8, 8, text);
  struct clip_case {
    const char* name;
    int x, y;
  };
  const clip_case cases[] = {
      {"over the left edge", -5, 8},   {"over the top edge", 8, -7}, {"over the right edge", 25, 8},
      {"over the bottom edge", 8, 20}, {"over a corner", -6, -9},
  };
  for (const clip_case& c : cases) {
    const std::vector<std::uint32_t> clipped = text_picture(width, height, c.x, c.y, text);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Maps a pixel of the shifted drawing to the same point of the text in the unclipped
        // drawing at (8, 8).
        const int wx = x - c.x + 8;
        const int wy = y - c.y + 8;
        const bool known = wx >= 0 && wy >= 0 && wx < width && wy < height;
        // Where that point falls outside the reference window there is nothing to compare against,
        // so the pixel is accepted as it is.
        const std::uint32_t expected = known ? whole[wy * width + wx] : clipped[y * width + x];
        ASSERT_EQ(clipped[y * width + x], expected) << c.name << " at (" << x << "," << y << ")";
      }
    }
  }

  // Extreme coordinates must not wrap around into the window; at -10 a W cell of at most 10 pixels
  // lies wholly left of it.
  const int far_away[][2] = {{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {-10, 0}};
  for (const auto& p : far_away) {
    const std::vector<std::uint32_t> none = text_picture(width, height, p[0], p[1], "W");
    EXPECT_EQ(none, std::vector<std::uint32_t>(none.size(), 0u))
        << "text at (" << p[0] << "," << p[1] << ") drew inside the window";
  }
}

TEST(text, long_text_is_bounded_and_cut_at_the_window) {
  // Used twice, giving 200,000 characters, far more than a 1280-pixel window holds.
  const std::string long_text(100000, 'W');
  start_window(1280, 20);
  EXPECT_EQ(platform_draw_text(0, 0, label_grey, "%s%s", long_text.c_str(), long_text.c_str()), 0);
  const picture shown = present_picture();
  const box lit = lit_box(shown);
  // The lit box must reach within 5 pixels of the right edge at 1280.
  EXPECT_GE(lit.x1, 1275) << "the text should run to the right edge";
  platform_end();
}

}  // namespace
