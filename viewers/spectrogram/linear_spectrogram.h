// linear_spectrogram: linear magnitudes of 512-sample frames as a grey image,
// one pixel row per transform bin.
#pragma once

struct viewer_constants;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants linear_spectrogram_constants;

int linear_spectrogram_main();
