// The 8-point kernels with two points per 256-bit vector (AVX2 + FMA): the
// block is four vectors [z0|z1], [z2|z3], [z4|z5], [z6|z7]. The butterflies
// between vectors come first; the last ones pair the two lanes of a vector,
// which takes a lane exchange with a partner vector before and after.
#include "analysis/fft_variants.h"

#if defined(FFT_HAVE_AVX2_PATH)

namespace {

FFT_AVX2 inline cx2 lanes(double re0, double im0, double re1, double im1) {
  return _mm256_set_pd(im1, re1, im0, re0);
}

// [x0|y0] and [x1|y1] -> [x0|x1] and [y0|y1]: the output order of the
// lane pairs back in place.
FFT_AVX2 inline void store_transposed(double* block, int first, int second, cx2 sum,
                                      cx2 difference) {
  cx2_store(block + first, cx2_lows(sum, difference));
  cx2_store(block + second, cx2_highs(sum, difference));
}

}  // namespace

FFT_AVX2 void fft_kernel8_avx2(double* block, const double* segment) {
  const double c4 = segment[1];
  const cx2_factor one_omega = cx2_factor_from(lanes(1.0, 0.0, c4, c4));  // [1 | e(1/8)]
  const cx2_factor i_omega3 = cx2_factor_from(lanes(0.0, 1.0, -c4, c4));  // [i | e(3/8)]

  cx2 z01 = cx2_load(block);
  cx2 z23 = cx2_load(block + 4);
  cx2 z45 = cx2_load(block + 8);
  cx2 z67 = cx2_load(block + 12);
  cx2 u01 = _mm256_add_pd(z01, z45);
  cx2 u23 = _mm256_add_pd(z23, z67);
  cx2 d01 = _mm256_sub_pd(z01, z45);
  cx2 d23 = cx2_swap(_mm256_sub_pd(z23, z67));

  // Sums: 4-point transform of u. Differences: a_j = d_j + i·d_(j+2) and
  // b_j = d_j - i·d_(j+2), whose 2-point transforms need e(1/8), e(3/8).
  cx2 s = _mm256_add_pd(u01, u23);
  cx2 e = _mm256_sub_pd(u01, u23);
  cx2 a = cx2_add_i(d01, d23);
  cx2 b = cx2_sub_i(d01, d23);

  cx2 first_sa = cx2_lows(s, a);                        // [s0 | a0]
  cx2 second_sa = cx2_mul(cx2_highs(s, a), one_omega);  // [s1 | e(1/8)·a1]
  cx2 first_eb = cx2_lows(e, b);                        // [e0 | b0]
  cx2 second_eb = cx2_mul(cx2_highs(e, b), i_omega3);   // [i·e1 | e(3/8)·b1]

  cx2 y04 = _mm256_add_pd(first_sa, second_sa);
  cx2 y15 = _mm256_sub_pd(first_sa, second_sa);
  cx2 y26 = _mm256_add_pd(first_eb, second_eb);
  cx2 y37 = _mm256_sub_pd(first_eb, second_eb);
  store_transposed(block, 0, 8, y04, y15);
  store_transposed(block, 4, 12, y26, y37);
}

FFT_AVX2 void fft_kernel8_shifted_avx2(double* block, const double* segment) {
  const double c4 = segment[1];
  const double c8 = segment[2];
  const double s8 = segment[3];
  // a_j times e(j/16), b_j times e(3j/16), two j per vector.
  const cx2_factor a01 = cx2_factor_from(lanes(1.0, 0.0, c8, s8));
  const cx2_factor a23 = cx2_factor_from(lanes(c4, c4, s8, c8));
  const cx2_factor b01 = cx2_factor_from(lanes(1.0, 0.0, s8, c8));
  const cx2_factor b23 = cx2_factor_from(lanes(-c4, c4, -c8, -s8));

  cx2 z01 = cx2_load(block);
  cx2 z23 = cx2_load(block + 4);
  cx2 z45 = cx2_swap(cx2_load(block + 8));
  cx2 z67 = cx2_swap(cx2_load(block + 12));
  cx2 a_01 = cx2_mul(cx2_add_i(z01, z45), a01);
  cx2 a_23 = cx2_mul(cx2_add_i(z23, z67), a23);
  cx2 b_01 = cx2_mul(cx2_sub_i(z01, z45), b01);
  cx2 b_23 = cx2_mul(cx2_sub_i(z23, z67), b23);

  // Two 4-point transforms side by side: a in lane 0, b in lane 1.
  cx2 sa = _mm256_add_pd(a_01, a_23);
  cx2 ea = _mm256_sub_pd(a_01, a_23);
  cx2 sb = _mm256_add_pd(b_01, b_23);
  cx2 eb = _mm256_sub_pd(b_01, b_23);
  cx2 s_first = cx2_lows(sa, sb);
  cx2 s_second = cx2_highs(sa, sb);
  cx2 e_first = cx2_lows(ea, eb);
  cx2 e_second = cx2_swap(cx2_highs(ea, eb));
  cx2 y04 = _mm256_add_pd(s_first, s_second);
  cx2 y15 = _mm256_sub_pd(s_first, s_second);
  cx2 y26 = cx2_add_i(e_first, e_second);
  cx2 y37 = cx2_sub_i(e_first, e_second);
  store_transposed(block, 0, 8, y04, y15);
  store_transposed(block, 4, 12, y26, y37);
}

#endif
