// Internal operations of the analysis library, reachable by the tests.
#pragma once

// Tables
void fft_build_tables(int T, int* fft_index_work, double* fft_trig_table);
void fft_build_bitrev_seeds(int T, int* fft_index_work);

// Fixed-size kernels (block of interleaved complex doubles, in place)
void fft_kernel16(double* block, const double* segment);
void fft_kernel16_shifted(double* block, const double* segment);
void fft_kernel8(double* block, const double* segment);
void fft_kernel8_shifted(double* block, const double* segment);
void fft_kernel4_pos(double* block);
void fft_kernel4_neg(double* block);
void fft_kernel2(double* block);

// Bit-reversal permutations
void fft_bitreverse(int n, const int* fft_index_work, double* data);
void fft_bitreverse_conj(int n, const int* fft_index_work, double* data);
void fft_bitrev16(double* data);
void fft_bitrev16_negidx(double* data);
void fft_bitrev8(double* data);
void fft_bitrev8_negidx(double* data);

// Split-radix stages and the walk over leaf blocks
void fft_first_stage(int n, double* data, const double* segment);
void fft_first_stage_conj(int n, double* data, const double* segment);
void fft_stage1(int b, double* block, const double* segment);
void fft_stage2(int b, double* block, const double* segment);
void fft_leaf(int b, int type, double* block, int T, const double* table);
void fft_small_leaves(int n, double* data, int T, const double* table);
void fft_recursive_stages(int n, double* data, int T, const double* table);
int fft_tree_stages(int m, int j, int k, double* data, int T, const double* table);

// Direction drivers
void fft_run_positive(int n, double* data, int* fft_index_work, int T, double* fft_trig_table);
void fft_run_negative(int n, double* data, int* fft_index_work, int T, double* fft_trig_table);

// Window functions, before the rounding to single precision
double window_hamming(int i, float x, int N);
double window_hann(int i, float x, int N);
double window_blackman(int i, float x, int N);
double window_hamming_sinc(int i, float x, int N);
double window_triangle(int i, float x, int N);
double window_rectangle(int i, float x, int N);
