#include "viewers/common/time_grid.h"

#include <climits>

#include "platform/platform.h"
#include "viewers/common/colours.h"
#include "viewers/common/viewer_frame.h"

namespace {

struct ladder_row {
  long double bound;  // the duration is below this bound
  double unit;
  const char* label;
};

// Bounds and units keep the precision they were chosen in: 0.2, 0.01 and 0.1
// are doubles, the others single precision. The single-precision duration of
// exactly 0.2 s lies above the double 0.2, which puts it on the second row.
const ladder_row ladder[] = {
    {0.2, 0.01, "10msec/div"},
    {2.0f, 0.1, "100msec/div"},
    {20.0f, 1.0f, "1sec/div"},
    {200.0f, 10.0f, "10sec/div"},
};
const ladder_row last_row = {0, 60.0f, "1minute/div"};

int to_step(long double pixels) {
  // A grid never needs more than the window's width; keep the conversion
  // defined for any rate and hop.
  if (!(pixels < static_cast<long double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(pixels);
}

}  // namespace

time_ladder compute_time_ladder(std::int32_t sample_count, int sample_rate, int samples_per_column,
                                bool rounded) {
  // Seconds, in single precision: the row it falls on depends on that.
  const float duration = static_cast<float>(static_cast<long double>(sample_count) / sample_rate);
  const ladder_row* row = &last_row;
  for (const ladder_row& candidate : ladder) {
    if (duration < candidate.bound) {
      row = &candidate;
      break;
    }
  }
  time_ladder result{};
  result.time_label = row->label;
  const long double pixels = static_cast<long double>(sample_rate) * row->unit / samples_per_column;
  result.time_grid_step = to_step(rounded ? pixels + 0.5f : pixels);
  return result;
}

void draw_time_grid(int step, int window_height) {
  for (int x = left_margin - 1; x < window_width; x += step) {
    platform_draw_line(x, 0, x, window_height, grey_colour(), 1);
    if (step < 1) break;  // a step of 0 would never end; keep the first line only
  }
}
