// The program that shows the cepstrally smoothed spectral envelope.
#pragma once

struct cepstral_settings;
extern const cepstral_settings cepstral_envelope_settings;

int cepstral_envelope_main();
