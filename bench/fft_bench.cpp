// fft_complex against FFTW and KissFFT on interleaved complex data, sign -1,
// at the viewers' lengths (512 and 2048 points) and at 65536 points.
//
// Every transform runs in place on data that is never reset, as FFTW's own
// benchmarks do; the values grow each call, which costs nothing on SSE
// hardware (no denormals arise). KissFFT is out of place only.
#include "analysis/analysis.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fft.h>
#include <kissfft.hh>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

namespace {

// FFTW-aligned storage for every contender, filled with the same values.
struct aligned_doubles {
  double* cells;
  explicit aligned_doubles(std::size_t count) : cells(fftw_alloc_real(count)) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (std::size_t i = 0; i < count; ++i) cells[i] = uniform(rng);
  }
  ~aligned_doubles() { fftw_free(cells); }
  aligned_doubles(const aligned_doubles&) = delete;
  aligned_doubles& operator=(const aligned_doubles&) = delete;
};

void report(benchmark::State& state, int points) {
  state.SetItemsProcessed(state.iterations());
  state.counters["points"] = points;
}

// Sizes as the viewers allocate them: trunc((sqrt(n) + 2)·4) bytes of index
// work and N doubles of table.
struct fft_work {
  std::vector<int> index;
  std::vector<double> table;
  explicit fft_work(int points)
      : index(static_cast<int>((std::sqrt(2.0 * points) + 2) * 4) / sizeof(int), 0),
        table(points) {}
};

void fft_complex_prebuilt(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  aligned_doubles data(2 * points);
  fft_work work(points);
  fft_complex(2 * points, -1, data.cells, work.index.data(), work.table.data());
  for (auto _ : state) {
    fft_complex(2 * points, -1, data.cells, work.index.data(), work.table.data());
    benchmark::DoNotOptimize(data.cells);
    benchmark::ClobberMemory();
  }
  report(state, points);
}

// As the viewers call it: cell 0 reset, so every call builds its tables.
void fft_complex_rebuild(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  aligned_doubles data(2 * points);
  fft_work work(points);
  for (auto _ : state) {
    work.index[0] = 0;
    fft_complex(2 * points, -1, data.cells, work.index.data(), work.table.data());
    benchmark::DoNotOptimize(data.cells);
    benchmark::ClobberMemory();
  }
  report(state, points);
}

void fftw(benchmark::State& state, unsigned flags) {
  const int points = static_cast<int>(state.range(0));
  aligned_doubles data(2 * points);
  fftw_complex* cells = reinterpret_cast<fftw_complex*>(data.cells);
  std::vector<double> input(data.cells, data.cells + 2 * points);
  fftw_plan plan = fftw_plan_dft_1d(points, cells, cells, FFTW_FORWARD, flags);
  std::memcpy(data.cells, input.data(), input.size() * sizeof(double));  // planning may overwrite
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(data.cells);
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
  report(state, points);
}

void fftw_measure(benchmark::State& state) { fftw(state, FFTW_MEASURE); }
void fftw_estimate(benchmark::State& state) { fftw(state, FFTW_ESTIMATE); }

void kissfft_double(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  aligned_doubles in(2 * points);
  aligned_doubles out(2 * points);
  kissfft<double> plan(points, false);
  const auto* from = reinterpret_cast<const std::complex<double>*>(in.cells);
  auto* to = reinterpret_cast<std::complex<double>*>(out.cells);
  for (auto _ : state) {
    plan.transform(from, to);
    benchmark::DoNotOptimize(out.cells);
    benchmark::ClobberMemory();
  }
  report(state, points);
}

void kissfft_float(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  std::vector<kiss_fft_cpx> in(points);
  std::vector<kiss_fft_cpx> out(points);
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  for (kiss_fft_cpx& c : in) {
    c.r = uniform(rng);
    c.i = uniform(rng);
  }
  kiss_fft_cfg plan = kiss_fft_alloc(points, 0, nullptr, nullptr);
  for (auto _ : state) {
    kiss_fft(plan, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  kiss_fft_free(plan);
  report(state, points);
}

void lengths(benchmark::internal::Benchmark* b) { b->Arg(512)->Arg(2048)->Arg(65536); }

}  // namespace

BENCHMARK(fft_complex_prebuilt)->Apply(lengths);
BENCHMARK(fft_complex_rebuild)->Apply(lengths);
BENCHMARK(fftw_measure)->Apply(lengths);
BENCHMARK(fftw_estimate)->Apply(lengths);
BENCHMARK(kissfft_double)->Apply(lengths);
BENCHMARK(kissfft_float)->Apply(lengths);

BENCHMARK_MAIN();
