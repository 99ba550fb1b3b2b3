// One column's analysis and drawing per viewer, mono and stereo, on the
// headless canvas. Each iteration runs a viewer over a whole file (1199
// columns) and once more up to its first column; the difference per column
// is the reported time. The frame budget at 60 columns a second is 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/viewer_list.h"

namespace {

constexpr int sample_rate = 44100;
constexpr int frames = 1200 * 400;  // hop 400
constexpr double frame_budget_us = 1e6 / 60;

// Voiced-like sound with noise, so every analysis does real work.
std::vector<std::int16_t> test_sound(int channels) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  std::uint32_t noise = 1;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    double value = 0;
    for (int h = 1; h <= 20; ++h) value += std::sin(2 * M_PI * 140 * h * t) * 3000 / h;
    noise = noise * 1664525u + 1013904223u;
    value += static_cast<double>(noise >> 20) - 2048;
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(i) * channels + c] = static_cast<std::int16_t>(value);
    }
  }
  return samples;
}

const std::string& sound_file(int channels) {
  static scratch_directory dir;
  static std::string paths[3];
  if (paths[channels].empty()) {
    paths[channels] = write_test_wav(dir, "bench" + std::to_string(channels) + ".wav", channels,
                                     sample_rate, test_sound(channels));
  }
  return paths[channels];
}

double seconds_of_run(viewer_main_routine main_routine, const std::string& file, int escape_after) {
  snapshot_options options;
  options.escape_after = escape_after;
  const auto start = std::chrono::steady_clock::now();
  const snapshot_result result = run_snapshot(main_routine, file.c_str(), options);
  const auto end = std::chrono::steady_clock::now();
  if (result.exit_code != 0) std::fprintf(stderr, "viewer_bench: run failed\n");
  return std::chrono::duration<double>(end - start).count();
}

void column(benchmark::State& state, const viewer_entry* viewer, int channels) {
  const std::string& file = sound_file(channels);
  constexpr int drawn_columns = 1199;
  for (auto _ : state) {
    const double whole = seconds_of_run(viewer->main_routine, file, -1);
    const double first_column = seconds_of_run(viewer->main_routine, file, 2);
    const double per_column = (whole - first_column) / (drawn_columns - 1);
    state.SetIterationTime(per_column);
    state.counters["budget_percent"] = per_column * 1e6 / frame_budget_us * 100;
  }
}

int register_viewers() {
  for (const viewer_entry& viewer : viewer_list) {
    for (int channels : {1, 2}) {
      benchmark::RegisterBenchmark(
          (std::string(viewer.name) + (channels == 1 ? "/mono" : "/stereo")).c_str(), column,
          &viewer, channels)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(3);
    }
  }
  return 0;
}

const int registered = register_viewers();

}  // namespace

BENCHMARK_MAIN();
