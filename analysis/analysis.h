// Spectral analysis library: complex FFT with caller-owned tables, window
// functions, mel scale. No state, no allocation, no exceptions.
#pragma once

// In-place complex DFT of n/2 points stored as interleaved (re, im) doubles.
// n counts doubles and must be a power of two of at least 2; other lengths
// return without touching any array. sign < 0: e^(-2pi i jk/N); sign >= 0:
// e^(+2pi i jk/N). No 1/N factor. Cell 0 of fft_index_work holds the table
// size of the last build (0 forces a rebuild).
void fft_complex(int n, int sign, double* data, int* fft_index_work, double* fft_trig_table);

// Window type codes.
constexpr int window_type_hamming = 1;
constexpr int window_type_hann = 2;
constexpr int window_type_blackman = 3;
constexpr int window_type_hamming_sinc = 4;
constexpr int window_type_triangle = 5;
constexpr int window_type_rectangle = 6;

// Value i (0 <= i < N) of a window of length N and amplitude x.
float window_value(int type, int i, float x, int N);

int hz_to_mel(int hz);
int mel_to_hz(int mel);
