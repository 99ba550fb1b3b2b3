// Control of the headless backend: the test or tool that links it scripts
// the keys, reads the picture and counts presents and waits.
#pragma once
#include <cstdint>

// A key is down while first_present <= presents done so far <= last_present
// (last_present < 0: for ever).
struct headless_key_span {
  int scan_code;
  int first_present;
  int last_present;
};

// Optional finer script: asked on every platform_key_down with the number of
// presents so far and the number of key polls since the last present.
using headless_key_source = int (*)(int scan_code, int presents, long polls_since_present,
                                    void* user);

struct headless_stats {
  int presents;
  int waits;
  long long waited_ms;
  long long key_polls;
};

// Forget every script, count and picture; the next platform_init starts clean.
void headless_reset();
void headless_set_key_spans(const headless_key_span* spans, int count);
void headless_set_key_source(headless_key_source source, void* user);
// Makes the next platform_init fail as if no display could be opened.
void headless_fail_init(bool fail);

headless_stats headless_get_stats();
// The picture on screen: readable after platform_end too, until the next
// platform_init or headless_reset. Pixels are 0x00RRGGBB, row by row.
const std::uint32_t* headless_pixels(int* width, int* height);
