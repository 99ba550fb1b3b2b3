// compare_pictures as the scripts run it: they decide on its exit status
// alone, so a size difference, a changed pixel and an unreadable file must
// each give their own status, whatever the pixels the two have in common.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/wav_fixture.h"
#include "tests/tools/program_run.h"
#include "tools/png_image.h"

namespace {

const std::string program = COMPARE_PICTURES_PROGRAM;

struct compare_case {
  const char* why;
  const char* second;  // the file compared with "picture.png"
  int exit_code;
  const char* out;  // the whole of stdout, DIR standing for the scratch folder
  bool says_why_on_stderr;
};

std::string with_dir(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir);
  return text;
}

TEST(ComparePicturesProgram, ExitsZeroOnlyForTheSameSizeAndPixels) {
  scratch_directory dir;
  // 4 x 3, and the same picture with one more row of its own pixels: black,
  // as the extra row of a window is, so that only the size tells them apart.
  std::vector<std::uint32_t> pixels(4 * 3, 0);
  pixels[5] = 0x123456;
  std::vector<std::uint32_t> taller = pixels;
  taller.resize(4 * 4, 0);
  std::vector<std::uint32_t> one_changed = pixels;
  one_changed[6] = 0x010000;
  ASSERT_TRUE(write_png(dir.file("picture.png").c_str(), pixels.data(), 4, 3));
  ASSERT_TRUE(write_png(dir.file("same.png").c_str(), pixels.data(), 4, 3));
  ASSERT_TRUE(write_png(dir.file("taller.png").c_str(), taller.data(), 4, 4));
  ASSERT_TRUE(write_png(dir.file("turned.png").c_str(), pixels.data(), 3, 4));
  ASSERT_TRUE(write_png(dir.file("changed.png").c_str(), one_changed.data(), 4, 3));
  ASSERT_TRUE(write_file(dir.file("text.png"), {'n', 'o', 't', '\n'}));

  const compare_case cases[] = {
      {"the same picture", "same.png", 0, "same: 4 x 3\n", false},
      {"one row taller, the extra row black", "taller.png", 1,
       "sizes differ: DIR/picture.png is 4 x 3, DIR/taller.png is 4 x 4\n", false},
      {"as many pixels, in another shape", "turned.png", 1,
       "sizes differ: DIR/picture.png is 4 x 3, DIR/turned.png is 3 x 4\n", false},
      {"one pixel changed", "changed.png", 1,
       "1 pixels differ, within x 2 ... 2, y 1 ... 1; the first (x, y, DIR/picture.png, "
       "DIR/changed.png): (2, 1, 000000, 010000)\n",
       false},
      {"no such file", "missing.png", 2, "", true},
      {"not a PNG file", "text.png", 2, "", true},
  };
  for (const compare_case& c : cases) {
    const program_result run = run_program({program, dir.file("picture.png"), dir.file(c.second)});
    EXPECT_EQ(run.exit_code, c.exit_code) << c.why;
    EXPECT_EQ(run.out, with_dir(c.out, dir.path)) << c.why;
    EXPECT_EQ(!run.err.empty(), c.says_why_on_stderr) << c.why << ": stderr " << run.err;
  }
  EXPECT_EQ(run_program({program, dir.file("picture.png")}).exit_code, 2) << "one file";
}

}  // namespace
