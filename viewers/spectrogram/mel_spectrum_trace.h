// The mel spectrum trace viewer: every eighth column, the 64 log mel
// energies as a white polyline leaning right of its column.
#pragma once

struct viewer_constants;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants mel_spectrum_trace_constants;

int mel_spectrum_trace_main();

// The trace of one channel's mel energies (mel_energy_count slots) at x,
// from the separator row strip_origin down to strip_origin + 256.
void draw_mel_trace(int x, int strip_origin, const double* mel_energies);
