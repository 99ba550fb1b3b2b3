// linear_spectrum_trace: every eighth column, the square-rooted linear
// magnitudes of a 512-sample frame as a white trace leaning right.
#pragma once

struct viewer_constants;

// Its constants, for the tools and tests that go through every viewer.
extern const viewer_constants linear_spectrum_trace_constants;

int linear_spectrum_trace_main();
