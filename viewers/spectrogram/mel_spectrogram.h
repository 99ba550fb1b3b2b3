// The mel spectrogram viewer: 64 log mel energies per column as a grey
// image, four rows per channel.
#pragma once

struct viewer_constants;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants mel_spectrogram_constants;

int mel_spectrogram_main();

// The grey column of one channel's mel energies (mel_energy_count slots) at
// x, in rows strip_origin + 1 ... strip_origin + 256.
void draw_mel_grey_column(int x, int strip_origin, const double* mel_energies);
