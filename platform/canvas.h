// The back buffer behind every drawing operation, shared by both backends.
#pragma once
#include <cstdint>

// A half-open pixel rectangle; empty when x0 >= x1 or y0 >= y1.
struct canvas_rect {
  int x0;
  int y0;
  int x1;
  int y1;
};

// Largest accepted side, far beyond any screen, so sizes never overflow.
constexpr int canvas_max_side = 16384;

bool canvas_size_valid(int width, int height);
// (Re)allocates the canvas at width x height, all black and all dirty.
// Returns false, keeping the old canvas, for an invalid size or no memory.
bool canvas_resize(int width, int height);
void canvas_release();

int canvas_width();
int canvas_height();
// Row-major 0x00RRGGBB pixels, or null while there is no canvas.
std::uint32_t* canvas_pixels();

// Blends colour over the pixel with coverage 0 (nothing) ... 255 (colour).
// Outside the canvas nothing happens.
void canvas_blend(int x, int y, std::uint32_t colour, int coverage);

// Grows the changed region; the caller has clipped the rectangle.
void canvas_mark_dirty(int x0, int y0, int x1, int y1);
// The region changed since the last call, then forgets it.
canvas_rect canvas_take_dirty();
