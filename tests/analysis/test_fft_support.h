// Helpers shared by the transform tests: arrays inside guard canaries, ulp
// distances, seeded random data and a direct long-double DFT.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace fft_test {

constexpr int guard_cells = 16;
constexpr double canary_double = -7.25e300;
constexpr int canary_int = 0x5a5a5a5a;

const long double pi_l = 3.141592653589793238462643383279502884L;

// A caller-owned array of exactly `size` cells with canaries on both sides;
// `cells` points at the first usable cell.
template <typename Cell>
struct guarded {
  std::vector<Cell> storage;
  Cell* cells;
  int size;
  Cell canary;

  guarded(int size_, Cell canary_)
      : storage(size_ + 2 * guard_cells, canary_), size(size_), canary(canary_) {
    cells = storage.data() + guard_cells;
  }

  // Cells outside [0, size) that no longer hold the canary.
  int damaged_guards() const {
    int damaged = 0;
    for (int i = 0; i < guard_cells; ++i) {
      damaged += std::memcmp(&storage[i], &canary, sizeof(Cell)) != 0;
      damaged += std::memcmp(&storage[guard_cells + size + i], &canary, sizeof(Cell)) != 0;
    }
    return damaged;
  }
};

inline guarded<double> guarded_doubles(int size) { return guarded<double>(size, canary_double); }
inline guarded<int> guarded_ints(int size) { return guarded<int>(size, canary_int); }

// The sizes that a caller must provide for transforms of up to n doubles:
// the largest power of two not above sqrt(n)/2 (at least 2) index cells and
// n/4 - 2 table cells (none up to n = 8).
inline int index_cells_for(int n) {
  int cells = 2;
  while (4LL * (2 * cells) * (2 * cells) <= n) cells *= 2;
  return cells;
}

inline int table_cells_for(int n) { return n >= 16 ? n / 4 - 2 : 0; }

// Distance in units in the last place between a double and an exact value.
inline long double ulps(double actual, long double exact) {
  double rounded = static_cast<double>(exact);
  int exponent;
  std::frexp(rounded == 0 ? 1e-300 : rounded, &exponent);
  long double ulp = std::ldexp(1.0L, exponent - 53);
  return std::fabs(static_cast<long double>(actual) - exact) / ulp;
}

inline std::uint64_t bits_of(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline int bit_reverse(int k, int width) {
  int r = 0;
  for (int i = 0; i < width; ++i) r |= ((k >> i) & 1) << (width - 1 - i);
  return r;
}

inline int log2_of(int v) {
  int l = 0;
  while ((1 << l) < v) ++l;
  return l;
}

inline std::vector<double> random_points(int n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> data(n);
  for (double& v : data) v = uniform(rng);
  return data;
}

// X[k] = sum_j x[j]·e^(sign·2·pi·i·jk/N) in long double, for n = 2N doubles.
inline std::vector<long double> direct_dft(const double* x, int n, int sign) {
  const int N = n / 2;
  std::vector<long double> out(n, 0.0L);
  for (int k = 0; k < N; ++k) {
    long double re = 0;
    long double im = 0;
    for (int j = 0; j < N; ++j) {
      long double angle =
          sign * 2 * pi_l * static_cast<long double>((static_cast<long long>(j) * k) % N) / N;
      long double c = std::cos(angle);
      long double s = std::sin(angle);
      re += x[2 * j] * c - x[2 * j + 1] * s;
      im += x[2 * j] * s + x[2 * j + 1] * c;
    }
    out[2 * k] = re;
    out[2 * k + 1] = im;
  }
  return out;
}

// Norm of the difference over the norm of the reference.
inline double relative_error(const double* actual, const long double* reference, int n) {
  long double diff = 0;
  long double norm = 0;
  for (int i = 0; i < n; ++i) {
    long double d = actual[i] - reference[i];
    diff += d * d;
    norm += reference[i] * reference[i];
  }
  return static_cast<double>(std::sqrt(diff / norm));
}

// Largest absolute deviation from an expected array.
inline double max_abs_error(const double* actual, const std::vector<double>& expected) {
  double worst = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    worst = std::fmax(worst, std::fabs(actual[i] - expected[i]));
  return worst;
}

}  // namespace fft_test
