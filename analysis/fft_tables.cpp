// Twiddle table and bit-reversal seeds of the transform.
//
// The table is a chain of segments of T/2, T/4, ..., 2 cells; a segment of s
// cells covers angles j·pi/(4s). Only the first segment is computed with
// cosines and sines; each smaller one takes every second group of the one
// before it, so the chain costs no further trigonometric call.
#include "analysis/analysis_internal.h"

#include <cmath>

void fft_build_bitrev_seeds(int T, int* fft_index_work) {
  int* work = fft_index_work;
  work[2] = 0;
  work[3] = 16;
  int m = 2;
  for (int l = T; l > 32; l /= 4) {
    // Level 2m from level m: four times each seed, then the same plus 16m.
    for (int j = m; j < 2 * m; ++j) {
      int p = 4 * work[j];
      work[m + j] = p;
      work[2 * m + j] = p + 16 * m;
    }
    m *= 2;
  }
}

void fft_build_tables(int T, int* fft_index_work, double* fft_trig_table) {
  int* work = fft_index_work;
  double* table = fft_trig_table;
  work[0] = T;
  work[1] = 1;
  if (T <= 2) return;

  int h = T / 2;
  // The angles are formed in extended precision: 3·j·delta near pi/2 gives
  // a small cosine whose last bits a double angle would lose.
  long double delta = std::atan(1.0L) / h;
  double r = static_cast<double>(std::cos(delta * h));
  table[0] = 1.0;
  table[1] = r;
  if (h == 4) {
    table[2] = static_cast<double>(std::cos(2 * delta));
    table[3] = static_cast<double>(std::sin(2 * delta));
  } else if (h > 4) {
    fft_build_bitrev_seeds(T, work);
    table[2] = static_cast<double>(0.5L / std::cos(2 * delta));
    table[3] = static_cast<double>(0.5L / std::cos(6 * delta));
    for (int j = 4; j < h; j += 4) {
      long double a = j * delta;
      long double a3 = 3 * j * delta;
      table[j] = static_cast<double>(std::cos(a));
      table[j + 1] = static_cast<double>(std::sin(a));
      table[j + 2] = static_cast<double>(std::cos(a3));
      table[j + 3] = static_cast<double>(-std::sin(a3));
    }
  }

  // Halving the segment doubles its angle step: its group j is the old
  // group 2j, its cell 2 is 0.5 over the old cell 4 (cos 2·delta') and its
  // cell 3 is 0.5 over the old cell 6 (cos 6·delta').
  int prev = 0;
  while (h > 2) {
    int next = prev + h;
    h /= 2;
    table[next] = 1.0;
    table[next + 1] = r;
    if (h == 4) {
      table[next + 2] = table[prev + 4];
      table[next + 3] = table[prev + 5];
    } else if (h > 4) {
      table[next + 2] = 0.5 / table[prev + 4];
      table[next + 3] = 0.5 / table[prev + 6];
      for (int j = 4; j < h; j += 4) {
        for (int t = 0; t < 4; ++t) table[next + j + t] = table[prev + 2 * j + t];
      }
    }
    prev = next;
  }
}
