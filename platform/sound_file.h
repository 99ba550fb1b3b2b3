// Sample buffers loaded from sound files.
#pragma once

// Most sample buffers loaded at once.
constexpr int sound_file_max_buffers = 64;

// Frees every sample buffer; handles start again at 0.
void sound_files_release_all();
