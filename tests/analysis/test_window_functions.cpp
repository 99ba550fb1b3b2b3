// Window values bit for bit: each expected value is the shortest decimal of
// the single-precision result widened to double.
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// %.17g prints enough digits to tell any two doubles apart, so a failure message shows the exact
// values.
std::string show(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Compares bit patterns, so -0.0 against 0.0 fails too.
testing::AssertionResult same_bits(const char* what, float actual, double expected) {
  // Widening a float to double is exact, so the double constants in the table can match a float
  // result bit for bit.
  const double widened = actual;
  if (std::bit_cast<std::uint64_t>(widened) == std::bit_cast<std::uint64_t>(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << what << ": expected " << show(expected) << ", got " << show(widened);
}

struct window_case {
  const char* what;
  // Raw type code; the case names below give 1 hamming, 2 hann, 3 blackman, 4 sinc, 5 triangle and
  // 6 rectangle.
  int type;
  // Point index, 0 to N - 1 in the listed cases.
  int i;
  // Amplitude: the value scales with it, as the blackman and hann amplitude cases show.
  float x;
  int N;
  // Expected float result, widened to double.
  double expected;
};

// Triangle steps follow the length. N = 7 peaks at i = 3 with steps of 1/3, while N = 2048 peaks
// at i = 1024 and moves 2/2048 = 0.0009765625 per point.
const window_case listed_values[] = {
    {"hann 2048 first point", 2, 0, 1.0f, 2048, 0.0},
    {"hann 2048 last point", 2, 2047, 1.0f, 2048, 0.0},
    {"hann 2048 i=1", 2, 1, 1.0f, 2048, 2.355394826736301e-06},
    {"hann 2048 i=2", 2, 2, 1.0f, 2048, 9.421557479072362e-06},
    {"hann 2048 quarter", 2, 512, 1.0f, 2048, 0.5003836750984192},
    {"hann 2048 peak left", 2, 1023, 1.0f, 2048, 0.9999994039535522},
    {"hann 2048 peak right", 2, 1024, 1.0f, 2048, 0.9999994039535522},
    {"hann 512 first point", 2, 0, 1.0f, 512, 0.0},
    {"hann 512 last point", 2, 511, 1.0f, 512, 0.0},
    {"hann 512 i=1", 2, 1, 1.0f, 512, 3.7796577089466155e-05},
    {"hann 512 i=510", 2, 510, 1.0f, 512, 3.7796577089466155e-05},
    {"hann 512 quarter", 2, 128, 1.0f, 512, 0.5015369653701782},
    {"hann 512 peak left", 2, 255, 1.0f, 512, 0.9999905228614807},
    {"hann 512 peak right", 2, 256, 1.0f, 512, 0.9999905228614807},
    {"hann amplitude 2.5", 2, 700, 2.5f, 2048, 1.9327551126480103},
    {"hann N=2 first", 2, 0, 1.0f, 2, 0.0},
    {"hann N=2 last", 2, 1, 1.0f, 2, 0.0},
    // 0.54f - 0.46f, not the float nearest 0.08.
    {"hamming 2048 first point", 1, 0, 1.0f, 2048, 0.08000001311302185},
    {"hamming 2048 last point", 1, 2047, 1.0f, 2048, 0.08000001311302185},
    {"hamming 2048 peak left", 1, 1023, 1.0f, 2048, 0.999999463558197},
    {"hamming 2048 peak right", 1, 1024, 1.0f, 2048, 0.999999463558197},
    {"hamming 7 centre", 1, 3, 1.0f, 7, 1.0},
    {"hamming 7 i=5", 1, 5, 1.0f, 7, 0.3100000023841858},
    // 0.42f + 0.08f - 0.5 is -2^-26: not 0 as with double constants.
    {"blackman 2048 first point", 3, 0, 1.0f, 2048, -1.4901161193847656e-08},
    {"blackman 2048 last point", 3, 2047, 1.0f, 2048, -1.4901161193847656e-08},
    {"blackman end scales with x", 3, 0, 2.0f, 2048, -2.9802322387695312e-08},
    {"blackman 2048 peak left", 3, 1023, 1.0f, 2048, 0.9999990463256836},
    {"blackman 2048 peak right", 3, 1024, 1.0f, 2048, 0.9999990463256836},
    {"blackman 7 i=5", 3, 5, 1.0f, 7, 0.12999998033046722},
    // The float angle overshoots 2 pi slightly, so the ends are not 0.
    {"sinc 2048 first point", 4, 0, 1.0f, 2048, 2.2262032217668093e-09},
    {"sinc 2048 last point", 4, 2047, 1.0f, 2048, 2.2262032217668093e-09},
    {"sinc 2048 peak left", 4, 1023, 1.0f, 2048, 0.9999979138374329},
    {"sinc 2048 peak right", 4, 1024, 1.0f, 2048, 0.9999979138374329},
    {"sinc 2048 outer lobe negative", 4, 1, 1.0f, 2048, -7.824358181096613e-05},
    {"sinc 7 i=2", 4, 2, 1.0f, 7, 0.31839242577552795},
    {"sinc 7 i=4", 4, 4, 1.0f, 7, 0.31839242577552795},
    {"sinc 7 last point", 4, 6, 1.0f, 7, 2.2262032217668093e-09},
    {"triangle 2048 first point", 5, 0, 1.0f, 2048, 0.0},
    {"triangle 2048 i=1", 5, 1, 1.0f, 2048, 0.0009765625},
    {"triangle 2048 below peak", 5, 1023, 1.0f, 2048, 0.9990234375},
    {"triangle 2048 peak", 5, 1024, 1.0f, 2048, 1.0},
    {"triangle 2048 above peak", 5, 1025, 1.0f, 2048, 0.9990234375},
    // An even length never falls back to 0.
    {"triangle 2048 last point", 5, 2047, 1.0f, 2048, 0.0009765625},
    {"triangle 7 i=0", 5, 0, 1.0f, 7, 0.0},
    {"triangle 7 i=1", 5, 1, 1.0f, 7, 0.3333333432674408},
    {"triangle 7 i=2", 5, 2, 1.0f, 7, 0.6666666865348816},
    {"triangle 7 i=3", 5, 3, 1.0f, 7, 1.0},
    {"triangle 7 i=4", 5, 4, 1.0f, 7, 0.6666666865348816},
    {"triangle 7 i=5", 5, 5, 1.0f, 7, 0.3333333432674408},
    {"triangle 7 i=6", 5, 6, 1.0f, 7, 0.0},
    {"triangle N=2 first", 5, 0, 1.0f, 2, 0.0},
    {"triangle N=2 last", 5, 1, 1.0f, 2, 1.0},
    {"rectangle N=1", 6, 0, 0.75f, 1, 0.75},
    {"rectangle 2048 first point", 6, 0, 3.0f, 2048, 3.0},
    {"rectangle 2048 middle", 6, 1000, 3.0f, 2048, 3.0},
};

// Each mismatch is reported with its case name and both values in full.
TEST(window_value, listed_values_bit_for_bit) {
  for (const window_case& c : listed_values) {
    EXPECT_TRUE(same_bits(c.what, window_value(c.type, c.i, c.x, c.N), c.expected));
  }
}

// The viewers' table: mirror images bit for bit, peak on the two middle
// points, never quite 1.
TEST(window_value, hann_tables_symmetric_with_peak_below_one) {
  for (int N : {512, 2048}) {
    float largest = 0.0f;
    for (int i = 0; i < N; ++i) {
      const float v = window_value(window_type_hann, i, 1.0f, N);
      const float mirror = window_value(window_type_hann, N - 1 - i, 1.0f, N);
      // Mirror points i and N - 1 - i must be identical as bit patterns, not merely close; ASSERT
      // stops at the first mismatch.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(mirror))
          << "N=" << N << " i=" << i << ": " << show(v) << " vs mirror " << show(mirror);
      // Strictly below 1, as the listed peaks 0.9999994 for N = 2048 and 0.9999905 for N = 512
      // show.
      ASSERT_LT(v, 1.0f) << "N=" << N << " i=" << i;
      if (v > largest) largest = v;
    }
    // The largest value must occur at both middle points, N/2 - 1 and N/2.
    EXPECT_EQ(largest, window_value(window_type_hann, N / 2 - 1, 1.0f, N)) << "N=" << N;
    EXPECT_EQ(largest, window_value(window_type_hann, N / 2, 1.0f, N)) << "N=" << N;
  }
}

TEST(window_value, unknown_type_gives_zero) {
  // 0 and 7 sit just outside the codes 1 to 6 used by the listed cases; -1 and INT_MAX probe the
  // extremes.
  for (int type : {0, 7, -1, INT_MAX}) {
    EXPECT_EQ(window_value(type, 3, 1.0f, 8), 0.0f) << "type " << type;
  }
}

// Outside the domain the value stays finite: a window too short to taper is
// flat at the amplitude, and the sinc's centre takes its limit.
TEST(window_value, outside_domain_stays_finite) {
  for (int type = 1; type <= 5; ++type) {
    for (int N : {1, 0, -5, INT_MIN}) {
      // An N of 1 or less leaves the amplitude 0.5 untouched for every tapering type 1 to 5.
      EXPECT_EQ(window_value(type, 0, 0.5f, N), 0.5f) << "type " << type << " N=" << N;
    }
  }
  // Odd lengths put a point exactly at the centre (N - 1)/2, here 1, 3 and 1024.
  for (int N : {3, 7, 2049}) {
    EXPECT_EQ(window_value(window_type_hamming_sinc, (N - 1) / 2, 1.0f, N), 1.0f) << "N=" << N;
  }
  for (int type = 1; type <= 6; ++type) {
    // Indices outside 0 to 2047, down to INT_MIN and up to INT_MAX, must yield neither infinity
    // nor NaN for any of the six types.
    for (int i : {INT_MIN, -1, 2048, INT_MAX}) {
      EXPECT_TRUE(std::isfinite(window_value(type, i, 1.0f, 2048)))
          << "type " << type << " i=" << i;
    }
    // Pairs the most extreme index, INT_MIN, with the longest length, INT_MAX.
    EXPECT_TRUE(std::isfinite(window_value(type, INT_MIN, 1.0f, INT_MAX))) << "type " << type;
  }
}

}  // namespace
