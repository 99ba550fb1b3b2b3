// What the two mel viewers share: the axis, the filterbank and the mel
// energies of both channels, their set-up and the analysis of a channel.
#pragma once
#include "viewers/common/viewer_frame.h"
#include "viewers/spectrogram/mel_axis.h"
#include "viewers/spectrogram/mel_filterbank.h"

struct mel_viewer_state {
  mel_axis axis;
  mel_filterbank filterbank;
  double mel_energies[2][mel_energy_count];  // per audio channel, latest analysis
};

// The axis from the sample rate and the frame length, the filterbank from
// the axis.
void setup_mel_viewer(mel_viewer_state& state, const viewer_run& run);

// Magnitudes of channel c's transformed frame, then its mel energies.
void analyse_mel_channel(mel_viewer_state& state, viewer_run& run, int c);
