#include "tests/pictures/picture_sounds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int column_count = 1200;

enum class shape {
  silence,
  tone,          // amplitude * sin
  clipped_tone,  // amplitude * sin cut at +-clip: plateaus repeat each extreme many times
  alternation,   // +amplitude, -amplitude, ... from the section's first sample on
  level,         // a constant: every sample of a hop is both its minimum and its maximum
};

struct section {
  int columns;
  shape kind;
  double amplitude = 0;  // sample units; a negative alternation starts low
  double cycles_per_sample = 0;
  double clip = 0;
};

// Every extreme of the waveform strip in turn: hops that hold their
// maximum or minimum twice with the other extreme between (alternation,
// plateaus), constant hops after a higher and a lower end, amplitude steps.
// The right channel runs other sections in another order, so the two
// strips of a stereo window differ everywhere.
constexpr section left_sections[] = {
    {150, shape::tone, 12000, 0.05},
    {100, shape::silence},
    {200, shape::clipped_tone, 30000, 0.02, 16000},
    {100, shape::alternation, 8000},
    {100, shape::alternation, -16000},
    {66, shape::tone, 2000, 0.09},
    {67, shape::tone, 8000, 0.09},
    {67, shape::tone, 24000, 0.09},
    {80, shape::level, 8000},
    {80, shape::level, -8000},
    {80, shape::silence},
    {110, shape::tone, 10000, 0.2},
};

constexpr section right_sections[] = {
    {120, shape::clipped_tone, 24000, 0.035, 12000},
    {100, shape::alternation, -12000},
    {80, shape::level, -6000},
    {80, shape::level, 6000},
    {100, shape::silence},
    {200, shape::tone, 9000, 0.15},
    {100, shape::alternation, 20000},
    {70, shape::tone, 20000, 0.04},
    {70, shape::tone, 5000, 0.04},
    {70, shape::tone, 1000, 0.04},
    {210, shape::clipped_tone, 32000, 0.012, 6000},
};

template <std::size_t count>
constexpr int columns_of(const section (&sections)[count]) {
  int columns = 0;
  for (const section& s : sections) columns += s.columns;
  return columns;
}
static_assert(columns_of(left_sections) == column_count);
static_assert(columns_of(right_sections) == column_count);

// A tone moves to the nearest frequency with a whole number of cycles in
// four hops: inside a section every fourth column then repeats the first,
// which keeps the pictures small.
double snapped_cycles_per_sample(double wanted, int hop) {
  const long cycles_in_four_hops = std::max(1L, std::lround(wanted * 4 * hop));
  return static_cast<double>(cycles_in_four_hops) / (4.0 * hop);
}

double sample_of(const section& s, int hop, long index_in_section) {
  const double pi = 3.14159265358979323846;
  const double cycles = snapped_cycles_per_sample(s.cycles_per_sample, hop);
  const double sine = std::sin(2 * pi * cycles * static_cast<double>(index_in_section));
  switch (s.kind) {
    case shape::silence: return 0;
    case shape::tone: return s.amplitude * sine;
    case shape::clipped_tone: return std::clamp(s.amplitude * sine, -s.clip, s.clip);
    case shape::alternation: return index_in_section % 2 == 0 ? s.amplitude : -s.amplitude;
    case shape::level: return s.amplitude;
  }
  return 0;
}

template <std::size_t count>
void fill_channel(std::vector<std::int16_t>& samples, const picture_fixture& fixture, int channel,
                  const section (&sections)[count]) {
  long frame = 0;
  for (const section& s : sections) {
    const long frames = static_cast<long>(s.columns) * fixture.hop;
    for (long i = 0; i < frames; ++i, ++frame) {
      samples[static_cast<std::size_t>(frame * fixture.channels + channel)] =
          static_cast<std::int16_t>(std::lround(sample_of(s, fixture.hop, i)));
    }
  }
}

}  // namespace

std::vector<std::int16_t> picture_sound(const picture_fixture& fixture) {
  std::vector<std::int16_t> samples(
      static_cast<std::size_t>(column_count) * fixture.hop * fixture.channels, 0);
  fill_channel(samples, fixture, 0, left_sections);
  if (fixture.channels == 2) fill_channel(samples, fixture, 1, right_sections);
  return samples;
}
