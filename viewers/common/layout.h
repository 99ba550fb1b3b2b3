// Window geometry for one or two channels and the static picture drawn
// before the first column.
#pragma once
#include "viewers/common/viewer_frame.h"

constexpr int tick_line_left = left_margin - 10;   // where tick lines start
constexpr int tick_label_rise = 7;                 // label top above the tick row
constexpr int hz_unit_label_x = left_margin - 78;  // "[Hz]" under each strip's labels
constexpr int hz_unit_label_rise = 18;             // its top above the strip's bottom
constexpr int time_label_x = window_width - 110;   // the grid's unit, right-aligned by eye
constexpr int time_label_rise = 20;                // its top above the first strip

// Geometry of the window for 2 channels, else for 1.
viewer_layout layout_for_channels(int channel_count);

// The static picture around the viewer's frequency ticks: the first part
// clears the back buffer and draws centre lines, separators, the time grid
// and the labels that lie under the ticks; the second the labels drawn over
// them. The caller presents.
void draw_static_picture_before_ticks(const viewer_run& run);
void draw_static_picture_after_ticks(const viewer_run& run);
