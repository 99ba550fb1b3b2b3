// fft_complex on every path of its dispatch, and the contract on the
// caller's two work arrays.
#include "analysis/analysis.h"
#include "analysis/analysis_internal.h"
#include "test_fft_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <limits>

using namespace fft_test;

namespace {

// One length per path: 1 point, the 2- and 4-point kernels, the 8- and
// 16-point kernels with their permutations, the small leaves, a single leaf,
// and the walk with leaves of 256 doubles (the viewers' lengths).
const int path_lengths[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 4096};

const int signs[] = {-1, 0, 1};

// Arrays of exactly the sizes that a caller must provide for n, inside
// guard canaries, with cell 0 set to 0 as the viewers do.
struct work_arrays {
  guarded<int> work;
  guarded<double> table;
  explicit work_arrays(int n)
      : work(guarded_ints(index_cells_for(n))), table(guarded_doubles(table_cells_for(n))) {
    work.cells[0] = 0;
  }
};

double tolerance(int n) {
  const int N = n / 2;
  return 4e-16 * N * (log2_of(N) + 1) + 1e-300;
}

std::complex<double> point_of(const double* data, int k) { return {data[2 * k], data[2 * k + 1]}; }

// Signals with a closed-form transform.
enum signal_kind { impulse, constant, tone };

struct signal_case {
  const char* name;
  signal_kind kind;
};

const signal_case signal_cases[] = {
    {"unit impulse at point 0 gives 1 everywhere", impulse},
    {"constant 1 gives N at point 0", constant},
    {"e^(+2 pi i j k0/N) gives N at k0 (sign -1) or N - k0 (sign >= 0)", tone},
};

TEST(FftComplex, ClosedFormSignalsOnEveryPath) {
  for (int n : path_lengths) {
    const int N = n / 2;
    const int k0 = N > 2 ? N / 2 - 1 : 0;
    for (const signal_case& s : signal_cases) {
      for (int sign : signs) {
        work_arrays arrays(n);
        auto data = guarded_doubles(n);
        for (int j = 0; j < N; ++j) {
          std::complex<double> x =
              s.kind == impulse ? (j == 0 ? 1.0 : 0.0)
              : s.kind == constant
                  ? 1.0
                  : std::polar(1.0, 2 * M_PI * ((static_cast<long long>(j) * k0) % N) / N);
          data.cells[2 * j] = x.real();
          data.cells[2 * j + 1] = x.imag();
        }
        fft_complex(n, sign, data.cells, arrays.work.cells, arrays.table.cells);
        const int peak_at = sign < 0 ? k0 : (N - k0) % N;
        double worst = 0;
        for (int k = 0; k < N; ++k) {
          std::complex<double> expected = s.kind == impulse    ? 1.0
                                          : s.kind == constant ? (k == 0 ? N : 0.0)
                                                               : (k == peak_at ? N : 0.0);
          worst = std::fmax(worst, std::abs(point_of(data.cells, k) - expected));
        }
        EXPECT_LE(worst, tolerance(n)) << s.name << ": n=" << n << " sign " << sign;
        EXPECT_EQ(data.damaged_guards(), 0) << "n=" << n << " sign " << sign << ": data";
        EXPECT_EQ(arrays.work.damaged_guards(), 0)
            << "n=" << n << " sign " << sign << ": index work";
        EXPECT_EQ(arrays.table.damaged_guards(), 0) << "n=" << n << " sign " << sign << ": table";
      }
    }
  }
}

TEST(FftComplex, ShortestLengthsExactly) {
  const std::complex<double> I(0, 1);
  struct short_case {
    const char* name;
    int n;
    int sign;
    std::vector<std::complex<double>> input;
    std::vector<std::complex<double>> output;
  };
  const short_case cases[] = {
      {"1 point is the identity", 2, -1, {{0.25, -3.5}}, {{0.25, -3.5}}},
      {"1 point is the identity", 2, 1, {{0.25, -3.5}}, {{0.25, -3.5}}},
      {"2 points: sum and difference", 4, -1, {{1, 2}, {3, -5}}, {{4, -3}, {-2, 7}}},
      {"2 points: sum and difference", 4, 0, {{1, 2}, {3, -5}}, {{4, -3}, {-2, 7}}},
      {"4 points, sign +", 8, 1, {0.0, 1.0, 0.0, 0.0}, {1.0, I, -1.0, -I}},
      {"4 points, sign 0", 8, 0, {0.0, 1.0, 0.0, 0.0}, {1.0, I, -1.0, -I}},
      {"4 points, sign -", 8, -1, {0.0, 1.0, 0.0, 0.0}, {1.0, -I, -1.0, I}},
  };
  for (const short_case& c : cases) {
    work_arrays arrays(c.n);
    auto data = guarded_doubles(c.n);
    for (int k = 0; k < c.n / 2; ++k) {
      data.cells[2 * k] = c.input[k].real();
      data.cells[2 * k + 1] = c.input[k].imag();
    }
    fft_complex(c.n, c.sign, data.cells, arrays.work.cells, arrays.table.cells);
    for (int k = 0; k < c.n / 2; ++k)
      EXPECT_EQ(point_of(data.cells, k), c.output[k])
          << c.name << ", sign " << c.sign << ", point " << k;
    EXPECT_EQ(arrays.work.cells[0], c.n / 4) << c.name;
    EXPECT_EQ(arrays.work.cells[1], 1) << c.name;
    EXPECT_EQ(arrays.table.damaged_guards(), 0) << c.name << ": the table must not be touched";
  }
}

// The 16-point path reads cell 1 of the table (cos(pi/4)) and nothing else.
TEST(FftComplex, EightPointsReadOnlyTableCellOne) {
  for (int sign : {-1, 1}) {
    std::vector<int> work(2);
    std::vector<double> table(2);
    fft_build_tables(4, work.data(), table.data());
    table[0] = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> x = random_points(16, 8);
    std::vector<double> data = x;
    fft_complex(16, sign, data.data(), work.data(), table.data());
    const std::vector<long double> expected = direct_dft(x.data(), 16, sign);
    EXPECT_LE(relative_error(data.data(), expected.data(), 16), 1e-15) << "sign " << sign;
  }
}

TEST(FftComplex, SymmetriesOnEveryPath) {
  for (int n : path_lengths) {
    const int N = n / 2;
    // sign 0 is sign +1, bit for bit.
    const std::vector<double> x = random_points(n, n + 1);
    std::vector<double> zero = x;
    std::vector<double> plus = x;
    work_arrays a(n);
    fft_complex(n, 0, zero.data(), a.work.cells, a.table.cells);
    fft_complex(n, 1, plus.data(), a.work.cells, a.table.cells);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(bits_of(zero[i]), bits_of(plus[i]))
          << "n=" << n << ": sign 0 differs from +1 at double " << i;

    // A real input has a Hermitian transform: X[N-k] = conj X[k], X[0]
    // and X[N/2] real.
    for (int sign : {-1, 1}) {
      std::vector<double> real = x;
      for (int j = 0; j < N; ++j) real[2 * j + 1] = 0.0;
      fft_complex(n, sign, real.data(), a.work.cells, a.table.cells);
      double worst = std::fabs(real[1]) + (N > 1 ? std::fabs(real[N + 1]) : 0.0);
      for (int k = 1; k < N; ++k)
        worst = std::fmax(
            worst, std::abs(point_of(real.data(), N - k) - std::conj(point_of(real.data(), k))));
      EXPECT_LE(worst, tolerance(n))
          << "n=" << n << " sign " << sign << ": real input not Hermitian";
    }

    // Sign -1 then +1 returns N times the input.
    std::vector<double> round_trip = x;
    fft_complex(n, -1, round_trip.data(), a.work.cells, a.table.cells);
    fft_complex(n, 1, round_trip.data(), a.work.cells, a.table.cells);
    double worst = 0;
    for (int i = 0; i < n; ++i) worst = std::fmax(worst, std::fabs(round_trip[i] / N - x[i]));
    EXPECT_LE(worst, 1e-15 * (log2_of(N) + 1)) << "n=" << n << ": round trip";
  }
}

// Tables built for 4096 doubles serve every shorter length as they are.
TEST(FftComplex, LongerBuildServesShorterLengthsUntouched) {
  std::vector<int> work(66);
  std::vector<double> table(2048);
  std::vector<double> data(4096);
  work[0] = 0;
  fft_complex(4096, -1, data.data(), work.data(), table.data());
  ASSERT_EQ(work[0], 1024);
  const std::vector<int> work_before = work;
  const std::vector<double> table_before = table;
  for (int n : {2048, 1024, 256, 64, 32, 16, 8, 4}) {
    for (int sign : {-1, 1}) {
      const std::vector<double> x = random_points(n, n * 3 + sign);
      std::vector<double> y = x;
      fft_complex(n, sign, y.data(), work.data(), table.data());
      const std::vector<long double> expected = direct_dft(x.data(), n, sign);
      EXPECT_LE(relative_error(y.data(), expected.data(), n), 1e-15)
          << "n=" << n << " sign " << sign;
      EXPECT_EQ(work, work_before) << "n=" << n << ": index work rewritten";
      int changed = 0;
      for (std::size_t i = 0; i < table.size(); ++i)
        changed += bits_of(table[i]) != bits_of(table_before[i]);
      EXPECT_EQ(changed, 0) << "n=" << n << ": table rewritten";
    }
  }
}

TEST(FftComplex, RebuildsWhenCellZeroIsZeroOrTooSmall) {
  std::vector<int> work(66);
  std::vector<double> table(2048);
  std::vector<int> fresh_work(66);
  std::vector<double> fresh_table(2048);
  fft_build_tables(1024, fresh_work.data(), fresh_table.data());

  // Cell 0 = 0 over a table full of NaN: the call must build before use.
  std::fill(table.begin(), table.end(), std::numeric_limits<double>::quiet_NaN());
  work[0] = 0;
  const std::vector<double> x = random_points(4096, 40);
  std::vector<double> y = x;
  fft_complex(4096, -1, y.data(), work.data(), table.data());
  EXPECT_EQ(work[0], 1024);
  for (int i = 0; i < 1022; ++i)
    EXPECT_EQ(bits_of(table[i]), bits_of(fresh_table[i])) << "cell 0 = 0: table cell " << i;
  const std::vector<long double> expected = direct_dft(x.data(), 4096, -1);
  EXPECT_LE(relative_error(y.data(), expected.data(), 4096), 1e-15);

  // A build for 1024 doubles does not serve 4096: the call builds for 1024.
  fft_complex(1024, 1, y.data(), work.data(), table.data());
  work[0] = 0;
  fft_complex(1024, 1, y.data(), work.data(), table.data());
  ASSERT_EQ(work[0], 256);
  y = x;
  fft_complex(4096, -1, y.data(), work.data(), table.data());
  EXPECT_EQ(work[0], 1024);
  for (int cell = 0; cell < 32; ++cell)
    EXPECT_EQ(work[cell], fresh_work[cell]) << "rebuilt index work cell " << cell;
  EXPECT_LE(relative_error(y.data(), expected.data(), 4096), 1e-15);
}

// The rule as a caller who keeps the arrays meets it: a build serves every
// length up to the one it was made for, unchanged; a longer length, or cell
// 0 set to 0, builds again. Everything around the table holds NaN, so a
// transform that ran on a stale build (reading a longer length's segments
// from before the table's first cell) cannot come out right.
struct table_rule_case {
  const char* why;
  int built_for;  // the length of the call that made the arrays
  bool forget;    // the caller then sets cell 0 to 0 and spoils the table
  int n;          // the length of the next call
  bool builds;
};

TEST(FftComplex, ABuildServesShorterLengthsAndALongerOneBuildsAgain) {
  const table_rule_case cases[] = {
      {"the same length again", 1024, false, 1024, false},
      {"n/2 after n", 1024, false, 512, false},
      {"the first length with a table after n", 1024, false, 16, false},
      {"n after n/2", 512, false, 1024, true},
      {"n after n/4", 256, false, 1024, true},
      {"the mel length after the linear one", 1024, false, 4096, true},
      {"cell 0 = 0 after a build for the same length", 1024, true, 1024, true},
  };
  constexpr int longest = 4096;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const table_rule_case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<int> work(index_cells_for(longest) + 2, 0);
    std::vector<double> padded_table(3 * longest, nan);  // the table in the middle third
    double* table = padded_table.data() + longest;
    std::vector<double> first = random_points(c.built_for, 7);
    work[0] = 0;
    fft_complex(c.built_for, -1, first.data(), work.data(), table);
    if (c.forget) {
      work[0] = 0;
      std::fill(table, table + longest, nan);
    }
    const std::vector<int> work_before = work;
    const std::vector<double> table_before(table, table + longest);

    const std::vector<double> x = random_points(c.n, 11);
    std::vector<double> y = x;
    fft_complex(c.n, -1, y.data(), work.data(), table);
    const std::vector<long double> expected = direct_dft(x.data(), c.n, -1);
    EXPECT_LE(relative_error(y.data(), expected.data(), c.n), 1e-15) << "transform of " << c.n;

    if (c.builds) {
      std::vector<int> fresh_work(work.size());
      std::vector<double> fresh_table(longest);
      fft_build_tables(c.n / 4, fresh_work.data(), fresh_table.data());
      EXPECT_EQ(work[0], c.n / 4) << "cell 0 after the build";
      for (int cell = 0; cell < index_cells_for(c.n); ++cell)
        EXPECT_EQ(work[cell], fresh_work[cell]) << "index work cell " << cell;
      for (int cell = 0; cell < table_cells_for(c.n); ++cell)
        ASSERT_EQ(bits_of(table[cell]), bits_of(fresh_table[cell])) << "table cell " << cell;
    } else {
      EXPECT_EQ(work, work_before) << "index work rewritten";
      for (int cell = 0; cell < longest; ++cell)
        ASSERT_EQ(bits_of(table[cell]), bits_of(table_before[cell])) << "table cell " << cell;
    }
  }
}

TEST(FftComplex, InvalidLengthsTouchNothing) {
  for (int n : {0, 1, 3, 6, 12, 100, 1000, 4095, -1, -2, -4, -1024}) {
    for (int sign : {-1, 1}) {
      auto data = guarded_doubles(0);
      auto work = guarded_ints(0);
      auto table = guarded_doubles(0);
      fft_complex(n, sign, data.cells, work.cells, table.cells);
      EXPECT_EQ(data.damaged_guards(), 0) << "n=" << n << " sign " << sign << ": data touched";
      EXPECT_EQ(work.damaged_guards(), 0)
          << "n=" << n << " sign " << sign << ": index work touched";
      EXPECT_EQ(table.damaged_guards(), 0) << "n=" << n << " sign " << sign << ": table touched";
      // Not even a read: null arrays must survive the refusal.
      fft_complex(n, sign, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace
