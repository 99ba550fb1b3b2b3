// Bit-reversal permutations: the fixed 16- and 8-point ones by their lists,
// the general pair against bit reversal computed bit by bit.
#include "analysis/analysis_internal.h"
#include "analysis/fft_variants.h"
#include "test_fft_support.h"

#include <gtest/gtest.h>

using namespace fft_test;

namespace {

// The IEEE-754 sign bit of a double. XOR with it negates any value, zeros included, which a
// comparison with == could not tell apart.
constexpr std::uint64_t sign_bit = 0x8000000000000000ull;

struct fixed_case {
  const char* name;
  void (*run)(double*);
  int points;
  // When true, output k takes the point at bit_reverse((points - k) mod points). For 16 points,
  // output 2 takes bit_reverse(14, 4) = 7.
  bool negated_index;
  std::vector<int> source;     // input point that lands at output k
  std::vector<int> untouched;  // points that stay where they are
};

const fixed_case fixed_cases[] = {
    {"fft_bitrev16",
     fft_bitrev16,
     16,
     false,
     {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15},
     {0, 6, 9, 15}},
    {"fft_bitrev16_negidx",
     fft_bitrev16_negidx,
     16,
     true,
     {0, 15, 7, 11, 3, 13, 5, 9, 1, 14, 6, 10, 2, 12, 4, 8},
     {0}},
    {"fft_bitrev8", fft_bitrev8, 8, false, {0, 4, 2, 6, 1, 5, 3, 7}, {0, 2, 5, 7}},
    {"fft_bitrev8_negidx", fft_bitrev8_negidx, 8, true, {0, 7, 3, 5, 1, 6, 2, 4}, {0}},
};

TEST(FftPermutations, FixedListsAreTheBitReversal) {
  for (const fixed_case& c : fixed_cases) {
    const int width = log2_of(c.points);
    std::vector<int> stays;
    for (int k = 0; k < c.points; ++k) {
      // Output 0 maps to point 0 under both rules, since (points - 0) mod points is 0.
      const int index = c.negated_index ? (c.points - k) % c.points : k;
      EXPECT_EQ(c.source[k], bit_reverse(index, width)) << c.name << ", output " << k;
      if (c.source[k] == k) stays.push_back(k);
    }
    // The list of fixed points is compared exactly, so untouched must be in increasing order.
    EXPECT_EQ(stays, c.untouched) << c.name;
  }
}

TEST(FftPermutations, FixedPermutationsMovePointsBitForBit) {
  for (const fixed_case& c : fixed_cases) {
    const std::vector<double> input = random_points(2 * c.points, 3);
    auto data = guarded_doubles(2 * c.points);
    std::copy(input.begin(), input.end(), data.cells);
    c.run(data.cells);
    for (int k = 0; k < c.points; ++k) {
      // Compared by bit pattern: a permutation must move doubles, not recompute them.
      EXPECT_EQ(bits_of(data.cells[2 * k]), bits_of(input[2 * c.source[k]]))
          << c.name << ", output " << k << " re";
      EXPECT_EQ(bits_of(data.cells[2 * k + 1]), bits_of(input[2 * c.source[k] + 1]))
          << c.name << ", output " << k << " im";
    }
    EXPECT_EQ(data.damaged_guards(), 0) << c.name;
  }
}

struct general_case {
  int n;
  int m;  // seed level read: cells m .. 2m-1
  // exchanges counts swapped pairs, and points_in_place counts points whose index is a bit
  // palindrome. For n = 64 there are N = 32 points of 5 bits and 2^3 = 8 palindromes, so the other
  // 24 points form 12 pairs.
  int exchanges;
  int points_in_place;
};

const general_case general_cases[] = {
    {64, 2, 12, 8},         {128, 2, 28, 8},         {256, 4, 56, 16},
    {512, 4, 120, 16},      {1024, 8, 240, 32},      {2048, 8, 496, 32},
    {4096, 16, 992, 64},    {8192, 16, 2016, 64},    {16384, 32, 4032, 128},
    {32768, 32, 8128, 128}, {65536, 64, 16256, 256}, {131072, 64, 32640, 256},
};

// An index work array of exactly 2m cells holding the seeds of level m; the
// cells below m hold values that would send any read of them far outside
// the data.
guarded<int> seeds_of_level(int m) {
  // Full arrays come from a build for 8·m·m; for m = 2 that is a build for 32 into 72 index cells
  // and a 128-cell table. Only cells m .. 2m-1 are kept.
  std::vector<int> built(4 * m + 64);
  std::vector<double> table(32 * m * m);
  fft_build_tables(8 * m * m, built.data(), table.data());
  auto work = guarded_ints(2 * m);
  for (int cell = 0; cell < m; ++cell) work.cells[cell] = 1 << 29;
  for (int cell = m; cell < 2 * m; ++cell) work.cells[cell] = built[cell];
  return work;
}

using general_fn = void (*)(int, const int*, double*);

struct general_variant {
  const char* name;
  general_fn run;
  // When true, the expected imaginary part of every output has its sign bit flipped.
  bool conj;
  bool needs_avx2 = false;
};

// The public pair, and each instruction-set variant behind it.
const general_variant general_variants[] = {
    {"fft_bitreverse", fft_bitreverse, false},
    {"fft_bitreverse_conj", fft_bitreverse_conj, true},
    {"fft_bitreverse_portable", fft_bitreverse_portable, false},
    {"fft_bitreverse_conj_portable", fft_bitreverse_conj_portable, true},
#if defined(FFT_HAVE_AVX2_PATH)
    {"fft_bitreverse_avx2", fft_bitreverse_avx2, false, true},
    {"fft_bitreverse_conj_avx2", fft_bitreverse_conj_avx2, true, true},
#endif
};

TEST(FftPermutations, GeneralPairIsTheBitReversal) {
  for (const general_case& c : general_cases) {
    const int N = c.n / 2;
    const int L = log2_of(N);
    // One seed array per case serves every variant, and its guards are checked after each run.
    const auto work = seeds_of_level(c.m);
    std::vector<double> input = random_points(c.n, c.n);
    // Point 0 never moves under bit reversal, so on every variant it checks that conjugation turns
    // +0.0 into -0.0.
    input[1] = 0.0;  // +0.0 at a point that stays: the conjugate must give -0.0
    for (const general_variant& v : general_variants) {
      if (v.needs_avx2 && !fft_cpu_has_avx2()) continue;
      auto data = guarded_doubles(c.n);
      std::copy(input.begin(), input.end(), data.cells);
      v.run(c.n, work.cells, data.cells);
      int mismatches = 0;
      int moved = 0;
      for (int k = 0; k < N; ++k) {
        const int source = bit_reverse(k, L);
        moved += source != k;
        const std::uint64_t re = bits_of(input[2 * source]);
        // Flips the sign bit only for the conjugating variants.
        const std::uint64_t im = bits_of(input[2 * source + 1]) ^ (v.conj ? sign_bit : 0);
        mismatches += bits_of(data.cells[2 * k]) != re || bits_of(data.cells[2 * k + 1]) != im;
      }
      EXPECT_EQ(mismatches, 0) << v.name << " n=" << c.n
                               << ": points not equal to the reversed input";
      // Bit reversal is its own inverse, so moved points pair up and exactly twice the exchange
      // count must have moved.
      EXPECT_EQ(moved, 2 * c.exchanges) << "n=" << c.n;
      EXPECT_EQ(N - moved, c.points_in_place) << "n=" << c.n;
      EXPECT_EQ(data.damaged_guards(), 0) << v.name << " n=" << c.n;
      EXPECT_EQ(work.damaged_guards(), 0) << v.name << " n=" << c.n;
    }
  }
}

TEST(FftPermutations, ConjugationNegatesZeroImaginaryPartsToo) {
  const auto work = seeds_of_level(2);
  // 64 doubles is 32 points, the n that level-2 seeds serve in general_cases.
  std::vector<double> data(64, 0.0);
  fft_bitreverse_conj(64, work.cells, data.data());
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(bits_of(data[2 * k]), bits_of(0.0)) << "point " << k << " re must stay +0.0";
    EXPECT_EQ(bits_of(data[2 * k + 1]), bits_of(-0.0)) << "point " << k << " im must become -0.0";
  }
}

TEST(FftPermutations, TwiceGivesBackTheInput) {
  for (int n : {64, 128, 1024, 4096, 8192}) {
    std::vector<int> work(64);
    std::vector<double> table(n);
    // Seeds for n come from a build for n/4, the same build fft_complex makes for n, which leaves
    // cell 0 = n/4.
    fft_build_tables(n / 4, work.data(), table.data());
    const std::vector<double> input = random_points(n, 11);
    for (bool conj : {false, true}) {
      std::vector<double> data = input;
      // Reversal undoes itself and conjugating twice restores each sign bit, so two passes must
      // return the input bit for bit.
      for (int pass = 0; pass < 2; ++pass) {
        if (conj)
          fft_bitreverse_conj(n, work.data(), data.data());
        else
          fft_bitreverse(n, work.data(), data.data());
      }
      int mismatches = 0;
      for (int i = 0; i < n; ++i) mismatches += bits_of(data[i]) != bits_of(input[i]);
      EXPECT_EQ(mismatches, 0) << (conj ? "fft_bitreverse_conj" : "fft_bitreverse") << " n=" << n;
    }
  }
}

TEST(FftPermutations, SeedsOfALongerBuildServe) {
  std::vector<int> own(64);
  std::vector<int> longer(64);
  std::vector<double> table(8192);
  fft_build_tables(256, own.data(), table.data());
  // Both builds write into the same table vector, and only the two index arrays are used
  // afterwards.
  fft_build_tables(2048, longer.data(), table.data());
  const std::vector<double> input = random_points(1024, 5);
  std::vector<double> a = input;
  std::vector<double> b = input;
  fft_bitreverse_conj(1024, own.data(), a.data());
  fft_bitreverse_conj(1024, longer.data(), b.data());
  // The permutation of 1024 doubles must come out identical whether its seeds come from a build
  // for 256 or for 2048.
  for (int i = 0; i < 1024; ++i) EXPECT_EQ(bits_of(a[i]), bits_of(b[i])) << "double " << i;
}

}  // namespace
