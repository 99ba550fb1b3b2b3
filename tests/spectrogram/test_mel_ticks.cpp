// The mel tick rows as drawn, on the headless backend.
#include "viewers/spectrogram/mel_axis.h"

#include "platform/platform.h"
#include "tests/support/picture.h"
#include "viewers/common/viewer_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int mono_height = 339;
constexpr int stereo_height = 679;
constexpr int line_left = left_margin - 10;

struct label {
  int x;
  int y;
  const char* text;
};

void open_screen(int height) {
  headless_reset();
  platform_set_windowed(1);
  platform_set_screen_mode(window_width, height, screen_colour_depth, screen_refresh);
  ASSERT_EQ(platform_init(), 0);
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
}

picture close_screen() {
  platform_present();
  picture shown = current_picture();
  platform_end();
  return shown;
}

picture ticks_as_drawn(int sample_rate, const std::vector<int>& origins, int stereo_offset) {
  open_screen(origins.size() == 1 ? mono_height : stereo_height);
  draw_mel_ticks(mel_axis_setup(sample_rate, 2048), origins.data(),
                 static_cast<int>(origins.size()), stereo_offset);
  return close_screen();
}

// The labels alone, drawn straight at the places where they belong.
picture labels_alone(int height, const std::vector<label>& labels) {
  open_screen(height);
  for (const label& l : labels) {
    platform_draw_text(l.x, l.y, platform_color(192, 192, 192), "%s", l.text);
  }
  return close_screen();
}

// Left of the tick lines there are only labels: compares that area.
std::string label_area_difference(const picture& actual, const picture& expected) {
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < line_left; ++x) {
      if (actual.at(x, y) != expected.at(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "first difference at (%d, %d): %06X, expected %06X", x, y,
                      actual.at(x, y), expected.at(x, y));
        return text;
      }
    }
  }
  return "";
}

// Rows holding a grey line across the whole span from x = 70 to the last
// column, and nothing grey just left of it.
void expect_lines(const picture& p, const std::vector<int>& rows, const char* what) {
  EXPECT_EQ(p.rows_of(line_left, grey), rows) << what << ": rows at the line start";
  EXPECT_EQ(p.rows_of(700, grey), rows) << what << ": rows mid-window";
  EXPECT_EQ(p.rows_of(window_width - 1, grey), rows) << what << ": rows at the last column";
  EXPECT_TRUE(p.rows_of(line_left - 1, grey).empty()) << what << ": grey left of the lines";
}

// Mono draws every line one row below its tick, whatever the viewer.
TEST(draw_mel_ticks, mono_reference_rate) {
  const std::vector<label> labels = {
      {40, 115, "500"},  {30, 140, "  1k"}, {30, 174, "  2k"},
      {30, 215, "  4k"}, {30, 260, "  8k"}, {30, 308, " 16k"},
  };
  const picture expected_labels = labels_alone(mono_height, labels);
  for (int stereo_offset : {1, 2}) {
    const picture p = ticks_as_drawn(44100, {82}, stereo_offset);
    const std::string what = "mono, stereo offset " + std::to_string(stereo_offset);
    expect_lines(p, {123, 148, 182, 223, 268, 316}, what.c_str());
    EXPECT_EQ(label_area_difference(p, expected_labels), "") << what;
  }
}

// Only the 500 Hz line of a stereo layout moves with the viewer.
TEST(draw_mel_ticks, stereo_reference_rate) {
  const std::vector<label> labels = {
      {40, 197, "500"},  {40, 455, "500"},  {30, 222, "  1k"}, {30, 480, "  1k"},
      {30, 256, "  2k"}, {30, 514, "  2k"}, {30, 297, "  4k"}, {30, 555, "  4k"},
      {30, 342, "  8k"}, {30, 600, "  8k"}, {30, 390, " 16k"}, {30, 648, " 16k"},
  };
  const picture expected_labels = labels_alone(stereo_height, labels);
  const struct {
    const char* viewer;
    int offset;
    int left_500;
    int right_500;
  } cases[] = {
      {"mel_spectrogram", 1, 205, 463},
      {"mel_spectrum_trace", 2, 206, 464},
  };
  for (const auto& c : cases) {
    const picture p = ticks_as_drawn(44100, {164, 422}, c.offset);
    expect_lines(p, {c.left_500, 230, 264, 305, 350, 398, c.right_500, 488, 522, 563, 608, 656},
                 c.viewer);
    EXPECT_EQ(label_area_difference(p, expected_labels), "") << c.viewer;
  }
}

// No tick at all below 2000 Hz, even where 500 Hz would fit.
TEST(draw_mel_ticks, nothing_below_2000_hz) {
  for (int rate : {1999, 1000}) {
    const picture p = ticks_as_drawn(rate, {82}, 1);
    int lit = 0;
    for (std::uint32_t pixel : p.pixels) lit += pixel != black;
    EXPECT_EQ(lit, 0) << rate << " Hz";
  }
}

// The newest tick at a band start lies on the strip's last row + 1: off a
// mono window, on the row above the right strip's separator in stereo.
TEST(draw_mel_ticks, band_start_tick_at_window_edge) {
  const picture mono = ticks_as_drawn(8000, {82}, 1);
  expect_lines(mono, {82 + 72 + 1, 82 + 119 + 1, 82 + 181 + 1}, "mono 8000 Hz");
  const picture stereo = ticks_as_drawn(8000, {164, 422}, 1);
  const std::vector<int> stereo_rows = {164 + 73, 164 + 120, 164 + 182, 164 + 257,
                                        422 + 73, 422 + 120, 422 + 182};
  expect_lines(stereo, stereo_rows, "stereo 8000 Hz");
}

}  // namespace
