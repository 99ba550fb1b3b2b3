// The sound a check feeds a viewer: interleaved 16-bit samples and what the
// oracle needs to read them back frame by frame.
#pragma once
#include <cstdint>
#include <vector>

namespace oracle {

struct sound {
  int channels = 1;
  int sample_rate = 8000;
  std::vector<std::int16_t> samples;  // interleaved, left first

  long frames() const { return static_cast<long>(samples.size()) / channels; }
  // 0 before the file's first frame.
  long double at(int channel, long frame) const {
    return frame < 0 ? 0.0L : samples[static_cast<std::size_t>(frame * channels + channel)];
  }
};

// Stretches of noise at several loudness steps, silence among them, under a
// slow chirp, with a small offset (bin 0) and a small part at half the
// sample rate (the top bin); the channels differ. `loudness` is the noise
// amplitude of the loudest stretch.
sound varied_sound(int channels, int sample_rate, long frames, double loudness);

}  // namespace oracle
