// Reading the headless picture in tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/headless.h"

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t yellow = 0xFFFF00;

struct picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Pixels are stored row by row: (x, y) is entry y·width + x, so x must lie in 0 … width − 1 and
  // y in 0 … height − 1.
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Rows of column x that hold this colour.
  std::vector<int> rows_of(int x, std::uint32_t colour) const {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
      if (at(x, y) == colour) rows.push_back(y);
    }
    return rows;
  }
};

inline picture current_picture() {
  picture result;
  // The headless backend reports the size; with no pixels to read, the picture keeps an empty
  // pixel vector.
  const std::uint32_t* pixels = headless_pixels(&result.width, &result.height);
  if (pixels != nullptr) {
    result.pixels.assign(pixels, pixels + static_cast<std::size_t>(result.width) * result.height);
  }
  return result;
}
