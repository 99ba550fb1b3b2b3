// The samples an analysis windows: raw, or pre-emphasised against their
// predecessors in the file.
#pragma once
#include <vector>

#include "tests/oracle/fixture_sound.h"

namespace oracle {

// Frames first ... first + n - 1 of one channel, 0 before the file.
std::vector<long double> raw_frame(const sound& s, int channel, long first, int n);

// x[i] - 0.96875 x[i - 1] for the same frames: every sample against the one
// before it in the file, the file's first sample against 0.
std::vector<long double> emphasised_frame(const sound& s, int channel, long first, int n);

}  // namespace oracle
