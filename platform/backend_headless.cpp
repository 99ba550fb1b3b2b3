// The headless backend: the shared canvas, text and loader without a window.
// Keys come from a script, waits advance a virtual clock, and the picture on
// "screen" is a copy of the back buffer taken at each present.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"
#include "platform/headless.h"
#include "platform/pixel_cache.h"
#include "platform/platform.h"
#include "platform/program_name.h"
#include "platform/screen.h"

namespace {

// Set by a successful platform_init and cleared by backend_close_window; while it is false, a
// resize only reports success and touches neither the canvas nor the screen.
bool running = false;
// One-shot: the next platform_init consumes it, so only that call fails and later ones open
// normally.
bool fail_next_init = false;

headless_key_span* spans = nullptr;
int span_count = 0;
headless_key_tap* taps = nullptr;
int tap_count = 0;
headless_key_source key_source = nullptr;
void* key_source_user = nullptr;

headless_stats stats = {};
// Reset to zero by every present; once it passes headless_stall_polls, escape is forced down so a
// viewer waiting on keys that no script sends still ends.
long polls_since_present = 0;
// Scripted keys follow the window's rule: a key that went down since the
// last present reads as down until the next one.
constexpr int latched_key_codes = 256;
bool pressed_since_present[latched_key_codes] = {};

void forget_presses() {
  for (bool& pressed : pressed_since_present) pressed = false;
}

// The picture last presented.
std::uint32_t* screen = nullptr;
int screen_width = 0;
int screen_height = 0;

pixel_cache released_screens;

void release_screen() {
  give_back_pixels(released_screens, screen,
                   static_cast<std::size_t>(screen_width) * screen_height);
  screen = nullptr;
  screen_width = 0;
  screen_height = 0;
}

// The new buffer is taken before the old one goes back to the cache; if taking fails, the old
// screen is released anyway, leaving a null screen of size 0x0.
bool make_screen(int width, int height) {
  std::uint32_t* fresh =
      take_black_pixels(released_screens, static_cast<std::size_t>(width) * height);
  release_screen();
  screen = fresh;
  if (screen == nullptr) return false;
  screen_width = width;
  screen_height = height;
  return true;
}

// The source is asked on every poll, whatever the spans say.
bool scripted_down(int scan_code) {
  bool down = key_source != nullptr &&
              key_source(scan_code, stats.presents, polls_since_present, key_source_user) != 0;
  // A span with last_present below zero never ends: first_present 3 and last_present -1 read as
  // down from the third present on.
  for (int i = 0; i < span_count && !down; ++i) {
    const headless_key_span& span = spans[i];
    down = span.scan_code == scan_code && stats.presents >= span.first_present &&
           (span.last_present < 0 || stats.presents <= span.last_present);
  }
  // A tap is down only during its own present, from poll number tap.poll on; the latch in
  // platform_key_down keeps it down until the next present.
  for (int i = 0; i < tap_count && !down; ++i) {
    const headless_key_tap& tap = taps[i];
    down = tap.scan_code == scan_code && tap.present == stats.presents &&
           tap.poll <= polls_since_present;
  }
  return down;
}

}  // namespace

bool backend_resize_window(int width, int height) {
  if (!running) return true;
  if (!canvas_resize(width, height) || !make_screen(width, height)) return false;
  canvas_take_dirty();  // both are black already
  return true;
}

void backend_close_window() { running = false; }

// Counters and latched presses are cleared even when the call then fails, so stats taken after a
// failed open start from zero.
int platform_init() {
  stats = {};
  polls_since_present = 0;
  forget_presses();
  if (fail_next_init) {
    fail_next_init = false;
    release_screen();
    std::fprintf(stderr, "%s: cannot open a window: the headless display is set to fail\n",
                 program_name());
    return -1;
  }
  const screen_settings& settings = requested_screen;
  if (!canvas_resize(settings.width, settings.height) ||
      !make_screen(settings.width, settings.height)) {
    canvas_release();
    release_screen();
    std::fprintf(stderr, "%s: cannot open a window: not enough memory for %dx%d pixels\n",
                 program_name(), settings.width, settings.height);
    return -1;
  }
  // canvas_resize marks the whole canvas dirty; taking that rectangle here keeps the first present
  // from copying a frame that is black on both sides.
  canvas_take_dirty();
  running = true;
  return 0;
}

int platform_present() {
  const std::uint32_t* pixels = canvas_pixels();
  if (pixels == nullptr || screen == nullptr) return -1;
  const canvas_rect changed = canvas_take_dirty();
  const int width = canvas_width();
  // An empty dirty rectangle makes this loop run zero times. Rows are indexed by the canvas width,
  // which matches the screen's because both are always sized together.
  for (int y = changed.y0; y < changed.y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    std::memcpy(screen + row + changed.x0, pixels + row + changed.x0,
                static_cast<std::size_t>(changed.x1 - changed.x0) * sizeof(std::uint32_t));
  }
  ++stats.presents;
  polls_since_present = 0;
  forget_presses();
  return 0;
}

int platform_key_down(int scan_code) {
  ++stats.key_polls;
  ++polls_since_present;
  // Escape is tested before any script, so the forced press also counts in stats.forced_escapes.
  if (scan_code == key_escape && polls_since_present > headless_stall_polls) {
    ++stats.forced_escapes;
    return 1;
  }
  bool down = scripted_down(scan_code);
  // Only codes 0 to 255 latch; any other code reads straight from the script on each poll.
  if (scan_code >= 0 && scan_code < latched_key_codes) {
    if (down) pressed_since_present[scan_code] = true;
    down = pressed_since_present[scan_code];
  }
  return down ? 1 : 0;
}

int platform_wait_ms(int milliseconds) {
  ++stats.waits;
  // Nothing sleeps: the wait only adds to the virtual clock, and a negative or zero wait counts as
  // a call but adds no time.
  if (milliseconds > 0) stats.waited_ms += milliseconds;
  return 0;
}

void headless_reset() {
  platform_end();
  headless_set_key_spans(nullptr, 0);
  headless_set_key_taps(nullptr, 0);
  key_source = nullptr;
  key_source_user = nullptr;
  fail_next_init = false;
  stats = {};
  polls_since_present = 0;
  forget_presses();
  release_screen();
  // Screen settings go back to their defaults, so a size asked for by one run does not carry into
  // the next.
  requested_screen = default_screen_settings;
}

namespace {

// Keeps a copy of a script; nothing when it is empty or cannot be stored.
template <typename entry>
void keep_script(const entry* source, int count, entry*& kept, int& kept_count) {
  // The previous copy is always dropped first, so a null or empty script, or a failed allocation,
  // leaves no keys scripted.
  std::free(kept);
  kept = nullptr;
  kept_count = 0;
  if (source == nullptr || count <= 0) return;
  kept = static_cast<entry*>(std::malloc(sizeof(entry) * count));
  if (kept == nullptr) return;
  std::memcpy(kept, source, sizeof(entry) * count);
  kept_count = count;
}

}  // namespace

void headless_set_key_spans(const headless_key_span* new_spans, int count) {
  keep_script(new_spans, count, spans, span_count);
}

void headless_set_key_taps(const headless_key_tap* new_taps, int count) {
  keep_script(new_taps, count, taps, tap_count);
}

void headless_set_key_source(headless_key_source source, void* user) {
  key_source = source;
  key_source_user = user;
}

void headless_fail_init(bool fail) { fail_next_init = fail; }

headless_stats headless_get_stats() { return stats; }

// Either pointer may be null; with no screen the result is null with a size of 0x0.
const std::uint32_t* headless_pixels(int* width, int* height) {
  if (width != nullptr) *width = screen_width;
  if (height != nullptr) *height = screen_height;
  return screen;
}
