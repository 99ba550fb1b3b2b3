#include "tests/oracle/fixture_sound.h"

#include <algorithm>
#include <cmath>

namespace oracle {

sound varied_sound(int channels, int sample_rate, long frames, double loudness) {
  // Fractions of the loudest stretch; 0 is silence. The quiet steps put mel
  // channels near the energy floor, the loud ones near white.
  constexpr double steps[] = {1.0, 0.0, 0.3, 0.03, 0.6, 0.1, 0.01, 0.45};
  constexpr int step_count = sizeof steps / sizeof steps[0];
  const double pi = 3.14159265358979323846;
  sound s;
  s.channels = channels;
  s.sample_rate = sample_rate;
  s.samples.resize(static_cast<std::size_t>(frames) * channels);
  std::uint32_t noise = 2463534242u;
  for (int c = 0; c < channels; ++c) {
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(frames);
      const double level = steps[static_cast<int>(t * 19 + 3 * c) % step_count] * loudness;
      // From 1 % to 45 % of the rate and back: every part of the band.
      const double hz = (c == 0 ? 0.01 + 0.44 * t : 0.45 - 0.44 * t) * sample_rate;
      phase += 2 * pi * hz / sample_rate;
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double hiss = static_cast<double>(noise) / 2147483648.0 - 1.0;  // -1 ... 1
      const double nyquist = (i % 2 == 0 ? 1 : -1) * 0.05;
      const double value = level * (0.7 * hiss + 0.25 * std::sin(phase) + 0.04 + nyquist);
      s.samples[static_cast<std::size_t>(i) * channels + c] =
          static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
  }
  return s;
}

}  // namespace oracle
