/*
 * Turns each channel's frame of integer samples into a normalised spectrum. front_end_setup must
 * run first to size every buffer. Then preemphasize_frame (only for viewers with pre-emphasis) and
 * transform_frame fill complex_work, which compute_magnitudes or a viewer's own chain reads. Last,
 * shift_frame moves the overlap to the front and carries the last sample for the next
 * pre-emphasis.
 */
#include "viewers/common/front_end.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"

void front_end_setup(viewer_run& run) {
  const int n = run.constants->frame_length;
  for (channel_state& channel : run.channel) {
    channel.frame_samples.assign(n, 0);
    // emphasized_frame stays empty without pre-emphasis, and shift_frame tests for that.
    if (run.constants->preemphasis) channel.emphasized_frame.assign(n, 0.0);
    channel.previous_last_sample = 0;
    channel.complex_work.assign(2 * static_cast<std::size_t>(n), 0.0);
    channel.spectrum.assign(n, 0.0);
  }
  // The transform needs the largest power of two not above sqrt(2N)/2 cells;
  // this size, in bytes, covers it with room to spare.
  const int index_work_bytes = static_cast<int>((std::sqrt(2.0 * n) + 2.0) * 4.0);
  run.fft_index_work.assign(static_cast<std::size_t>(index_work_bytes) / sizeof(int), 0);
  run.fft_trig_table.assign(n, 0.0);
  run.window_table.resize(n);
  for (int i = 0; i < n; ++i) {
    run.window_table[i] = window_value(window_type_hann, i, 1.0f, n);
  }
}

void preemphasize_frame(const viewer_run& run, channel_state& channel) {
  const int n = run.constants->frame_length;
  const int keep = run.overlap_keep;
  const std::int32_t* f = channel.frame_samples.data();
  double* e = channel.emphasized_frame.data();
  // Exact in double: a 16-bit sample times 31/32 needs 21 bits.
  int first = keep;
  // With no overlap, the first sample's predecessor belongs to the previous frame, so it comes
  // from the carry that shift_frame stored. With overlap, the first keep values were already
  // emphasised and shifted to the front.
  if (keep == 0) {
    e[0] = f[0] - preemphasis_coefficient * channel.previous_last_sample;
    first = 1;
  }
  for (int i = first; i < n; ++i) e[i] = f[i] - preemphasis_coefficient * f[i - 1];
}

void transform_frame(viewer_run& run, channel_state& channel) {
  const int n = run.constants->frame_length;
  const float* window = run.window_table.data();
  double* work = channel.complex_work.data();
  if (run.constants->preemphasis) {
    const double* e = channel.emphasized_frame.data();
    for (int i = 0; i < n; ++i) {
      work[2 * i] = window[i] * e[i];
      work[2 * i + 1] = 0.0;
    }
  } else {
    const std::int32_t* f = channel.frame_samples.data();
    for (int i = 0; i < n; ++i) {
      work[2 * i] = window[i] * static_cast<double>(f[i]);
      work[2 * i + 1] = 0.0;
    }
  }
  run.fft_index_work[0] = 0;
  fft_complex(2 * n, -1, work, run.fft_index_work.data(), run.fft_trig_table.data());
  // Dividing by N makes each bin X[k]/N, which is what cepstral_smooth expects on entry.
  for (int i = 0; i < 2 * n; ++i) work[i] /= n;
}

void compute_magnitudes(const viewer_run& run, channel_state& channel, float boost) {
  const int bins = run.constants->frame_length / 2;
  const double* work = channel.complex_work.data();
  double* magnitude = channel.spectrum.data();
  // The sum of squares in extended precision, rounded to double before the
  // root: the pictures are pinned to that rounding.
  for (int k = 0; k <= bins; ++k) {
    const long double re = work[2 * k];
    const long double im = work[2 * k + 1];
    const double power = static_cast<double>(re * re + im * im);
    magnitude[k] = std::sqrt(power);
    magnitude[k] *= boost;
  }
  magnitude[0] *= 0.5f;
  magnitude[bins] *= 0.5f;
}

void shift_frame(const viewer_run& run, channel_state& channel) {
  const int keep = run.overlap_keep;
  const int shift = run.frame_shift;
  if (keep > 0) {
    // Samples shift ... shift + keep - 1 move to 0 ... keep - 1. For example, shift 128 and keep
    // 384 copy samples 128 ... 511 down to the start.
    std::copy(channel.frame_samples.begin() + shift, channel.frame_samples.begin() + shift + keep,
              channel.frame_samples.begin());
    if (!channel.emphasized_frame.empty()) {
      std::copy(channel.emphasized_frame.begin() + shift,
                channel.emphasized_frame.begin() + shift + keep, channel.emphasized_frame.begin());
    }
  }
  // The current last sample becomes the predecessor that preemphasize_frame uses for e[0] when
  // keep is 0.
  channel.previous_last_sample = channel.last_sample;
}
