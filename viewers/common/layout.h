// Window geometry for one or two channels and the static picture drawn
// before the first column.
#pragma once
#include "viewers/common/viewer_frame.h"

constexpr int tick_line_left = left_margin - 10;  // where tick lines start
constexpr int tick_label_rise = 7;                // label top above the tick row

// Geometry of the window for 1 or 2 channels.
viewer_layout layout_for_channels(int channel_count);

// Clears the back buffer, draws centre lines, separators, the time grid,
// the labels and the viewer's ticks, and presents.
void draw_static_picture(const viewer_run& run, void (*draw_ticks)(const viewer_run& run));

// Vertical grey grid lines from x = left_margin - 1 every step pixels; a
// step below 1 draws only the first line.
void draw_time_grid(int step, int window_height);
