// Runs a viewer's main routine on the headless backend in a scratch working
// directory where a given file is "1.wav". Shared by viewer_snapshot and the
// tests.
#pragma once
#include "platform/headless.h"

using viewer_main_routine = int (*)();

struct snapshot_options {
  int escape_after = -1;                         // Escape down from this present on; -1: never
  const headless_key_span* key_spans = nullptr;  // more keys, if any
  int key_span_count = 0;
  const headless_key_tap* key_taps = nullptr;
  int key_tap_count = 0;
};

struct snapshot_result {
  int exit_code;
  headless_stats stats;
};

// input_wav may name a missing file: the viewer then meets a missing 1.wav.
// The picture stays readable through headless_pixels afterwards.
snapshot_result run_snapshot(viewer_main_routine main_routine, const char* input_wav,
                             const snapshot_options& options);
