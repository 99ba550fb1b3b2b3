/*
 * Checks mel_filterbank_setup, which turns a mel_axis for a 2048-point frame into overlapping
 * triangular channels over spectrum bins, and compute_mel_energies, which weights a spectrum of
 * bins 0 ... B with them and takes log10. Each channel holds a lower edge, centre and upper edge
 * bin, one weight per bin counted from the lower edge, and the weight sum. A channel's lower edge
 * is the previous channel's centre. Energies leave the edge bins out of the sum but divide by the
 * full weight sum, and the mean is floored at 1. The calls go mel_axis_setup,
 * mel_filterbank_setup, then compute_mel_energies.
 */
#include "viewers/spectrogram/mel_filterbank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int frame_length = 2048;
constexpr int mel_highest_bin = frame_length / 2;  // B: spectra hold bins 0 ... B

// Builds the axis at the same frame length the bank is checked against, then fills a fresh bank
// for that rate.
mel_filterbank bank_for(int sample_rate) {
  mel_filterbank bank;
  mel_filterbank_setup(mel_axis_setup(sample_rate, frame_length), bank);
  return bank;
}

std::vector<int> centre_bins(const mel_filterbank& bank) {
  return std::vector<int>(bank.centre_bin, bank.centre_bin + mel_channel_count);
}

// A spectrum of bins 0 ... B with a distinct value in every bin.
std::vector<double> ramp_spectrum() {
  // 100 + 37k + 11(k % 7) gives m[1] = 148, m[2] = 196 and m[3] = 244, so a sum that used a wrong
  // bin or weight would change the result.
  std::vector<double> m(mel_highest_bin + 1);
  for (int k = 0; k <= mel_highest_bin; ++k) m[k] = 100.0 + 37.0 * k + (k % 7) * 11.0;
  return m;
}

TEST(mel_filterbank_setup, reference_rate_44100_centre_bins) {
  const std::vector<int> expected = {
      1,   3,   5,   7,   9,   11,  14,  16,  19,  22,  25,  28,  32,  35,  39,  43,
      47,  52,  56,  61,  67,  72,  78,  84,  90,  97,  104, 112, 120, 128, 137, 147,
      157, 167, 178, 190, 202, 215, 229, 243, 258, 274, 292, 309, 328, 348, 369, 391,
      415, 439, 465, 493, 522, 552, 584, 618, 654, 692, 732, 774, 819, 865, 915, 967};
  const mel_filterbank bank = bank_for(44100);
  EXPECT_EQ(centre_bins(bank), expected);
  // The first centre, 38 Hz, is nearest to bin 2; the centre bin is one below.
  EXPECT_EQ(bank.centre_mel[0], 60.353848f);
  EXPECT_EQ(bank.centre_hz[0], 38.0f);
}

// Weight j applies to bin lo + j. Channel 0 rises to 1 over one bin and falls over two, 1 - 1/2 =
// 0.5, and its sum of 1.5 counts every weight, zeros included.
TEST(mel_filterbank_setup, reference_rate_44100_first_channels) {
  const mel_filterbank bank = bank_for(44100);
  EXPECT_EQ(bank.lower_edge_bin[0], 0);
  EXPECT_EQ(bank.upper_edge_bin[0], 3);
  EXPECT_EQ(bank.channel_weights[0], (std::vector<float>{0.0f, 1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(bank.weight_sum[0], 1.5f);

  // Channel 1's lower edge is channel 0's centre, and its upper edge 5 is channel 2's centre, so
  // neighbouring triangles overlap by half.
  EXPECT_EQ(bank.lower_edge_bin[1], 1);
  EXPECT_EQ(bank.upper_edge_bin[1], 5);
  EXPECT_EQ(bank.channel_weights[1], (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(bank.weight_sum[1], 2.0f);
}

TEST(mel_filterbank_setup, reference_rate_44100_last_channel) {
  const mel_filterbank bank = bank_for(44100);
  const int c = mel_channel_count - 1;
  EXPECT_EQ(bank.lower_edge_bin[c], 915);
  EXPECT_EQ(bank.centre_bin[c], 967);
  EXPECT_EQ(bank.upper_edge_bin[c], 1023) << "B - 1, not B";
  const std::vector<float>& w = bank.channel_weights[c];
  // 109 weights cover bins 915 ... 1023. The rise spans 967 - 915 = 52 bins and the fall spans
  // 1023 - 967 = 56.
  ASSERT_EQ(w.size(), 109u);
  const float rise_factor = static_cast<float>(1.0 / 52);
  const float fall_factor = static_cast<float>(1.0 / 56);
  EXPECT_EQ(w[0], 0.0f);
  EXPECT_EQ(w[1], rise_factor);
  EXPECT_EQ(w[51], static_cast<float>(51.0 * rise_factor));
  EXPECT_EQ(w[52], 1.0f) << "the centre bin";
  EXPECT_EQ(w[53], static_cast<float>(1.0 - fall_factor));
  // In exact terms the weights add to 25.5 rising, 1 at the centre and 27.5 falling, 54 in all.
  EXPECT_EQ(w[108], 0.0f);
  // Float partial sums in bin order; a double sum would round to 54.0f.
  EXPECT_EQ(bank.weight_sum[c], 54.000004f);
}

// At higher rates each bin covers more Hz, which pulls the low channels down, until at 96000 Hz
// the first centre is bin 0.
TEST(mel_filterbank_setup, first_centre_bins_of_common_rates) {
  const struct {
    int sample_rate;
    std::vector<int> first;
  } cases[] = {
      {8000, {4, 10, 15, 21}}, {11025, {3, 8, 13, 18}}, {16000, {2, 6, 10, 14}},
      {22050, {2, 5, 8, 11}},  {32000, {1, 4, 6, 9}},   {48000, {1, 2, 4, 6}},
      {96000, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    const std::vector<int> bins = centre_bins(bank_for(c.sample_rate));
    EXPECT_EQ(std::vector<int>(bins.begin(), bins.begin() + 4), c.first) << c.sample_rate << " Hz";
  }
}

// Quotients a hair below .5 that a float division would round up.
TEST(mel_filterbank_setup, centre_bin_quotient_in_double) {
  const struct {
    int sample_rate;
    int channel;
    int centre_bin;  // a float quotient gives one more
  } cases[] = {
      {27073, 59, 799},  // 10582 Hz / bin_hz = 800.4999815
      {34481, 41, 295},  // 296.4999855
      {46959, 63, 966},  // 967.4999894
  };
  // The centre bin is the rounded quotient minus one. For 27073 Hz channel 59 the quotient
  // 800.4999815 rounds to 800, giving bin 799, where a float quotient rounds up and gives 800.
  for (const auto& c : cases) {
    EXPECT_EQ(bank_for(c.sample_rate).centre_bin[c.channel], c.centre_bin)
        << c.sample_rate << " Hz channel " << c.channel;
  }
}

// Where the sides of zero width start and stop: each boundary is one
// rounding of the centre-bin rule.
TEST(mel_filterbank_setup, zero_width_boundaries) {
  const struct {
    int sample_rate;
    bool channel0_flat_rise;  // centre bin 0 = lower edge
  } channel0[] = {
      {54613, false}, {54614, true}, {54705, true}, {54706, false}, {55978, false}, {55979, true},
  };
  // The flat rise does not switch on once and stay on: it appears at 54614 and 54705, is gone at
  // 54706, and returns at 55979.
  for (const auto& c : channel0) {
    const mel_filterbank bank = bank_for(c.sample_rate);
    EXPECT_EQ(bank.centre_bin[0] == 0, c.channel0_flat_rise) << c.sample_rate << " Hz";
  }
  const auto any_flat_fall = [](const mel_filterbank& bank) {
    for (int c = 0; c < mel_channel_count; ++c) {
      if (bank.upper_edge_bin[c] == bank.centre_bin[c]) return true;
    }
    return false;
  };
  EXPECT_FALSE(any_flat_fall(bank_for(132827)));
  EXPECT_TRUE(any_flat_fall(bank_for(132828)));
}

// At 96000 Hz the only nonzero weight lies on bin 0, the lower edge. At 192000 Hz the channel is
// bin 0 alone, with weight 0.
TEST(mel_filterbank_setup, channel0_of_zero_width) {
  const mel_filterbank at_96k = bank_for(96000);
  EXPECT_EQ(at_96k.lower_edge_bin[0], 0);
  EXPECT_EQ(at_96k.centre_bin[0], 0);
  EXPECT_EQ(at_96k.upper_edge_bin[0], 1);
  EXPECT_EQ(at_96k.channel_weights[0], (std::vector<float>{1.0f, 0.0f}));
  EXPECT_EQ(at_96k.weight_sum[0], 1.0f);

  const mel_filterbank at_192k = bank_for(192000);
  EXPECT_EQ(at_192k.lower_edge_bin[0], 0);
  EXPECT_EQ(at_192k.centre_bin[0], 0);
  EXPECT_EQ(at_192k.upper_edge_bin[0], 0);
  EXPECT_EQ(at_192k.channel_weights[0], (std::vector<float>{0.0f}));
  EXPECT_EQ(at_192k.weight_sum[0], 0.0f);

  // No bin enters either channel, so both sit at the floor whatever comes.
  const std::vector<double> loud(mel_highest_bin + 1, 1e6);
  // Edge bins never enter the sum, so both sums are 0, floored to 1, and log10 gives 0.
  double energies[mel_energy_count];
  compute_mel_energies(at_96k, loud.data(), energies);
  EXPECT_EQ(energies[0], 0.0) << "96000 Hz";
  compute_mel_energies(at_192k, loud.data(), energies);
  EXPECT_EQ(energies[0], 0.0) << "192000 Hz";
}

// Over the whole defined range: the triangles overlap as they should and
// stay inside bins 0 ... B - 1, with no negative weight.
TEST(mel_filterbank_setup, invariants_over_every_defined_rate) {
  mel_filterbank bank;
  // Every rate is rebuilt into one reused bank, so each channel's weights must be replaced, not
  // appended to, for the size check to hold.
  for (int rate = 84; rate <= 233472; ++rate) {
    mel_filterbank_setup(mel_axis_setup(rate, 2048), bank);
    for (int c = 0; c < mel_channel_count; ++c) {
      const int lo = bank.lower_edge_bin[c];
      const int ce = bank.centre_bin[c];
      const int hi = bank.upper_edge_bin[c];
      ASSERT_TRUE(0 <= lo && lo <= ce && ce <= hi && hi <= mel_highest_bin - 1)
          << rate << " Hz channel " << c << ": " << lo << ", " << ce << ", " << hi;
      if (c > 0) {
        ASSERT_EQ(lo, bank.centre_bin[c - 1]) << rate << " Hz channel " << c;
      }
      // Only between 168 and 54613 Hz must both sides of every triangle be at least one bin wide.
      if (rate >= 168 && rate <= 54613) {
        ASSERT_TRUE(lo < ce && ce < hi)
            << rate << " Hz channel " << c << ": " << lo << ", " << ce << ", " << hi;
      }
      const std::vector<float>& w = bank.channel_weights[c];
      ASSERT_EQ(w.size(), static_cast<size_t>(hi - lo + 1)) << rate << " Hz channel " << c;
      for (size_t j = 0; j < w.size(); ++j) {
        ASSERT_GE(w[j], 0.0f) << rate << " Hz channel " << c << " weight " << j;
      }
    }
  }
}

// The viewers refuse these rates; should one slip through, the channels
// still stay inside the spectrum and the energies finite.
TEST(mel_filterbank_setup, rates_outside_the_range_stay_in_bounds) {
  const std::vector<double> m = ramp_spectrum();
  for (int rate : {-44100, 0, 1, 2, 83, 233473, 1000000, 2147483647}) {
    const mel_filterbank bank = bank_for(rate);
    for (int c = 0; c < mel_channel_count; ++c) {
      const int lo = bank.lower_edge_bin[c];
      const int hi = bank.upper_edge_bin[c];
      ASSERT_TRUE(0 <= lo && lo <= bank.centre_bin[c] && bank.centre_bin[c] <= hi &&
                  hi <= mel_highest_bin - 1)
          << rate << " Hz channel " << c;
      ASSERT_EQ(bank.channel_weights[c].size(), static_cast<size_t>(hi - lo + 1));
    }
    double energies[mel_energy_count];
    compute_mel_energies(bank, m.data(), energies);
    for (int c = 0; c < mel_energy_count; ++c) {
      EXPECT_TRUE(std::isfinite(energies[c]) && energies[c] >= 0.0) << rate << " Hz slot " << c;
    }
  }
}

TEST(compute_mel_energies, zero_spectrum_gives_zero_everywhere) {
  const std::vector<double> silence(mel_highest_bin + 1, 0.0);
  for (int rate : {84, 8000, 44100, 96000, 192000, 233472}) {
    const mel_filterbank bank = bank_for(rate);
    double energies[mel_energy_count];
    // Prefilling with -1 makes any slot left unwritten fail, including the slot past the last
    // channel.
    for (double& e : energies) e = -1.0;
    compute_mel_energies(bank, silence.data(), energies);
    for (int c = 0; c < mel_energy_count; ++c) {
      EXPECT_EQ(energies[c], 0.0) << rate << " Hz slot " << c;
    }
  }
}

TEST(compute_mel_energies, reference_channels_by_hand) {
  const mel_filterbank bank = bank_for(44100);
  const std::vector<double> m = ramp_spectrum();
  double energies[mel_energy_count];
  // With the ramp, channel 0 gives (148 + 0.5 * 196) / 1.5 = 164, whose log10 is about 2.215.
  // Channel 1's sum of 2 halves 0.5 m[2] + m[3] + 0.5 m[4].
  compute_mel_energies(bank, m.data(), energies);
  // The edge bins are left out of the sum but count in the divisor.
  EXPECT_DOUBLE_EQ(energies[0], std::log10((m[1] + 0.5 * m[2]) / 1.5));
  EXPECT_DOUBLE_EQ(energies[1], std::log10((0.5 * m[2] + m[3] + 0.5 * m[4]) / 2.0));
  EXPECT_EQ(energies[mel_channel_count], energies[mel_channel_count - 1]) << "slot 64 repeats 63";
}

// Bins 0, B - 1 and B are never inside a channel.
TEST(compute_mel_energies, outer_bins_never_count) {
  for (int rate : {8000, 44100, 96000, 192000}) {
    const mel_filterbank bank = bank_for(rate);
    std::vector<double> m = ramp_spectrum();
    double before[mel_energy_count];
    compute_mel_energies(bank, m.data(), before);
    // Bin 0 is at most a lower edge, and bins B - 1 and B are an upper edge or beyond it, so even
    // 1e300 there leaves every slot unchanged.
    m[0] = m[mel_highest_bin - 1] = m[mel_highest_bin] = 1e300;
    double after[mel_energy_count];
    compute_mel_energies(bank, m.data(), after);
    for (int c = 0; c < mel_energy_count; ++c) {
      EXPECT_EQ(after[c], before[c]) << rate << " Hz slot " << c;
    }
  }
}

// Energies at or below 1 are floored to 1, whose logarithm is 0.
TEST(compute_mel_energies, floor_at_one) {
  const mel_filterbank bank = bank_for(44100);
  // Weights are non-negative and the divisor includes every one of them, so the mean of a constant
  // never exceeds that constant. Levels of 0.25 and 0.5 therefore floor every slot to 0.
  for (double level : {0.25, 0.5}) {
    const std::vector<double> m(mel_highest_bin + 1, level);
    double energies[mel_energy_count];
    compute_mel_energies(bank, m.data(), energies);
    for (int c = 0; c < mel_energy_count; ++c) {
      EXPECT_EQ(energies[c], 0.0) << "level " << level << " slot " << c;
    }
  }
}

}  // namespace
