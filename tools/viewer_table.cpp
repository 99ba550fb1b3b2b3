#include "tools/viewer_table.h"

#include <cstring>

#include "viewers/cepstrum/cepstral_envelope.h"
#include "viewers/cepstrum/cepstral_fine_structure.h"

const viewer_entry viewer_table[viewer_table_size] = {
    {"mel_spectrogram", nullptr},
    {"mel_spectrum_trace", nullptr},
    {"linear_spectrogram", nullptr},
    {"linear_spectrum_trace", nullptr},
    {"cepstral_envelope", cepstral_envelope_main},
    {"cepstral_fine_structure", cepstral_fine_structure_main},
};

const viewer_entry* find_viewer(const char* name) {
  for (const viewer_entry& entry : viewer_table) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}
