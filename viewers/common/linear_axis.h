// The frequency axis of the viewers with one pixel row per transform bin:
// kHz ticks every khz_per_tick, chosen by sample-rate band.
#pragma once

struct viewer_run;

struct linear_axis {
  float tick_spacing_bins;   // rows between two ticks
  int khz_per_tick;          // 0 when no tick is drawn
  int tick_spacing_rounded;  // bounds the tick loop
};

// highest_bin: N/2, the last bin a strip shows.
linear_axis linear_axis_setup(int sample_rate, int highest_bin);

// Tick lines and "%2dk" labels on every strip, left strip first.
void draw_linear_ticks(const linear_axis& axis, int highest_bin, const int* strip_origins,
                       int strip_count);

// Plug-ins of a viewer whose own state is its linear_axis; the strip shows
// bins 0 ... frame_length / 2.
void setup_linear_axis(linear_axis& axis, const viewer_run& run);
void draw_linear_axis_ticks(const linear_axis& axis, const viewer_run& run);
