// Reads a PNG file back as 0x00RRGGBB pixels, for comparing a written
// picture with the one on the headless screen.
#pragma once
#include <string>

#include "tests/support/picture.h"

// False when the file is missing or not a PNG.
bool read_png(const std::string& path, picture& image);
