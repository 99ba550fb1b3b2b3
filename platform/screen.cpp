/*
 * Records the requested screen and ends a run by closing the backend window, then freeing the
 * canvas, font and sample buffers.
 */
#include "platform/screen.h"

#include "platform/canvas.h"
#include "platform/platform.h"
#include "platform/sound_file.h"
#include "platform/text.h"

screen_settings requested_screen = default_screen_settings;

int platform_set_windowed(int windowed) {
  requested_screen.windowed = windowed;
  return 0;
}

int platform_set_screen_mode(int width, int height, int, int refresh) {
  // The backend resizes first, so a refused size leaves requested_screen unchanged; colour depth
  // is ignored.
  if (!canvas_size_valid(width, height) || !backend_resize_window(width, height)) return -1;
  requested_screen.width = width;
  requested_screen.height = height;
  requested_screen.refresh = refresh;
  return 0;
}

int platform_end() {
  // The window goes first because the backend may still use the shared canvas.
  backend_close_window();
  canvas_release();
  text_release();
  sound_files_release_all();
  return 0;
}
