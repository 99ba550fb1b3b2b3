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

// A tap: the key goes down and up again just before the poll-th key test
// (counted from 1) after present number `present` (0: before the first). As
// in a window, it reads as down from that test until the next present, and
// never after it.
struct headless_key_tap {
  int scan_code;
  int present;
  int poll;
};

// Optional finer script: asked on every platform_key_down with the number of
// presents so far and the number of key polls since the last present (this
// poll included), except for Escape polls the stall guard below answers. A
// key reads as down when a span or the source says so, and, as in a window,
// from then on until the next present: a source that answers 1 at one poll
// only is a tap between two key tests.
using headless_key_source = int (*)(int scan_code, int presents, long polls_since_present,
                                    void* user);

// Guard against a script that pauses for ever: once platform_key_down has
// been polled more than this many times without a present, Escape reads as
// down, and each such answer counts in forced_escapes.
constexpr long headless_stall_polls = 10'000'000;

// Counts of the current run (reset by platform_init), kept after platform_end.
struct headless_stats {
  int presents;
  int waits;
  long long waited_ms;  // the virtual clock: waits advance it, nothing sleeps
  long long key_polls;
  long long forced_escapes;  // Escape polls answered by the stall guard
};

// Forget every script, count, picture and sample buffer, and the screen mode;
// the next platform_init starts clean.
void headless_reset();
void headless_set_key_spans(const headless_key_span* spans, int count);
void headless_set_key_taps(const headless_key_tap* taps, int count);
void headless_set_key_source(headless_key_source source, void* user);
// Makes the next platform_init (only that one) fail as if no display could
// be opened: a one-line reason on stderr, result -1.
void headless_fail_init(bool fail);

headless_stats headless_get_stats();
// The picture on screen: readable after platform_end too, until the next
// platform_init or headless_reset. Pixels are 0x00RRGGBB, row by row.
const std::uint32_t* headless_pixels(int* width, int* height);
