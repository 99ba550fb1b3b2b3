// Straight-line transforms of 16, 8, 4 and 2 points, in place on interleaved
// complex doubles. The 16- and 8-point kernels leave their output in
// bit-reversed order and read their few irrational constants from a table
// segment; every other factor follows from those by symmetry.
#include "analysis/analysis_internal.h"
#include "analysis/fft_complex_math.h"
#include "analysis/fft_variants.h"

namespace {

// 4-point transform with e^(+), output in bit-reversed order (0, 2, 1, 3).
inline void dft4_bitrev(cx& z0, cx& z1, cx& z2, cx& z3) {
  // Butterflies on the pairs (z0, z2) and (z1, z3); d1 takes the factor e(1/4) = i of the e^(+)
  // direction. With z1 = 1 and the rest 0, the results in z0..z3 are 1, -1, i, -i, which are
  // frequencies 0, 2, 1, 3.
  cx s0 = z0 + z2;
  cx d0 = z0 - z2;
  cx s1 = z1 + z3;
  cx d1 = cx_mul_i(z1 - z3);
  z0 = s0 + s1;
  z1 = s0 - s1;
  z2 = d0 + d1;
  z3 = d0 - d1;
}

// 8-point transform with e^(+), output in bit-reversed order: one split-radix
// step, then a 4-point transform of the sums and two 2-point transforms of
// the rotated differences.
inline void dft8_bitrev(cx& z0, cx& z1, cx& z2, cx& z3, cx& z4, cx& z5, cx& z6, cx& z7, cx c4) {
  // The u_j feed the even frequencies. d2 and d3 carry the factor i = e(2/8), so d_j ± d_(j+2)
  // below give frequencies 1 mod 4 and 3 mod 4 before their eighth-turn rotations.
  cx u0 = z0 + z4;
  cx u1 = z1 + z5;
  cx u2 = z2 + z6;
  cx u3 = z3 + z7;
  cx d0 = z0 - z4;
  cx d1 = z1 - z5;
  cx d2 = cx_mul_i(z2 - z6);
  cx d3 = cx_mul_i(z3 - z7);
  dft4_bitrev(u0, u1, u2, u3);
  // z4..z7 end up holding frequencies 1, 5, 3, 7 after the 0, 4, 2, 6 of the sums, which together
  // is the bit-reversed order of 8.
  cx a0 = d0 + d2;
  cx a1 = cx_mul_omega(d1 + d3, c4);
  cx b0 = d0 - d2;
  cx b1 = cx_mul_omega3(d1 - d3, c4);
  z0 = u0;
  z1 = u1;
  z2 = u2;
  z3 = u3;
  z4 = a0 + a1;
  z5 = a0 - a1;
  z6 = b0 + b1;
  z7 = b0 - b1;
}

}  // namespace

void fft_kernel16(double* block, const double* segment) {
  // w3 swaps the parts of w1 because cos(3·2pi/16) = sin(2pi/16), and w9 negates w1 because
  // e(9/16) = -e(1/16). Only segment[1..3] are read.
  const cx c4 = cx_splat(segment[1]);
  const cx_factor w1 = cx_factor_of(segment[2], segment[3]);    // e(1/16)
  const cx_factor w3 = cx_factor_of(segment[3], segment[2]);    // e(3/16)
  const cx_factor w9 = cx_factor_of(-segment[2], -segment[3]);  // e(9/16)

  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx z4 = cx_load(block + 8);
  cx z5 = cx_load(block + 10);
  cx z6 = cx_load(block + 12);
  cx z7 = cx_load(block + 14);
  cx z8 = cx_load(block + 16);
  cx z9 = cx_load(block + 18);
  cx z10 = cx_load(block + 20);
  cx z11 = cx_load(block + 22);
  cx z12 = cx_load(block + 24);
  cx z13 = cx_load(block + 26);
  cx z14 = cx_load(block + 28);
  cx z15 = cx_load(block + 30);

  // Split-radix step over the two halves: u_j = z_j + z_(j+8) give the even frequencies, while d_j
  // and e_(j+4) = i·(z_(j+4) - z_(j+12)) combine below into the odd ones.
  cx u0 = z0 + z8;
  cx u1 = z1 + z9;
  cx u2 = z2 + z10;
  cx u3 = z3 + z11;
  cx u4 = z4 + z12;
  cx u5 = z5 + z13;
  cx u6 = z6 + z14;
  cx u7 = z7 + z15;
  cx d0 = z0 - z8;
  cx d1 = z1 - z9;
  cx d2 = z2 - z10;
  cx d3 = z3 - z11;
  cx e4 = cx_mul_i(z4 - z12);
  cx e5 = cx_mul_i(z5 - z13);
  cx e6 = cx_mul_i(z6 - z14);
  cx e7 = cx_mul_i(z7 - z15);

  // Even frequencies from the sums.
  dft8_bitrev(u0, u1, u2, u3, u4, u5, u6, u7, c4);
  // All sixteen points are already loaded, so overwriting the first half here cannot spoil the
  // inputs of the odd part.
  cx_store(block, u0);
  cx_store(block + 2, u1);
  cx_store(block + 4, u2);
  cx_store(block + 6, u3);
  cx_store(block + 8, u4);
  cx_store(block + 10, u5);
  cx_store(block + 12, u6);
  cx_store(block + 14, u7);

  // Frequencies 1 mod 4 and 3 mod 4 from the differences.
  cx a0 = d0 + e4;
  // a_j takes e(j/16) and b_j takes e(3j/16). For j = 2 these are the eighth-turn rotations, and
  // for j = 3 b3 needs e(9/16).
  cx a1 = cx_mul(d1 + e5, w1);
  cx a2 = cx_mul_omega(d2 + e6, c4);
  cx a3 = cx_mul(d3 + e7, w3);
  cx b0 = d0 - e4;
  cx b1 = cx_mul(d1 - e5, w3);
  cx b2 = cx_mul_omega3(d2 - e6, c4);
  cx b3 = cx_mul(d3 - e7, w9);
  dft4_bitrev(a0, a1, a2, a3);
  dft4_bitrev(b0, b1, b2, b3);
  // Points 8..11 get frequencies 1, 9, 5, 13 and points 12..15 get 3, 11, 7, 15, which completes
  // the bit-reversed order of 16.
  cx_store(block + 16, a0);
  cx_store(block + 18, a1);
  cx_store(block + 20, a2);
  cx_store(block + 22, a3);
  cx_store(block + 24, b0);
  cx_store(block + 26, b1);
  cx_store(block + 28, b2);
  cx_store(block + 30, b3);
}

void fft_kernel16_shifted(double* block, const double* segment) {
  // Negating segment[7] makes (c316, s316) the factor e(3/32) that a3 and b1 use. The other
  // factors are built from these values by swapping and negating parts; for example, b3's e(9/32)
  // is (-s16, c16) because cos(9pi/16) = -sin(pi/16).
  const double c4 = segment[1];
  const double c16 = segment[4];
  const double s16 = segment[5];
  const double c316 = segment[6];
  const double s316 = -segment[7];
  const double c8 = segment[8];
  const double s8 = segment[9];
  const cx c4v = cx_splat(c4);

  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx z4 = cx_load(block + 8);
  cx z5 = cx_load(block + 10);
  cx z6 = cx_load(block + 12);
  cx z7 = cx_load(block + 14);
  // The i·z_(j+8) products are formed once here and shared by the a and b halves.
  cx t0 = cx_mul_i(cx_load(block + 16));
  cx t1 = cx_mul_i(cx_load(block + 18));
  cx t2 = cx_mul_i(cx_load(block + 20));
  cx t3 = cx_mul_i(cx_load(block + 22));
  cx t4 = cx_mul_i(cx_load(block + 24));
  cx t5 = cx_mul_i(cx_load(block + 26));
  cx t6 = cx_mul_i(cx_load(block + 28));
  cx t7 = cx_mul_i(cx_load(block + 30));

  // a_j = (z_j + i·z_(j+8))·e(j/32), b_j = (z_j - i·z_(j+8))·e(3j/32); the
  // angles are multiples of pi/16.
  cx a0 = z0 + t0;
  cx a1 = cx_mul(z1 + t1, cx_factor_of(c16, s16));
  cx a2 = cx_mul(z2 + t2, cx_factor_of(c8, s8));
  cx a3 = cx_mul(z3 + t3, cx_factor_of(c316, s316));
  cx a4 = cx_mul_omega(z4 + t4, c4v);
  cx a5 = cx_mul(z5 + t5, cx_factor_of(s316, c316));
  cx a6 = cx_mul(z6 + t6, cx_factor_of(s8, c8));
  cx a7 = cx_mul(z7 + t7, cx_factor_of(s16, c16));
  dft8_bitrev(a0, a1, a2, a3, a4, a5, a6, a7, c4v);
  // The first half ends up holding the bit-reversed 8-point transform of the a_j, and the second
  // half that of the b_j.
  cx_store(block, a0);
  cx_store(block + 2, a1);
  cx_store(block + 4, a2);
  cx_store(block + 6, a3);
  cx_store(block + 8, a4);
  cx_store(block + 10, a5);
  cx_store(block + 12, a6);
  cx_store(block + 14, a7);

  cx b0 = z0 - t0;
  cx b1 = cx_mul(z1 - t1, cx_factor_of(c316, s316));
  cx b2 = cx_mul(z2 - t2, cx_factor_of(s8, c8));
  cx b3 = cx_mul(z3 - t3, cx_factor_of(-s16, c16));
  cx b4 = cx_mul_omega3(z4 - t4, c4v);
  cx b5 = cx_mul(z5 - t5, cx_factor_of(-c16, s16));
  cx b6 = cx_mul(z6 - t6, cx_factor_of(-c8, -s8));
  cx b7 = cx_mul(z7 - t7, cx_factor_of(-s316, -c316));
  dft8_bitrev(b0, b1, b2, b3, b4, b5, b6, b7, c4v);
  cx_store(block + 16, b0);
  cx_store(block + 18, b1);
  cx_store(block + 20, b2);
  cx_store(block + 22, b3);
  cx_store(block + 24, b4);
  cx_store(block + 26, b5);
  cx_store(block + 28, b6);
  cx_store(block + 30, b7);
}

// Runs when the AVX2 path is not compiled in or the CPU lacks AVX2 and FMA; it reads only
// segment[1].
void fft_kernel8_portable(double* block, const double* segment) {
  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx z4 = cx_load(block + 8);
  cx z5 = cx_load(block + 10);
  cx z6 = cx_load(block + 12);
  cx z7 = cx_load(block + 14);
  dft8_bitrev(z0, z1, z2, z3, z4, z5, z6, z7, cx_splat(segment[1]));
  cx_store(block, z0);
  cx_store(block + 2, z1);
  cx_store(block + 4, z2);
  cx_store(block + 6, z3);
  cx_store(block + 8, z4);
  cx_store(block + 10, z5);
  cx_store(block + 12, z6);
  cx_store(block + 14, z7);
}

// a3 and b1 both use e(3/16) = (s8, c8), b2 uses e(6/16) = e(3/8), and b3 uses e(9/16) = (-c8,
// -s8).
void fft_kernel8_shifted_portable(double* block, const double* segment) {
  const cx c4 = cx_splat(segment[1]);
  const double c8 = segment[2];
  const double s8 = segment[3];

  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx t0 = cx_mul_i(cx_load(block + 8));
  cx t1 = cx_mul_i(cx_load(block + 10));
  cx t2 = cx_mul_i(cx_load(block + 12));
  cx t3 = cx_mul_i(cx_load(block + 14));

  // a_j = (z_j + i·z_(j+4))·e(j/16), b_j = (z_j - i·z_(j+4))·e(3j/16).
  cx a0 = z0 + t0;
  cx a1 = cx_mul(z1 + t1, cx_factor_of(c8, s8));
  cx a2 = cx_mul_omega(z2 + t2, c4);
  cx a3 = cx_mul(z3 + t3, cx_factor_of(s8, c8));
  cx b0 = z0 - t0;
  cx b1 = cx_mul(z1 - t1, cx_factor_of(s8, c8));
  cx b2 = cx_mul_omega3(z2 - t2, c4);
  cx b3 = cx_mul(z3 - t3, cx_factor_of(-c8, -s8));
  dft4_bitrev(a0, a1, a2, a3);
  dft4_bitrev(b0, b1, b2, b3);
  cx_store(block, a0);
  cx_store(block + 2, a1);
  cx_store(block + 4, a2);
  cx_store(block + 6, a3);
  cx_store(block + 8, b0);
  cx_store(block + 10, b1);
  cx_store(block + 12, b2);
  cx_store(block + 14, b3);
}

// The CPU check runs on every call. On targets without the AVX2 path the whole branch is compiled
// out.
void fft_kernel8(double* block, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_kernel8_avx2(block, segment);
#endif
  fft_kernel8_portable(block, segment);
}

void fft_kernel8_shifted(double* block, const double* segment) {
#if defined(FFT_HAVE_AVX2_PATH)
  if (fft_cpu_has_avx2()) return fft_kernel8_shifted_avx2(block, segment);
#endif
  fft_kernel8_shifted_portable(block, segment);
}

// Output is in natural order: with z1 = 1 and the rest 0, the stores are 1, i, -1, -i, the values
// of e^(+2pi i k/4).
void fft_kernel4_pos(double* block) {
  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx s0 = z0 + z2;
  cx d0 = z0 - z2;
  cx s1 = z1 + z3;
  cx d1 = cx_mul_i(z1 - z3);
  cx_store(block, s0 + s1);
  cx_store(block + 2, d0 + d1);
  cx_store(block + 4, s0 - s1);
  cx_store(block + 6, d0 - d1);
}

// Same butterflies as fft_kernel4_pos with points 1 and 3 exchanged, so the same example input
// gives 1, -i, -1, i.
void fft_kernel4_neg(double* block) {
  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx z2 = cx_load(block + 4);
  cx z3 = cx_load(block + 6);
  cx s0 = z0 + z2;
  cx d0 = z0 - z2;
  cx s1 = z1 + z3;
  cx d1 = cx_mul_i(z1 - z3);
  cx_store(block, s0 + s1);
  cx_store(block + 2, d0 - d1);
  cx_store(block + 4, s0 - s1);
  cx_store(block + 6, d0 + d1);
}

// e(1/2) = e(-1/2) = -1, so this one kernel serves both directions.
void fft_kernel2(double* block) {
  cx z0 = cx_load(block);
  cx z1 = cx_load(block + 2);
  cx_store(block, z0 + z1);
  cx_store(block + 2, z0 - z1);
}
