// The sounds the reference pictures are made from: sections of steady and
// clipped tones, alternating samples, constant levels and silence, each a
// whole number of columns long, so every hop lies inside one section and the
// pictures stay small.
#pragma once
#include <cstdint>
#include <vector>

struct picture_fixture {
  const char* name;
  int channels;
  int sample_rate;
  int hop;  // samples per column: the sound is 1200 hops long
};

// Interleaved 16-bit samples, left first. No random numbers: sines rounded
// to whole sample units, the rest exact.
std::vector<std::int16_t> picture_sound(const picture_fixture& fixture);
