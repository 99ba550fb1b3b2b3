// The fixed-size kernels against their definitions, on segments that hold
// only the cells each kernel may read.
#include "analysis/analysis_internal.h"
#include "analysis/fft_variants.h"
#include "test_fft_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

using namespace fft_test;

namespace {

using kernel_fn = void (*)(double*, const double*);

// Selects how kernel_definition reads each output position; only natural_neg flips the exponent to
// negative, and the other three kinds sum z_j·e^(+2 pi i j f / M).
enum kernel_kind { plain, shifted, natural_pos, natural_neg };

// One row per kernel gives its size in complex points, its output order, how many segment cells it
// is handed and which of them it may read; the lambda rows wrap kernels that take no segment.
struct kernel_case {
  const char* name;
  kernel_fn run;
  int points;
  kernel_kind kind;
  int segment_cells;            // the segment handed over: 4 or 16 cells
  std::vector<int> cells_read;  // every other cell is poisoned
  // Rows marked true are skipped at run time on a CPU without AVX2, so the table may list them
  // whenever the variant is compiled in.
  bool needs_avx2 = false;
};

// The public kernels, and each instruction-set variant behind them.
const kernel_case kernel_cases[] = {
    {"fft_kernel16", fft_kernel16, 16, plain, 4, {1, 2, 3}},
    {"fft_kernel16_shifted", fft_kernel16_shifted, 16, shifted, 16, {1, 4, 5, 6, 7, 8, 9}},
    {"fft_kernel8", fft_kernel8, 8, plain, 4, {1}},
    {"fft_kernel8_shifted", fft_kernel8_shifted, 8, shifted, 4, {1, 2, 3}},
    {"fft_kernel8_portable", fft_kernel8_portable, 8, plain, 4, {1}},
    {"fft_kernel8_shifted_portable", fft_kernel8_shifted_portable, 8, shifted, 4, {1, 2, 3}},
#if defined(FFT_HAVE_AVX2_PATH)
    {"fft_kernel8_avx2", fft_kernel8_avx2, 8, plain, 4, {1}, true},
    {"fft_kernel8_shifted_avx2", fft_kernel8_shifted_avx2, 8, shifted, 4, {1, 2, 3}, true},
#endif
    {"fft_kernel4_pos",
     [](double* b, const double*) { fft_kernel4_pos(b); },
     4,
     natural_pos,
     4,
     {}},
    {"fft_kernel4_neg",
     [](double* b, const double*) { fft_kernel4_neg(b); },
     4,
     natural_neg,
     4,
     {}},
    {"fft_kernel2", [](double* b, const double*) { fft_kernel2(b); }, 2, natural_pos, 4, {}},
};

// A copy of the real segment (taken from a table built for T = 1024) in which
// every cell that the kernel must not read is NaN.
std::vector<double> poisoned_segment(const kernel_case& c) {
  std::vector<int> work(64);
  std::vector<double> table(1024);
  fft_build_tables(1024, work.data(), table.data());
  // The segment starts 2·segment_cells doubles before the table's end. That is cell 1016 for 4
  // cells and cell 992 for 16, the same offsets that KnownTransforms and Kernel8SameWithAnySegment
  // use.
  const double* real = table.data() + 1024 - 2 * c.segment_cells;
  std::vector<double> segment(c.segment_cells, std::numeric_limits<double>::quiet_NaN());
  // Any read outside cells_read pulls NaN into the output and fails the tolerance check; kernels
  // with an empty list get an all-NaN segment and must not read it at all.
  for (int cell : c.cells_read) segment[cell] = real[cell];
  return segment;
}

// Y[p] by definition: the frequency that position p holds is bitrev(p) for
// the plain kernels, half a bin above it for the shifted ones, p itself for
// the natural-order kernels.
std::vector<long double> kernel_definition(const kernel_case& c, const std::vector<double>& z) {
  const int M = c.points;
  // Bit width of a position. For example, M = 16 gives 4, so plain position 1 holds frequency 8
  // and shifted position 1 holds 8.5.
  const int width = log2_of(M);
  std::vector<long double> y(2 * M);
  for (int p = 0; p < M; ++p) {
    long double frequency = 0;
    long double sign = 1;
    switch (c.kind) {
      case plain: frequency = bit_reverse(p, width); break;
      case shifted: frequency = bit_reverse(p, width) + 0.5L; break;
      case natural_pos: frequency = p; break;
      case natural_neg:
        frequency = p;
        sign = -1;
        break;
    }
    long double re = 0;
    long double im = 0;
    for (int j = 0; j < M; ++j) {
      // The half-bin shift of the shifted kernels enters only here, as a non-integer frequency in
      // the angle.
      const long double angle = sign * 2 * pi_l * j * frequency / M;
      // Accumulates z_j times e^(i·angle), the complex product written out as its real and
      // imaginary parts.
      re += z[2 * j] * std::cos(angle) - z[2 * j + 1] * std::sin(angle);
      im += z[2 * j] * std::sin(angle) + z[2 * j + 1] * std::cos(angle);
    }
    y[2 * p] = re;
    y[2 * p + 1] = im;
  }
  return y;
}

TEST(FftKernels, MatchTheirDefinitionReadingOnlyTheirCells) {
  for (const kernel_case& c : kernel_cases) {
    if (c.needs_avx2 && !fft_cpu_has_avx2()) continue;
    // Built once per kernel and shared by all four seeds, so a write into it by any run shows up
    // in the bit comparison after the seed loop.
    const std::vector<double> segment = poisoned_segment(c);
    const std::vector<double> segment_before = segment;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      const std::vector<double> z = random_points(2 * c.points, seed);
      // Guard canaries around exactly 2·points doubles catch writes past either end of the block.
      auto block = guarded_doubles(2 * c.points);
      std::copy(z.begin(), z.end(), block.cells);
      c.run(block.cells, segment.data());
      const std::vector<long double> expected = kernel_definition(c, z);
      for (int i = 0; i < 2 * c.points; ++i) {
        // Absolute tolerance per double against the long-double definition.
        EXPECT_NEAR(block.cells[i], static_cast<double>(expected[i]), 4e-15)
            << c.name << " seed " << seed << ", double " << i;
      }
      EXPECT_EQ(block.damaged_guards(), 0) << c.name << ": written outside its block";
    }
    // Compared by bit pattern, because NaN cells never compare equal with ==.
    for (std::size_t i = 0; i < segment.size(); ++i)
      EXPECT_EQ(bits_of(segment[i]), bits_of(segment_before[i]))
          << c.name << ": segment cell " << i << " changed";
  }
}

// Inputs whose transform is known in closed form.
struct identity_case {
  const char* name;
  kernel_fn run;
  int points;
  std::vector<std::complex<double>> input;   // empty: generated below
  double input_turns;                        // z_j = e(input_turns·j) when input is empty
  std::vector<std::complex<double>> output;  // empty: peak of `peak` at `peak_at`, 0 elsewhere
  double peak;
  int peak_at;
};

std::vector<std::complex<double>> unit_impulse(int points) {
  // Points other than 0 stay value-initialized to 0.
  std::vector<std::complex<double>> v(points);
  v[0] = 1.0;
  return v;
}

std::vector<std::complex<double>> all_ones(int points) {
  return std::vector<std::complex<double>>(points, 1.0);
}

const std::complex<double> I(0.0, 1.0);

// For kernel16 of e(-j/16), the sum of e^(2 pi i j (f - 1)/16) is 16 only at f = 1, and
// bit_reverse(1, 4) = 8 puts it at position 8. For kernel8, f = 3, and 011 reversed is 110 = 6.
// For kernel16_shifted, -1/32 turns per point is minus half a bin, which cancels the shift at f =
// 0, so the peak sits at position 0.
const identity_case identity_cases[] = {
    {"kernel16 of an impulse", fft_kernel16, 16, unit_impulse(16), 0, all_ones(16), 0, 0},
    {"kernel16_shifted of an impulse", fft_kernel16_shifted, 16, unit_impulse(16), 0, all_ones(16),
     0, 0},
    {"kernel8 of an impulse", fft_kernel8, 8, unit_impulse(8), 0, all_ones(8), 0, 0},
    {"kernel8_shifted of an impulse", fft_kernel8_shifted, 8, unit_impulse(8), 0, all_ones(8), 0,
     0},
    {"kernel16 of ones", fft_kernel16, 16, all_ones(16), 0, {}, 16, 0},
    {"kernel16 of e(-j/16): frequency 1 sits at position 8",
     fft_kernel16,
     16,
     {},
     -1.0 / 16,
     {},
     16,
     8},
    {"kernel8 of e(-3j/8): frequency 3 sits at position 6", fft_kernel8, 8, {}, -3.0 / 8, {}, 8, 6},
    {"kernel16_shifted of e(-j/32)", fft_kernel16_shifted, 16, {}, -1.0 / 32, {}, 16, 0},
    {"kernel8_shifted of e(-j/16)", fft_kernel8_shifted, 8, {}, -1.0 / 16, {}, 8, 0},
    {"kernel4_pos of (0, 1, 0, 0)",
     [](double* b, const double*) { fft_kernel4_pos(b); },
     4,
     {0.0, 1.0, 0.0, 0.0},
     0,
     {1.0, I, -1.0, -I},
     0,
     0},
    {"kernel4_neg of (0, 1, 0, 0)",
     [](double* b, const double*) { fft_kernel4_neg(b); },
     4,
     {0.0, 1.0, 0.0, 0.0},
     0,
     {1.0, -I, -1.0, I},
     0,
     0},
    {"kernel2 of (1, 2)",
     [](double* b, const double*) { fft_kernel2(b); },
     2,
     {1.0, 2.0},
     0,
     {3.0, -1.0},
     0,
     0},
    {"kernel2 of (i, i)",
     [](double* b, const double*) { fft_kernel2(b); },
     2,
     {I, I},
     0,
     {2.0 * I, 0.0},
     0,
     0},
};

TEST(FftKernels, KnownTransforms) {
  std::vector<int> work(64);
  std::vector<double> table(1024);
  fft_build_tables(1024, work.data(), table.data());
  for (const identity_case& c : identity_cases) {
    // The 16-cell segment for kernel16_shifted, the 4-cell one otherwise.
    const double* segment = table.data() + 1024 - (c.run == fft_kernel16_shifted ? 32 : 8);
    std::vector<double> block(2 * c.points);
    for (int j = 0; j < c.points; ++j) {
      std::complex<double> z =
          c.input.empty() ? std::polar(1.0, 2 * M_PI * c.input_turns * j) : c.input[j];
      block[2 * j] = z.real();
      block[2 * j + 1] = z.imag();
    }
    c.run(block.data(), segment);
    for (int p = 0; p < c.points; ++p) {
      std::complex<double> expected =
          c.output.empty() ? std::complex<double>(p == c.peak_at ? c.peak : 0.0) : c.output[p];
      std::complex<double> actual(block[2 * p], block[2 * p + 1]);
      // The error is measured as the magnitude of the complex difference at each position.
      EXPECT_LT(std::abs(actual - expected), 1e-14)
          << c.name << ", position " << p << ": expected " << expected << ", got " << actual;
    }
  }
}

// kernel8 reads cell 1 alone, which every segment shares, so the 16-double
// transform may hand it the table's first cell.
TEST(FftKernels, Kernel8SameWithAnySegment) {
  std::vector<int> work(64);
  std::vector<double> table(1024);
  fft_build_tables(1024, work.data(), table.data());
  const std::vector<double> z = random_points(16, 7);
  std::vector<double> at_start = z;
  std::vector<double> at_tail = z;
  fft_kernel8(at_start.data(), table.data());
  // The same input runs with two segments: the table's first cell and the 4-cell segment at cell
  // 1016.
  fft_kernel8(at_tail.data(), table.data() + 1024 - 8);
  // Bit-for-bit equality rather than a tolerance, so both runs must have read identical values.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(bits_of(at_start[i]), bits_of(at_tail[i])) << "double " << i;
}

}  // namespace
