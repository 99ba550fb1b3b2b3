/*
 * Converts between packed 0x00RRGGBB pixel arrays and 8-bit RGB PNG files through libpng.
 * write_png and read_png open and close the FILE, check their arguments or the signature, and
 * print the one-line reason. The helpers write_rows and read_rows make every libpng call, and each
 * buffer they fill belongs to the caller, so a longjmp out of libpng leaves nothing to free by
 * hand. Pixels travel row by row, three bytes per pixel, red first.
 */
#include "tools/png_image.h"

#include <cstdio>
#include <vector>

#include <png.h>

namespace {

// Length of the PNG signature, which read_png reads and checks itself before libpng sees the file.
constexpr int png_signature_size = 8;

// libpng reports errors by longjmp; every local that needs cleaning up lives
// outside the setjmp scope.
bool write_rows(std::FILE* file, const std::uint32_t* pixels, int width, int height,
                std::vector<unsigned char>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 on the first call and nonzero when libpng jumps back on an error; on that
  // path both structures are destroyed and false is returned. A null info skips setjmp by
  // short-circuit.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Pictures are mostly flat areas; the smallest file is worth the time.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // row must hold 3 * width bytes. Each source pixel splits into red, green and blue, so
  // 0x00FF8000 gives 255, 128, 0.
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

// The same discipline as write_rows: the bytes and row pointers belong to
// the caller, so a longjmp out of libpng leaves nothing behind.
bool read_rows(std::FILE* file, std::vector<unsigned char>& bytes,
               std::vector<unsigned char*>& row_pointers, int* width, int* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  // The caller has already consumed the eight signature bytes, so libpng is told not to expect
  // them.
  png_set_sig_bytes(png, png_signature_size);
  png_read_info(png, info);
  // Every layout becomes 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // Lets png_read_image fill every pass of an interlaced file into the final rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 columns = png_get_image_width(png, info);
  const png_uint_32 rows = png_get_image_height(png, info);
  constexpr png_uint_32 largest_side = 1u << 15;  // far beyond any window
  // After the transformations, only rows with 3 channels and exactly 3 bytes per column are
  // accepted. Each side is limited to 32768, so the int casts and the buffer size stay bounded.
  if (png_get_channels(png, info) != 3 || png_get_rowbytes(png, info) != columns * 3 ||
      columns > largest_side || rows > largest_side) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // One contiguous buffer with row y at offset y * columns * 3, so the caller can read it as a
  // flat RGB array.
  bytes.assign(static_cast<std::size_t>(columns) * 3 * rows, 0);
  row_pointers.assign(rows, nullptr);
  for (png_uint_32 y = 0; y < rows; ++y) {
    row_pointers[y] = bytes.data() + static_cast<std::size_t>(y) * columns * 3;
  }
  png_read_image(png, row_pointers.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *width = static_cast<int>(columns);
  *height = static_cast<int>(rows);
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
  // fclose is checked even after a good write, since buffered data may fail to reach the file only
  // when it is closed.
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "cannot write %s: write failed\n", path);
    return false;
  }
  return true;
}

bool read_png(const char* path, std::vector<std::uint32_t>& pixels, int* width, int* height) {
  // The outputs are emptied first so that every failure path leaves them empty.
  pixels.clear();
  *width = 0;
  *height = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot read %s: cannot open it\n", path);
    return false;
  }
  unsigned char signature[png_signature_size];
  // A short read or a mismatched signature marks the file as not a PNG. That selects the message
  // below and keeps libpng from being called.
  const bool is_png = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                      png_sig_cmp(signature, 0, sizeof signature) == 0;
  std::vector<unsigned char> bytes;
  std::vector<unsigned char*> row_pointers;
  const bool read = is_png && read_rows(file, bytes, row_pointers, width, height);
  std::fclose(file);
  if (!read) {
    std::fprintf(stderr, "cannot read %s: %s\n", path, is_png ? "broken PNG" : "not a PNG file");
    *width = 0;
    *height = 0;
    return false;
  }
  pixels.resize(static_cast<std::size_t>(*width) * *height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
                static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  }
  return true;
}
