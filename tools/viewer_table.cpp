/*
 * Maps each viewer's name to its main routine in a fixed table of six entries. find_viewer scans
 * the table in order with strcmp and returns the first entry whose name matches exactly, or null
 * if none does.
 */
#include "tools/viewer_table.h"

#include <cstring>

#include "viewers/cepstrum/cepstral_envelope.h"
#include "viewers/cepstrum/cepstral_fine_structure.h"
#include "viewers/spectrogram/linear_spectrogram.h"
#include "viewers/spectrogram/linear_spectrum_trace.h"
#include "viewers/spectrogram/mel_spectrogram.h"
#include "viewers/spectrogram/mel_spectrum_trace.h"

const viewer_entry viewer_table[viewer_table_size] = {
    {"mel_spectrogram", mel_spectrogram_main},
    {"mel_spectrum_trace", mel_spectrum_trace_main},
    {"linear_spectrogram", linear_spectrogram_main},
    {"linear_spectrum_trace", linear_spectrum_trace_main},
    {"cepstral_envelope", cepstral_envelope_main},
    {"cepstral_fine_structure", cepstral_fine_structure_main},
};

const viewer_entry* find_viewer(const char* name) {
  for (const viewer_entry& entry : viewer_table) {
    // Matching is case-sensitive and needs the whole name.
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}
