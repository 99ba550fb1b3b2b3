// cepstral_envelope and cepstral_fine_structure against the oracle.
#include "tests/oracle/oracle_check.h"

namespace {

// Each frame count is the hop in the row's name times 1200, for example 720000 for hop 600. The
// envelope's cutoff is the rate over 600 and the fine structure's the rate over 800, so these rows
// meet cutoffs 26, 73 and 80, then 55, 10 and 60. Strides 7 and 11 choose which columns past the
// first eight are checked.
const oracle_row cepstral_rows[] = {
    {"envelope_hop_10", "cepstral_envelope", 1, 16000, 12000, 3000, 7,
     "pre-emphasis, window, floored log magnitudes, low-quefrency lifter, exponential times 8, "
     "grey rounding"},
    {"envelope_stereo_hop_20", "cepstral_envelope", 2, 44100, 24000, 3000, 7,
     "each channel in its own strip; row 256 of the left strip on row 421"},
    {"envelope_hop_600", "cepstral_envelope", 1, 48000, 720000, 3000, 11,
     "no overlap: the first 512 frames of each hop; the cutoff 80 at 48,000 Hz"},
    {"fine_structure_hop_10", "cepstral_fine_structure", 1, 44100, 12000, 3000, 7,
     "high-quefrency lifter with its inclusive bounds, no scale, gain from the rate"},
    {"fine_structure_stereo_hop_20", "cepstral_fine_structure", 2, 8000, 24000, 3000, 7,
     "each channel in its own strip at a low rate"},
    {"fine_structure_hop_520", "cepstral_fine_structure", 1, 48000, 624000, 3000, 11,
     "no overlap: the first 512 frames of each hop"},
};

class CepstralViewers : public testing::TestWithParam<oracle_row> {};

// Each row of cepstral_rows runs as one instance, named by its name field through oracle_row_name.
TEST_P(CepstralViewers, DrawWhatTheOracleWorksOut) { check_against_oracle(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Oracle, CepstralViewers, testing::ValuesIn(cepstral_rows),
                         oracle_row_name);

}  // namespace
