// Which columns a viewer analyses and which stretch of the file each
// analysis sees, worked out from the file's length alone.
#pragma once
#include <vector>

namespace oracle {

struct analysis {
  int x;             // the column the analysis is drawn at
  long first_frame;  // of the N frames it sees; below 0 where it reaches before the file
};

// 1200 columns hold the file: hop = ceil(frames / 1200), at least 1. Every
// column but the one of the last hop is drawn; a viewer analyses every
// drawn column, or (columns_per_analysis 8) after every eighth one, over
// the newest N frames up to the end of that column, or over the first N
// frames of its columns when they hold more than N.
std::vector<analysis> analysis_schedule(long frames, int frame_length, int columns_per_analysis);

}  // namespace oracle
