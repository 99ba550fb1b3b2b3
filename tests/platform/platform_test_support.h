// Helpers for the platform tests: a headless run with a window of a given
// size, and the presented picture as a set of lit pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "platform/headless.h"
#include "platform/platform.h"

using pixel_set = std::set<std::pair<int, int>>;  // (x, y)

struct picture {
  const std::uint32_t* pixels;
  int width;
  int height;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A fresh headless run with a black window of width x height.
inline void start_window(int width, int height) {
  headless_reset();
  platform_set_windowed(1);
  ASSERT_EQ(platform_set_screen_mode(width, height, 32, 60), 0);
  ASSERT_EQ(platform_init(), 0);
  ASSERT_EQ(platform_set_draw_target(platform_back_buffer), 0);
}

// Presents the back buffer and returns what is on screen.
inline picture present_picture() {
  picture shown = {nullptr, 0, 0};
  platform_present();
  shown.pixels = headless_pixels(&shown.width, &shown.height);
  return shown;
}

inline pixel_set lit_pixels(const picture& shown) {
  pixel_set lit;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.at(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

inline std::string describe(const pixel_set& pixels) {
  std::string text;
  for (const auto& [x, y] : pixels) {
    text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  return text.empty() ? "none" : text;
}
