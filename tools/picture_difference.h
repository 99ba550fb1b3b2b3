// How two pictures of 0x00RRGGBB pixels differ, for the reference-picture
// test and compare_pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct picture_difference {
  bool same_size = true;
  long count = 0;                                  // pixels that differ (when the sizes match)
  int left = 0, top = 0, right = -1, bottom = -1;  // their bounding box
  std::string first;                  // the first few, row by row: " (x, y, drawn, expected)"
  std::vector<std::uint32_t> marked;  // expected dimmed, the differences red
};

// Pictures of different sizes differ whatever their pixels: same_size is
// then false and nothing else is filled in.
picture_difference difference_between(const std::vector<std::uint32_t>& drawn, int drawn_width,
                                      int drawn_height, const std::vector<std::uint32_t>& expected,
                                      int expected_width, int expected_height);

inline bool pictures_equal(const picture_difference& d) { return d.same_size && d.count == 0; }
