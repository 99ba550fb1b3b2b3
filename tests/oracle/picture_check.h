// Comparing what a viewer drew with what the oracle worked out.
#pragma once
#include <string>
#include <vector>

#include "tests/oracle/grey_columns.h"
#include "tests/oracle/trace_lines.h"
#include "tests/support/picture.h"

namespace oracle {

struct check_report {
  long compared = 0;
  long mismatches = 0;
  std::string first;  // the first mismatch: where, what was drawn, what was expected
};

// Each row of each column against its pixel, which must be that grey;
// rows below the window are clipped and skipped.
check_report check_grey_columns(const picture& shown, const std::vector<grey_column>& columns);

// The lines drawn white with the platform's own line on a blank screen of
// the same size, against the viewer's picture: whiteness of every pixel of
// the rows first_row ... last_row.
check_report check_trace_rows(const picture& shown, const std::vector<line>& lines, int first_row,
                              int last_row);

}  // namespace oracle
