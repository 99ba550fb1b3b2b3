/*
 * Checks the integer conversions between hertz and mel against listed values and round trips. It
 * also checks that the scale never decreases over the tested ranges, that it saturates at INT_MAX,
 * and how negative arguments are handled. Each test walks a fixed table or range and reports the
 * failing argument.
 */
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct conversion_case {
  int input;
  int expected;
};

// Includes the tick frequencies and the half sample rates the viewers use.
const conversion_case hz_to_mel_values[] = {
    {0, 0},         {1, 2},         {2, 3},           {500, 607},    {700, 781},    {1000, 1000},
    {2000, 1521},   {4000, 2146},   {5512, 2460},     {8000, 2840},  {11025, 3176}, {16000, 3575},
    {22050, 3923},  {24000, 4016},  {32000, 4332},    {48000, 4781}, {64000, 5101}, {96000, 5554},
    {128000, 5876}, {192000, 6331}, {INT_MAX, 16834},
};

// Small mel values collapse: 1 and 2 both give 1 Hz.
const conversion_case mel_to_hz_values[] = {
    {0, 0},        {1, 1},        {2, 1},        {60, 38},      {120, 79},
    {607, 500},    {1000, 1000},  {1521, 1999},  {2146, 4000},  {2840, 8000},
    {3575, 16000}, {3862, 20844}, {3923, 22042}, {4016, 23998}, {5876, 127953},
};

TEST(mel_scale, hz_to_mel_table) {
  for (const conversion_case& c : hz_to_mel_values) {
    EXPECT_EQ(hz_to_mel(c.input), c.expected) << "hz_to_mel(" << c.input << ")";
  }
}

TEST(mel_scale, mel_to_hz_table) {
  for (const conversion_case& c : mel_to_hz_values) {
    EXPECT_EQ(mel_to_hz(c.input), c.expected) << "mel_to_hz(" << c.input << ")";
  }
}

// Both directions round to whole numbers, so a round trip may drift.
TEST(mel_scale, round_trips) {
  // 2000 Hz goes to 1521 mel, which comes back as 1999 Hz, as the two tables above also list.
  const conversion_case trips[] = {
      {1000, 1000}, {2000, 1999}, {22050, 22042}, {24000, 23998}, {128000, 127953},
  };
  for (const conversion_case& c : trips) {
    EXPECT_EQ(mel_to_hz(hz_to_mel(c.input)), c.expected) << "round trip of " << c.input << " Hz";
  }
}

// Rounding half up never lets the scale run backwards.
TEST(mel_scale, monotonic_over_the_viewers_range) {
  // ASSERT stops at the first step down, so one failure is reported instead of thousands.
  for (int hz = 1; hz <= 400000; ++hz) {
    ASSERT_LE(hz_to_mel(hz - 1), hz_to_mel(hz)) << "hz " << hz;
  }
  for (int mel = 1; mel <= 16833; ++mel) {
    ASSERT_LE(mel_to_hz(mel - 1), mel_to_hz(mel)) << "mel " << mel;
  }
}

TEST(mel_scale, top_of_int_range) {
  EXPECT_EQ(mel_to_hz(16833), 2146393212) << "the largest mel whose frequency fits";
  // 16834 is where hz_to_mel(INT_MAX) lands, so this end of the range maps back to INT_MAX.
  EXPECT_EQ(mel_to_hz(16834), INT_MAX) << "saturates instead of overflowing";
  EXPECT_EQ(mel_to_hz(INT_MAX), INT_MAX);
}

TEST(mel_scale, negative_arguments_count_as_zero) {
  for (int v : {-1, -699, -700, -701, INT_MIN}) {
    EXPECT_EQ(hz_to_mel(v), 0) << "hz_to_mel(" << v << ")";
    EXPECT_EQ(mel_to_hz(v), 0) << "mel_to_hz(" << v << ")";
  }
}

}  // namespace
