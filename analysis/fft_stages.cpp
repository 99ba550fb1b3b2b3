// Split-radix stages of decimation in frequency and the walk over the tree of
// blocks that they form.
//
// A stage splits a block of M points into four quarters of Q = M/4. A block
// of type 1 owes nothing; a block of type 2 still owes the factors V^q,
// V = e^(i·pi/M), which its stage folds in. After either stage the quarters
// hold the inputs of outputs 4k, 4k+2, 4k+1, 4k+3; they are of types 1, 2, 1
// and, for the last, 1 after a type-1 stage and 2 after a type-2 stage.
#include "analysis/analysis_internal.h"
#include "analysis/fft_complex_math.h"
#include "analysis/fft_stage_points.h"
#include "analysis/fft_variants.h"

namespace {

// The type-1 stage on the whole array. Its segment holds only the even
// powers of W = e^(2·pi·i/N); each odd power is the sum of its two even
// neighbours times 1/(2·cos(2·pi/N)) (cell 2), and the odd third powers the
// same with 1/(2·cos(6·pi/N)) (cell 3). The points above Q/2 take the
// factors of their mirror Q - p: W^(Q-p) = i·conj(W^p) and
// W^(3(Q-p)) = -i·conj(W^3p).
template <bool conj_input>
void first_stage(int n, double* data, const double* segment) {
  const int Q = n / 8;
  const int q = n / 4;
  const double c4 = segment[1];
  const cx kappa1 = cx_splat(segment[2]);
  const cx kappa3 = cx_splat(segment[3]);

  type1_unit<conj_input>(data, q);

  // Factors of the even point below the current odd p: W^(p-1) and
  // conj(W^(3(p-1))).
  cx w_lo = cx_make(1.0, 0.0);
  cx w3c_lo = cx_make(1.0, 0.0);
  for (int p = 1; p < Q / 2 - 1; p += 2) {
    const double* cells = segment + 2 * (p + 1);
    cx w_hi = cx_load(cells);
    cx w3c_hi = cx_load(cells + 2);
    cx w_odd = kappa1 * (w_lo + w_hi);
    cx w3c_odd = kappa3 * (w3c_lo + w3c_hi);

    type1_point<conj_input>(data + 2 * p, q, cx_factor_from(w_odd),
                            cx_factor_from(cx_conj(w3c_odd)));
    type1_point<conj_input>(data + 2 * (p + 1), q, cx_factor_from(w_hi),
                            cx_factor_from(cx_conj(w3c_hi)));
    type1_point<conj_input>(data + 2 * (Q - p), q, cx_factor_from(cx_swap(w_odd)),
                            cx_factor_from(cx_mul_neg_i(w3c_odd)));
    type1_point<conj_input>(data + 2 * (Q - p - 1), q, cx_factor_from(cx_swap(w_hi)),
                            cx_factor_from(cx_mul_neg_i(w3c_hi)));
    w_lo = w_hi;
    w3c_lo = w3c_hi;
  }

  // p = Q/2 - 1 interpolates towards W^(Q/2) = omega, whose conjugated
  // third power is -cos(pi/4)·(1 + i).
  const int p = Q / 2 - 1;
  cx w_odd = kappa1 * (w_lo + cx_make(c4, c4));
  cx w3c_odd = kappa3 * (w3c_lo + cx_make(-c4, -c4));
  type1_point<conj_input>(data + 2 * p, q, cx_factor_from(w_odd), cx_factor_from(cx_conj(w3c_odd)));
  type1_point<conj_input>(data + Q, q, cx_factor_of(c4, c4), cx_factor_of(-c4, c4));
  type1_point<conj_input>(data + 2 * (Q - p), q, cx_factor_from(cx_swap(w_odd)),
                          cx_factor_from(cx_mul_neg_i(w3c_odd)));
}

}  // namespace

void fft_first_stage_portable(int n, double* data, const double* segment) {
  first_stage<false>(n, data, segment);
}

void fft_first_stage_conj_portable(int n, double* data, const double* segment) {
  first_stage<true>(n, data, segment);
}

// Segment of b/4 cells: cells 4p, 4p+1 hold W^p and cells 4p+2, 4p+3 the
// conjugate of W^3p for 0 < p < Q/2; the upper half comes by reflection.
void fft_stage1_portable(int b, double* block, const double* segment) {
  const int Q = b / 8;
  const int q = b / 4;
  type1_unit<false>(block, q);
  for (int p = 1; p < Q / 2; ++p) {
    const double* cells = segment + 4 * p;
    double c0 = cells[0];
    double c1 = cells[1];
    double c2 = cells[2];
    double c3 = cells[3];
    type1_point<false>(block + 2 * p, q, cx_factor_of(c0, c1), cx_factor_of(c2, -c3));
    type1_point<false>(block + 2 * (Q - p), q, cx_factor_of(c1, c0), cx_factor_of(c3, -c2));
  }
  const double c4 = segment[1];
  type1_point<false>(block + Q, q, cx_factor_of(c4, c4), cx_factor_of(-c4, c4));
}

// Segment of b/2 cells: cells 4p, 4p+1 hold V^p and cells 4p+2, 4p+3 the
// conjugate of V^3p for 0 < p < Q. The products with omega and omega^3 come
// from the cells of Q - p: omega·V^p = i·conj(V^(Q-p)) and
// omega^3·V^3p = -i·conj(V^(3(Q-p))).
void fft_stage2_portable(int b, double* block, const double* segment) {
  const int Q = b / 8;
  const int q = b / 4;
  type2_unit(block, q, cx_splat(segment[1]));
  for (int p = 1; p < Q / 2; ++p) {
    const double* lo = segment + 4 * p;
    const double* hi = segment + 4 * (Q - p);
    double a0 = lo[0];
    double a1 = lo[1];
    double b0 = lo[2];
    double b1 = lo[3];
    double a0m = hi[0];
    double a1m = hi[1];
    double b0m = hi[2];
    double b1m = hi[3];
    type2_point(block + 2 * p, q, cx_factor_of(a0, a1), cx_factor_of(a1m, a0m),
                cx_factor_of(b0, -b1), cx_factor_of(b1m, -b0m));
    type2_point(block + 2 * (Q - p), q, cx_factor_of(a0m, a1m), cx_factor_of(a1, a0),
                cx_factor_of(b0m, -b1m), cx_factor_of(b1, -b0));
  }
  // p = Q/2: V^p = e^(i·pi/8); omega·V^p = V^3p = (sin, cos) of pi/8 and
  // omega^3·V^3p = -V^p.
  const double c8 = segment[2 * Q];
  const double s8 = segment[2 * Q + 1];
  type2_point(block + Q, q, cx_factor_of(c8, s8), cx_factor_of(s8, c8), cx_factor_of(s8, c8),
              cx_factor_of(-c8, -s8));
}

// The 256-bit variants where the CPU has them. They fuse multiplies and
// adds, so their results differ from the portable ones in the last bits.
void fft_first_stage(int n, double* data, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_first_stage_avx2(n, data, segment);
#endif
  fft_first_stage_portable(n, data, segment);
}

void fft_first_stage_conj(int n, double* data, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_first_stage_conj_avx2(n, data, segment);
#endif
  fft_first_stage_conj_portable(n, data, segment);
}

void fft_stage1(int b, double* block, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_stage1_avx2(b, block, segment);
#endif
  fft_stage1_portable(b, block, segment);
}

void fft_stage2(int b, double* block, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_stage2_avx2(b, block, segment);
#endif
  fft_stage2_portable(b, block, segment);
}

// A block of 512 doubles is four quarters of 64 points, each staged and then
// finished by four 16-point kernels; a block of 256 doubles the same at half
// the size with 8-point kernels. The quarters are of types 1, 2, 1 and the
// type of the block's own stage.
void fft_leaf(int b, int type, double* block, int T, const double* table) {
  if (b == 512) {
    const double* seg8 = table + T - 8;
    const double* seg32 = table + T - 32;
    const double* seg64 = table + T - 64;
    const double* seg128 = table + T - 128;
    fft_stage1(128, block, seg64);
    fft_kernel16(block, seg8);
    fft_kernel16_shifted(block + 32, seg32);
    fft_kernel16(block + 64, seg8);
    fft_kernel16(block + 96, seg8);
    fft_stage2(128, block + 128, seg128);
    fft_kernel16(block + 128, seg8);
    fft_kernel16_shifted(block + 160, seg32);
    fft_kernel16(block + 192, seg8);
    fft_kernel16_shifted(block + 224, seg32);
    fft_stage1(128, block + 256, seg64);
    fft_kernel16(block + 256, seg8);
    fft_kernel16_shifted(block + 288, seg32);
    fft_kernel16(block + 320, seg8);
    fft_kernel16(block + 352, seg8);
    if (type) {
      fft_stage1(128, block + 384, seg64);
      fft_kernel16(block + 480, seg8);
    } else {
      fft_stage2(128, block + 384, seg128);
      fft_kernel16_shifted(block + 480, seg32);
    }
    fft_kernel16(block + 384, seg8);
    fft_kernel16_shifted(block + 416, seg32);
    fft_kernel16(block + 448, seg8);
  } else {
    const double* seg8 = table + T - 8;
    const double* seg32 = table + T - 32;
    const double* seg64 = table + T - 64;
    fft_stage1(64, block, seg32);
    fft_kernel8(block, seg8);
    fft_kernel8_shifted(block + 16, seg8);
    fft_kernel8(block + 32, seg8);
    fft_kernel8(block + 48, seg8);
    fft_stage2(64, block + 64, seg64);
    fft_kernel8(block + 64, seg8);
    fft_kernel8_shifted(block + 80, seg8);
    fft_kernel8(block + 96, seg8);
    fft_kernel8_shifted(block + 112, seg8);
    fft_stage1(64, block + 128, seg32);
    fft_kernel8(block + 128, seg8);
    fft_kernel8_shifted(block + 144, seg8);
    fft_kernel8(block + 160, seg8);
    fft_kernel8(block + 176, seg8);
    if (type) {
      fft_stage1(64, block + 192, seg32);
      fft_kernel8(block + 240, seg8);
    } else {
      fft_stage2(64, block + 192, seg64);
      fft_kernel8_shifted(block + 240, seg8);
    }
    fft_kernel8(block + 192, seg8);
    fft_kernel8_shifted(block + 208, seg8);
    fft_kernel8(block + 224, seg8);
  }
}

// After the first stage the quarters are of types 1, 2, 1, 1 and small
// enough to go straight to the kernels.
void fft_small_leaves(int n, double* data, int T, const double* table) {
  const double* seg8 = table + T - 8;
  if (n == 128) {
    const double* seg32 = table + T - 32;
    fft_kernel16(data, seg8);
    fft_kernel16_shifted(data + 32, seg32);
    fft_kernel16(data + 64, seg8);
    fft_kernel16(data + 96, seg8);
  } else {
    fft_kernel8(data, seg8);
    fft_kernel8_shifted(data + 16, seg8);
    fft_kernel8(data + 32, seg8);
    fft_kernel8(data + 48, seg8);
  }
}

// Depth first without recursion: the leaf blocks are visited from the end of
// the array, and before each one the stages of every not yet staged block
// that ends where it ends.
void fft_recursive_stages(int n, double* data, int T, const double* table) {
  int m = n;
  while (m > 512) {
    m /= 4;
    fft_stage1(m, data + n - m, table + T - m / 2);
  }
  fft_leaf(m, 1, data + n - m, T, table);
  int k = 0;
  for (int j = n - m; j > 0; j -= m) {
    ++k;
    int type = fft_tree_stages(m, j, k, data, T, table);
    fft_leaf(m, type, data + j - m, T, table);
  }
}

// The blocks ending at j are those of m·4^e doubles for every 4^e dividing
// k. The largest is quarter 3 - (i mod 4) of its parent, i = k/4^E: quarter
// 2 or 0 (type 1) for odd i, quarter 1 (type 2) for i mod 4 = 2; each smaller
// one is the last quarter of the one above and inherits that type.
int fft_tree_stages(int m, int j, int k, double* data, int T, const double* table) {
  int mm = m;
  int i = k;
  while (i % 4 == 0) {
    mm *= 4;
    i /= 4;
  }
  const int type = i % 2;
  for (; mm > 128; mm /= 4) {
    if (type)
      fft_stage1(mm, data + j - mm, table + T - mm / 2);
    else
      fft_stage2(mm, data + j - mm, table + T - mm);
  }
  return type;
}
