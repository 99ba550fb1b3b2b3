// write_fixture OUTPUT.wav FRAMES CHANNELS RATE: a 16-bit test sound, a
// falling chirp with a slow amplitude swell, the same bytes every run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/wav_fixture.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: write_fixture OUTPUT.wav FRAMES CHANNELS RATE\n");
    return 2;
  }
  const int frames = std::atoi(argv[2]);
  const int channels = std::atoi(argv[3]);
  const int rate = std::atoi(argv[4]);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    phase += (0.25 - 0.2 * t) * 2 * 3.141592653589793;
    const double value = std::sin(phase) * (4000 + 20000 * t);
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(i) * channels + c] =
          static_cast<std::int16_t>(c == 0 ? value : -value / 2);
    }
  }
  wav_description format;
  format.channels = channels;
  format.sample_rate = rate;
  return write_file(argv[1], make_wav(format, samples)) ? 0 : 1;
}
