// The back buffer and the drawing operations on it: clear, pixels, lines.
#include "platform/canvas.h"

#include <cstdlib>
#include <cstring>

#include "platform/pixel_cache.h"
#include "platform/platform.h"

namespace {

std::uint32_t* pixels = nullptr;
pixel_cache released_canvases;
int width = 0;
int height = 0;
canvas_rect dirty = {0, 0, 0, 0};

void mark_pixel(int x, int y) {
  if (dirty.x0 >= dirty.x1 || dirty.y0 >= dirty.y1) {
    dirty = {x, y, x + 1, y + 1};
    return;
  }
  if (x < dirty.x0) dirty.x0 = x;
  if (x >= dirty.x1) dirty.x1 = x + 1;
  if (y < dirty.y0) dirty.y0 = y;
  if (y >= dirty.y1) dirty.y1 = y + 1;
}

int clamp_channel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// One octant-free Bresenham walk: the major axis a advances every step, the
// minor axis b by k(i) = floor((2 m i + n - 1) / (2 n)) after i steps, which
// is what the usual error-term loop produces. Knowing k(i) in closed form
// lets the walk start at the first step inside the window, so a line with
// endpoints far outside costs no more than its visible part.
void walk_line(std::int64_t a1, std::int64_t b1, std::int64_t n, std::int64_t m, int sa, int sb,
               int a_limit, int b_limit, bool x_major, std::uint32_t colour) {
  // Steps i in [first, last) keep a inside [0, a_limit).
  std::int64_t first = 0;
  std::int64_t last = n;
  if (sa > 0) {
    if (-a1 > first) first = -a1;
    if (a_limit - a1 < last) last = a_limit - a1;
  } else {
    if (a1 - (a_limit - 1) > first) first = a1 - (a_limit - 1);
    if (a1 + 1 < last) last = a1 + 1;
  }
  if (first >= last) return;

  // 2 m first can pass 2^63 when the endpoints are INT_MIN and INT_MAX,
  // but m first fits in 64 unsigned bits (m and first stay below 2^32).
  // Split it as q n + r: then k = q + floor((2 r + n - 1) / (2 n)), that
  // last part being 0 or 1.
  const std::uint64_t product = static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(first);
  const std::int64_t q = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(n));
  const std::int64_t r = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(n));
  const std::int64_t carry = 2 * r + n - 1 >= 2 * n ? 1 : 0;
  const std::int64_t k = q + carry;
  // The error term before step `first`, as the loop from step 0 would hold
  // it: 2 m (first + 1) - n - 2 n k, with m first - n k = r - n carry.
  std::int64_t error = 2 * (r - n * carry) + 2 * m - n;
  std::int64_t a = a1 + sa * first;
  std::int64_t b = b1 + sb * k;
  for (std::int64_t i = first; i < last; ++i) {
    if (b >= 0 && b < b_limit) {
      const int x = static_cast<int>(x_major ? a : b);
      const int y = static_cast<int>(x_major ? b : a);
      pixels[static_cast<std::size_t>(y) * width + x] = colour;
      mark_pixel(x, y);
    } else if ((sb > 0 && b >= b_limit) || (sb < 0 && b < 0)) {
      return;  // moving further away from the window
    }
    if (error > 0) {
      b += sb;
      error -= 2 * n;
    }
    error += 2 * m;
    a += sa;
  }
}

}  // namespace

bool canvas_size_valid(int new_width, int new_height) {
  return new_width > 0 && new_height > 0 && new_width <= canvas_max_side &&
         new_height <= canvas_max_side;
}

bool canvas_resize(int new_width, int new_height) {
  if (!canvas_size_valid(new_width, new_height)) return false;
  const std::size_t count = static_cast<std::size_t>(new_width) * new_height;
  std::uint32_t* fresh = take_black_pixels(released_canvases, count);
  if (fresh == nullptr) return false;
  give_back_pixels(released_canvases, pixels, static_cast<std::size_t>(width) * height);
  pixels = fresh;
  width = new_width;
  height = new_height;
  dirty = {0, 0, width, height};
  return true;
}

void canvas_release() {
  give_back_pixels(released_canvases, pixels, static_cast<std::size_t>(width) * height);
  pixels = nullptr;
  width = 0;
  height = 0;
  dirty = {0, 0, 0, 0};
}

int canvas_width() { return width; }
int canvas_height() { return height; }
std::uint32_t* canvas_pixels() { return pixels; }

void canvas_blend(int x, int y, std::uint32_t colour, int coverage) {
  if (pixels == nullptr || x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
  std::uint32_t& target = pixels[static_cast<std::size_t>(y) * width + x];
  if (coverage >= 255) {
    target = colour;
  } else {
    std::uint32_t blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const int under = static_cast<int>((target >> shift) & 0xFF);
      const int over = static_cast<int>((colour >> shift) & 0xFF);
      const int mixed = (under * (255 - coverage) + over * coverage + 127) / 255;
      blended |= static_cast<std::uint32_t>(mixed) << shift;
    }
    target = blended;
  }
  mark_pixel(x, y);
}

void canvas_mark_dirty(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  mark_pixel(x0, y0);
  mark_pixel(x1 - 1, y1 - 1);
}

canvas_rect canvas_take_dirty() {
  const canvas_rect taken = dirty;
  dirty = {0, 0, 0, 0};
  return taken;
}

int platform_set_draw_target(int target) { return target == platform_back_buffer ? 0 : -1; }

int platform_clear_screen(const void*) {
  if (pixels == nullptr) return -1;
  std::memset(pixels, 0, static_cast<std::size_t>(width) * height * sizeof(std::uint32_t));
  dirty = {0, 0, width, height};
  return 0;
}

platform_colour platform_color(int red, int green, int blue) {
  return static_cast<platform_colour>(clamp_channel(red)) << 16 |
         static_cast<platform_colour>(clamp_channel(green)) << 8 |
         static_cast<platform_colour>(clamp_channel(blue));
}

int platform_draw_pixel(int x, int y, platform_colour colour) {
  if (pixels == nullptr) return -1;
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  pixels[static_cast<std::size_t>(y) * width + x] = colour & 0xFFFFFF;
  mark_pixel(x, y);
  return 0;
}

// Every line is one pixel wide whatever the thickness asked for.
int platform_draw_line(int x1, int y1, int x2, int y2, platform_colour colour, int) {
  if (pixels == nullptr) return -1;
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  colour &= 0xFFFFFF;
  if (adx >= ady) {
    walk_line(x1, y1, adx, ady, sx, sy, width, height, true, colour);
  } else {
    walk_line(y1, x1, ady, adx, sy, sx, height, width, false, colour);
  }
  return 0;
}
