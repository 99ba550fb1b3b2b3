// The instruction-set variants behind the stages and kernels. The public
// operations pick one per call; the tests reach each variant directly.
#pragma once

#include "analysis/fft_avx2_math.h"

// One point per 128-bit vector, written with the compiler's generic vector
// type rather than intrinsics: SSE2 on x86-64 (its baseline), the target's
// own 128-bit unit or scalar code elsewhere.
void fft_first_stage_portable(int n, double* data, const double* segment);
void fft_first_stage_conj_portable(int n, double* data, const double* segment);
void fft_stage1_portable(int b, double* block, const double* segment);
void fft_stage2_portable(int b, double* block, const double* segment);
void fft_kernel8_portable(double* block, const double* segment);
void fft_kernel8_shifted_portable(double* block, const double* segment);
void fft_bitreverse_portable(int n, const int* fft_index_work, double* data);
void fft_bitreverse_conj_portable(int n, const int* fft_index_work, double* data);

#if defined(FFT_HAVE_AVX2_PATH)
// Two points per 256-bit vector, with fused multiply-add.
void fft_first_stage_avx2(int n, double* data, const double* segment);
void fft_first_stage_conj_avx2(int n, double* data, const double* segment);
void fft_stage1_avx2(int b, double* block, const double* segment);
void fft_stage2_avx2(int b, double* block, const double* segment);
void fft_kernel8_avx2(double* block, const double* segment);
void fft_kernel8_shifted_avx2(double* block, const double* segment);
void fft_bitreverse_avx2(int n, const int* fft_index_work, double* data);
void fft_bitreverse_conj_avx2(int n, const int* fft_index_work, double* data);
#endif
