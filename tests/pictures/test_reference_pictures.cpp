// Every viewer's whole window, pixel for pixel, against a reference picture
// in reference/: frequency labels and their lines, [Hz], the time label and
// grid, the separators, the channel letters, the waveform and spectral strips.
//
// REMAKE_REFERENCE_PICTURES=1 build/bin/picture_tests rewrites the pictures
// in the source folder instead of comparing. That is legitimate only after a
// deliberate, reviewed change of what a window shows, or a new font or
// FreeType that changes the glyphs, with every changed picture checked by
// eye; never to make a failing test pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pictures/picture_sounds.h"
#include "tests/support/picture.h"
#include "tests/support/viewer_lookup.h"
#include "tools/png_image.h"

namespace {

// Every fixture runs the same sections (picture_sounds.cpp), whose waveform
// holds hops with a repeated extreme; each hop makes the mel viewers'
// rounded grid step differ from the truncated step of the others. The
// rates give four label sets on either axis, the durations three time units.
// Grid steps in pixels: 61.54 (100msec/div), 595.95 (1sec/div) twice and
// 61.94 (10msec/div).
constexpr picture_fixture mono_8k = {"mono_8k_hop_13", 1, 8000, 13};
constexpr picture_fixture mono_22k = {"mono_22k_hop_37", 1, 22050, 37};
constexpr picture_fixture stereo_44k = {"stereo_44k_hop_74", 2, 44100, 74};
constexpr picture_fixture stereo_192k = {"stereo_192k_hop_31", 2, 192000, 31};

struct picture_row {
  const char* viewer;
  const picture_fixture* fixture;
  const char* guards;
};

const picture_row rows[] = {
    {"mel_spectrogram", &mono_8k,
     "500 and 1k ... 4k, the 4k label cut by the window's bottom edge"},
    {"mel_spectrogram", &mono_22k, "500 and 1k ... 8k; 1sec/div, grid every 596 px (rounded)"},
    {"mel_spectrogram", &stereo_44k,
     "L and R; 1k ... 16k on both strips, 500 Hz lines one row down"},
    {"mel_spectrogram", &stereo_192k, "1k ... 64k; 10msec/div, grid every 62 px (rounded)"},
    {"mel_spectrum_trace", &mono_8k,
     "traces every eighth column; 100msec/div every 62 px (rounded)"},
    {"mel_spectrum_trace", &mono_22k, "the 500 Hz line one row down in a mono window"},
    {"mel_spectrum_trace", &stereo_44k, "the stereo 500 Hz lines two rows down; L and R"},
    {"mel_spectrum_trace", &stereo_192k, "1k ... 64k on both strips; grid every 62 px"},
    {"linear_spectrogram", &mono_8k, "1k ... 4k, the 4k line below the window; grid every 61 px"},
    {"linear_spectrogram", &mono_22k, "only 4k and 8k; grid every 595 px (truncated)"},
    {"linear_spectrogram", &stereo_44k, "4k ... 20k on both strips; L and R"},
    {"linear_spectrogram", &stereo_192k, "16k ... 80k; 10msec/div, grid every 61 px (truncated)"},
    {"linear_spectrum_trace", &mono_8k, "square-rooted traces every eighth column; 1k ... 4k"},
    {"linear_spectrum_trace", &mono_22k, "traces across the 4k and 8k lines"},
    {"linear_spectrum_trace", &stereo_44k, "each strip's traces from its own channel; 4k ... 20k"},
    {"linear_spectrum_trace", &stereo_192k, "16k ... 80k on both strips"},
    {"cepstral_envelope", &mono_8k, "the lifter at 13 quefrencies; levels and silence among tones"},
    {"cepstral_envelope", &mono_22k, "the lifter at 36 quefrencies"},
    {"cepstral_envelope", &stereo_44k, "each channel's envelope in its own strip; L and R"},
    {"cepstral_envelope", &stereo_192k, "the lifter at 320 quefrencies; 16k ... 80k"},
    {"cepstral_fine_structure", &mono_8k, "harmonics of the clipped tone at the 8000 Hz grey gain"},
    {"cepstral_fine_structure", &mono_22k, "the lifter from 27 quefrencies on"},
    {"cepstral_fine_structure", &stereo_44k, "each channel's fine structure in its own strip"},
    {"cepstral_fine_structure", &stereo_192k, "the grey gain at 192000 Hz; 10msec/div"},
};

std::string row_name(const picture_row& row) {
  return std::string(row.viewer) + "_" + row.fixture->name;
}

std::string reference_path(const picture_row& row) {
  return std::string(REFERENCE_PICTURE_DIR) + "/" + row_name(row) + ".png";
}

std::string mismatch_path(const picture_row& row, const char* what) {
  return std::string(MISMATCH_PICTURE_DIR) + "/" + row_name(row) + "_" + what + ".png";
}

bool remaking() {
  const char* remake = std::getenv("REMAKE_REFERENCE_PICTURES");
  return remake != nullptr && std::string(remake) == "1";
}

struct difference {
  long count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // bounding box
  std::string first;                               // the first few, row by row
  std::vector<std::uint32_t> diff_pixels;          // the expected picture dimmed, differences red
};

difference compare(const picture& drawn, const picture& expected) {
  constexpr int listed = 5;
  difference d;
  d.left = drawn.width;
  d.top = drawn.height;
  d.diff_pixels.resize(expected.pixels.size());
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const std::uint32_t was = expected.at(x, y);
      const std::uint32_t is = drawn.at(x, y);
      const std::size_t i = static_cast<std::size_t>(y) * expected.width + x;
      d.diff_pixels[i] = is == was ? (was >> 2) & 0x3F3F3F : 0xFF0000;
      if (is == was) continue;
      if (d.count++ < listed) {
        char text[64];
        std::snprintf(text, sizeof text, " (%d, %d, %06X, %06X)", x, y, is, was);
        d.first += text;
      }
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

void write_picture(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
                   int height) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(write_png(path.c_str(), pixels.data(), width, height)) << path;
}

class ReferencePictures : public testing::TestWithParam<picture_row> {};

TEST_P(ReferencePictures, WholeWindowMatches) {
  const picture_row& row = GetParam();
  const picture_fixture& fixture = *row.fixture;
  const viewer_outcome outcome =
      run_viewer_named(row.viewer, fixture.channels, fixture.sample_rate, picture_sound(fixture));
  ASSERT_EQ(outcome.exit_code, 0);
  const picture& drawn = outcome.shown;
  ASSERT_EQ(drawn.height, fixture.channels == 1 ? 339 : 679);

  if (remaking()) {
    write_picture(reference_path(row), drawn.pixels, drawn.width, drawn.height);
    GTEST_SKIP() << "remade " << reference_path(row);
  }

  const std::string actual_file = mismatch_path(row, "actual");
  const std::string diff_file = mismatch_path(row, "diff");
  picture expected;
  if (!read_png(reference_path(row).c_str(), expected.pixels, &expected.width, &expected.height)) {
    write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
    FAIL() << "no reference picture " << reference_path(row) << "; drawn: " << actual_file;
  }
  if (expected.width != drawn.width || expected.height != drawn.height) {
    write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
    FAIL() << row_name(row) << ": drawn " << drawn.width << " x " << drawn.height
           << ", the reference is " << expected.width << " x " << expected.height
           << "; drawn: " << actual_file;
  }

  const difference d = compare(drawn, expected);
  if (d.count == 0) {
    // A stale pair from an earlier failure would only mislead.
    std::error_code ignored;
    std::filesystem::remove(actual_file, ignored);
    std::filesystem::remove(diff_file, ignored);
    return;
  }
  write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
  write_picture(diff_file, d.diff_pixels, expected.width, expected.height);
  ADD_FAILURE() << row_name(row) << ": " << d.count << " pixels differ, within x " << d.left
                << " ... " << d.right << ", y " << d.top << " ... " << d.bottom
                << "; the first (x, y, drawn, expected):" << d.first << "\n  drawn: " << actual_file
                << "\n  differences (red): " << diff_file;
}

std::string test_name(const testing::TestParamInfo<picture_row>& info) {
  return row_name(info.param);
}

void PrintTo(const picture_row& row, std::ostream* out) {
  *out << row.viewer << " on " << row.fixture->name << ": " << row.guards;
}

INSTANTIATE_TEST_SUITE_P(Viewers, ReferencePictures, testing::ValuesIn(rows), test_name);

}  // namespace
