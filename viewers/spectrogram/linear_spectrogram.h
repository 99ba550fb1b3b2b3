// linear_spectrogram: linear magnitudes of 512-sample frames as a grey image,
// one pixel row per transform bin.
#pragma once

int linear_spectrogram_main();
