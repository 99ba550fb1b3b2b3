// cepstral_envelope: the cepstrally smoothed spectral envelope.
#pragma once

struct cepstral_state;
struct viewer_constants;
struct viewer_run;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants cepstral_envelope_constants;

int cepstral_envelope_main();

// Its set-up plug-in: the lifter cutoff and grey gain it takes for a file.
void setup_cepstral_envelope(cepstral_state& state, const viewer_run& run);
