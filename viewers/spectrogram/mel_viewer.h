// What the two mel viewers share: the axis, the filterbank, the mel energies
// of both channels, their set-up plug-ins and the analysis of one column.
#pragma once
#include "viewers/common/viewer_frame.h"
#include "viewers/spectrogram/mel_axis.h"
#include "viewers/spectrogram/mel_filterbank.h"

// The rates the filterbank is defined for; outside them channel 0's centre
// bin would be -1.
constexpr int mel_lowest_sample_rate = 84;
constexpr int mel_highest_sample_rate = 233472;

struct mel_viewer_state {
  mel_axis axis;
  mel_filterbank filterbank;
  double mel_energies[2][mel_energy_count];  // per audio channel, latest analysis
};

mel_viewer_state& mel_state_of(const viewer_run& run);

// Plug-ins: the axis from the sample rate, the filterbank from the axis.
void setup_mel_axis(viewer_run& run);
void setup_mel_filterbank(viewer_run& run);

// Pre-emphasis, transform and magnitudes of every channel, then their mel
// energies; the frames are left unshifted.
void analyse_mel_column(viewer_run& run);
