// fft_complex against FFTW's long-double transform for every length from 2
// to 2^17 doubles and every sign, on random data.
#include "analysis/analysis.h"
#include "test_fft_support.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace fft_test;

namespace {

// Limit on relative_error between each fft_complex result and the FFTW reference, for every
// length, sign and seed.
constexpr double error_bound = 1e-14;

// A range of lengths reported on its own. worst, worst_n and worst_sign start at 0 and keep the
// largest error seen in the range.
struct band {
  const char* name;
  int lowest_n;
  int highest_n;
  double worst;
  int worst_n;
  int worst_sign;
};

// X[k] = sum x[j]·e^(sign'·2·pi·i·jk/N) in long double, sign' = -1 for
// sign < 0 and +1 otherwise.
std::vector<long double> fftw_reference(const std::vector<double>& x, int sign) {
  const int N = static_cast<int>(x.size()) / 2;
  fftwl_complex* buffer = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * N));
  fftwl_plan plan =
      fftwl_plan_dft_1d(N, buffer, buffer, sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE);
  for (int j = 0; j < N; ++j) {
    buffer[j][0] = x[2 * j];
    buffer[j][1] = x[2 * j + 1];
  }
  // FFTW leaves both directions unnormalized, so the result compares with fft_complex directly
  // without dividing by N.
  fftwl_execute(plan);
  std::vector<long double> out(2 * N);
  for (int k = 0; k < N; ++k) {
    out[2 * k] = buffer[k][0];
    out[2 * k + 1] = buffer[k][1];
  }
  fftwl_destroy_plan(plan);
  fftwl_free(buffer);
  return out;
}

TEST(FftOracle, EveryLengthAndSignAgainstFftwLongDouble) {
  band bands[] = {
      {"2 .. 64", 2, 64, 0, 0, 0},
      {"128 .. 2048", 128, 2048, 0, 0, 0},
      {"4096 .. 2^17", 4096, 1 << 17, 0, 0, 0},
  };
  for (band& b : bands) {
    // n doubles at each step, so a band covers the powers of two from lowest_n to highest_n.
    for (int n = b.lowest_n; n <= b.highest_n; n *= 2) {
      for (int sign : {-1, 0, 1}) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
          const std::vector<double> x = random_points(n, 1000 * seed + n + sign);
          std::vector<double> y = x;
          // Exactly the sizes a caller must provide, built by this call.
          std::vector<int> work(index_cells_for(n), 0);
          std::vector<double> table(table_cells_for(n));
          fft_complex(n, sign, y.data(), work.data(), table.data());
          const std::vector<long double> reference = fftw_reference(x, sign);
          const double error = relative_error(y.data(), reference.data(), n);
          EXPECT_LE(error, error_bound) << "n=" << n << " sign " << sign << " seed " << seed;
          if (error > b.worst) {
            b.worst = error;
            b.worst_n = n;
            b.worst_sign = sign;
          }
        }
      }
    }
  }
  for (const band& b : bands) {
    std::printf("[ oracle   ] n = %-13s largest relative error %.3e (n=%d, sign %d)\n", b.name,
                b.worst, b.worst_n, b.worst_sign);
    // The worst error of each band is also stored as a test property named by its bounds, for
    // example largest_error_n_2_64.
    RecordProperty(std::string("largest_error_n_") + std::to_string(b.lowest_n) + "_" +
                       std::to_string(b.highest_n),
                   std::to_string(b.worst));
  }
}

}  // namespace
