/*
 * Compares a viewer's captured picture with what the oracle expects and tallies the result in a
 * check_report. Grey columns are matched pixel by pixel against exact grey colours. Traces are
 * first drawn with the platform's own line routine on a headless screen of the same size, then
 * compared with the viewer's picture by whiteness over a band of rows. Only the first mismatch is
 * described in text; every later one only raises the count.
 */
#include "tests/oracle/picture_check.h"

#include <cstdio>

#include "platform/headless.h"
#include "platform/platform.h"

namespace oracle {

namespace {

// The level is copied into each of the three colour bytes, so level 128 gives 0x808080 and 255
// gives 0xFFFFFF.
std::uint32_t grey_colour(int level) { return static_cast<std::uint32_t>(level) * 0x010101u; }

void note_mismatch(check_report& report, int x, int y, std::uint32_t drawn,
                   std::uint32_t expected) {
  // The count is tested before it rises, so only the mismatch that finds it at 0 writes text and
  // every later one only counts.
  if (report.mismatches++ > 0) return;
  char text[96];
  std::snprintf(text, sizeof text, "at (%d, %d): drawn %06X, expected %06X", x, y, drawn, expected);
  report.first = text;
}

// What the lines leave on a cleared screen of this size.
picture lines_on_blank_screen(int width, int height, const std::vector<line>& lines) {
  // The screen is reset and sized before platform_init. If init fails, the default picture is
  // returned, and check_trace_rows catches it because its height differs from the shown one.
  headless_reset();
  platform_set_windowed(1);
  platform_set_screen_mode(width, height, 32, 60);
  picture drawn;
  if (platform_init() != 0) return drawn;
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  const platform_colour white_line = platform_color(255, 255, 255);
  for (const line& l : lines) platform_draw_line(l.x1, l.y1, l.x2, l.y2, white_line, 1);
  platform_present();
  drawn = current_picture();
  platform_end();
  return drawn;
}

}  // namespace

check_report check_grey_columns(const picture& shown, const std::vector<grey_column>& columns) {
  check_report report;
  for (const grey_column& column : columns) {
    for (int i = 0; i < static_cast<int>(column.rows.size()); ++i) {
      const int y = column.first_row + i;
      // Rows past the window's bottom are neither compared nor counted in compared.
      if (y >= shown.height) continue;
      const rounded expected = column.rows[i];
      const std::uint32_t drawn = shown.at(column.x, y);
      ++report.compared;
      if (drawn != grey_colour(expected.value)) {
        note_mismatch(report, column.x, y, drawn, grey_colour(expected.value));
      }
    }
  }
  return report;
}

check_report check_trace_rows(const picture& shown, const std::vector<line>& lines, int first_row,
                              int last_row) {
  check_report report;
  // The expected pixels come from the same line routine at the same size, so its rasterisation of
  // slanting segments matches the viewer's.
  const picture expected = lines_on_blank_screen(shown.width, shown.height, lines);
  if (expected.height != shown.height) {
    report.mismatches = 1;
    report.first = "the blank screen for the expected traces did not open";
    return report;
  }
  // The band from first_row to last_row is inclusive and clipped to the window, and it runs across
  // the full width. Only whiteness counts, so separators or greys in the viewer's picture do not
  // matter where neither side is white.
  for (int y = first_row; y <= last_row && y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      ++report.compared;
      const bool drawn_white = shown.at(x, y) == white;
      if (drawn_white != (expected.at(x, y) == white)) {
        note_mismatch(report, x, y, shown.at(x, y), expected.at(x, y));
      }
    }
  }
  return report;
}

}  // namespace oracle
