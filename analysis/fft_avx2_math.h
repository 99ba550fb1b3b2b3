// Complex arithmetic on two interleaved (re, im) pairs in one 256-bit vector,
// for the AVX2 + FMA variants of the stages and kernels. Every function here
// carries the target attribute, so the including file needs no special
// compiler flags; callers must check fft_cpu_has_avx2() first.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define FFT_HAVE_AVX2_PATH 1
#include <immintrin.h>

#define FFT_AVX2 __attribute__((target("avx2,fma")))

typedef __m256d cx2;

FFT_AVX2 static inline cx2 cx2_load(const double* p) { return _mm256_loadu_pd(p); }

FFT_AVX2 static inline void cx2_store(double* p, cx2 v) { _mm256_storeu_pd(p, v); }

// Two single points from unrelated places, lane 0 first.
FFT_AVX2 static inline cx2 cx2_load_pair(const double* lane0, const double* lane1) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(lane0)), _mm_loadu_pd(lane1), 1);
}

FFT_AVX2 static inline void cx2_store_pair(double* lane0, double* lane1, cx2 v) {
  _mm_storeu_pd(lane0, _mm256_castpd256_pd128(v));
  _mm_storeu_pd(lane1, _mm256_extractf128_pd(v, 1));
}

// (re, im) -> (im, re) in each lane.
FFT_AVX2 static inline cx2 cx2_swap(cx2 a) { return _mm256_permute_pd(a, 0x5); }

FFT_AVX2 static inline cx2 cx2_conj(cx2 a) {
  return _mm256_xor_pd(a, _mm256_set_pd(-0.0, 0.0, -0.0, 0.0));
}

// a + i·b and a - i·b without a separate multiplication by i: the swap of b
// is added to a with alternating signs (the multiply-add by 1 is exact).
FFT_AVX2 static inline cx2 cx2_add_i(cx2 a, cx2 b_swapped) {
  return _mm256_addsub_pd(a, b_swapped);
}

FFT_AVX2 static inline cx2 cx2_sub_i(cx2 a, cx2 b_swapped) {
  return _mm256_fmsubadd_pd(a, _mm256_set1_pd(1.0), b_swapped);
}

// The four doubles in reverse order: [w0 | w1] -> [i·conj(w1) | i·conj(w0)],
// which is how a factor of p gives the factor of the mirrored point Q - p.
FFT_AVX2 static inline cx2 cx2_reverse(cx2 a) { return _mm256_permute4x64_pd(a, 0x1b); }

// Lane-wise product a·w, w held as (re, im) per lane.
FFT_AVX2 static inline cx2 cx2_mul(cx2 a, cx2 w) {
  cx2 w_re = _mm256_movedup_pd(w);
  cx2 w_im = _mm256_permute_pd(w, 0xf);
  return _mm256_fmaddsub_pd(a, w_re, _mm256_mul_pd(cx2_swap(a), w_im));
}

// A factor spread for repeated use: (re, re) and (im, im) per lane.
struct cx2_factor {
  cx2 re;
  cx2 im;
};

FFT_AVX2 static inline cx2_factor cx2_factor_from(cx2 w) {
  return cx2_factor{_mm256_movedup_pd(w), _mm256_permute_pd(w, 0xf)};
}

FFT_AVX2 static inline cx2 cx2_mul(cx2 a, cx2_factor w) {
  return _mm256_fmaddsub_pd(a, w.re, _mm256_mul_pd(cx2_swap(a), w.im));
}

// Lane 0 of a with lane 0 of b, and lane 1 of a with lane 1 of b.
FFT_AVX2 static inline cx2 cx2_lows(cx2 a, cx2 b) { return _mm256_permute2f128_pd(a, b, 0x20); }

FFT_AVX2 static inline cx2 cx2_highs(cx2 a, cx2 b) { return _mm256_permute2f128_pd(a, b, 0x31); }

#endif

// Whether this CPU runs the AVX2 + FMA variants.
static inline bool fft_cpu_has_avx2() {
#if defined(FFT_HAVE_AVX2_PATH)
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}
