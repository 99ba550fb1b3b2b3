// Every viewer's whole window, pixel for pixel, against a reference picture
// in reference/: frequency labels and their lines, [Hz], the time label and
// grid, the separators, the channel letters, the waveform and spectral strips.
// The rows are every viewer of the list on every fixture below, so a new
// viewer's rows fail until its pictures exist; a picture that no row draws
// fails too.
//
// REMAKE_REFERENCE_PICTURES=1 build/bin/picture_tests writes the pictures
// into the source folder instead of comparing, and fails: a remake never
// passes. That is legitimate only for a new viewer, after a deliberate,
// reviewed change of what a window shows, or for a new font or FreeType that
// changes the glyphs, with every written picture checked by eye before it
// is committed; never to make a failing test pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/pictures/picture_sounds.h"
#include "tests/support/picture.h"
#include "tests/support/viewer_lookup.h"
#include "tools/picture_difference.h"
#include "tools/png_image.h"
#include "viewers/viewer_list.h"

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

constexpr const picture_fixture* fixtures[] = {&mono_8k, &mono_22k, &stereo_44k, &stereo_192k};

// What a row guards beyond the whole window, where a row has more to say.
struct row_note {
  const char* viewer;
  const picture_fixture* fixture;
  const char* guards;
};

constexpr row_note notes[] = {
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

struct picture_row {
  const char* viewer;
  const picture_fixture* fixture;
  const char* guards;
};

std::vector<picture_row> every_row() {
  std::vector<picture_row> rows;
  for (const viewer_entry& viewer : viewer_list) {
    for (const picture_fixture* fixture : fixtures) {
      picture_row row{viewer.name, fixture, ""};
      for (const row_note& note : notes) {
        if (std::strcmp(note.viewer, viewer.name) == 0 && note.fixture == fixture) {
          row.guards = note.guards;
        }
      }
      rows.push_back(row);
    }
  }
  return rows;
}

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

// A remake run ends by saying how many pictures it wrote, as a failure.
int remade_pictures = 0;

class remake_report : public testing::Environment {
 public:
  void TearDown() override {
    if (!remaking()) return;
    ADD_FAILURE() << "REMAKE_REFERENCE_PICTURES=1 wrote " << remade_pictures
                  << " reference pictures into " << REFERENCE_PICTURE_DIR
                  << ". Check every one by eye, commit them, and run the tests again without "
                     "it: a remake run never passes.";
  }
};

[[maybe_unused]] testing::Environment* const remake_environment =
    testing::AddGlobalTestEnvironment(new remake_report);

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
    ++remade_pictures;
    FAIL() << "wrote " << reference_path(row) << ": check it by eye before committing it";
  }

  const std::string actual_file = mismatch_path(row, "actual");
  const std::string diff_file = mismatch_path(row, "diff");
  picture expected;
  if (!read_png(reference_path(row).c_str(), expected.pixels, &expected.width, &expected.height)) {
    write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
    FAIL() << "no reference picture " << reference_path(row) << "; drawn: " << actual_file
           << " (see the head of this test for when to make one)";
  }
  if (expected.width != drawn.width || expected.height != drawn.height) {
    write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
    FAIL() << row_name(row) << ": drawn " << drawn.width << " x " << drawn.height
           << ", the reference is " << expected.width << " x " << expected.height
           << "; drawn: " << actual_file;
  }

  const picture_difference d = difference_between(drawn.pixels, drawn.width, drawn.height,
                                                  expected.pixels, expected.width, expected.height);
  if (pictures_equal(d)) {
    // A stale pair from an earlier failure would only mislead.
    std::error_code ignored;
    std::filesystem::remove(actual_file, ignored);
    std::filesystem::remove(diff_file, ignored);
    return;
  }
  write_picture(actual_file, drawn.pixels, drawn.width, drawn.height);
  write_picture(diff_file, d.marked, expected.width, expected.height);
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

INSTANTIATE_TEST_SUITE_P(Viewers, ReferencePictures, testing::ValuesIn(every_row()), test_name);

// The other half of the pairing: every file in reference/ is a row's
// picture, and every note belongs to a row.
TEST(ReferencePictureFolder, HoldsOnlyPicturesOfRows) {
  std::set<std::string> pictures_of_rows;
  for (const picture_row& row : every_row()) pictures_of_rows.insert(row_name(row) + ".png");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(REFERENCE_PICTURE_DIR)) {
    ++files;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(pictures_of_rows.count(name) == 1)
        << REFERENCE_PICTURE_DIR << "/" << name
        << " is no row's picture: a viewer or fixture that is gone, or a misnamed file";
  }
  EXPECT_GT(files, 0);
  for (const row_note& note : notes) {
    EXPECT_NE(find_viewer(note.viewer), nullptr)
        << "a note for " << note.viewer << ", which is not in the viewer list";
  }
}

}  // namespace
