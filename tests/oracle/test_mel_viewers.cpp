// mel_spectrogram and mel_spectrum_trace against the oracle.
#include "tests/oracle/oracle_check.h"

namespace {

// The kept and unseen counts in the trace guards come from comparing the 2048-frame analysis with
// eight hops, the columns one trace analysis spans. Hop 74 keeps 2048 - 592 = 1456 frames, hop 255
// keeps 8, hop 256 keeps none, and hop 368 leaves 2944 - 2048 = 896 unseen. Only grey images use
// the stride; trace rows carry 1 and are worked out at every analysis.
const oracle_row mel_rows[] = {
    {"image_hop_3", "mel_spectrogram", 1, 8000, 3000, 6000, 23,
     "pre-emphasis, window, magnitudes, filterbank, log and grey rows; the first columns over "
     "start-up zeros"},
    {"image_stereo_hop_25", "mel_spectrogram", 2, 44100, 30000, 6000, 29,
     "each channel in its own strip at the reference rate"},
    {"image_hop_2050", "mel_spectrogram", 1, 16000, 2460000, 6000, 37,
     "no overlap: the first 2048 frames of each hop"},
    {"image_96_khz", "mel_spectrogram", 1, 96000, 60000, 6000, 23,
     "a channel whose rising side has no width: channel 0 spans bins 0 and 1 and stays at the "
     "floor"},
    {"trace_hop_74", "mel_spectrum_trace", 1, 44100, 88200, 6000, 1,
     "1456 frames kept between analyses; offsets and the halfway offsets between channels"},
    {"trace_hop_255", "mel_spectrum_trace", 1, 44100, 306000, 6000, 1, "8 frames kept"},
    {"trace_hop_256", "mel_spectrum_trace", 1, 44100, 307200, 6000, 1,
     "nothing kept: the frame is exactly the group of eight hops"},
    {"trace_hop_368", "mel_spectrum_trace", 1, 44100, 441000, 6000, 1,
     "the last 896 frames of each group unseen"},
    {"trace_hop_1", "mel_spectrum_trace", 1, 8000, 1200, 6000, 1,
     "2040 frames kept; the first traces mostly start-up zeros"},
    {"trace_stereo_hop_40", "mel_spectrum_trace", 2, 16000, 48000, 6000, 1,
     "both traces at the same column, each from its own channel"},
};

class MelViewers : public testing::TestWithParam<oracle_row> {};

// Each row of mel_rows runs as one instance, named by its name field.
TEST_P(MelViewers, DrawWhatTheOracleWorksOut) { check_against_oracle(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Oracle, MelViewers, testing::ValuesIn(mel_rows), oracle_row_name);

}  // namespace
