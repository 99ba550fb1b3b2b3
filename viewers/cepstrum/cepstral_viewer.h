// What the two cepstral viewers share: their state (the linear axis, which
// part of the cepstrum is kept, the grey gain), its set-up from a viewer's
// own choices, three of their plug-ins and their run.
#pragma once
#include "viewers/cepstrum/cepstral_smooth.h"
#include "viewers/common/linear_axis.h"
#include "viewers/common/viewer_frame.h"

// What one cepstral viewer chooses for a file.
struct cepstral_choice {
  lifter_half half;
  int lifter_cutoff;
  double envelope_scale;  // factor on the exponentials
  double display_gain;    // grey per display unit
};

struct cepstral_state {
  linear_axis axis{};
  cepstral_choice choice{};
};

// The axis from the sample rate, the choice as given.
void setup_cepstral_state(cepstral_state& state, const viewer_run& run,
                          const cepstral_choice& choice);

void draw_cepstral_ticks(const cepstral_state& state, const viewer_run& run);
// The smoothing chain on channel c's transformed frame, into its spectrum.
void analyse_cepstral_channel(cepstral_state& state, viewer_run& run, int c);
// One grey row per bin 0 ... N/2.
void draw_cepstral_channel(const cepstral_state& state, const viewer_run& run, int c);

// Runs a cepstral viewer: its constants, its set-up plug-in and the three
// above. Returns its exit code.
int run_cepstral_viewer(const viewer_constants& constants,
                        void (*setup)(cepstral_state& state, const viewer_run& run));
