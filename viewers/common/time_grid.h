// The time grid: its label and its spacing in pixels, chosen from the
// file's duration, and its vertical lines.
#pragma once
#include <cstdint>

struct time_ladder {
  const char* time_label;
  int time_grid_step;  // pixels between grid lines
};

// rounded: the step is rounded to the nearest pixel (else truncated).
time_ladder compute_time_ladder(std::int32_t sample_count, int sample_rate, int samples_per_column,
                                bool rounded);

// Vertical grey grid lines from x = left_margin - 1 every step pixels; a
// step below 1 draws only the first line.
void draw_time_grid(int step, int window_height);
