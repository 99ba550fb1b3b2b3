// linear_spectrum_trace: every eighth column, the square-rooted linear
// magnitudes of a 512-sample frame as a white trace leaning right.
#pragma once

int linear_spectrum_trace_main();
