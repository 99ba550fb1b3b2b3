/*
 * Counts the columns that are drawn, then gives one analysis for each full group of columns: drawn
 * 80 columns in, with the first frame of its window.
 */
#include "tests/oracle/analysis_schedule.h"

#include <algorithm>

namespace oracle {

std::vector<analysis> analysis_schedule(long frames, int frame_length, int columns_per_analysis) {
  const long hop = std::max((frames + 1199) / 1200, 1L);
  const long shift = hop * columns_per_analysis;
  std::vector<analysis> result;
  long drawn = 0;
  for (long position = 0; position < frames - hop; position += hop) ++drawn;
  for (long g = 0; (g + 1) * columns_per_analysis <= drawn; ++g) {
    const long last_column = (g + 1) * columns_per_analysis - 1;
    // With frames 2400 (hop 2), groups of 8 and N 512, start is 16g - 496, so the window ends
    // where group g ends.
    const long start = g * shift + std::min(shift - frame_length, 0L);
    result.push_back({static_cast<int>(80 + last_column), start});
  }
  return result;
}

}  // namespace oracle
