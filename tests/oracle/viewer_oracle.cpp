/*
 * Works out a viewer's expected picture. The viewer's name is looked up in a table of six kinds,
 * and the analyses are scheduled from the sound's length. For each chosen analysis and channel,
 * the frame is built, raw or pre-emphasised, and its normalised spectrum is turned into display
 * values that become a grey column or trace segments. Near-boundary counts from every rounded
 * value are summed so the caller can reject an undecidable fixture. An unknown name returns a
 * default picture with known_viewer false.
 */
#include "tests/oracle/viewer_oracle.h"

#include <cmath>

#include "tests/oracle/analysis_schedule.h"
#include "tests/oracle/cepstral_chain.h"
#include "tests/oracle/hann_window.h"
#include "tests/oracle/mel_bank.h"
#include "tests/oracle/preemphasis.h"
#include "tests/oracle/spectrum.h"

namespace oracle {

namespace {

enum class display { mel_grey, mel_trace, linear_grey, linear_trace, envelope, fine_structure };

struct viewer_kind {
  const char* name;
  display shown;
  int frame_length;
  int columns_per_analysis;
  bool preemphasis;
};

// Mel kinds analyse 2048 frames, the rest 512. The trace kinds draw eight columns per analysis,
// and only the cepstral and mel kinds pre-emphasise.
constexpr viewer_kind kinds[] = {
    {"mel_spectrogram", display::mel_grey, 2048, 1, true},
    {"mel_spectrum_trace", display::mel_trace, 2048, 8, true},
    {"linear_spectrogram", display::linear_grey, 512, 1, false},
    {"linear_spectrum_trace", display::linear_trace, 512, 8, false},
    {"cepstral_envelope", display::envelope, 512, 1, true},
    {"cepstral_fine_structure", display::fine_structure, 512, 1, true},
};

void add_trace(expected_picture& picture, const trace& t) {
  picture.lines.insert(picture.lines.end(), t.lines.begin(), t.lines.end());
  picture.near_boundary += t.near_boundary;
  picture.halfways_off_the_offset_mean += t.halfways_off_the_offset_mean;
}

// Every flagged row of the column adds to the picture's near-boundary count before the column is
// kept.
void add_column(expected_picture& picture, const grey_column& column) {
  for (const rounded& r : column.rows) picture.near_boundary += r.near_boundary;
  picture.columns.push_back(column);
}

}  // namespace

expected_picture expected_viewer_picture(const std::string& viewer, const sound& s,
                                         int column_stride) {
  expected_picture picture;
  const viewer_kind* kind = nullptr;
  // Names in kinds are distinct, so at most one entry matches even though the loop does not stop
  // early.
  for (const viewer_kind& k : kinds) {
    if (viewer == k.name) kind = &k;
  }
  if (kind == nullptr) return picture;
  picture.known_viewer = true;
  const display shown = kind->shown;
  picture.grey_image = shown != display::mel_trace && shown != display::linear_trace;

  const int n = kind->frame_length;
  const std::vector<float> window = hann_window(n);
  const std::vector<analysis> schedule =
      analysis_schedule(s.frames(), n, kind->columns_per_analysis);
  // The filterbank depends on the sample rate alone, so it is built once for the whole run and
  // only for the mel kinds.
  const std::vector<mel_channel> bank = shown == display::mel_grey || shown == display::mel_trace
                                            ? mel_bank(s.sample_rate)
                                            : std::vector<mel_channel>{};
  // Each strip origin is a separator row: 82 for mono, 164 and 422 for the left and right channels
  // of stereo, the same origins oracle_check uses.
  const int strips[2] = {s.channels == 1 ? 82 : 164, 422};
  const bool cepstral = shown == display::envelope || shown == display::fine_structure;
  // Cepstral displays are given all n bins; the others get bins 0 to n/2, which is 257 for n =
  // 512.
  const int bins = cepstral ? n : n / 2 + 1;

  const int last = static_cast<int>(schedule.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // Grey images always take analyses 0 to 7, every multiple of column_stride and the last one.
    // With stride 7 that means 0 to 7, 14, 21 and so on, plus the last. Traces never skip, because
    // one can reach over later columns.
    if (picture.grey_image && i >= 8 && i % column_stride != 0 && i != last) continue;
    // Counted once per analysis index, whatever the channel count.
    ++picture.analyses;
    const analysis& a = schedule[i];
    for (int channel = 0; channel < s.channels; ++channel) {
      const int strip = strips[channel];
      const std::vector<long double> frame = kind->preemphasis
                                                 ? emphasised_frame(s, channel, a.first_frame, n)
                                                 : raw_frame(s, channel, a.first_frame, n);
      const std::vector<complex_value> spectrum = normalised_spectrum(frame, window, bins);
      switch (shown) {
        case display::mel_grey:
        case display::mel_trace: {
          const std::vector<long double> energies =
              mel_log_energies(bank, halved_edge_magnitudes(spectrum, n, 1));
          if (shown == display::mel_grey) {
            add_column(picture, mel_grey_column(a.x, strip, energies));
          } else {
            add_trace(picture, mel_trace(a.x, strip, energies));
          }
          break;
        }
        case display::linear_grey: {
          // Linear grey levels come from magnitudes boosted by 4, at half a grey level per unit.
          const long double boost = 4;
          const long double grey_per_unit = 0.5L;
          add_column(picture,
                     bin_grey_column(a.x, strip, halved_edge_magnitudes(spectrum, n, boost),
                                     grey_per_unit));
          break;
        }
        case display::linear_trace:
          add_trace(picture, linear_trace(a.x, strip, halved_edge_magnitudes(spectrum, n, 1)));
          break;
        case display::envelope: {
          // Integer division: 48000 gives 80 and 44100 gives 73.
          const int cutoff = s.sample_rate / 600;
          const long double scale = 8;
          const long double grey_per_unit = 0.5L;
          add_column(picture,
                     bin_grey_column(a.x, strip, cepstral_display(spectrum, cutoff, true, scale),
                                     grey_per_unit));
          break;
        }
        case display::fine_structure: {
          const int cutoff = s.sample_rate / 800;
          // The gain grows with the root of the rate: at 44100 it is 210 times 0.14, which is 29.4
          // grey levels per unit.
          const long double grey_per_unit = std::sqrt(static_cast<double>(s.sample_rate)) * 0.14;
          add_column(picture,
                     bin_grey_column(a.x, strip, cepstral_display(spectrum, cutoff, false, 1),
                                     grey_per_unit));
          break;
        }
      }
    }
  }
  return picture;
}

}  // namespace oracle
