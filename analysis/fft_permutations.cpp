// Bit-reversal permutations that bring the transform into natural order.
//
// The general pair walks blocks addressed by the seeds of fft_index_work: an
// index of L bits splits into (t, u, c, v, s) from the top bit down, with a
// one-bit t and s, b-bit u and v and a middle field c of 2 bits (L even) or
// 1 bit (L odd). Reversal maps it to (s, rev v, rev c, rev u, t), so block
// (k, j) exchanges the points with u = rev k, v = j against those with
// u = rev j, v = k, and the seeds supply rev k shifted into place.
#include "analysis/analysis_internal.h"
#include "analysis/fft_bitreverse_shape.h"
#include "analysis/fft_complex_math.h"
#include "analysis/fft_variants.h"

namespace {

// Offsets are in points; the data pointer is reinterpreted per point.
inline void exchange(double* data, int x, int y) {
  cx a = cx_load(data + 2 * x);
  cx b = cx_load(data + 2 * y);
  cx_store(data + 2 * x, b);
  cx_store(data + 2 * y, a);
}

inline void exchange_conj(double* data, int x, int y) {
  cx a = cx_load(data + 2 * x);
  cx b = cx_load(data + 2 * y);
  cx_store(data + 2 * x, cx_conj(b));
  cx_store(data + 2 * y, cx_conj(a));
}

inline void conj_in_place(double* data, int x) { data[2 * x + 1] = -data[2 * x + 1]; }

template <bool conj>
inline void swap_points(double* data, int x, int y) {
  if (conj)
    exchange_conj(data, x, y);
  else
    exchange(data, x, y);
}

template <bool conj>
void bitreverse(int n, const int* fft_index_work, double* data) {
  int m;
  bool even;
  fft_bitreverse_shape(n, m, even);
  const int H = n / 4;  // half the point count: the top bit
  const int M = 2 * m;  // one step of the middle field
  const int* seeds = fft_index_work + m;

  if (even) {
    for (int k = 0; k < m; ++k) {
      const int base_k = seeds[k];
      for (int j = 0; j < k; ++j) {
        const int x = base_k + 2 * j;
        const int y = seeds[j] + 2 * k;
        // (s, t) = (0, 0): c rising, c' = 0, 2, 1, 3
        swap_points<conj>(data, x, y);
        swap_points<conj>(data, x + M, y + 2 * M);
        swap_points<conj>(data, x + 2 * M, y + M);
        swap_points<conj>(data, x + 3 * M, y + 3 * M);
        // (0, 1): c falling
        swap_points<conj>(data, x + H + 3 * M, y + 1 + 3 * M);
        swap_points<conj>(data, x + H + 2 * M, y + 1 + M);
        swap_points<conj>(data, x + H + M, y + 1 + 2 * M);
        swap_points<conj>(data, x + H, y + 1);
        // (1, 1): c rising
        swap_points<conj>(data, x + 1 + H, y + 1 + H);
        swap_points<conj>(data, x + 1 + H + M, y + 1 + H + 2 * M);
        swap_points<conj>(data, x + 1 + H + 2 * M, y + 1 + H + M);
        swap_points<conj>(data, x + 1 + H + 3 * M, y + 1 + H + 3 * M);
        // (1, 0): c falling
        swap_points<conj>(data, x + 1 + 3 * M, y + H + 3 * M);
        swap_points<conj>(data, x + 1 + 2 * M, y + H + M);
        swap_points<conj>(data, x + 1 + M, y + H + 2 * M);
        swap_points<conj>(data, x + 1, y + H);
      }
      const int x = base_k + 2 * k;
      swap_points<conj>(data, x + 1, x + H);
      swap_points<conj>(data, x + 1 + M, x + H + 2 * M);
      swap_points<conj>(data, x + 1 + 2 * M, x + H + M);
      swap_points<conj>(data, x + 1 + 3 * M, x + H + 3 * M);
      swap_points<conj>(data, x + M, x + 2 * M);
      swap_points<conj>(data, x + H + 1 + M, x + H + 1 + 2 * M);
      if (conj) {
        conj_in_place(data, x);
        conj_in_place(data, x + 3 * M);
        conj_in_place(data, x + H + 1);
        conj_in_place(data, x + H + 1 + 3 * M);
      }
    }
  } else {
    for (int k = 0; k < m; ++k) {
      const int base_k = seeds[k] / 2;
      for (int j = 0; j < k; ++j) {
        const int x = base_k + 2 * j;
        const int y = seeds[j] / 2 + 2 * k;
        swap_points<conj>(data, x, y);
        swap_points<conj>(data, x + M, y + M);
        swap_points<conj>(data, x + H + M, y + 1 + M);
        swap_points<conj>(data, x + H, y + 1);
        swap_points<conj>(data, x + 1 + H, y + 1 + H);
        swap_points<conj>(data, x + 1 + H + M, y + 1 + H + M);
        swap_points<conj>(data, x + 1 + M, y + H + M);
        swap_points<conj>(data, x + 1, y + H);
      }
      const int x = base_k + 2 * k;
      swap_points<conj>(data, x + 1, x + H);
      swap_points<conj>(data, x + 1 + M, x + H + M);
      if (conj) {
        conj_in_place(data, x);
        conj_in_place(data, x + M);
        conj_in_place(data, x + H + 1);
        conj_in_place(data, x + H + 1 + M);
      }
    }
  }
}

}  // namespace

void fft_bitreverse_portable(int n, const int* fft_index_work, double* data) {
  bitreverse<false>(n, fft_index_work, data);
}

void fft_bitreverse_conj_portable(int n, const int* fft_index_work, double* data) {
  bitreverse<true>(n, fft_index_work, data);
}

// The 256-bit moves halve the memory operations while the data sits in the
// first-level cache; beyond it they measured twice as slow as the portable
// variant's 128-bit moves (AMD Zen 5: faster up to 8192 doubles, slower
// from 16384 on).
constexpr int avx2_bitreverse_max_n = 8192;

void fft_bitreverse(int n, const int* fft_index_work, double* data) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (n <= avx2_bitreverse_max_n && fft_cpu_has_avx2())
    return fft_bitreverse_avx2(n, fft_index_work, data);
#endif
  fft_bitreverse_portable(n, fft_index_work, data);
}

void fft_bitreverse_conj(int n, const int* fft_index_work, double* data) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (n <= avx2_bitreverse_max_n && fft_cpu_has_avx2())
    return fft_bitreverse_conj_avx2(n, fft_index_work, data);
#endif
  fft_bitreverse_conj_portable(n, fft_index_work, data);
}

void fft_bitrev16(double* data) {
  exchange(data, 1, 8);
  exchange(data, 2, 4);
  exchange(data, 3, 12);
  exchange(data, 5, 10);
  exchange(data, 7, 14);
  exchange(data, 11, 13);
}

void fft_bitrev16_negidx(double* data) {
  // Output k takes input rev4((16 - k) mod 16); only point 0 stays.
  cx p1 = cx_load(data + 2);
  cx p2 = cx_load(data + 4);
  cx p3 = cx_load(data + 6);
  cx p4 = cx_load(data + 8);
  cx p5 = cx_load(data + 10);
  cx p6 = cx_load(data + 12);
  cx p7 = cx_load(data + 14);
  cx p8 = cx_load(data + 16);
  cx p9 = cx_load(data + 18);
  cx p10 = cx_load(data + 20);
  cx p11 = cx_load(data + 22);
  cx p12 = cx_load(data + 24);
  cx p13 = cx_load(data + 26);
  cx p14 = cx_load(data + 28);
  cx p15 = cx_load(data + 30);
  cx_store(data + 2, p15);
  cx_store(data + 4, p7);
  cx_store(data + 6, p11);
  cx_store(data + 8, p3);
  cx_store(data + 10, p13);
  cx_store(data + 12, p5);
  cx_store(data + 14, p9);
  cx_store(data + 16, p1);
  cx_store(data + 18, p14);
  cx_store(data + 20, p6);
  cx_store(data + 22, p10);
  cx_store(data + 24, p2);
  cx_store(data + 26, p12);
  cx_store(data + 28, p4);
  cx_store(data + 30, p8);
}

void fft_bitrev8(double* data) {
  exchange(data, 1, 4);
  exchange(data, 3, 6);
}

void fft_bitrev8_negidx(double* data) {
  // Output k takes input rev3((8 - k) mod 8); only point 0 stays.
  cx p1 = cx_load(data + 2);
  cx p2 = cx_load(data + 4);
  cx p3 = cx_load(data + 6);
  cx p4 = cx_load(data + 8);
  cx p5 = cx_load(data + 10);
  cx p6 = cx_load(data + 12);
  cx p7 = cx_load(data + 14);
  cx_store(data + 2, p7);
  cx_store(data + 4, p3);
  cx_store(data + 6, p5);
  cx_store(data + 8, p1);
  cx_store(data + 10, p6);
  cx_store(data + 12, p2);
  cx_store(data + 14, p4);
}
