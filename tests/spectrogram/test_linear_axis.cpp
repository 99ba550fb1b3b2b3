// The linear frequency axis: spacing and step by sample-rate band, and the
// tick rows and labels it draws, compared with the lines and labels drawn
// through the same platform on a blank canvas.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/spectrogram/linear_viewer_pictures.h"
#include "tests/support/picture.h"
#include "viewers/common/linear_axis.h"
#include "viewers/spectrogram/linear_spectrogram.h"

namespace {

constexpr int highest_bin = 256;
constexpr int test_strip = 100;  // room below it for rows up to 258
constexpr std::uint32_t label_grey = 0xC0C0C0;

struct tick {
  int row;  // Y, offset below the strip origin
  int khz;
};

// Resets the headless platform before setting the mode, calls platform_init only after the mode is
// set, then targets and clears the back buffer, so every picture starts from the black canvas the
// rate sweep below checks against.
void start_canvas(int width, int height) {
  headless_reset();
  platform_set_windowed(1);
  platform_set_screen_mode(width, height, 32, 60);
  platform_init();
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
}

picture finish_canvas() {
  platform_present();
  picture result = current_picture();
  platform_end();
  return result;
}

// The default 1280 by 400 canvas matches reference_picture's, which first_difference relies on,
// since it walks only the expected picture's size.
picture axis_picture(int rate, int width = 1280, int height = 400) {
  start_canvas(width, height);
  const linear_axis axis = linear_axis_setup(rate, highest_bin);
  const int origins[1] = {test_strip};
  draw_linear_ticks(axis, highest_bin, origins, 1);
  return finish_canvas();
}

// Draws by hand what draw_linear_ticks should give: a 128-grey line from x 70 one row below each
// tick's offset, and a 192-grey label at x 40. Example: the 8000 Hz first tick, row 64 at 1 kHz,
// puts the line on y 100 + 64 + 1 = 165 and the text " 1k" with its top on y 157.
picture reference_picture(const std::vector<tick>& ticks) {
  start_canvas(1280, 400);
  for (const tick& t : ticks) {
    const int y = test_strip + t.row + 1;
    platform_draw_line(70, y, 1280, y, platform_color(128, 128, 128), 1);
    platform_draw_text(40, test_strip + t.row - 7, platform_color(192, 192, 192), "%2dk", t.khz);
  }
  return finish_canvas();
}

// First differing pixel, for the failure message.
std::string first_difference(const picture& actual, const picture& expected) {
  // Scans row by row and returns the first mismatch as text, so an empty string means every pixel
  // agreed.
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (actual.at(x, y) != expected.at(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d): expected %06X, got %06X", x, y,
                      expected.at(x, y), actual.at(x, y));
        return text;
      }
    }
  }
  return "";
}

struct axis_case {
  const char* why;
  int rate;
  float spacing;
  int khz_per_tick;
  int rounded;
  std::vector<tick> ticks;
};

// Every case with a tick fits one rule: spacing is 256 times the kHz step over half the rate in
// kHz; tick n exists while n times the rounded spacing is at most 256; and it sits on row round(n
// times spacing). At 44100 Hz, 256 * 4 / 22.05 = 46.4399 rounds to 46, giving rows 46, 93, 139,
// 186 and 232, and 6 * 46 = 276 stops the sixth. At 7940 Hz, 4 * 64 = 256 still passes, so the
// tick lands on round(257.93) = 258.
TEST(LinearAxis, WorkedValuesAndBandBoundaries) {
  const axis_case cases[] = {
      {"8000", 8000, 64.0f, 1, 64, {{64, 1}, {128, 2}, {192, 3}, {256, 4}}},
      {"11025", 11025, 92.8798f, 2, 93, {{93, 2}, {186, 4}}},
      {"16000", 16000, 64.0f, 2, 64, {{64, 2}, {128, 4}, {192, 6}, {256, 8}}},
      {"22050", 22050, 92.8798f, 4, 93, {{93, 4}, {186, 8}}},
      {"32000", 32000, 64.0f, 4, 64, {{64, 4}, {128, 8}, {192, 12}, {256, 16}}},
      {"44100", 44100, 46.4399f, 4, 46, {{46, 4}, {93, 8}, {139, 12}, {186, 16}, {232, 20}}},
      {"48000: no 24k tick, the bound reaches 258",
       48000,
       42.6667f,
       4,
       43,
       {{43, 4}, {85, 8}, {128, 12}, {171, 16}, {213, 20}}},
      {"96000", 96000, 42.6667f, 8, 43, {{43, 8}, {85, 16}, {128, 24}, {171, 32}, {213, 40}}},
      {"384000: still 32 kHz, labels in full",
       384000,
       42.6667f,
       32,
       43,
       {{43, 32}, {85, 64}, {128, 96}, {171, 128}, {213, 160}}},
      {"1996: the rounded spacing 257 allows no tick", 1996, 256.513f, 1, 257, {}},
      {"1997: the lowest rate with a tick", 1997, 256.3846f, 1, 256, {{256, 1}}},
      {"7940: the last tick two rows past bin 256",
       7940,
       64.4836f,
       1,
       64,
       {{64, 1}, {129, 2}, {193, 3}, {258, 4}}},
      {"9999: still 1 kHz",
       9999,
       51.2051f,
       1,
       51,
       {{51, 1}, {102, 2}, {154, 3}, {205, 4}, {256, 5}}},
      {"10000: already 2 kHz", 10000, 102.4f, 2, 102, {{102, 2}, {205, 4}}},
      {"48001: 8 kHz", 48001, 85.3316f, 8, 85, {{85, 8}, {171, 16}, {256, 24}}},
      {"384001: no tick", 384001, 257.0f, 0, 257, {}},
  };
  for (const axis_case& c : cases) {
    SCOPED_TRACE(c.why);
    const linear_axis axis = linear_axis_setup(c.rate, highest_bin);
    EXPECT_NEAR(axis.tick_spacing_bins, c.spacing, 1e-4);
    // The step is only pinned where a tick is drawn, so the 384001 Hz entry's 0 goes unchecked.
    if (!c.ticks.empty()) {
      EXPECT_EQ(axis.khz_per_tick, c.khz_per_tick);
    }
    EXPECT_EQ(axis.tick_spacing_rounded, c.rounded);
    const picture actual = axis_picture(c.rate);
    const picture expected = reference_picture(c.ticks);
    EXPECT_EQ(first_difference(actual, expected), "");
  }
}

TEST(LinearAxis, NoTickBelow1997HzNorAbove384000Hz) {
  std::vector<int> rates;
  for (int rate = 1; rate <= 1996; ++rate) rates.push_back(rate);
  for (int rate = 384001; rate <= 386000; ++rate) rates.push_back(rate);
  for (int rate : {1000000, 100000000, INT_MAX}) rates.push_back(rate);
  // A narrow canvas holds the label and line starts; nothing may show there.
  start_canvas(90, 400);
  for (int rate : rates) {
    // One canvas serves every rate, so it is cleared first and each rate is checked on its own.
    platform_clear_screen(nullptr);
    const linear_axis axis = linear_axis_setup(rate, highest_bin);
    const int origins[1] = {test_strip};
    draw_linear_ticks(axis, highest_bin, origins, 1);
    platform_present();
    int width = 0;
    int height = 0;
    // Reads the headless back buffer directly. Pixels are row-major, so index i is x = i % width
    // and y = i / width.
    const std::uint32_t* pixels = headless_pixels(&width, &height);
    for (int i = 0; i < width * height; ++i) {
      ASSERT_EQ(pixels[i], black) << rate << " Hz drew at (" << i % width << ", " << i / width
                                  << ")";
    }
  }
  platform_end();
}

// Rows, top to bottom, whose pixel at column x is grey. The callers pass x 75, inside the lines,
// which start at x 70.
std::vector<int> tick_rows(const picture& p, int x) {
  std::vector<int> rows;
  for (int y = 0; y < p.height; ++y) {
    if (p.at(x, y) == grey) rows.push_back(y);
  }
  return rows;
}

// A file of one frame: the viewer draws its static picture and no column.
TEST(LinearAxis, StereoStripsCarryTheSameTicks) {
  // One stereo frame of two zero samples at 7960 Hz. The spacing 256 / 3.98 = 64.32 rounds to 64,
  // 4 * 64 = 256 lets four ticks pass, and their rows are 64, 129, 193 and 257.
  const picture p =
      viewer_picture(linear_spectrogram_main, 2, 7960, std::vector<std::int16_t>(2, 0));
  ASSERT_EQ(p.height, 679);
  // 7960 Hz: rows 64, 129, 193, 257; the left strip's last line covers the
  // right strip's white separator at 422, the right one's falls outside.
  const std::vector<int> expected_rows = {164 + 65, 164 + 130, 164 + 194, 422,
                                          422 + 65, 422 + 130, 422 + 194};
  // The left origin 164 puts row 257 on 164 + 257 + 1 = 422. The right strip's would be 422 + 258
  // = 680, past the 679-row picture.
  EXPECT_EQ(tick_rows(p, 75), expected_rows);
  for (int x = 70; x < 1280; ++x) ASSERT_EQ(p.at(x, 422), grey) << "row 422 at x = " << x;
}

TEST(LinearAxis, MonoLabelShowsWhereItsLineFallsOutside) {
  // One mono frame at 8000 Hz. On strip origin 82 the ticks fall on rows 64, 128, 192 and 256, and
  // the last line's y is 82 + 256 + 1 = 339, the picture's height.
  const picture p = viewer_picture(linear_spectrogram_main, 1, 8000, {0});
  ASSERT_EQ(p.height, 339);
  EXPECT_EQ(tick_rows(p, 75), (std::vector<int>{82 + 65, 82 + 129, 82 + 193}));
  // The 4k line would be row 339; its label's top is row 331.
  bool label_seen = false;
  // Only x 40 to 69 is scanned, left of where lines start, so any non-black pixel there is taken
  // as the label.
  for (int y = 331; y < 339; ++y) {
    for (int x = 40; x < 70; ++x) label_seen = label_seen || p.at(x, y) != black;
  }
  EXPECT_TRUE(label_seen) << "no 4k label in rows 331 ... 338";
}

}  // namespace
