// The cepstral smoothing chain: floor, lifter bounds, scale and edge rows.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "viewers/cepstrum/cepstral_smooth.h"

namespace {

constexpr int n = 512;
constexpr int rows = n / 2 + 1;
constexpr lifter_half low = lifter_half::low_quefrency_part;
constexpr lifter_half high = lifter_half::high_quefrency_part;

// The arrays one channel's chain works on, sized exactly as a viewer sizes
// them, so that the sanitizer build sees any access beyond them.
struct chain {
  std::vector<double> complex_work = std::vector<double>(2 * n);
  std::vector<double> display_column = std::vector<double>(n);
  std::vector<int> fft_index_work =
      std::vector<int>(static_cast<int>((std::sqrt(2.0 * n) + 2.0) * 4.0) / sizeof(int));
  std::vector<double> fft_trig_table = std::vector<double>(n);

  // spectrum: N points (re, im). Returns display rows 0 ... N/2.
  std::vector<double> smooth(const std::vector<std::pair<double, double>>& spectrum, int cutoff,
                             lifter_half half, double scale) {
    for (int k = 0; k < n; ++k) {
      complex_work[2 * k] = spectrum[k].first;
      complex_work[2 * k + 1] = spectrum[k].second;
    }
    cepstral_smooth(complex_work.data(), display_column.data(), n, cutoff, half, scale,
                    fft_index_work.data(), fft_trig_table.data());
    return {display_column.begin(), display_column.begin() + rows};
  }
};

const char* half_name(lifter_half half) { return half == low ? "low" : "high"; }

// Rows 0 and N/2 hold half of what the rows between hold.
void expect_rows(const std::vector<double>& actual, const std::vector<double>& unhalved,
                 double relative_tolerance, const char* why) {
  for (int k = 0; k < rows; ++k) {
    const double expected = (k == 0 || k == n / 2) ? 0.5 * unhalved[k] : unhalved[k];
    ASSERT_NEAR(actual[k], expected, relative_tolerance * std::fabs(expected))
        << why << ": row " << k;
  }
}

// The spectrum of a real frame (X[N - k] the conjugate of X[k]) with every
// kind of bin: ordinary, purely imaginary, zero (to be floored) and small
// but positive (not to be floored).
std::vector<std::pair<double, double>> varied_spectrum() {
  std::vector<std::pair<double, double>> spectrum(n);
  for (int k = 1; k < n / 2; ++k) {
    spectrum[k] = {0.3 + 2.0 * std::sin(0.37 * k), 1.5 * std::cos(0.11 * k * k)};
  }
  spectrum[0] = {2.0, 0.0};
  spectrum[3] = {0.0, -0.7};
  spectrum[5] = {0.0, 0.0};
  spectrum[7] = {0.005, 0.0};
  spectrum[9] = {0.0, -0.005};
  spectrum[n / 2] = {0.0, 0.0};
  for (int k = 1; k < n / 2; ++k) spectrum[n - k] = {spectrum[k].first, -spectrum[k].second};
  return spectrum;
}

double floored_magnitude(std::pair<double, double> point) {
  const double m = std::hypot(point.first, point.second);
  return m > 0.0 ? m : magnitude_floor;
}

struct silence_case {
  const char* why;
  lifter_half half;
  int cutoff;
  double scale;
  double inner;  // rows 1 ... N/2 - 1
};

// Silence floors every bin to 0.01; only the cepstrum's index 0 is nonzero,
// and the low part keeps it while the high part drops it.
TEST(CepstralSmooth, ZeroSpectrumGivesTheScaledFloorOrTheScale) {
  const silence_case cases[] = {
      {"envelope at 44100 Hz: 8 x 0.01", low, 73, 8.0, 0.08},
      {"envelope at 8000 Hz", low, 13, 8.0, 0.08},
      {"fine structure at 44100 Hz: exp(0)", high, 55, 1.0, 1.0},
      {"fine structure at 8000 Hz", high, 10, 1.0, 1.0},
  };
  chain c;
  const std::vector<std::pair<double, double>> zeros(n, {0.0, 0.0});
  for (const silence_case& s : cases) {
    expect_rows(c.smooth(zeros, s.cutoff, s.half, s.scale), std::vector<double>(rows, s.inner),
                1e-12, s.why);
  }
}

struct whole_lifter_case {
  const char* why;
  lifter_half half;
  int cutoff;
  double scale;
};

// With every coefficient kept the two transforms undo each other: each row
// is the scaled magnitude of its bin, floored only where it is 0.
TEST(CepstralSmooth, LifterKeepingEverythingGivesBackTheScaledMagnitudes) {
  const whole_lifter_case cases[] = {
      {"high part, cutoff 0", high, 0, 1.0},
      {"high part, cutoff 0, scale 8", high, 0, 8.0},
      {"low part, cutoff N/2 + 1", low, n / 2 + 1, 8.0},
      {"low part, cutoff far above N", low, 1'000'000, 1.0},
  };
  const std::vector<std::pair<double, double>> spectrum = varied_spectrum();
  std::vector<double> unhalved(rows);
  for (int k = 0; k < rows; ++k) unhalved[k] = floored_magnitude(spectrum[k]);
  ASSERT_EQ(unhalved[5], 0.01);
  ASSERT_EQ(unhalved[7], 0.005);
  chain c;
  for (const whole_lifter_case& w : cases) {
    std::vector<double> scaled = unhalved;
    for (double& v : scaled) v *= w.scale;
    expect_rows(c.smooth(spectrum, w.cutoff, w.half, w.scale), scaled, 1e-11, w.why);
  }
}

// With nothing kept the liftered log spectrum is 0 whatever the sound.
TEST(CepstralSmooth, EmptyLifterGivesTheScaleAlone) {
  const whole_lifter_case cases[] = {
      {"low part, cutoff 0", low, 0, 8.0},
      {"high part, cutoff N/2 + 1", high, n / 2 + 1, 1.0},
      {"high part, cutoff far above N", high, 1'000'000, 1.0},
  };
  chain c;
  for (const whole_lifter_case& e : cases) {
    expect_rows(c.smooth(varied_spectrum(), e.cutoff, e.half, e.scale),
                std::vector<double>(rows, e.scale), 1e-12, e.why);
  }
}

struct index_range {
  int first;
  int last;
};

struct kept_range_case {
  const char* why;
  int cutoff;
  lifter_half half;
  std::vector<index_range> kept;
  int count;
};

TEST(CepstralSmooth, LifterKeepsExactlyItsRange) {
  const kept_range_case cases[] = {
      {"8000 Hz / 600", 13, low, {{0, 12}, {500, 511}}, 25},
      {"8000 Hz / 600", 13, high, {{13, 499}}, 487},
      {"8000 Hz / 800", 10, low, {{0, 9}, {503, 511}}, 19},
      {"8000 Hz / 800", 10, high, {{10, 502}}, 493},
      {"44100 Hz / 600", 73, low, {{0, 72}, {440, 511}}, 145},
      {"44100 Hz / 600", 73, high, {{73, 439}}, 367},
      {"44100 Hz / 800", 55, low, {{0, 54}, {458, 511}}, 109},
      {"44100 Hz / 800", 55, high, {{55, 457}}, 403},
      {"48000 Hz / 600", 80, low, {{0, 79}, {433, 511}}, 159},
      {"48000 Hz / 600", 80, high, {{80, 432}}, 353},
      {"48000 Hz / 800", 60, low, {{0, 59}, {453, 511}}, 119},
      {"48000 Hz / 800", 60, high, {{60, 452}}, 393},
      {"cutoff 0: low part empty", 0, low, {}, 0},
      {"cutoff 0: high part whole", 0, high, {{0, 511}}, 512},
      {"cutoff 1: low part holds index 0 alone", 1, low, {{0, 0}}, 1},
      {"cutoff N/2: high part holds N/2 alone", 256, high, {{256, 256}}, 1},
      {"cutoff N/2: low part all but N/2", 256, low, {{0, 255}, {257, 511}}, 511},
      {"cutoff N/2 + 1: low part whole", 257, low, {{0, 511}}, 512},
      {"cutoff N/2 + 1: high part empty", 257, high, {}, 0},
      {"cutoff far above N: high part empty", 400'000, high, {}, 0},
  };
  // Point n carries 1000 + n in its real part and a nonzero imaginary part,
  // which the lifter must not keep.
  std::vector<double> cepstrum(2 * n);
  for (const kept_range_case& k : cases) {
    for (int i = 0; i < n; ++i) {
      cepstrum[2 * i] = 1000.0 + i;
      cepstrum[2 * i + 1] = -1.0 - i;
    }
    std::vector<bool> expected(n, false);
    for (const index_range& r : k.kept) {
      for (int i = r.first; i <= r.last; ++i) expected[i] = true;
    }
    lifter_cepstrum(cepstrum.data(), n, k.cutoff, k.half);
    int count = 0;
    for (int i = 0; i < n; ++i) {
      const double want = expected[i] ? 1000.0 + i : 0.0;
      ASSERT_EQ(cepstrum[2 * i], want)
          << k.why << " (" << half_name(k.half) << " part, cutoff " << k.cutoff << "): index " << i;
      ASSERT_EQ(cepstrum[2 * i + 1], 0.0) << k.why << ": imaginary part of index " << i;
      ASSERT_EQ(lifter_keeps(i, n, k.cutoff, k.half), expected[i]) << k.why << ": index " << i;
      count += expected[i] ? 1 : 0;
    }
    EXPECT_EQ(count, k.count) << k.why << " (" << half_name(k.half) << " part)";
  }
}

struct boundary_case {
  const char* why;
  lifter_half half;
  int cutoff;
  int quefrency;  // of the cosine in the log spectrum
  bool kept;
  double scale;
};

// Through the whole chain: a log spectrum a * cos(2 pi q k / N) has its
// cepstrum at q and N - q alone, so the rows show either the spectrum
// itself (q kept) or the bare scale (q dropped).
TEST(CepstralSmooth, LifterBoundsHoldThroughTheChain) {
  const boundary_case cases[] = {
      {"low part keeps Q - 1", low, 73, 72, true, 8.0},
      {"low part drops Q", low, 73, 73, false, 8.0},
      {"high part keeps Q", high, 55, 55, true, 1.0},
      {"high part drops Q - 1", high, 55, 54, false, 1.0},
      {"high part at cutoff N/2 keeps N/2", high, 256, 256, true, 1.0},
      {"high part at cutoff N/2 drops N/2 - 1", high, 256, 255, false, 1.0},
      {"low part at cutoff N/2 drops N/2", low, 256, 256, false, 8.0},
      {"low part at cutoff N/2 keeps N/2 - 1", low, 256, 255, true, 8.0},
  };
  constexpr double a = 0.75;
  chain c;
  for (const boundary_case& b : cases) {
    std::vector<std::pair<double, double>> spectrum(n);
    std::vector<double> unhalved(rows);
    for (int k = 0; k < n; ++k) {
      const double m = std::exp(a * std::cos(2.0 * std::numbers::pi * b.quefrency * k / n));
      spectrum[k] = {m, 0.0};
      if (k < rows) unhalved[k] = b.scale * (b.kept ? m : 1.0);
    }
    expect_rows(c.smooth(spectrum, b.cutoff, b.half, b.scale), unhalved, 1e-10, b.why);
  }
}

}  // namespace
