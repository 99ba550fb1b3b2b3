// The screen a program asks for and the end of a run, kept alike by both
// backends. Each backend provides the two hooks below.
#pragma once

struct screen_settings {
  int windowed;
  int width;
  int height;
  int refresh;
};

constexpr screen_settings default_screen_settings = {1, 640, 480, 60};

// What platform_set_windowed and platform_set_screen_mode last asked for.
extern screen_settings requested_screen;

// Backend hooks. Resizes the open window and its pictures to a valid size
// (nothing to do when no window is open); false when it cannot.
bool backend_resize_window(int width, int height);
// Closes the window, if one is open, before the shared resources go.
void backend_close_window();
