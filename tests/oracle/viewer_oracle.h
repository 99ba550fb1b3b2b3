// What each of the six viewers should draw for a sound, worked out step by
// step from the sound alone: which frames it analyses, the analysis, and
// the grey levels or trace lines it turns them into.
#pragma once
#include <string>
#include <vector>

#include "tests/oracle/fixture_sound.h"
#include "tests/oracle/grey_columns.h"
#include "tests/oracle/trace_lines.h"

namespace oracle {

struct expected_picture {
  bool known_viewer = false;
  bool grey_image = false;  // else white traces
  std::vector<grey_column> columns;
  std::vector<line> lines;               // every trace of the run
  int analyses = 0;                      // per channel, worked out
  int near_boundary = 0;                 // values the check cannot decide; a fixture needs none
  int halfways_off_the_offset_mean = 0;  // mel traces only
};

// Traces need every analysis, since a trace can reach over the next ones.
// Grey images take the first eight analysed columns, every column_stride-th
// one and the last, so a check of the slow mel analysis stays short.
expected_picture expected_viewer_picture(const std::string& viewer, const sound& s,
                                         int column_stride);

}  // namespace oracle
