// cepstral_fine_structure: the spectrum over its cepstrally smoothed
// envelope, where the harmonics stand out.
#pragma once

struct cepstral_state;
struct viewer_constants;
struct viewer_run;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants cepstral_fine_structure_constants;

int cepstral_fine_structure_main();

// Its set-up plug-in: the lifter cutoff and grey gain it takes for a file.
void setup_cepstral_fine_structure(cepstral_state& state, const viewer_run& run);
