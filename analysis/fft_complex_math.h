// Complex arithmetic on one interleaved (re, im) pair held in a two-lane
// double vector. The vector is the compiler's generic type, not an
// intrinsic one, so the same code builds everywhere: the compiler emits SSE2
// on x86-64 (its baseline), the target's own 128-bit unit where there is
// one, and pairs of scalar operations elsewhere. Private to the
// transform's source files.
#pragma once

#include <cstdint>
#include <cstring>

typedef double cx __attribute__((vector_size(16)));
typedef std::int64_t cx_bits __attribute__((vector_size(16)));

// A twiddle factor w = (re, im), spread so that a product costs two
// multiplications, one swap and one addition.
struct cx_factor {
  cx re;         // (re, re)
  cx im_signed;  // (-im, im)
};

static inline cx cx_load(const double* p) {
  cx v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

static inline void cx_store(double* p, cx v) { std::memcpy(p, &v, sizeof v); }

static inline cx cx_make(double re, double im) { return cx{re, im}; }

static inline cx cx_splat(double v) { return cx{v, v}; }

static inline cx cx_swap(cx a) { return __builtin_shufflevector(a, a, 1, 0); }

static inline cx cx_flip_re(cx a) { return (cx)((cx_bits)a ^ cx_bits{INT64_MIN, 0}); }

static inline cx cx_flip_im(cx a) { return (cx)((cx_bits)a ^ cx_bits{0, INT64_MIN}); }

static inline cx cx_conj(cx a) { return cx_flip_im(a); }

// i·a = (-im, re)
static inline cx cx_mul_i(cx a) { return cx_flip_re(cx_swap(a)); }

// -i·a = (im, -re)
static inline cx cx_mul_neg_i(cx a) { return cx_flip_im(cx_swap(a)); }

static inline cx_factor cx_factor_of(double re, double im) {
  return cx_factor{cx{re, re}, cx{-im, im}};
}

static inline cx cx_mul(cx a, cx_factor w) { return a * w.re + cx_swap(a) * w.im_signed; }

// cos(pi/4)·(1 + i)·a and cos(pi/4)·(-1 + i)·a, the eighth-turn rotations.
static inline cx cx_mul_omega(cx a, cx c4) { return (a + cx_mul_i(a)) * c4; }

static inline cx cx_mul_omega3(cx a, cx c4) { return (cx_mul_i(a) - a) * c4; }

// The factor of a complex value already held in a vector.
static inline cx_factor cx_factor_from(cx w) {
  return cx_factor{__builtin_shufflevector(w, w, 0, 0),
                   cx_flip_re(__builtin_shufflevector(w, w, 1, 1))};
}
