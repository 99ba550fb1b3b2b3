// The white polylines of the trace viewers, as the line segments they are
// drawn with.
#pragma once
#include <vector>

#include "tests/oracle/rounding.h"

namespace oracle {

struct line {
  int x1, y1, x2, y2;
};

struct trace {
  std::vector<line> lines;
  int near_boundary = 0;  // offsets too close to a rounding boundary to check
  // Halfway offsets that differ from the mean of the two channels' own
  // offsets: where a fixture tells the two rules apart.
  int halfways_off_the_offset_mean = 0;
};

// From the separator row down: channel c stands trunc(8 v[c] + 0.5) pixels
// right of x on rows 4c + 1 ... 4c + 3 and joins the next channel through
// trunc(8 (v[c] + v[c + 1]) / 2 + 0.5) on row 4c + 4.
trace mel_trace(int x, int strip_origin, const std::vector<long double>& energies);

// Bin k's vertex on row strip_origin + k + 1, trunc(0.7 sqrt(max(m, 1)) +
// 0.5) pixels right of x, joined bin to bin.
trace linear_trace(int x, int strip_origin, const std::vector<long double>& magnitudes);

}  // namespace oracle
