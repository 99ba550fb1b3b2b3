// Writes 0x00RRGGBB pixels as an 8-bit RGB PNG file.
#pragma once
#include <cstdint>

// Returns false, with a one-line reason on stderr, when the file cannot be written.
bool write_png(const char* path, const std::uint32_t* pixels, int width, int height);
