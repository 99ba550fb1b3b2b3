// The platform layer: window, drawing, text, sound-file loading, keys and
// waiting. One set of operations, two backends chosen at link time: a real
// window (SDL2) and a headless one for tests and tools.
#pragma once
#include <cstdint>

using platform_colour = std::uint32_t;  // 0x00RRGGBB

constexpr int platform_back_buffer = -2;  // draw target: the back buffer

// The PC keyboard scan codes of the keys the viewers read.
constexpr int key_space = 0x39;
constexpr int key_return = 0x1C;
constexpr int key_escape = 0x01;

// Before platform_init.
int platform_set_windowed(int windowed);
// Before platform_init, and again after it to resize the window (the back
// buffer is then cleared).
int platform_set_screen_mode(int width, int height, int colour_depth, int refresh);

// Returns 0, or -1 with a one-line reason on stderr when no display opens.
int platform_init();
// Closes the window and releases every sample buffer.
int platform_end();

// Loads a WAVE file of signed 16-bit PCM whole. Returns a handle, or -1;
// platform_load_error() then tells why.
int platform_load_sample_buffer(const char* file_name);
const char* platform_load_error();
// Stores channel count, bits per sample and sample rate; is_float may be
// null. Returns 0, or -1 for a bad handle (nothing stored).
int platform_get_sample_buffer_format(int handle, int* channels, int* bits_per_sample,
                                      int* sample_rate, int* is_float);
// Number of sample frames, or -1 for a bad handle.
std::int64_t platform_get_sample_count(int handle);
// Interleaved samples of all frames, or null for a bad handle.
const std::int16_t* platform_get_sample_data(int handle);

int platform_set_draw_target(int target);
// Clears the draw target to black; rect is unused (null: the whole target).
int platform_clear_screen(const void* rect);

platform_colour platform_color(int red, int green, int blue);
// Bresenham from (x1, y1) toward (x2, y2), the end point itself not drawn,
// clipped to the window.
int platform_draw_line(int x1, int y1, int x2, int y2, platform_colour colour, int thickness);
int platform_draw_pixel(int x, int y, platform_colour colour);
// printf-style text, top-left of the character cell at (x, y).
int platform_draw_text(int x, int y, platform_colour colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Shows the back buffer; its contents stay.
int platform_present();

// 1 while the key with this PC scan code is down, and also when it went down
// after the previous platform_present (a tap between two key tests counts);
// a press from before that present never counts. A closed window reads as
// Escape down. Services the window.
int platform_key_down(int scan_code);
// Waits, servicing the window; returns early once the window is closed.
int platform_wait_ms(int milliseconds);
