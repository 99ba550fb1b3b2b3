// The spectral front end every viewer shares: pre-emphasis, Hann window,
// forward transform, normalisation, magnitudes and the frame shift.
#pragma once
#include "viewers/common/viewer_frame.h"

constexpr double preemphasis_coefficient = 0.96875;  // 31/32

// Start-up, once the column step is known: every buffer of both channels
// allocated, the frames and carries at 0, the window table filled.
void front_end_setup(viewer_run& run);

// Pre-emphasises the samples that arrived since the last analysis, each
// against its predecessor in the file.
void preemphasize_frame(const viewer_run& run, channel_state& channel);

// Windows the frame (pre-emphasised where the viewer has it) into
// complex_work, transforms it with sign -1 and divides by N.
void transform_frame(viewer_run& run, channel_state& channel);

// Magnitudes of bins 0 ... N/2 into channel.spectrum, times boost, the two
// edge bins halved.
void compute_magnitudes(const viewer_run& run, channel_state& channel, float boost);

// Moves the kept samples to the front of the frame for the next analysis.
void shift_frame(const viewer_run& run, channel_state& channel);
