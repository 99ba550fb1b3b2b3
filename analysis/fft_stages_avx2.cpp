// The split-radix stages with two points per 256-bit vector (AVX2 + FMA).
//
// Points go in pairs (p, p + 1) for even p, so that every 256-bit access
// meets the same two points as the next stage's and the kernels' accesses
// (a load that straddles two earlier stores cannot be forwarded from them).
// Each step handles a lower pair (p, p + 1) and an upper pair
// (Q - p - 2, Q - p - 1); the factors of an upper point are those of its
// mirror Q - k rotated, so one step reads the cells of p + 1 and p + 2 and
// carries p + 2 over: every table cell is read once.
#include "analysis/fft_variants.h"

#if defined(FFT_HAVE_AVX2_PATH)

namespace {

template <bool conj_input>
FFT_AVX2 inline void load_quarter_pairs(const double* p0, int q, cx2& a, cx2& b, cx2& c, cx2& d) {
  a = cx2_load(p0);
  b = cx2_load(p0 + q);
  c = cx2_load(p0 + 2 * q);
  d = cx2_load(p0 + 3 * q);
  if (conj_input) {
    a = cx2_conj(a);
    b = cx2_conj(b);
    c = cx2_conj(c);
    d = cx2_conj(d);
  }
}

// Points p and p + 1 of a type-1 stage, with [W^p | W^(p+1)] and
// [W^3p | W^3(p+1)].
template <bool conj_input>
FFT_AVX2 inline void type1_pair(double* p0, int q, cx2 w1, cx2 w3) {
  cx2 a, b, c, d;
  load_quarter_pairs<conj_input>(p0, q, a, b, c, d);
  cx2 sum_ac = _mm256_add_pd(a, c);
  cx2 sum_bd = _mm256_add_pd(b, d);
  cx2 dif_ac = _mm256_sub_pd(a, c);
  cx2 dif_bd = cx2_swap(_mm256_sub_pd(b, d));
  cx2_store(p0, _mm256_add_pd(sum_ac, sum_bd));
  cx2_store(p0 + q, _mm256_sub_pd(sum_ac, sum_bd));
  cx2_store(p0 + 2 * q, cx2_mul(cx2_add_i(dif_ac, dif_bd), w1));
  cx2_store(p0 + 3 * q, cx2_mul(cx2_sub_i(dif_ac, dif_bd), w3));
}

// Points p and p + 1 of a type-2 stage.
FFT_AVX2 inline void type2_pair(double* p0, int q, cx2 v1, cx2 wv1, cx2 v3, cx2 wv3) {
  cx2 a, b, c, d;
  load_quarter_pairs<false>(p0, q, a, b, c, d);
  cx2 c_swapped = cx2_swap(c);
  cx2 d_swapped = cx2_swap(d);
  cx2 lo0 = cx2_mul(cx2_add_i(a, c_swapped), v1);
  cx2 hi0 = cx2_mul(cx2_add_i(b, d_swapped), wv1);
  cx2 lo1 = cx2_mul(cx2_sub_i(a, c_swapped), v3);
  cx2 hi1 = cx2_mul(cx2_sub_i(b, d_swapped), wv3);
  cx2_store(p0, _mm256_add_pd(lo0, hi0));
  cx2_store(p0 + q, _mm256_sub_pd(lo0, hi0));
  cx2_store(p0 + 2 * q, _mm256_add_pd(lo1, hi1));
  cx2_store(p0 + 3 * q, _mm256_sub_pd(lo1, hi1));
}

// Cell groups of the table as 256-bit values: [w | conj(w^3)] for one power,
// and the lanes that pair them up.
FFT_AVX2 inline cx2 group_of(double re, double im, double re3c, double im3c) {
  return _mm256_set_pd(im3c, re3c, im, re);
}

// Lanes [x | y] of two groups gx, gy: the powers and the conjugated cubes.
FFT_AVX2 inline cx2 powers(cx2 gx, cx2 gy) { return cx2_lows(gx, gy); }
FFT_AVX2 inline cx2 cubes(cx2 gx, cx2 gy) { return cx2_conj(cx2_highs(gx, gy)); }

// The factors of a mirrored pair (Q - k - 1, Q - k) from the groups of k + 1
// and k: i·conj(w) for the powers, -i·conj(w^3) for the cubes.
FFT_AVX2 inline cx2 mirrored_powers(cx2 g_low, cx2 g_high) {
  return cx2_reverse(cx2_lows(g_low, g_high));
}
FFT_AVX2 inline cx2 mirrored_cubes(cx2 g_low, cx2 g_high) {
  return cx2_conj(cx2_reverse(cx2_highs(g_low, g_high)));
}

template <bool conj_input>
FFT_AVX2 void first_stage(int n, double* data, const double* segment) {
  const int Q = n / 8;
  const int q = n / 4;
  const double c4 = segment[1];
  const cx2 kappa = group_of(segment[2], segment[2], segment[3], segment[3]);
  const cx2 omega_group = group_of(c4, c4, -c4, -c4);  // W^(Q/2) = omega

  // Each step reads the even power p + 2, interpolates the odd p + 1
  // between p and p + 2, and carries p + 2 over.
  cx2 g_p = group_of(1.0, 0.0, 1.0, 0.0);
  for (int p = 0; p < Q / 2; p += 2) {
    const cx2 g_p2 = p + 2 < Q / 2 ? cx2_load(segment + 2 * (p + 2)) : omega_group;
    const cx2 g_p1 = _mm256_mul_pd(kappa, _mm256_add_pd(g_p, g_p2));
    type1_pair<conj_input>(data + 2 * p, q, powers(g_p, g_p1), cubes(g_p, g_p1));
    type1_pair<conj_input>(data + 2 * (Q - p - 2), q, mirrored_powers(g_p1, g_p2),
                           mirrored_cubes(g_p1, g_p2));
    g_p = g_p2;
  }
}

}  // namespace

FFT_AVX2 void fft_first_stage_avx2(int n, double* data, const double* segment) {
  first_stage<false>(n, data, segment);
}

FFT_AVX2 void fft_first_stage_conj_avx2(int n, double* data, const double* segment) {
  first_stage<true>(n, data, segment);
}

FFT_AVX2 void fft_stage1_avx2(int b, double* block, const double* segment) {
  const int Q = b / 8;
  const int q = b / 4;
  const double c4 = segment[1];
  const cx2 omega_group = group_of(c4, c4, -c4, -c4);
  cx2 g_p = group_of(1.0, 0.0, 1.0, 0.0);
  for (int p = 0; p < Q / 2; p += 2) {
    const cx2 g_p1 = cx2_load(segment + 4 * (p + 1));
    const cx2 g_p2 = p + 2 < Q / 2 ? cx2_load(segment + 4 * (p + 2)) : omega_group;
    type1_pair<false>(block + 2 * p, q, powers(g_p, g_p1), cubes(g_p, g_p1));
    type1_pair<false>(block + 2 * (Q - p - 2), q, mirrored_powers(g_p1, g_p2),
                      mirrored_cubes(g_p1, g_p2));
    g_p = g_p2;
  }
}

// The type-2 factors omega·V^p and omega^3·V^3p are the mirrored factors of
// Q - p, so the lower pair takes the groups of Q - p - 1 and Q - p, and the
// upper pair those of p + 1 and p + 2. Power Q stands for omega, power Q/2
// is e^(i·pi/8) from cells 2Q and 2Q + 1.
FFT_AVX2 void fft_stage2_avx2(int b, double* block, const double* segment) {
  const int Q = b / 8;
  const int q = b / 4;
  const double c4 = segment[1];
  const double c8 = segment[2 * Q];
  const double s8 = segment[2 * Q + 1];
  const cx2 half_group = group_of(c8, s8, s8, -c8);
  cx2 g_p = group_of(1.0, 0.0, 1.0, 0.0);
  cx2 g_mirror = group_of(c4, c4, -c4, -c4);  // the group of Q - p
  for (int p = 0; p < Q / 2; p += 2) {
    const bool last = p + 2 == Q / 2;
    const cx2 g_p1 = cx2_load(segment + 4 * (p + 1));
    const cx2 g_p2 = last ? half_group : cx2_load(segment + 4 * (p + 2));
    const cx2 g_mirror1 = cx2_load(segment + 4 * (Q - p - 1));
    const cx2 g_mirror2 = last ? half_group : cx2_load(segment + 4 * (Q - p - 2));
    type2_pair(block + 2 * p, q, powers(g_p, g_p1), mirrored_powers(g_mirror1, g_mirror),
               cubes(g_p, g_p1), mirrored_cubes(g_mirror1, g_mirror));
    type2_pair(block + 2 * (Q - p - 2), q, powers(g_mirror2, g_mirror1),
               mirrored_powers(g_p1, g_p2), cubes(g_mirror2, g_mirror1),
               mirrored_cubes(g_p1, g_p2));
    g_p = g_p2;
    g_mirror = g_mirror2;
  }
}

#endif
