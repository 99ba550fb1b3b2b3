#include "tools/viewer_table.h"

#include <cstring>

const viewer_entry viewer_table[viewer_table_size] = {
    {"mel_spectrogram", nullptr},
    {"mel_spectrum_trace", nullptr},
    {"linear_spectrogram", nullptr},
    {"linear_spectrum_trace", nullptr},
    {"cepstral_envelope", nullptr},
    {"cepstral_fine_structure", nullptr},
};

const viewer_entry* find_viewer(const char* name) {
  for (const viewer_entry& entry : viewer_table) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}
