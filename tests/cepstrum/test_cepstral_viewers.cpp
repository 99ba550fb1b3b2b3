// The two cepstral viewers end to end on the headless backend: set-up
// values, the grey of silence, the stereo strips, the ticks, saturation, and
// what a voiced sound looks like in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/cepstrum/cepstral_envelope.h"
#include "viewers/cepstrum/cepstral_fine_structure.h"
#include "viewers/cepstrum/cepstral_viewer.h"
#include "viewers/common/grey_level.h"

namespace {

constexpr int mono_origin = 82;
constexpr int left_origin = 164;
constexpr int right_origin = 422;

struct viewer_case {
  const char* name;
  viewer_main_routine main_routine;
  void (*setup)(cepstral_state& state, const viewer_run& run);
};

const viewer_case envelope{"cepstral_envelope", cepstral_envelope_main, setup_cepstral_envelope};
const viewer_case fine_structure{"cepstral_fine_structure", cepstral_fine_structure_main,
                                 setup_cepstral_fine_structure};

// The grey of a pixel that must be grey; -1 for any other colour.
int grey_at(const picture& p, int x, int y) {
  const std::uint32_t c = p.at(x, y);
  const int r = (c >> 16) & 0xFF;
  const int g = (c >> 8) & 0xFF;
  const int b = c & 0xFF;
  return r == g && g == b ? r : -1;
}

// Greys of rows 0 ... 256 of the image column at x, where they are inside
// the window (-2 beyond it).
std::vector<int> image_column(const picture& p, int x, int strip_origin) {
  std::vector<int> greys(257, -2);
  for (int row = 0; row <= 256; ++row) {
    const int y = strip_origin + 1 + row;
    if (y < p.height) greys[row] = grey_at(p, x, y);
  }
  return greys;
}

// The state a viewer has after its set-up plug-in, for a file of this rate.
cepstral_state set_up(const viewer_case& viewer, int sample_rate) {
  const viewer_constants constants{.program_name = viewer.name, .frame_length = 512};
  viewer_run run;
  run.constants = &constants;
  run.sample_rate = sample_rate;
  cepstral_state state;
  viewer.setup(state, run);
  return state;
}

picture run_picture(const viewer_case& viewer, const std::string& file) {
  const snapshot_result result = run_snapshot(viewer.main_routine, file.c_str(), {});
  EXPECT_EQ(result.exit_code, 0) << viewer.name;
  return current_picture();
}

std::vector<std::int16_t> tone(int frames, int sample_rate, double hz, double amplitude) {
  std::vector<std::int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / sample_rate)));
  }
  return samples;
}

std::vector<std::int16_t> noise(int frames, int amplitude) {
  std::vector<std::int16_t> samples(frames);
  std::uint32_t state = 12345;
  for (int i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;
    samples[i] =
        static_cast<std::int16_t>(static_cast<int>(state >> 16) % (2 * amplitude + 1) - amplitude);
  }
  return samples;
}

std::vector<std::int16_t> interleave(const std::vector<std::int16_t>& left,
                                     const std::vector<std::int16_t>& right) {
  std::vector<std::int16_t> both(2 * left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    both[2 * i] = left[i];
    both[2 * i + 1] = right[i];
  }
  return both;
}

// A vowel-like sound: a pulse train at f0 through two cascaded resonators.
std::vector<std::int16_t> voiced(int frames, int sample_rate, int period, double formant_1,
                                 double formant_2) {
  std::vector<double> signal(frames, 0.0);
  for (int i = 0; i < frames; i += period) signal[i] = 1.0;
  for (const double formant : {formant_1, formant_2}) {
    const double bandwidth = 120.0;
    const double r = std::exp(-std::numbers::pi * bandwidth / sample_rate);
    const double c1 = 2.0 * r * std::cos(2.0 * std::numbers::pi * formant / sample_rate);
    const double c2 = -r * r;
    double y1 = 0.0;
    double y2 = 0.0;
    for (double& s : signal) {
      const double y = s + c1 * y1 + c2 * y2;
      y2 = y1;
      y1 = y;
      s = y;
    }
  }
  double peak = 0.0;
  for (const double s : signal) peak = std::max(peak, std::fabs(s));
  std::vector<std::int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(20000.0 * signal[i] / peak));
  }
  return samples;
}

struct set_up_case {
  const viewer_case* viewer;
  int rate;
  int lifter_cutoff;
  double display_gain;
  int grey_of_one;
  int grey_of_half;
  double below_saturation;  // the largest value tried that is not yet 255
  double saturated;         // the smallest value tried that is 255
};

// Cutoff, gain and where the grey saturates, for the worked rates and the
// ends of the cutoff's range.
TEST(CepstralViewers, SetUpValuesFollowTheSampleRate) {
  const set_up_case cases[] = {
      {&envelope, 8000, 13, 0.5, 1, 0, 508.0, 509.0},
      {&envelope, 44100, 73, 0.5, 1, 0, 508.0, 509.0},
      {&envelope, 48000, 80, 0.5, 1, 0, 508.0, 509.0},
      {&envelope, 599, 0, 0.5, 1, 0, 508.0, 509.0},
      {&envelope, 154200, 257, 0.5, 1, 0, 508.0, 1e9},
      {&fine_structure, 8000, 10, 12.521981, 13, 6, 20.31, 20.33},
      {&fine_structure, 16000, 20, 17.708755, 18, 9, 14.36, 14.38},
      {&fine_structure, 22050, 27, 20.788939, 21, 10, 12.23, 12.25},
      {&fine_structure, 44100, 55, 29.4, 29, 15, 8.65, 8.67},
      {&fine_structure, 48000, 60, 30.672463, 31, 15, 8.29, 8.31},
      {&fine_structure, 96000, 120, 43.377413, 43, 22, 5.86, 5.88},
      {&fine_structure, 799, 0, 3.957322, 4, 2, 64.30, 64.32},
      {&fine_structure, 204800, 256, 63.356768, 63, 32, 4.016, 4.018},
      {&fine_structure, 384000, 480, 86.754827, 87, 43, 2.933, 2.934},
  };
  for (const set_up_case& c : cases) {
    const cepstral_state state = set_up(*c.viewer, c.rate);
    SCOPED_TRACE(std::string(c.viewer->name) + " at " + std::to_string(c.rate) + " Hz");
    EXPECT_EQ(state.choice.lifter_cutoff, c.lifter_cutoff);
    EXPECT_NEAR(state.choice.display_gain, c.display_gain, 5e-7);
    EXPECT_EQ(grey_level(1.0, state.choice.display_gain), c.grey_of_one);
    EXPECT_EQ(grey_level(0.5, state.choice.display_gain), c.grey_of_half);
    EXPECT_EQ(grey_level(c.below_saturation, state.choice.display_gain), 254);
    EXPECT_EQ(grey_level(c.saturated, state.choice.display_gain), 255);
  }
}

struct axis_case {
  int rate;
  int khz_per_tick;
  float tick_spacing_bins;
  int tick_spacing_rounded;
};

TEST(CepstralViewers, BothViewersUseTheLinearAxisOfTheirRate) {
  const axis_case cases[] = {
      {8000, 1, 64.0f, 64},
      {44100, 4, 46.43991f, 46},
      {48000, 4, 42.66667f, 43},
  };
  for (const viewer_case* viewer : {&envelope, &fine_structure}) {
    for (const axis_case& c : cases) {
      const cepstral_state state = set_up(*viewer, c.rate);
      SCOPED_TRACE(std::string(viewer->name) + " at " + std::to_string(c.rate) + " Hz");
      EXPECT_EQ(state.axis.khz_per_tick, c.khz_per_tick);
      EXPECT_NEAR(state.axis.tick_spacing_bins, c.tick_spacing_bins, 1e-5);
      EXPECT_EQ(state.axis.tick_spacing_rounded, c.tick_spacing_rounded);
    }
  }
}

struct even_image_case {
  const char* why;
  const viewer_case* viewer;
  int rate;
  bool loud;  // noise instead of silence
  int inner;  // grey of rows 1 ... 255
  int edge;   // grey of row 0
};

// Silence, and the cutoffs that leave nothing to show, give every column the
// same greys: the scale alone (or the floor), halved at row 0.
TEST(CepstralViewers, EvenImagesOfSilenceAndOfEmptyLifters) {
  const even_image_case cases[] = {
      {"envelope of silence is black", &envelope, 44100, false, 0, 0},
      {"envelope of silence is black", &envelope, 8000, false, 0, 0},
      {"fine structure of silence: the grey of 1", &fine_structure, 44100, false, 29, 15},
      {"fine structure of silence: the grey of 1", &fine_structure, 8000, false, 13, 6},
      {"envelope below 600 Hz keeps nothing", &envelope, 500, true, 4, 2},
      {"fine structure from 205600 Hz keeps nothing", &fine_structure, 384000, true, 87, 43},
  };
  scratch_directory dir;
  for (const even_image_case& c : cases) {
    const std::vector<std::int16_t> samples =
        c.loud ? noise(1200, 20000) : std::vector<std::int16_t>(1200, 0);
    const std::string file = write_test_wav(dir, "even.wav", 1, c.rate, samples);
    const picture p = run_picture(*c.viewer, file);
    SCOPED_TRACE(std::string(c.why) + " at " + std::to_string(c.rate) + " Hz");
    ASSERT_EQ(p.height, 339);
    for (int x = 80; x <= 1278; ++x) {  // hop 1: every column but the last step
      const std::vector<int> greys = image_column(p, x, mono_origin);
      ASSERT_EQ(greys[0], c.edge) << "row 0 at x " << x;
      for (int row = 1; row <= 255; ++row) {
        ASSERT_EQ(greys[row], c.inner) << "row " << row << " at x " << x;
      }
    }
    if (c.rate == 44100) {
      const int tick_y = mono_origin + 46 + 1;
      EXPECT_EQ(grey_at(p, 75, tick_y), 128) << "tick line in the margin";
      EXPECT_EQ(grey_at(p, 1279, tick_y), 128) << "tick line at the undrawn last step";
    }
  }
}

// Left and right strips at their own rows, each from its own channel: the
// silent channel shows the even grey of silence (row 256 of the left image
// included, at y 421), the other one its sound.
TEST(CepstralViewers, StereoDrawsEachChannelInItsOwnStrip) {
  scratch_directory dir;
  const int rate = 8000;
  const int tone_row = 64;  // 1000 Hz: 64 * 8000 / 512
  const std::vector<std::int16_t> silence(2400, 0);
  const std::vector<std::int16_t> loud = tone(2400, rate, 1000.0, 16000.0);

  {
    const std::string file =
        write_test_wav(dir, "right_tone.wav", 2, rate, interleave(silence, loud));
    const picture p = run_picture(fine_structure, file);
    ASSERT_EQ(p.height, 679);
    const int x = 1000;
    const std::vector<int> left = image_column(p, x, left_origin);
    EXPECT_EQ(left[0], 6) << "left row 0 at y 165";
    for (int row = 1; row <= 255; ++row) ASSERT_EQ(left[row], 13) << "left row " << row;
    EXPECT_EQ(left[256], 6) << "left row 256 at y 421";
    EXPECT_EQ(grey_at(p, x, right_origin), 255) << "right separator stays";
    const std::vector<int> right = image_column(p, x, right_origin);
    EXPECT_EQ(right[tone_row], 255) << "the tone in the right strip";
    EXPECT_EQ(right[256], -2) << "right row 256 lies below the window";
    // The 4k tick of the left strip shares y 421 with row 256: it shows only
    // in the margin.
    for (const int y : {229, 293, 357, 421, 487, 551, 615}) {
      EXPECT_EQ(grey_at(p, 75, y), 128) << "tick line in the margin at y " << y;
    }
  }
  {
    const std::string file =
        write_test_wav(dir, "left_noise.wav", 2, rate, interleave(noise(2400, 30000), silence));
    const picture p = run_picture(envelope, file);
    const int x = 1000;
    const std::vector<int> left = image_column(p, x, left_origin);
    EXPECT_EQ(left[200], 255) << "the noise in the left strip";
    const std::vector<int> right = image_column(p, x, right_origin);
    for (int row = 0; row <= 255; ++row) ASSERT_EQ(right[row], 0) << "silent right row " << row;
  }
}

// Far above the grey's range: the pre-emphasised loud noise lifts the
// envelope past 511 in the upper rows, which stay white, not wrapped.
TEST(CepstralViewers, LoudSoundSaturatesAtWhite) {
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "noise.wav", 1, 16000, noise(12000, 30000));
  const picture p = run_picture(envelope, file);
  for (int x = 200; x <= 1278; x += 97) {
    const std::vector<int> greys = image_column(p, x, mono_origin);
    for (int row = 160; row <= 255; ++row)
      ASSERT_EQ(greys[row], 255) << "row " << row << " at x " << x;
  }
}

// 10 s at 44100 Hz: hop 368 and a truncated grid step of 119 pixels.
TEST(CepstralViewers, TimeGridStepIsTruncated) {
  scratch_directory dir;
  const std::string file =
      write_test_wav(dir, "ten_seconds.wav", 1, 44100, std::vector<std::int16_t>(441000, 0));
  for (const viewer_case* viewer : {&envelope, &fine_structure}) {
    const picture p = run_picture(*viewer, file);
    SCOPED_TRACE(viewer->name);
    EXPECT_EQ(grey_at(p, 79, 2), 128);
    EXPECT_EQ(grey_at(p, 79 + 119, 2), 128) << "step 119";
    EXPECT_EQ(grey_at(p, 79 + 120, 2), 0) << "not 120";
    EXPECT_EQ(grey_at(p, 79 + 2 * 119, 2), 128);
  }
}

// A vowel-like sound at 16000 Hz: pulses every 64 samples (250 Hz, one
// harmonic every 8 rows) through formants at 1000 Hz (row 32) and 2500 Hz
// (row 80).
TEST(CepstralViewers, VoicedSoundShowsHarmonicsAndFormants) {
  scratch_directory dir;
  const std::string file =
      write_test_wav(dir, "voiced.wav", 1, 16000, voiced(12000, 16000, 64, 1000.0, 2500.0));
  const int x = 1000;

  const std::vector<int> fine = image_column(run_picture(fine_structure, file), x, mono_origin);
  for (int harmonic = 1; 8 * harmonic + 4 <= 255; ++harmonic) {
    const int on = 8 * harmonic;
    EXPECT_GE(fine[on], 200) << "harmonic " << harmonic << " at row " << on;
    EXPECT_LE(fine[on + 4], 20) << "between harmonics " << harmonic << " and " << harmonic + 1;
  }

  const std::vector<int> env = image_column(run_picture(envelope, file), x, mono_origin);
  struct formant {
    int row;
    int search_from;
    int search_to;
  };
  for (const formant f : {formant{32, 16, 56}, formant{80, 56, 120}}) {
    const auto first = env.begin() + f.search_from;
    const int peak =
        static_cast<int>(std::max_element(first, env.begin() + f.search_to) - env.begin());
    EXPECT_NEAR(peak, f.row, 3) << "formant near row " << f.row;
    // Broad, not a single harmonic: the rows around it stay near the peak.
    EXPECT_GE(env[f.row - 4], env[peak] / 2) << "formant near row " << f.row;
    EXPECT_GE(env[f.row + 4], env[peak] / 2) << "formant near row " << f.row;
    EXPECT_GE(env[peak], 3 * env[56]) << "above the valley between the formants";
  }
}

}  // namespace
