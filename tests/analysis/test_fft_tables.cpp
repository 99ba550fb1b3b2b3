// The twiddle table and the bit-reversal seeds, against directly computed
// values and inside guard canaries.
#include "analysis/analysis_internal.h"
#include "test_fft_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fft_test;

namespace {

// Highest seed level of a build for T; 0 when no seed is written.
struct seed_case {
  // Table length passed to fft_build_tables.
  int T;
  // Largest seed level m. Each level from 2 up to it occupies work cells m to 2m - 1.
  int m_max;
};

// m_max doubles with every fourfold growth of T from 16. T = 1024 gives 16, so levels 2 to 16 fill
// work cells 2 to 31.
const seed_case seed_cases[] = {
    {0, 0},     {1, 0},     {2, 0},     {4, 0},      {8, 0},      {16, 2},
    {32, 2},    {64, 4},    {128, 4},   {256, 8},    {512, 8},    {1024, 16},
    {2048, 16}, {4096, 32}, {8192, 32}, {16384, 64}, {32768, 64},
};

// The exact value that cell j of a segment of s cells stands for.
long double exact_cell(int s, int j) {
  // delta = pi/(4s). For s = 8 it is pi/32, so cell 5, in group 4, holds sin(pi/8).
  const long double delta = pi_l / (4 * s);
  if (j == 0) return 1.0L;
  if (j == 1) return std::cos(pi_l / 4);
  // A segment of 4 cells keeps cos and sin of 2·delta in cells 2 and 3; larger segments keep
  // halved reciprocal cosines there.
  if (s == 4) return j == 2 ? std::cos(2 * delta) : std::sin(2 * delta);
  if (j == 2) return 0.5L / std::cos(2 * delta);
  if (j == 3) return 0.5L / std::cos(6 * delta);
  // From cell 4 on, cells come in groups of four that share the angle group·delta, where group is
  // j rounded down to a multiple of 4.
  const int group = j - j % 4;
  switch (j % 4) {
    case 0: return std::cos(group * delta);
    case 1: return std::sin(group * delta);
    case 2: return std::cos(3 * group * delta);
    default: return -std::sin(3 * group * delta);
  }
}

TEST(FftTables, EverySegmentWithinOneUlpOfTheDirectValue) {
  // Segments of T/2 down to 2 cells start at T - 2s, so the last one ends at cell T - 3 and T - 2
  // guarded cells suffice.
  for (int T = 4; T <= 1024; T *= 2) {
    auto work = guarded_ints(64);
    auto table = guarded_doubles(T - 2);
    fft_build_tables(T, work.cells, table.cells);
    for (int s = T / 2; s >= 2; s /= 2) {
      const int first = T - 2 * s;
      for (int j = 0; j < s; ++j) {
        const long double exact = exact_cell(s, j);
        const long double error = ulps(table.cells[first + j], exact);
        EXPECT_LE(error, 1.0L) << "T=" << T << " segment of " << s << " cells at " << first
                               << ", cell " << j << ": expected " << static_cast<double>(exact)
                               << ", got " << table.cells[first + j];
      }
    }
    EXPECT_EQ(table.damaged_guards(), 0) << "T=" << T << ": table written outside 0 .. T-3";
  }
}

TEST(FftTables, HeaderAndSeedLevelsInsideTheirCells) {
  for (const seed_case& c : seed_cases) {
    // Work needs 2·m_max cells for its seeds, or just the two header cells when there are none.
    const int seed_cells = c.m_max ? 2 * c.m_max : 2;
    auto work = guarded_ints(seed_cells);
    auto table = guarded_doubles(c.T >= 4 ? c.T - 2 : 0);
    fft_build_tables(c.T, work.cells, table.cells);
    EXPECT_EQ(work.cells[0], c.T) << "T=" << c.T << ": cell 0";
    EXPECT_EQ(work.cells[1], 1) << "T=" << c.T << ": cell 1";
    for (int m = 2; m <= c.m_max; m *= 2) {
      const int b = log2_of(m);
      for (int k = 0; k < m; ++k) {
        // Seed k of level m is 8m times k bit-reversed in log2(m) bits; level 4, seed 1 is 8·4·2 =
        // 64.
        EXPECT_EQ(work.cells[m + k], 8 * m * bit_reverse(k, b))
            << "T=" << c.T << ": level " << m << ", seed " << k;
      }
    }
    EXPECT_EQ(work.damaged_guards(), 0)
        << "T=" << c.T << ": index work written beyond cell " << seed_cells - 1;
    EXPECT_EQ(table.damaged_guards(), 0) << "T=" << c.T << ": table written outside its cells";
  }
}

TEST(FftTables, SeedLevelsAsListed) {
  const int expected[] = {0,   16,   0,   64,   32,  96,   0,   256,  128, 384,
                          64,  320,  192, 448,  0,   1024, 512, 1536, 256, 1280,
                          768, 1792, 128, 1152, 640, 1664, 384, 1408, 896, 1920};
  // fft_build_bitrev_seeds is called directly here, so header cells 0 and 1 must keep their
  // canaries.
  auto work = guarded_ints(32);
  fft_build_bitrev_seeds(1024, work.cells);
  for (int cell = 2; cell < 32; ++cell)
    EXPECT_EQ(work.cells[cell], expected[cell - 2]) << "cell " << cell;
  EXPECT_EQ(work.cells[0], canary_int) << "seeds must leave cell 0 alone";
  EXPECT_EQ(work.cells[1], canary_int) << "seeds must leave cell 1 alone";
  EXPECT_EQ(work.damaged_guards(), 0);
}

// Short tables: what the smallest transforms read, spelled out.
TEST(FftTables, SmallTablesSpelledOut) {
  const double c4 = std::cos(M_PI / 4);
  const double c8 = std::cos(M_PI / 8);
  const double s8 = std::sin(M_PI / 8);
  struct small_case {
    int T;
    std::vector<double> cells;
  };
  const small_case cases[] = {
      {4, {1.0, c4}},
      {8, {1.0, c4, c8, s8, 1.0, c4}},
      {16,
       {1.0, c4, 0.5 / std::cos(M_PI / 16), 0.5 / std::cos(3 * M_PI / 16), c8, s8,
        std::cos(3 * M_PI / 8), -std::sin(3 * M_PI / 8), 1.0, c4, c8, s8, 1.0, c4}},
  };
  for (const small_case& c : cases) {
    auto work = guarded_ints(4);
    auto table = guarded_doubles(c.T - 2);
    fft_build_tables(c.T, work.cells, table.cells);
    for (std::size_t j = 0; j < c.cells.size(); ++j)
      EXPECT_NEAR(table.cells[j], c.cells[j], 2e-16) << "T=" << c.T << ", cell " << j;
    EXPECT_EQ(table.damaged_guards(), 0) << "T=" << c.T;
    // Among these cases, only the build for T = 16 writes seed cell 2, matching m_max = 2 in
    // seed_cases.
    const bool seeds_expected = c.T > 8;
    EXPECT_EQ(work.cells[2] == canary_int, !seeds_expected) << "T=" << c.T << ": seed cell 2";
  }
}

TEST(FftTables, TinyBuildsLeaveTheTableAlone) {
  for (int T : {0, 1, 2}) {
    auto work = guarded_ints(2);
    // A zero-size table, so any cell the build writes lands in a guard.
    auto table = guarded_doubles(0);
    fft_build_tables(T, work.cells, table.cells);
    EXPECT_EQ(work.cells[0], T);
    EXPECT_EQ(work.cells[1], 1);
    EXPECT_EQ(work.damaged_guards(), 0) << "T=" << T;
    EXPECT_EQ(table.damaged_guards(), 0) << "T=" << T << ": no table cell may be written";
  }
}

// A segment depends on its size alone, so the tail of a large table must
// match a table built for the smaller size (up to the last bit of values
// derived from a larger segment).
TEST(FftTables, SegmentsAgreeAcrossTableSizes) {
  auto big_work = guarded_ints(64);
  auto big = guarded_doubles(4096 - 2);
  fft_build_tables(4096, big_work.cells, big.cells);
  for (int T = 4; T <= 2048; T *= 2) {
    auto work = guarded_ints(64);
    auto table = guarded_doubles(T - 2);
    fft_build_tables(T, work.cells, table.cells);
    for (int j = 0; j < T - 2; ++j) {
      const double a = table.cells[j];
      // Cell j of a table for T corresponds to cell 4096 - T + j of the large one, since each
      // segment sits at T - 2s in its own table.
      const double b = big.cells[4096 - T + j];
      EXPECT_LE(ulps(b, a), 1.0L) << "T=" << T << ", cell " << j << ": " << a << " vs " << b;
    }
  }
}

}  // namespace
