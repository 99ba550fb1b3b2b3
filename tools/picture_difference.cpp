/*
 * Compares two pictures pixel by pixel in row order. When the sizes match, it counts the differing
 * pixels, keeps the first five as text, grows their bounding box, and builds a marked picture with
 * matches dimmed and differences red. Otherwise it returns at once with same_size false.
 */
#include "tools/picture_difference.h"

#include <algorithm>
#include <cstdio>

picture_difference difference_between(const std::vector<std::uint32_t>& drawn, int drawn_width,
                                      int drawn_height, const std::vector<std::uint32_t>& expected,
                                      int expected_width, int expected_height) {
  constexpr int listed = 5;
  picture_difference d;
  const std::size_t size = static_cast<std::size_t>(expected_width) * expected_height;
  // Checking the vector lengths as well keeps every index below size.
  if (drawn_width != expected_width || drawn_height != expected_height || drawn.size() != size ||
      expected.size() != size) {
    d.same_size = false;
    return d;
  }
  // left and top start past the picture while right and bottom stay at -1, so the first difference
  // sets all four; with no difference the box stays inverted.
  d.left = expected_width;
  d.top = expected_height;
  d.marked.resize(size);
  for (int y = 0; y < expected_height; ++y) {
    for (int x = 0; x < expected_width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * expected_width + x;
      const std::uint32_t was = expected[i];
      const std::uint32_t is = drawn[i];
      // Shifting by 2 and masking quarters each 8-bit channel and drops the bits that slid in from
      // the channel above, so 0xFFFFFF becomes 0x3F3F3F.
      d.marked[i] = is == was ? (was >> 2) & 0x3F3F3F : 0xFF0000;
      if (is == was) continue;
      // count increments after the comparison, so differences 0 through 4 are written.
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
