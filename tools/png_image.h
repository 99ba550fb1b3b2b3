// Writes 0x00RRGGBB pixels as an 8-bit RGB PNG file, and reads such a file
// back.
#pragma once
#include <cstdint>
#include <vector>

// Returns false, with a one-line reason on stderr, when the file cannot be written.
bool write_png(const char* path, const std::uint32_t* pixels, int width, int height);

// Any PNG libpng reads (grey, palette, RGB, 16-bit, alpha dropped) as
// 0x00RRGGBB pixels, row by row. Returns false, with a one-line reason on
// stderr, when the file cannot be read; pixels and size are then empty.
bool read_png(const char* path, std::vector<std::uint32_t>& pixels, int* width, int* height);
