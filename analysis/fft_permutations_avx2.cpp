// The general bit reversal with 256-bit moves (AVX2).
//
// The exchanges of a block come in fours: for one value c of the middle
// field, the points x + cM, x + 1 + cM, x + H + cM, x + H + 1 + cM trade
// places with y + c'M, y + H + c'M, y + 1 + c'M, y + H + 1 + c'M. As two
// pairs of neighbours on each side that is a 2 x 2 transpose of points:
// four 256-bit loads, four lane exchanges, four 256-bit stores for four
// exchanges. The pairs start at even points, as the kernels' stores do.
#include "analysis/fft_variants.h"

#if defined(FFT_HAVE_AVX2_PATH)

#include "analysis/fft_bitreverse_shape.h"
#include "analysis/fft_complex_math.h"

namespace {

template <bool conj>
FFT_AVX2 inline cx2 load(const double* data, int point) {
  cx2 v = cx2_load(data + 2 * point);
  return conj ? cx2_conj(v) : v;
}

// The four exchanges of one middle-field value between the x side at point
// x and the y side at point y (x == y: the group transposes in place).
template <bool conj>
FFT_AVX2 inline void exchange_group(double* data, int x, int y, int H) {
  cx2 x0 = load<conj>(data, x);
  cx2 x1 = load<conj>(data, x + H);
  cx2 y0 = load<conj>(data, y);
  cx2 y1 = load<conj>(data, y + H);
  cx2_store(data + 2 * x, cx2_lows(y0, y1));
  cx2_store(data + 2 * (x + H), cx2_highs(y0, y1));
  cx2_store(data + 2 * y, cx2_lows(x0, x1));
  cx2_store(data + 2 * (y + H), cx2_highs(x0, x1));
}

// A diagonal block's group with c = c': x + 1 and x + H trade places, x and
// x + H + 1 stay. The plain variant leaves the staying points untouched.
template <bool conj>
FFT_AVX2 inline void transpose_group(double* data, int x, int H) {
  if (conj) {
    cx2 x0 = load<true>(data, x);
    cx2 x1 = load<true>(data, x + H);
    cx2_store(data + 2 * x, cx2_lows(x0, x1));
    cx2_store(data + 2 * (x + H), cx2_highs(x0, x1));
  } else {
    cx a = cx_load(data + 2 * (x + 1));
    cx b = cx_load(data + 2 * (x + H));
    cx_store(data + 2 * (x + 1), b);
    cx_store(data + 2 * (x + H), a);
  }
}

template <bool conj>
FFT_AVX2 void bitreverse(int n, const int* fft_index_work, double* data) {
  int m;
  bool even;
  fft_bitreverse_shape(n, m, even);
  const int H = n / 4;
  const int M = 2 * m;
  const int* seeds = fft_index_work + m;

  if (even) {
    // c' swaps the two bits of c: groups 1 and 2 trade with each other.
    for (int k = 0; k < m; ++k) {
      const int base_k = seeds[k];
      for (int j = 0; j < k; ++j) {
        const int x = base_k + 2 * j;
        const int y = seeds[j] + 2 * k;
        exchange_group<conj>(data, x, y, H);
        exchange_group<conj>(data, x + M, y + 2 * M, H);
        exchange_group<conj>(data, x + 2 * M, y + M, H);
        exchange_group<conj>(data, x + 3 * M, y + 3 * M, H);
      }
      const int x = base_k + 2 * k;
      transpose_group<conj>(data, x, H);
      exchange_group<conj>(data, x + M, x + 2 * M, H);
      transpose_group<conj>(data, x + 3 * M, H);
    }
  } else {
    for (int k = 0; k < m; ++k) {
      const int base_k = seeds[k] / 2;
      for (int j = 0; j < k; ++j) {
        const int x = base_k + 2 * j;
        const int y = seeds[j] / 2 + 2 * k;
        exchange_group<conj>(data, x, y, H);
        exchange_group<conj>(data, x + M, y + M, H);
      }
      const int x = base_k + 2 * k;
      transpose_group<conj>(data, x, H);
      transpose_group<conj>(data, x + M, H);
    }
  }
}

}  // namespace

FFT_AVX2 void fft_bitreverse_avx2(int n, const int* fft_index_work, double* data) {
  bitreverse<false>(n, fft_index_work, data);
}

FFT_AVX2 void fft_bitreverse_conj_avx2(int n, const int* fft_index_work, double* data) {
  bitreverse<true>(n, fft_index_work, data);
}

#endif
