// One point of a split-radix stage: the four values at p, p + Q, p + 2Q,
// p + 3Q of a block, read, combined and multiplied by their factors. Shared
// by the stage variants; q is the quarter length in doubles.
#pragma once

#include "analysis/fft_complex_math.h"

template <bool conj_input>
static inline void load_quarters(const double* p0, int q, cx& a, cx& b, cx& c, cx& d) {
  a = cx_load(p0);
  b = cx_load(p0 + q);
  c = cx_load(p0 + 2 * q);
  d = cx_load(p0 + 3 * q);
  if (conj_input) {
    a = cx_conj(a);
    b = cx_conj(b);
    c = cx_conj(c);
    d = cx_conj(d);
  }
}

// One point of a type-1 stage at p = 0, where both factors are 1; q is the
// quarter length in doubles.
template <bool conj_input>
static inline void type1_unit(double* p0, int q) {
  cx a, b, c, d;
  load_quarters<conj_input>(p0, q, a, b, c, d);
  cx sum_ac = a + c;
  cx sum_bd = b + d;
  cx dif_ac = a - c;
  cx dif_bd = cx_mul_i(b - d);
  cx_store(p0, sum_ac + sum_bd);
  cx_store(p0 + q, sum_ac - sum_bd);
  cx_store(p0 + 2 * q, dif_ac + dif_bd);
  cx_store(p0 + 3 * q, dif_ac - dif_bd);
}

// One point of a type-1 stage with the factors W^p and W^3p.
template <bool conj_input>
static inline void type1_point(double* p0, int q, cx_factor w1, cx_factor w3) {
  cx a, b, c, d;
  load_quarters<conj_input>(p0, q, a, b, c, d);
  cx sum_ac = a + c;
  cx sum_bd = b + d;
  cx dif_ac = a - c;
  cx dif_bd = cx_mul_i(b - d);
  cx_store(p0, sum_ac + sum_bd);
  cx_store(p0 + q, sum_ac - sum_bd);
  cx_store(p0 + 2 * q, cx_mul(dif_ac + dif_bd, w1));
  cx_store(p0 + 3 * q, cx_mul(dif_ac - dif_bd, w3));
}

// One point of a type-2 stage with the factors V^p, omega·V^p, V^3p and
// omega^3·V^3p.
static inline void type2_point(double* p0, int q, cx_factor v1, cx_factor wv1, cx_factor v3,
                               cx_factor wv3) {
  cx a, b, c, d;
  load_quarters<false>(p0, q, a, b, c, d);
  cx ic = cx_mul_i(c);
  cx id = cx_mul_i(d);
  cx lo0 = cx_mul(a + ic, v1);
  cx hi0 = cx_mul(b + id, wv1);
  cx lo1 = cx_mul(a - ic, v3);
  cx hi1 = cx_mul(b - id, wv3);
  cx_store(p0, lo0 + hi0);
  cx_store(p0 + q, lo0 - hi0);
  cx_store(p0 + 2 * q, lo1 + hi1);
  cx_store(p0 + 3 * q, lo1 - hi1);
}

// The type-2 point p = 0: V^0 = 1, so only omega and omega^3 remain.
static inline void type2_unit(double* p0, int q, cx c4) {
  cx a, b, c, d;
  load_quarters<false>(p0, q, a, b, c, d);
  cx ic = cx_mul_i(c);
  cx id = cx_mul_i(d);
  cx lo0 = a + ic;
  cx hi0 = cx_mul_omega(b + id, c4);
  cx lo1 = a - ic;
  cx hi1 = cx_mul_omega3(b - id, c4);
  cx_store(p0, lo0 + hi0);
  cx_store(p0 + q, lo0 - hi0);
  cx_store(p0 + 2 * q, lo1 + hi1);
  cx_store(p0 + 3 * q, lo1 - hi1);
}
