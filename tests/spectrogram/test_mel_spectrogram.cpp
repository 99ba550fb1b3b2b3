// mel_spectrogram: the grey column of chosen mel energies, and what whole
// pictures show (every column's analysis is checked against the oracle in
// tests/oracle).
#include "viewers/spectrogram/mel_spectrogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/spectrogram/mel_viewer_pictures.h"
#include "viewers/spectrogram/mel_filterbank.h"

namespace {

using namespace mel_pictures;

// Fills every one of the mel_energy_count entries with the same value, so each row of a drawn
// column, channel rows and mean rows alike, gets the same grey.
std::vector<double> energies_of(double value) {
  return std::vector<double>(mel_energy_count, value);
}

// The grey level is the log energy times 100, rounded to nearest and held at 255: 1.0 gives 100,
// 2.544 gives 254.4 and so 254, and 2.555 gives 255.5, which rounds to 256 and is limited to 255.
TEST(MelSpectrogram, GreyLevelOfALogEnergy) {
  struct level_case {
    const char* why;
    double value;
    int level;
  };
  const level_case cases[] = {
      {"the floor", 0.0, 0},
      {"ten times the energy", 1.0, 100},
      {"a hundred times", 2.0, 200},
      {"an energy of 350", 2.544, 254},
      // The double nearest 2.545 lies below it: times 100 in extended
      // precision stays below 254.5 (in double it would round up to it).
      {"the double nearest 2.545", 2.545, 254},
      {"the next double above 2.545", std::nextafter(2.545, 3.0), 255},
      {"computed 256, limited", 2.555, 255},
      {"far above", 4.8, 255},
  };
  for (const level_case& c : cases) {
    const std::vector<double> v = energies_of(c.value);
    // The two columns start at the stereo strip origins 164 and 422; each fills the 256 rows below
    // its origin and leaves the origin row itself untouched.
    const picture p = drawn_on_blank_screen(stereo_height, [&] {
      draw_mel_grey_column(300, 164, v.data());
      draw_mel_grey_column(301, 422, v.data());
    });
    for (int y = 165; y <= 420; ++y) {
      ASSERT_EQ(p.at(300, y), grey_of(c.level)) << c.why << ", left strip row " << y;
    }
    for (int y = 423; y <= 678; ++y) {
      ASSERT_EQ(p.at(301, y), grey_of(c.level)) << c.why << ", right strip row " << y;
    }
    EXPECT_EQ(p.at(300, 164), black) << c.why << ": the separator row is not the column's";
    EXPECT_EQ(p.at(300, 421), black) << c.why << ": the row between the strips";
    EXPECT_EQ(p.at(301, 422), black) << c.why << ": the separator row is not the column's";
  }
}

// Channel c at 0.04 c + 0.02 is grey 4c + 2; the mean of two neighbours
// lies halfway.
TEST(MelSpectrogram, FourRowsPerChannelWithTheMeansBetween) {
  std::vector<double> v(mel_energy_count);
  for (int c = 0; c < mel_channel_count; ++c) v[c] = 0.04 * c + 0.02;
  // The entry after the last channel repeats channel 63, so the mean row below channel 63 equals
  // it, which the check on the strip's last row relies on.
  v[mel_channel_count] = v[mel_channel_count - 1];
  const int strip = 82;
  const picture p =
      drawn_on_blank_screen(mono_height, [&] { draw_mel_grey_column(500, strip, v.data()); });
  EXPECT_EQ(p.at(500, strip + 1), grey_of(2)) << "first row: channel 0 itself";
  EXPECT_EQ(p.at(500, strip + 256), grey_of(254)) << "last row: channel 63 itself";
  // Row 1 of channel c is the mean with c − 1, 0.04 c, so grey 4c; rows 2 and 3 are c itself; row
  // 4, the mean with c + 1, is grey 4c + 4.
  for (int c = 0; c < mel_channel_count; ++c) {
    const int y = strip + 4 * c;
    if (c > 0) {
      EXPECT_EQ(p.at(500, y + 1), grey_of(4 * c)) << "channel " << c << ", row 1";
    }
    EXPECT_EQ(p.at(500, y + 2), grey_of(4 * c + 2)) << "channel " << c << ", row 2";
    EXPECT_EQ(p.at(500, y + 3), grey_of(4 * c + 2)) << "channel " << c << ", row 3";
    if (c < 63) {
      EXPECT_EQ(p.at(500, y + 4), grey_of(4 * c + 4)) << "channel " << c << ", row 4";
    }
  }
}

// 0.5 + 0.11 rounded to double is just below 0.61, whose half gives grey
// 30; the exact sum gives 31.
TEST(MelSpectrogram, MeanRowsKeepTheSumInExtendedPrecision) {
  std::vector<double> v = energies_of(0.11);
  v[10] = 0.5;
  const int strip = 82;
  const picture p =
      drawn_on_blank_screen(mono_height, [&] { draw_mel_grey_column(500, strip, v.data()); });
  // Row 4·10 + 1 is channel 10's first row, the mean with channel 9; row 4·10 + 4 is its last, the
  // mean with channel 11; both means are (0.5 + 0.11) / 2.
  EXPECT_EQ(p.at(500, strip + 4 * 10 + 1), grey_of(31)) << "mean of channels 9 and 10";
  EXPECT_EQ(p.at(500, strip + 4 * 10 + 4), grey_of(31)) << "mean of channels 10 and 11";
  EXPECT_EQ(p.at(500, strip + 4 * 10 + 2), grey_of(50)) << "channel 10";
  EXPECT_EQ(p.at(500, strip + 4 * 11 + 2), grey_of(11)) << "channel 11";
}

TEST(MelSpectrogram, SilenceIsBlack) {
  // Zero samples put every column at the floor, so the strip's 256 rows, 83 to 338, are black.
  const picture p = viewer_picture(mel_spectrogram_main, 1, 8000, std::vector<std::int16_t>(12000));
  for (int x = 80; x <= 1278; ++x) {
    for (int y = 83; y <= 338; ++y) ASSERT_EQ(p.at(x, y), black) << "at (" << x << ", " << y << ")";
  }
}

// At 44,100 Hz channel 40 peaks on bin 258: a tone there lights its rows.
TEST(MelSpectrogram, ToneLightsItsChannelsRows) {
  const double pi = std::acos(-1.0);
  std::vector<std::int16_t> samples(22050);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(1000 * std::cos(2 * pi * 258 * i / 2048)));
  }
  const picture p = viewer_picture(mel_spectrogram_main, 1, 44100, samples);
  for (int x = 300; x <= 1200; x += 150) {
    std::uint32_t brightest = 0;
    std::vector<int> rows;
    for (int y = 83; y <= 338; ++y) {
      const std::uint32_t level = p.at(x, y) & 0xFF;
      // Keeps every row holding the highest level seen so far: a brighter row drops the rows
      // collected before it, an equal one joins them; rows are counted from the strip origin 82.
      if (level > brightest) rows.clear();
      if (level >= brightest) {
        brightest = level;
        rows.push_back(y - 82);
      }
    }
    // Rows 162 and 163 are channel 40's rows 2 and 3, which hold its energy alone; rows 161 and
    // 164 are means with neighbouring channels and come out dimmer.
    EXPECT_EQ(rows, (std::vector<int>{162, 163})) << "column " << x;
    EXPECT_GT(brightest, 100u) << "column " << x;
    EXPECT_EQ(p.at(x, 82 + 4 * 20 + 2), black) << "channel 20 at column " << x;
  }
}

// Channel 0's edges lie one bin apart, so it stays at the floor.
TEST(MelSpectrogram, At96kHzChannelZeroIsBlackAndRowFourHalvesChannelOne) {
  const std::vector<std::int16_t> samples = varied_signal(60000, 1, 96000);
  const picture p = viewer_picture(mel_spectrogram_main, 1, 96000, samples);
  int lit = 0;
  for (int x = 80; x <= 1278; ++x) {
    // Rows 83 to 85 hold channel 0 alone; rows 86 and 87 are both the mean of channels 0 and 1,
    // and with channel 0 at the floor that mean is half of channel 1.
    for (int y = 83; y <= 85; ++y) ASSERT_EQ(p.at(x, y), black) << "at (" << x << ", " << y << ")";
    ASSERT_EQ(p.at(x, 86), p.at(x, 87)) << "the two mean rows at " << x;
    if (p.at(x, 86) != black) ++lit;
  }
  EXPECT_GT(lit, 100) << "columns where channel 1 has energy";
}

TEST(MelSpectrogram, StereoTickAt500HzLiesOneRowBelowItsPosition) {
  const picture p =
      viewer_picture(mel_spectrogram_main, 2, 44100, std::vector<std::int16_t>(20000));
  EXPECT_EQ(p.at(75, 205), grey);
  EXPECT_EQ(p.at(75, 206), black);
}

TEST(MelSpectrogram, RefusesRatesOutsideTheFilterbank) {
  expect_mel_rate_range(mel_spectrogram_main, "mel_spectrogram");
}

}  // namespace
