/*
 * Decodes a PNG with libpng's simplified read calls into 8-bit RGB triples, then packs each
 * triple, row by row, into one 0x00RRGGBB pixel of the picture.
 */
#include "tests/tools/png_file.h"

#include <png.h>

bool read_png(const std::string& path, picture& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // Set after the header is read, so that libpng converts any stored colour type to three bytes a
  // pixel and the loop can step by 3.
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return false;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 |
                      std::uint32_t{rgb[3 * i + 2]};
  }
  return true;
}
