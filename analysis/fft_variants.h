// The instruction-set variants behind the stages and kernels. The public
// operations pick one per call; the tests reach each variant directly.
#pragma once

#include "analysis/fft_avx2_math.h"

// 128-bit code: SSE2 on x86-64, plain scalar code elsewhere.
void fft_first_stage_sse2(int n, double* data, const double* segment);
void fft_first_stage_conj_sse2(int n, double* data, const double* segment);
void fft_stage1_sse2(int b, double* block, const double* segment);
void fft_stage2_sse2(int b, double* block, const double* segment);
void fft_kernel8_sse2(double* block, const double* segment);
void fft_kernel8_shifted_sse2(double* block, const double* segment);
void fft_bitreverse_sse2(int n, const int* fft_index_work, double* data);
void fft_bitreverse_conj_sse2(int n, const int* fft_index_work, double* data);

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
