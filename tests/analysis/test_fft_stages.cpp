// Split-radix stages against their formulas, the leaves against the DFT
// they complete, and the walk over the leaf blocks against its listed order.
#include "analysis/analysis_internal.h"
#include "analysis/fft_variants.h"
#include "test_fft_support.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <string>

using namespace fft_test;

namespace {

using cxl = std::complex<long double>;

// Long-double imaginary unit, used to form the a ± ic and (a - c) ± i(b - d) terms of the
// reference formulas.
const cxl I_l(0.0L, 1.0L);
const double nan_value = std::numeric_limits<double>::quiet_NaN();

// Complex point p of an interleaved array has its real part at double 2p and its imaginary part at
// 2p + 1, so p = 3 reads doubles 6 and 7.
cxl point(const std::vector<double>& v, int p) { return cxl(v[2 * p], v[2 * p + 1]); }

// e(turns) = exp(2·pi·i·turns) in long double: turns = 1/8 gives cos(pi/4) + i·sin(pi/4), and
// negative turns rotate the other way.
cxl unit(long double turns) { return std::polar(1.0L, 2 * pi_l * turns); }

// A big table, from which every test takes its segments.
struct big_table {
  // Table length in doubles. A segment of s cells sits at T - 2s, so the largest one used here (s
  // = 4096, for a type-2 block of 8192 doubles) starts at 24576.
  static constexpr int T = 1 << 15;
  std::vector<int> work = std::vector<int>(256);
  std::vector<double> table = std::vector<double>(T);
  big_table() { fft_build_tables(T, work.data(), table.data()); }
};

// Function-local static: the tables are built on the first call, and every later call returns the
// same object.
const big_table& tables() {
  static const big_table built;
  return built;
}

// The segment of s cells, alone inside guard canaries, with the given cells
// poisoned so that a stage that reads them produces NaN.
guarded<double> segment_of(int s, const std::vector<int>& unread) {
  // Copying into a guarded array lets the test catch any write by the stage past its segment,
  // which the shared table could not show.
  auto segment = guarded_doubles(s);
  // The segment of s cells begins at T - 2s, the layout the table tests check; for s = 8 that is
  // cell 32752.
  const double* source = tables().table.data() + big_table::T - 2 * s;
  std::copy(source, source + s, segment.cells);
  // Poisoning happens after the copy, so only the named cells differ from the table.
  for (int cell : unread) segment.cells[cell] = nan_value;
  return segment;
}

// The type-1 stage: quarters (a+c)+(b+d), (a+c)-(b+d), W^p((a-c)+i(b-d)),
// W^3p((a-c)-i(b-d)) with W = e(1/M).
std::vector<cxl> type1_formula(const std::vector<double>& x, bool conj_input) {
  // M complex points are held in 2M doubles, with Q points per quarter; a block of 64 doubles
  // gives M = 32 and Q = 8.
  const int M = static_cast<int>(x.size()) / 2;
  const int Q = M / 4;
  std::vector<cxl> y(M);
  for (int p = 0; p < Q; ++p) {
    // Each output group draws one point from each quarter at the same offset p.
    cxl a = point(x, p), b = point(x, p + Q), c = point(x, p + 2 * Q), d = point(x, p + 3 * Q);
    // Conjugating every input models fft_first_stage_conj, which the stage test checks against
    // this formula with conj_input set.
    if (conj_input) {
      a = std::conj(a);
      b = std::conj(b);
      c = std::conj(c);
      d = std::conj(d);
    }
    y[p] = (a + c) + (b + d);
    y[p + Q] = (a + c) - (b + d);
    // Twiddle W^p with W = e(1/M): for M = 32 and p = 4 this is e(1/8).
    y[p + 2 * Q] = unit(static_cast<long double>(p) / M) * ((a - c) + I_l * (b - d));
    y[p + 3 * Q] = unit(3.0L * p / M) * ((a - c) - I_l * (b - d));
  }
  return y;
}

// The type-2 stage with V = e(1/(2M)) and omega = e(1/8).
std::vector<cxl> type2_formula(const std::vector<double>& x) {
  const int M = static_cast<int>(x.size()) / 2;
  const int Q = M / 4;
  const cxl omega = unit(1.0L / 8);
  const cxl omega3 = unit(3.0L / 8);
  std::vector<cxl> y(M);
  for (int p = 0; p < Q; ++p) {
    const cxl a = point(x, p), b = point(x, p + Q), c = point(x, p + 2 * Q),
              d = point(x, p + 3 * Q);
    // v1 = V^p and v3 = V^3p with V = e(1/(2M)), half the angle step of the type-1 twiddles.
    const cxl v1 = unit(p / (2.0L * M));
    const cxl v3 = unit(3.0L * p / (2.0L * M));
    // The first two quarters share v1(a + ic) and differ only in the sign of the omega term; the
    // last two do the same with v3, a - ic and omega3.
    y[p] = v1 * (a + I_l * c) + omega * v1 * (b + I_l * d);
    y[p + Q] = v1 * (a + I_l * c) - omega * v1 * (b + I_l * d);
    y[p + 2 * Q] = v3 * (a - I_l * c) + omega3 * v3 * (b - I_l * d);
    y[p + 3 * Q] = v3 * (a - I_l * c) - omega3 * v3 * (b - I_l * d);
  }
  return y;
}

// Largest modulus of the difference between the interleaved actual points and the expected points,
// taken over expected.size() points, so actual must hold at least twice that many doubles.
double max_error(const double* actual, const std::vector<cxl>& expected) {
  double worst = 0;
  for (std::size_t p = 0; p < expected.size(); ++p) {
    const double e =
        static_cast<double>(std::abs(cxl(actual[2 * p], actual[2 * p + 1]) - expected[p]));
    // NaN from a poisoned cell must fail the bound.
    if (std::isnan(e)) return std::numeric_limits<double>::infinity();
    worst = std::fmax(worst, e);
  }
  return worst;
}

// Selects the reference formula and the segment shape. Its value is also added to the random seed,
// so different kinds get different data for the same b.
enum stage_kind { first, first_conj, type1, type2 };

using stage_fn = void (*)(int, double*, const double*);

struct stage_case {
  const char* name;
  stage_fn run;
  stage_kind kind;
  // Set only for the AVX2 entries; the stage test skips them when fft_cpu_has_avx2 reports no
  // support.
  bool needs_avx2 = false;
};

// The public stages, and each instruction-set variant behind them.
const stage_case stage_cases[] = {
    {"fft_first_stage", fft_first_stage, first},
    {"fft_first_stage_conj", fft_first_stage_conj, first_conj},
    {"fft_stage1", fft_stage1, type1},
    {"fft_stage2", fft_stage2, type2},
    {"fft_first_stage_portable", fft_first_stage_portable, first},
    {"fft_first_stage_conj_portable", fft_first_stage_conj_portable, first_conj},
    {"fft_stage1_portable", fft_stage1_portable, type1},
    {"fft_stage2_portable", fft_stage2_portable, type2},
#if defined(FFT_HAVE_AVX2_PATH)
    {"fft_first_stage_avx2", fft_first_stage_avx2, first, true},
    {"fft_first_stage_conj_avx2", fft_first_stage_conj_avx2, first_conj, true},
    {"fft_stage1_avx2", fft_stage1_avx2, type1, true},
    {"fft_stage2_avx2", fft_stage2_avx2, type2, true},
#endif
};

TEST(FftStages, MatchTheirFormulasReadingOnlyTheirCells) {
  for (const stage_case& c : stage_cases) {
    if (c.needs_avx2 && !fft_cpu_has_avx2()) continue;
    // b counts doubles, so blocks run from 32 to 4096 complex points.
    for (int b = 64; b <= 8192; b *= 2) {
      // Q is a quarter of the b/2 points. For b = 64, Q = 8, and the type-2 poisoned cells are 0,
      // 2, 3, 18 and 19.
      const int Q = b / 8;
      int s = 0;
      std::vector<int> unread;
      switch (c.kind) {
        case first:
        case first_conj:
          // Segment sizes b/8, b/4 and b/2 place the segments at T - b/4, T - b/2 and T - b: the
          // same offsets the other tests pass to the first stage, fft_stage1 and fft_stage2.
          s = b / 8;
          unread = {0};
          break;
        case type1:
          s = b / 4;
          unread = {0, 2, 3};
          break;
        case type2:
          s = b / 2;
          unread = {0, 2, 3, 2 * Q + 2, 2 * Q + 3};
          break;
      }
      const auto segment = segment_of(s, unread);
      const std::vector<double> x = random_points(b, b + c.kind);
      auto data = guarded_doubles(b);
      std::copy(x.begin(), x.end(), data.cells);
      c.run(b, data.cells, segment.cells);
      // Both first stages are checked against the type-1 formula, the conjugating one with its
      // inputs conjugated.
      const std::vector<cxl> expected =
          c.kind == type2 ? type2_formula(x) : type1_formula(x, c.kind == first_conj);
      // The 4e-15 bound is absolute per point, for inputs drawn from [-1, 1).
      EXPECT_LE(max_error(data.cells, expected), 4e-15) << c.name << " b=" << b;
      EXPECT_EQ(data.damaged_guards(), 0) << c.name << " b=" << b << ": written outside the block";
      // A stage that writes past either end of its segment damages these canaries.
      EXPECT_EQ(segment.damaged_guards(), 0) << c.name << " b=" << b << ": segment written";
    }
  }
}

// The meaning of a type-2 block: it owes V^q, so inputs V^-q cancel the debt
// and the stage sees a constant: 4 in quarter 0, nothing elsewhere.
TEST(FftStages, Type2StageOnTheOwedFactorsInverse) {
  for (int b = 64; b <= 1024; b *= 2) {
    const int M = b / 2;
    std::vector<double> data(b);
    for (int q = 0; q < M; ++q) {
      // Input q is V^-q with V = e(1/(2M)), the inverse of the factor a type-2 block owes.
      const cxl v = unit(-q / (2.0L * M));
      data[2 * q] = static_cast<double>(v.real());
      data[2 * q + 1] = static_cast<double>(v.imag());
    }
    // The type-2 segment of b/2 cells sits at T - b.
    fft_stage2(b, data.data(), tables().table.data() + big_table::T - b);
    for (int p = 0; p < M; ++p) {
      // For p = 0: a = 1, c = e(-1/4) = -i and d = e(-3/8), so a + ic = 2 and omega(b + id) = 2.
      // That gives 4 in quarter 0 and 2 - 2 = 0 in quarter 1.
      const cxl expected = p < M / 4 ? 4.0L : 0.0L;
      EXPECT_LT(std::abs(point(data, p) - expected), 1e-14L) << "b=" << b << ", point " << p;
    }
  }
}

TEST(FftStages, ConjugatingFirstStageEqualsThePlainOneOnRealInput) {
  for (int n = 64; n <= 4096; n *= 2) {
    std::vector<double> plain = random_points(n, 21);
    // Zeroing every imaginary part makes the input real, where conjugation changes nothing but the
    // sign of zero.
    for (int p = 0; p < n / 2; ++p) plain[2 * p + 1] = 0.0;
    std::vector<double> conj = plain;
    // First-stage segment of n/8 cells, at T - n/4.
    const double* segment = tables().table.data() + big_table::T - n / 4;
    fft_first_stage(n, plain.data(), segment);
    fft_first_stage_conj(n, conj.data(), segment);
    // EXPECT_EQ on doubles demands equal values, a stricter check than an error bound; 0.0 and
    // -0.0 still count as equal.
    for (int i = 0; i < n; ++i) EXPECT_EQ(plain[i], conj[i]) << "n=" << n << ", double " << i;
  }
}

// Bit-reversed DFT+ of the values times V^q (owed = true) or of the values.
std::vector<cxl> bitrev_dft(const std::vector<double>& x, bool owed) {
  const int M = static_cast<int>(x.size()) / 2;
  // width = log2(M): M = 128 points gives 7 bits.
  const int width = log2_of(M);
  std::vector<cxl> y(M);
  for (int p = 0; p < M; ++p) {
    // Output p holds frequency k = bit_reverse(p); with 3 bits, p = 1 holds k = 4.
    const int k = bit_reverse(p, width);
    cxl sum = 0;
    for (int q = 0; q < M; ++q) {
      // The exponent qk/M is positive. When owed, the extra q/(2M) multiplies input q by V^q with
      // V = e(1/(2M)).
      const long double turns =
          (static_cast<long double>(q) * k) / M + (owed ? q / (2.0L * M) : 0.0L);
      sum += point(x, q) * unit(turns);
    }
    y[p] = sum;
  }
  return y;
}

// A leaf finishes a block whose own stage has run: stage + leaf must give the
// block's DFT in bit-reversed order, owed factors included for type 2.
TEST(FftStages, LeafCompletesTheBlockTransform) {
  const int T = big_table::T;
  const double* table = tables().table.data();
  for (int b : {256, 512}) {
    // Type 1 runs fft_stage1 and expects a plain bit-reversed DFT; type 0 runs fft_stage2 and
    // expects the owed factors included.
    for (int type : {1, 0}) {
      const std::vector<double> x = random_points(b, b + type);
      auto block = guarded_doubles(b);
      std::copy(x.begin(), x.end(), block.cells);
      if (type)
        fft_stage1(b, block.cells, table + T - b / 2);
      else
        fft_stage2(b, block.cells, table + T - b);
      // The leaf reads from the whole table of T doubles rather than from a segment.
      fft_leaf(b, type, block.cells, T, table);
      EXPECT_LE(max_error(block.cells, bitrev_dft(x, type == 0)), 1e-13)
          << "b=" << b << " type " << type;
      EXPECT_EQ(block.damaged_guards(), 0) << "b=" << b << " type " << type;
    }
  }
}

TEST(FftStages, SmallLeavesCompleteTheWholeTransform) {
  const int T = big_table::T;
  const double* table = tables().table.data();
  // Blocks of 64 and 128 doubles: the first stage plus fft_small_leaves must give the whole
  // transform, with no owed factors.
  for (int n : {64, 128}) {
    const std::vector<double> x = random_points(n, n);
    auto data = guarded_doubles(n);
    std::copy(x.begin(), x.end(), data.cells);
    fft_first_stage(n, data.cells, table + T - n / 4);
    fft_small_leaves(n, data.cells, T, table);
    EXPECT_LE(max_error(data.cells, bitrev_dft(x, false)), 1e-13) << "n=" << n;
    EXPECT_EQ(data.damaged_guards(), 0) << "n=" << n;
  }
}

// One step of the walk: a stage on [begin, end) or the leaf that ends at end.
struct walk_step {
  char op;  // '1', '2': stage of that type; 'L', 'l': leaf of type 1, 0
  // begin and end are offsets in doubles, so a step's block has end - begin doubles.
  int begin;
  int end;
};

struct walk_case {
  int n;
  std::vector<walk_step> steps;
};

// No step covers the whole array, so the walk starts at its quarters, highest offset first. A
// block is staged before its quarters, and each leaf directly follows its own stage with the
// matching type.
const walk_case walk_cases[] = {
    {1024,
     {{'1', 768, 1024},
      {'L', 768, 1024},
      {'1', 512, 768},
      {'L', 512, 768},
      {'2', 256, 512},
      {'l', 256, 512},
      {'1', 0, 256},
      {'L', 0, 256}}},
    {2048,
     {{'1', 1536, 2048},
      {'L', 1536, 2048},
      {'1', 1024, 1536},
      {'L', 1024, 1536},
      {'2', 512, 1024},
      {'l', 512, 1024},
      {'1', 0, 512},
      {'L', 0, 512}}},
    {4096,
     {{'1', 3072, 4096}, {'1', 3840, 4096}, {'L', 3840, 4096}, {'1', 3584, 3840}, {'L', 3584, 3840},
      {'2', 3328, 3584}, {'l', 3328, 3584}, {'1', 3072, 3328}, {'L', 3072, 3328}, {'1', 2048, 3072},
      {'1', 2816, 3072}, {'L', 2816, 3072}, {'1', 2560, 2816}, {'L', 2560, 2816}, {'2', 2304, 2560},
      {'l', 2304, 2560}, {'1', 2048, 2304}, {'L', 2048, 2304}, {'2', 1024, 2048}, {'2', 1792, 2048},
      {'l', 1792, 2048}, {'1', 1536, 1792}, {'L', 1536, 1792}, {'2', 1280, 1536}, {'l', 1280, 1536},
      {'1', 1024, 1280}, {'L', 1024, 1280}, {'1', 0, 1024},    {'1', 768, 1024},  {'L', 768, 1024},
      {'1', 512, 768},   {'L', 512, 768},   {'2', 256, 512},   {'l', 256, 512},   {'1', 0, 256},
      {'L', 0, 256}}},
};

TEST(FftStages, WalkVisitsTheBlocksInTheListedOrder) {
  for (const walk_case& c : walk_cases) {
    // T = n/4 is just enough: a type-2 quarter of n/4 doubles takes its segment at T - b = 0.
    const int T = c.n / 4;
    std::vector<int> work(64);
    std::vector<double> table(T);
    fft_build_tables(T, work.data(), table.data());
    const std::vector<double> x = random_points(c.n, 99);

    // The replay applies the listed steps one by one to a plain copy of the same input.
    std::vector<double> replayed = x;
    for (const walk_step& step : c.steps) {
      const int b = step.end - step.begin;
      double* block = replayed.data() + step.begin;
      switch (step.op) {
        case '1': fft_stage1(b, block, table.data() + T - b / 2); break;
        case '2': fft_stage2(b, block, table.data() + T - b); break;
        // Both leaf codes land here; 'L' passes type 1 and 'l' passes type 0.
        default: fft_leaf(b, step.op == 'L', block, T, table.data()); break;
      }
    }

    auto walked = guarded_doubles(c.n);
    std::copy(x.begin(), x.end(), walked.cells);
    // The walk runs on a guarded copy, so writes outside the n doubles are caught.
    fft_recursive_stages(c.n, walked.cells, T, table.data());
    int mismatches = 0;
    // Bit patterns are compared, so the walk must reproduce the replay's doubles exactly, not
    // merely closely.
    for (int i = 0; i < c.n; ++i) mismatches += bits_of(walked.cells[i]) != bits_of(replayed[i]);
    EXPECT_EQ(mismatches, 0) << "n=" << c.n << ": the walk differs from the listed order";
    EXPECT_EQ(walked.damaged_guards(), 0) << "n=" << c.n;
  }
}

// The type of a leaf's own stage from the leaf counter k: the base-4 digits
// of k below its lowest non-zero one are skipped; that digit odd means type 1.
TEST(FftStages, TreeStagesReturnTheLeafType) {
  // Leaf types for k = 1 to 15. For example, k = 8 is 20 in base 4: its zero digit is skipped and
  // 2 is even, giving 0. Likewise k = 12 is 30, giving 1.
  const int expected[] = {1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1};
  const int n = 4096;
  const int T = n / 4;
  std::vector<int> work(64);
  std::vector<double> table(T);
  fft_build_tables(T, work.data(), table.data());
  std::vector<double> data(n);
  // Each call is given the offset n - 256k, from 3840 for k = 1 down to 256 for k = 15, over an
  // all-zero array; only the returned type is checked.
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(fft_tree_stages(256, n - 256 * k, k, data.data(), T, table.data()), expected[k - 1])
        << "k=" << k;
}

}  // namespace
