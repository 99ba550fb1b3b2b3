// What the two cepstral viewers share: the linear axis, the lifter cutoff
// and grey gain taken from the sample rate, the kept-part arrays, and the
// column step. Each viewer brings a cepstral_settings.
#pragma once
#include <vector>

#include "viewers/cepstrum/cepstral_smooth.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/viewer_frame.h"

struct cepstral_settings {
  viewer_constants frame;
  lifter_half half;
  int lifter_divisor;                       // lifter_cutoff = rate / lifter_divisor
  double envelope_scale;                    // factor on the exponentials
  double (*display_gain)(int sample_rate);  // grey per display unit
};

// The viewer's own state for one run.
struct cepstral_state {
  const cepstral_settings* settings = nullptr;
  linear_axis axis{};
  int lifter_cutoff = 0;
  double display_gain = 0;
  std::vector<double> kept_part[2];  // N per channel, both channels
};

// The plug-ins; run.viewer points to a cepstral_state.
void cepstral_setup_axis(viewer_run& run);
void cepstral_setup_front_end(viewer_run& run);
void cepstral_draw_ticks(const viewer_run& run);
void cepstral_column_step(viewer_run& run);

// Runs a cepstral viewer from start to end; returns its exit code.
int run_cepstral_viewer(const cepstral_settings& settings);
