#include "tests/oracle/oracle_check.h"

#include <set>

#include "tests/oracle/fixture_sound.h"
#include "tests/oracle/picture_check.h"
#include "tests/oracle/viewer_oracle.h"
#include "tests/support/viewer_lookup.h"

namespace {

void expect_same(const oracle::check_report& report, const char* what) {
  EXPECT_EQ(report.mismatches, 0) << what << ": " << report.mismatches << " of " << report.compared
                                  << " pixels differ from the oracle, the first " << report.first;
}

// A check is only as sharp as its fixture: the greys must spread over the
// range rather than sit at black or white.
void expect_spread_greys(const oracle::expected_picture& expected) {
  std::set<int> levels;
  long inside = 0;
  long all = 0;
  for (const oracle::grey_column& column : expected.columns) {
    for (const oracle::rounded& r : column.rows) {
      levels.insert(r.value);
      inside += r.value > 0 && r.value < 255;
      ++all;
    }
  }
  EXPECT_GE(levels.size(), 40u) << "the fixture shows too few grey levels";
  EXPECT_GE(inside * 4, all) << "the fixture leaves most rows black or white";
}

// The row after a column's last one (the left strip's row 421 in a stereo
// mel image, the right strip's separator below a left bin column) keeps
// what the static picture put there.
void expect_nothing_below(const picture& shown, const std::vector<oracle::grey_column>& columns) {
  for (const oracle::grey_column& column : columns) {
    const int y = column.first_row + static_cast<int>(column.rows.size());
    if (y >= shown.height) continue;
    const std::uint32_t left = shown.at(column.x, y);
    ASSERT_TRUE(left == black || left == grey || left == white)
        << "the column at x " << column.x << " reaches row " << y;
  }
}

}  // namespace

void check_against_oracle(const oracle_row& row) {
  SCOPED_TRACE(std::string(row.viewer) + ": " + row.guards);
  const oracle::sound s =
      oracle::varied_sound(row.channels, row.sample_rate, row.frames, row.loudness);
  const viewer_outcome outcome = run_viewer_named(row.viewer, s.channels, s.sample_rate, s.samples);
  ASSERT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(outcome.shown.width, 1280);
  ASSERT_EQ(outcome.shown.height, row.channels == 1 ? 339 : 679);

  const oracle::expected_picture expected =
      oracle::expected_viewer_picture(row.viewer, s, row.column_stride);
  ASSERT_TRUE(expected.known_viewer);
  ASSERT_GT(expected.analyses, 0);
  EXPECT_EQ(expected.near_boundary, 0)
      << "the fixture puts values within " << static_cast<double>(oracle::boundary_margin)
      << " of a rounding boundary, where no exact check holds; choose another fixture";

  if (expected.grey_image) {
    expect_same(oracle::check_grey_columns(outcome.shown, expected.columns), "grey columns");
    expect_nothing_below(outcome.shown, expected.columns);
    expect_spread_greys(expected);
    return;
  }
  const int strips[2] = {row.channels == 1 ? 82 : 164, 422};
  for (int c = 0; c < row.channels; ++c) {
    // The rows below each separator down to the next one (or the window's end).
    const int last_row = c == 0 && row.channels == 2 ? 421 : strips[c] + 256;
    const oracle::check_report report =
        oracle::check_trace_rows(outcome.shown, expected.lines, strips[c] + 1, last_row);
    expect_same(report, c == 0 ? "first strip" : "second strip");
  }
  long slanting = 0;
  for (const oracle::line& l : expected.lines) slanting += l.x1 != l.x2;
  EXPECT_GE(slanting * 20, static_cast<long>(expected.lines.size()))
      << "the fixture's traces hardly lean";
  if (std::string(row.viewer) == "mel_spectrum_trace") {
    EXPECT_GT(expected.halfways_off_the_offset_mean, 0)
        << "no halfway offset here differs from the mean of its two channels' offsets";
  }
}
