#include "tools/png_image.h"

#include <cstdio>
#include <vector>

#include <png.h>

namespace {

// libpng reports errors by longjmp; every local that needs cleaning up lives
// outside the setjmp scope.
bool write_rows(std::FILE* file, const std::uint32_t* pixels, int width, int height,
                std::vector<unsigned char>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<unsigned char>(source[x] >> 16);
      row[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
      row[3 * x + 2] = static_cast<unsigned char>(source[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const char* path, const std::uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) {
    std::fprintf(stderr, "cannot write %s: no picture\n", path);
    return false;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s: cannot open it\n", path);
    return false;
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  const bool written = write_rows(file, pixels, width, height, row);
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "cannot write %s: write failed\n", path);
    return false;
  }
  return true;
}
