// Tapering windows of length N. The coefficients are single-precision
// constants widened to double: a window built from the double literals
// differs after the final rounding to float (Blackman by a whole 2^-26).
#include "analysis/analysis.h"
#include "analysis/analysis_internal.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double four_pi = 12.566370614359172;
constexpr double coefficient_054 = 0.54f;
constexpr double coefficient_046 = 0.46f;
constexpr double coefficient_042 = 0.42f;
constexpr double coefficient_008 = 0.08f;

// The formulas divide by N - 1 (or by N/2); a window of fewer than two
// points has no taper, so it is flat at the amplitude.
bool too_short(int N) { return N < 2; }

// i times the angle constant, divided by N - 1: not a multiple of theta.
double angle(int i, double whole_angle, int N) { return i * whole_angle / (N - 1); }

}  // namespace

double window_hamming(int i, float x, int N) {
  if (too_short(N)) return x;
  return (coefficient_054 - coefficient_046 * std::cos(angle(i, two_pi, N))) * x;
}

double window_hann(int i, float x, int N) {
  if (too_short(N)) return x;
  return (0.5 - 0.5 * std::cos(angle(i, two_pi, N))) * x;
}

double window_blackman(int i, float x, int N) {
  if (too_short(N)) return x;
  const double a = coefficient_042 - 0.5 * std::cos(angle(i, two_pi, N));
  const double b = coefficient_008 * std::cos(angle(i, four_pi, N));
  return (b + a) * x;
}

double window_hamming_sinc(int i, float x, int N) {
  if (too_short(N)) return x;
  // The angle is deliberately rounded to float; the end values depend on it.
  const float t = static_cast<float>((i - 0.5 * (N - 1)) * four_pi / (N - 1));
  const double taper = coefficient_054 + coefficient_046 * std::cos(0.5 * t);
  // The centre of an odd length: sin(t)/t tends to 1 there.
  if (t == 0.0f) return taper * x;
  // The double sine of t: std::sin(float) would round it to float.
  return std::sin(static_cast<double>(t)) * taper / t * x;
}

double window_triangle(int i, float x, int N) {
  if (too_short(N)) return x;
  const int h = N / 2;
  if (i <= h) return static_cast<double>(i) / h * x;
  // In 64 bits, so an index far outside the window cannot overflow.
  const long long past_peak = static_cast<long long>(i) - h;
  return (1.0 - static_cast<double>(past_peak) / h) * x;
}

double window_rectangle(int, float x, int) { return x; }

float window_value(int type, int i, float x, int N) {
  switch (type) {
    case window_type_hamming: return static_cast<float>(window_hamming(i, x, N));
    case window_type_hann: return static_cast<float>(window_hann(i, x, N));
    case window_type_blackman: return static_cast<float>(window_blackman(i, x, N));
    case window_type_hamming_sinc: return static_cast<float>(window_hamming_sinc(i, x, N));
    case window_type_triangle: return static_cast<float>(window_triangle(i, x, N));
    case window_type_rectangle: return static_cast<float>(window_rectangle(i, x, N));
    default: return 0.0f;
  }
}
