// The program that shows the spectral fine structure: the spectrum over its
// cepstrally smoothed envelope, where the harmonics stand out.
#pragma once

struct cepstral_settings;
extern const cepstral_settings cepstral_fine_structure_settings;

int cepstral_fine_structure_main();
