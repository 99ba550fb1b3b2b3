// linear_spectrogram and linear_spectrum_trace against the oracle.
#include "tests/oracle/oracle_check.h"

namespace {

// Hops below the frame keep part of the last frame; hops above it (more
// than 1200 * 512 frames for the image, 8 * hop > 512 for the trace) start
// every frame afresh and leave samples unseen.
const oracle_row linear_rows[] = {
    {"image_hop_10", "linear_spectrogram", 1, 8000, 12000, 6000, 1,
     "window, transform, magnitudes and boost, the halved bin 0, grey rounding and clamp, the "
     "frame shift"},
    {"image_stereo_hop_20", "linear_spectrogram", 2, 22050, 24000, 6000, 1,
     "each channel in its own strip; the halved top bin on row 421 of the left strip"},
    {"image_hop_513", "linear_spectrogram", 1, 8000, 614401, 6000, 3,
     "no overlap: each frame is the first 512 frames of its hop"},
    {"trace_hop_10", "linear_spectrum_trace", 1, 8000, 12000, 6000, 1,
     "every eighth column over the newest 512 frames; the floor at 1, square root and offset "
     "rounding"},
    {"trace_stereo_hop_5", "linear_spectrum_trace", 2, 16000, 6000, 6000, 1,
     "both traces at the same column, each from its own channel"},
    {"trace_hop_70", "linear_spectrum_trace", 1, 44100, 84000, 6000, 1,
     "no overlap: the first 512 of each group's 560 frames"},
};

class LinearViewers : public testing::TestWithParam<oracle_row> {};

TEST_P(LinearViewers, DrawWhatTheOracleWorksOut) { check_against_oracle(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Oracle, LinearViewers, testing::ValuesIn(linear_rows), oracle_row_name);

}  // namespace
