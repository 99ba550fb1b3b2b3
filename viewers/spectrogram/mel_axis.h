// The mel frequency axis of the two mel viewers: the values derived from the
// sample rate and the tick rows drawn on every spectral strip.
#pragma once

constexpr int mel_channel_count = 64;
constexpr int mel_tick_count = 9;   // 1, 2, 4 ... 128 kHz, then 500 Hz
constexpr int mel_tick_500_hz = 8;  // index of the 500 Hz tick

struct mel_axis {
  int highest_bin = 0;    // B = N / 2: the spectrum holds bins 0 ... B
  int nyquist_hz = 0;     // sample rate / 2, truncated
  int nyquist_mel = 0;    // hz_to_mel(nyquist_hz)
  float bin_hz = 0;       // width of one transform bin
  float mel_step = 0;     // mel spacing of the channel centres: nyquist_mel / 65
  float px_per_kmel = 0;  // strip pixels per 1000 mel
  int mel_tick_positions[mel_tick_count] = {};  // rows below the strip origin
  int khz_label_count = 0;  // kHz ticks drawn, from 1 kHz up (0: no tick at all)
};

// frame_length: N, the transform length in points. For N = 2048 defined for
// sample rates 84 ... 233472 Hz; other rates give a finite axis that the
// viewers never use.
mel_axis mel_axis_setup(int sample_rate, int frame_length);

// Tick lines and labels of every strip, left strip first. The 500 Hz line of
// a stereo layout lies stereo_500_hz_line_offset rows below its tick
// position (1 or 2 by viewer); every other line lies one row below.
void draw_mel_ticks(const mel_axis& axis, const int* strip_origins, int strip_count,
                    int stereo_500_hz_line_offset);
