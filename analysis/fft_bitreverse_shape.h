// Block shape of the general bit reversal, shared by its variants.
#pragma once

// For n doubles: m blocks per side (the seed level read, cells m .. 2m - 1)
// and whether log2 of the point count is even (a middle field of two bits)
// or odd (one bit).
static inline void fft_bitreverse_shape(int n, int& m, bool& even) {
  m = 1;
  int l = n / 4;
  while (l > 8) {
    m *= 2;
    l /= 4;
  }
  even = l == 8;
}
