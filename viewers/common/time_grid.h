// The time ladder: the grid's unit, its label and its spacing in pixels,
// chosen from the file's duration.
#pragma once
#include <cstdint>

struct time_ladder {
  float duration;  // seconds
  double time_unit;  // seconds per division
  const char* time_label;
  int time_grid_step;  // pixels between grid lines
};

// rounded: the step is rounded to the nearest pixel (else truncated).
time_ladder compute_time_ladder(std::int32_t sample_count, int sample_rate, int samples_per_column,
                                bool rounded);
