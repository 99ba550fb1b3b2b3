// make_demo_sound OUTPUT.wav
// Synthesises the bundled demo: a few seconds of speech-like sound (a
// glottal pulse train through three formant resonators, gliding through
// vowels, with a fricative and pauses), so every viewer has harmonics,
// formants and silence to show. Deterministic: the same bytes every run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int sample_rate = 16000;
constexpr double seconds = 4.0;
constexpr double pi = 3.14159265358979323846;

struct vowel {
  double f1, f2, f3;
};

// Formant targets of five vowels (Hz).
constexpr vowel vowels[] = {
    {730, 1090, 2440},  // a
    {270, 2290, 3010},  // i
    {300, 870, 2240},   // u
    {530, 1840, 2480},  // e
    {570, 840, 2410},   // o
};

struct resonator {
  double y1 = 0, y2 = 0;
  double step(double x, double frequency, double bandwidth) {
    const double r = std::exp(-pi * bandwidth / sample_rate);
    const double b = 2 * r * std::cos(2 * pi * frequency / sample_rate);
    const double c = -r * r;
    const double y = (1 - b - c) * x + b * y1 + c * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

void put(std::FILE* f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_sound OUTPUT.wav\n");
    return 2;
  }
  const int frames = static_cast<int>(seconds * sample_rate);
  std::vector<double> signal(frames);
  resonator r1, r2, r3, fricative;
  double phase = 0;
  double previous_y = 0;
  std::uint32_t noise_state = 12345;
  for (int n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / sample_rate;
    // A syllable starts every 0.75 s: 0.55 s voiced, gliding towards the next
    // vowel, then 0.2 s of pause. The fourth opens with 0.15 s of fricative
    // and is voiced only after it. Five syllables fill 3.75 s; the last
    // 0.25 s stays silent.
    const int syllable = static_cast<int>(t / 0.75);
    const double in_syllable = t - syllable * 0.75;
    const vowel& from = vowels[syllable % 5];
    const vowel& to = vowels[(syllable + 1) % 5];
    const double glide = std::fmin(1.0, in_syllable / 0.55);
    const double f1 = from.f1 + (to.f1 - from.f1) * glide * glide;
    const double f2 = from.f2 + (to.f2 - from.f2) * glide * glide;
    const double f3 = from.f3 + (to.f3 - from.f3) * glide * glide;
    const double pitch = 110 + 40 * std::sin(2 * pi * t / seconds) + 15 * glide;
    phase += pitch / sample_rate;
    if (phase >= 1) phase -= 1;
    // Rosenberg-like glottal pulse: open for 60% of the period.
    const double open = 0.6;
    const double source = phase < open ? 0.5 * (1 - std::cos(2 * pi * phase / open)) - 0.4 : -0.4;
    noise_state = noise_state * 1664525u + 1013904223u;
    const double noise = (static_cast<double>(noise_state >> 8) / (1 << 24)) - 0.5;

    double voiced_gain = 0;
    double noise_gain = 0;
    if (syllable == 3 && in_syllable < 0.15) {
      noise_gain = 0.35 * std::sin(pi * in_syllable / 0.15);
    } else if (in_syllable < 0.55 && syllable < 5) {
      const double voice_start = syllable == 3 ? 0.15 : 0.0;
      const double attack = std::fmin(1.0, (in_syllable - voice_start) / 0.03);
      const double release = std::fmin(1.0, (0.55 - in_syllable) / 0.05);
      voiced_gain = attack * release;
    }
    // Cascaded formants, then the lips' radiation (a first difference), which
    // lifts the higher formants as in real speech.
    double y = r1.step(source * voiced_gain, f1, 80);
    y = r2.step(y, f2, 100);
    y = r3.step(y, f3, 140);
    const double radiated = y - previous_y;
    previous_y = y;
    y = radiated;
    double hiss = noise * noise_gain;
    hiss = fricative.step(hiss, 4500, 1500) * 0.05 + hiss * 0.003;
    signal[n] = y + hiss;
  }
  // Peak at about -3 dB of full scale.
  double peak = 1e-9;
  for (double v : signal) peak = std::fmax(peak, std::fabs(v));
  std::vector<std::int16_t> samples(frames);
  for (int n = 0; n < frames; ++n) {
    samples[n] = static_cast<std::int16_t>(std::lround(signal[n] / peak * 23000));
  }

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "make_demo_sound: cannot write %s\n", argv[1]);
    return 1;
  }
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames) * 2;
  std::fputs("RIFF", f);
  put(f, 36 + data_bytes, 4);
  std::fputs("WAVEfmt ", f);
  put(f, 16, 4);
  put(f, 1, 2);  // PCM
  put(f, 1, 2);  // mono
  put(f, sample_rate, 4);
  put(f, sample_rate * 2, 4);
  put(f, 2, 2);
  put(f, 16, 2);
  std::fputs("data", f);
  put(f, data_bytes, 4);
  for (std::int16_t s : samples) put(f, static_cast<std::uint16_t>(s), 2);
  if (std::fclose(f) != 0) {
    std::fprintf(stderr, "make_demo_sound: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
