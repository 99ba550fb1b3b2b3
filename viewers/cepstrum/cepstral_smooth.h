// The cepstral smoothing chain: log magnitudes, cepstrum, a lifter that keeps
// one part of it, and back to a spectrum. The low quefrencies give the
// smoothed envelope, the high quefrencies the fine structure (harmonics).
#pragma once

// Which part of the cepstrum the lifter keeps. With cutoff Q and length N
// the high part is Q <= n <= N - Q, the low part its exact complement.
enum class lifter_half { low_quefrency_part, high_quefrency_part };

// Replaces a magnitude that is not above 0, so the logarithm stays finite.
constexpr double magnitude_floor = 0.01;

// Whether the lifter keeps quefrency index n (0 <= n < N). Any cutoff >= 0
// is valid: 0 keeps everything in the high part, N/2 + 1 or more keeps
// everything in the low part.
bool lifter_keeps(int n, int frame_length, int lifter_cutoff, lifter_half half);

// In place on N interleaved complex points: point n becomes (its real part,
// 0) where the lifter keeps n, else (0, 0).
void lifter_cepstrum(double* cepstrum, int frame_length, int lifter_cutoff, lifter_half half);

// complex_work (2N doubles) holds the spectrum X[k]/N on entry. On exit
// display_column[0 ... N/2] holds envelope_scale * exp(liftered log
// magnitude), rows 0 and N/2 halved; complex_work holds scratch values and
// the rest of display_column (N doubles) is left alone.
// frame_length: a power of two of at least 4.
void cepstral_smooth(double* complex_work, double* display_column, int frame_length,
                     int lifter_cutoff, lifter_half half, double envelope_scale,
                     int* fft_index_work, double* fft_trig_table);
