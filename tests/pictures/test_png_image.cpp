// The PNG reader against the writer the snapshot tool uses: every pixel
// back as written, and anything short of a whole PNG refused without a
// picture (libpng leaves its errors by longjmp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/captured_stderr.h"
#include "tests/support/wav_fixture.h"
#include "tools/png_image.h"

namespace {

// Reads the file one byte at a time. A file that cannot be opened gives an empty vector, which the
// size check below then rejects.
std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  return bytes;
}

TEST(PngImage, ReadsBackEveryPixelWritten) {
  scratch_directory dir;
  const int width = 7;  // odd: rows of 21 bytes
  const int height = 5;
  std::vector<std::uint32_t> written(width * height);
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Each pixel gets its own 24-bit value from a fixed multiply-and-add. The top byte is masked
    // to zero, so comparing whole 32-bit values checks only the three colour bytes.
    written[i] = (static_cast<std::uint32_t>(i) * 0x3B1F75u + 0x10203u) & 0xFFFFFFu;
  }
  const std::string path = dir.file("round.png");
  ASSERT_TRUE(write_png(path.c_str(), written.data(), width, height));
  // The output starts non-empty and the sizes start at -1, so the checks show that read_png
  // replaces all three instead of appending to them or leaving them unchanged.
  std::vector<std::uint32_t> read = {1, 2, 3};
  int read_width = -1;
  int read_height = -1;
  ASSERT_TRUE(read_png(path.c_str(), read, &read_width, &read_height));
  EXPECT_EQ(read_width, width);
  EXPECT_EQ(read_height, height);
  EXPECT_EQ(read, written);
}

TEST(PngImage, RefusesWhatIsNotAWholePng) {
  scratch_directory dir;
  const std::vector<std::uint32_t> pixels(64 * 48, 0x00FF8000u);
  const std::string whole = dir.file("whole.png");
  ASSERT_TRUE(write_png(whole.c_str(), pixels.data(), 64, 48));
  const std::vector<std::uint8_t> bytes = file_bytes(whole);
  // More than 60 bytes means the cut 20 bytes before the end still lies past the 20-byte header
  // cut, so the three cuts are different files.
  ASSERT_GT(bytes.size(), 60u);

  const struct {
    const char* why;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"signature only", {bytes.begin(), bytes.begin() + 8}},
      {"cut inside the header", {bytes.begin(), bytes.begin() + 20}},
      {"cut inside the image data", {bytes.begin(), bytes.end() - 20}},
      {"not a PNG file", make_wav({}, std::vector<std::int16_t>(100, 0))},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = dir.file("broken.png");
    // Every case overwrites the same path.
    ASSERT_TRUE(write_file(path, c.bytes));
    std::vector<std::uint32_t> read = {1, 2, 3};
    int width = -1;
    int height = -1;
    captured_stderr errors;
    EXPECT_FALSE(read_png(path.c_str(), read, &width, &height));
    EXPECT_NE(errors.finish().find("cannot read " + path), std::string::npos);
    // A refused file must leave no picture: an empty vector and zero sizes, not the values set
    // before the call.
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
  }
  std::vector<std::uint32_t> read;
  int width = -1;
  int height = -1;
  captured_stderr errors;
  // A file that does not exist is reported as "cannot open", not as "cannot read".
  EXPECT_FALSE(read_png(dir.file("missing.png").c_str(), read, &width, &height));
  EXPECT_NE(errors.finish().find("cannot open"), std::string::npos);
}

}  // namespace
