// The complex transform: table upkeep and dispatch by length and direction.
#include "analysis/analysis.h"
#include "analysis/analysis_internal.h"

namespace {

// Everything between the first stage and the bit reversal; the same for
// both directions.
void middle_stages(int n, double* data, int T, const double* fft_trig_table) {
  if (n > 512)
    fft_recursive_stages(n, data, T, fft_trig_table);
  else if (n > 128)
    fft_leaf(n, 1, data, T, fft_trig_table);
  else
    fft_small_leaves(n, data, T, fft_trig_table);
}

}  // namespace

// The staged path computes the transform with e^(+). For e^(-) the first
// stage reads the conjugated input and the final permutation conjugates the
// output, since DFT-(x) = conj(DFT+(conj x)).
void fft_run_positive(int n, double* data, int* fft_index_work, int T, double* fft_trig_table) {
  if (n > 32) {
    fft_first_stage(n, data, fft_trig_table + T - n / 4);
    middle_stages(n, data, T, fft_trig_table);
    fft_bitreverse(n, fft_index_work, data);
  } else if (n > 8) {
    if (n == 32) {
      fft_kernel16(data, fft_trig_table + T - 8);
      fft_bitrev16(data);
    } else {
      fft_kernel8(data, fft_trig_table);
      fft_bitrev8(data);
    }
  } else if (n == 8) {
    fft_kernel4_pos(data);
  } else if (n == 4) {
    fft_kernel2(data);
  }
}

// The short lengths get the negative direction from the permutation instead:
// X-[k] = X+[(N - k) mod N], so the permutation reads the kernel's output at
// the negated index.
void fft_run_negative(int n, double* data, int* fft_index_work, int T, double* fft_trig_table) {
  if (n > 32) {
    fft_first_stage_conj(n, data, fft_trig_table + T - n / 4);
    middle_stages(n, data, T, fft_trig_table);
    fft_bitreverse_conj(n, fft_index_work, data);
  } else if (n > 8) {
    if (n == 32) {
      fft_kernel16(data, fft_trig_table + T - 8);
      fft_bitrev16_negidx(data);
    } else {
      fft_kernel8(data, fft_trig_table);
      fft_bitrev8_negidx(data);
    }
  } else if (n == 8) {
    fft_kernel4_neg(data);
  } else if (n == 4) {
    fft_kernel2(data);
  }
}

void fft_complex(int n, int sign, double* data, int* fft_index_work, double* fft_trig_table) {
  // Only powers of two of at least 2 have a path; anything else is refused
  // before a single cell is touched.
  if (n < 2 || (n & (n - 1)) != 0) return;
  int T = fft_index_work[0];
  if (4LL * T < n) {
    T = n >> 2;
    fft_build_tables(T, fft_index_work, fft_trig_table);
  }
  if (sign < 0)
    fft_run_negative(n, data, fft_index_work, T, fft_trig_table);
  else
    fft_run_positive(n, data, fft_index_work, T, fft_trig_table);
}
