// The one place tests find a viewer's main routine by its program name, and
// run it headless on a file of their own. Re-point this when the way the
// viewers are reached changes.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/picture.h"
#include "tools/snapshot.h"

// Null when no viewer has that name.
viewer_main_routine viewer_main_named(const char* name);

struct viewer_outcome {
  int exit_code = -2;  // -2: no such viewer
  picture shown;
};

// Writes the interleaved samples as 1.wav, runs the named viewer to its end
// and returns what it left on the screen.
viewer_outcome run_viewer_named(const char* name, int channels, int sample_rate,
                                const std::vector<std::int16_t>& samples);
