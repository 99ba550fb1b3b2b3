// The window backend: an SDL2 window showing the canvas through a streaming
// texture, presents paced at the refresh value, PC scan codes read from the
// SDL keyboard state.
#include <SDL.h>

#include <cstdio>

#include "platform/canvas.h"
#include "platform/platform.h"
#include "platform/program_name.h"
#include "platform/screen.h"

namespace {

// A caller that polls keys this often without presenting is waiting for a
// key (a pause); each further poll then sleeps until an event or this long.
constexpr long idle_polls = 4;
constexpr int idle_wait_ms = 10;
// Longest single sleep inside a wait, so the window stays serviced.
constexpr int wait_slice_ms = 100;

struct key_mapping {
  int scan_code;
  SDL_Scancode sdl_code;
};

constexpr key_mapping keys[] = {
    {key_space, SDL_SCANCODE_SPACE},
    {key_return, SDL_SCANCODE_RETURN},
    {key_escape, SDL_SCANCODE_ESCAPE},
};
constexpr int key_count = sizeof keys / sizeof keys[0];

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool closed = false;
long polls_since_present = 0;
Uint64 next_present_due = 0;
// Keys that went down since the last present. A tap shorter than a screen
// update still reads as down until the next present, and never after it: a
// press is not remembered into a later column or pause.
bool pressed_since_present[key_count] = {};

void show_texture() {
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

void mark_closed() {
  if (closed) return;
  closed = true;
  SDL_HideWindow(window);
}

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: mark_closed(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        mark_closed();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && !closed) {
        show_texture();
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) {
        for (int i = 0; i < key_count; ++i) {
          if (event.key.keysym.scancode == keys[i].sdl_code) pressed_since_present[i] = true;
        }
      }
      break;
    default: break;
  }
}

// Handles every pending event, first sleeping up to wait_ms for one.
void service_events(int wait_ms) {
  SDL_Event event;
  if (wait_ms > 0 && SDL_WaitEventTimeout(&event, wait_ms) != 0) handle_event(event);
  while (SDL_PollEvent(&event) != 0) handle_event(event);
}

// A texture of the canvas's size, holding the canvas as it is now.
bool make_texture() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              canvas_width(), canvas_height());
  if (texture == nullptr) return false;
  SDL_UpdateTexture(texture, nullptr, canvas_pixels(),
                    canvas_width() * static_cast<int>(sizeof(std::uint32_t)));
  return true;
}

// Sleeps (servicing the window) until the next 1/refresh tick, so a picture
// that changes at every present builds up at the refresh rate even where the
// renderer has no vertical sync.
void wait_for_present_tick() {
  const int refresh = requested_screen.refresh;
  if (refresh <= 0) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / static_cast<Uint64>(refresh);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (next_present_due == 0 || now > next_present_due + period) {
    next_present_due = now;  // first present, or far behind: start afresh
  }
  for (;;) {
    const Uint64 current = SDL_GetPerformanceCounter();
    if (current >= next_present_due || closed) break;
    const Uint64 remaining_ms = (next_present_due - current) * 1000 / frequency;
    if (remaining_ms == 0) break;
    service_events(static_cast<int>(remaining_ms));
  }
  next_present_due += period;
}

// Without a Wayland display SDL is kept to X11, so that a missing display
// gives one clear reason rather than the noise of every driver it tries.
bool choose_video_driver() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && chosen[0] != '\0') return true;
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool has_x11 = x11 != nullptr && x11[0] != '\0';
  const bool has_wayland = wayland != nullptr && wayland[0] != '\0';
  if (!has_x11 && !has_wayland) {
    SDL_SetError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return false;
  }
  if (!has_wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

// SDL falls back to drivers that draw nowhere when no display answers;
// those count only when asked for by name.
bool real_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return true;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

void destroy_window() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

int fail_init(const char* what) {
  std::fprintf(stderr, "%s: cannot open a window: %s%s\n", program_name(), what, SDL_GetError());
  destroy_window();
  SDL_Quit();
  canvas_release();
  return -1;
}

}  // namespace

bool backend_resize_window(int width, int height) {
  if (window == nullptr) return true;
  if (!canvas_resize(width, height)) return false;
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_RenderSetLogicalSize(renderer, width, height);
  return make_texture();
}

void backend_close_window() {
  if (window != nullptr) {
    destroy_window();
    SDL_Quit();
  }
  closed = false;
}

int platform_init() {
  if (window != nullptr) return 0;
  closed = false;
  polls_since_present = 0;
  next_present_due = 0;
  for (bool& pressed : pressed_since_present) pressed = false;

  const screen_settings& settings = requested_screen;
  if (!canvas_resize(settings.width, settings.height)) {
    std::fprintf(stderr, "%s: cannot open a window: not enough memory for %dx%d pixels\n",
                 program_name(), settings.width, settings.height);
    return -1;
  }
  if (!choose_video_driver()) return fail_init("");
  // SDL would otherwise put the window surface behind OpenGL on X11.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail_init("");
  if (!real_display()) {
    SDL_SetError("no display (DISPLAY or WAYLAND_DISPLAY not usable)");
    return fail_init("");
  }

  const Uint32 flags =
      settings.windowed != 0 ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  window = SDL_CreateWindow(program_name(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            settings.width, settings.height, flags);
  if (window == nullptr) return fail_init("");
  // The software renderer shows the canvas pixel for pixel and needs no GPU
  // (it works under Xvfb); SDL_RENDER_DRIVER picks another renderer, which
  // then gets vertical sync where it has it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return fail_init("no renderer: ");
  // Keeps the picture whole if the window manager or a full screen gives a
  // different size.
  SDL_RenderSetLogicalSize(renderer, settings.width, settings.height);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (!make_texture()) return fail_init("no texture: ");
  canvas_take_dirty();
  show_texture();
  service_events(0);
  return 0;
}

int platform_present() {
  const std::uint32_t* pixels = canvas_pixels();
  if (window == nullptr || pixels == nullptr) return -1;
  polls_since_present = 0;
  // Presses already queued happened before this present: take them in
  // (the keyboard state keeps a key still held) and forget them as presses.
  service_events(0);
  for (bool& pressed : pressed_since_present) pressed = false;
  if (closed) return 0;
  const canvas_rect changed = canvas_take_dirty();
  if (changed.x0 < changed.x1 && changed.y0 < changed.y1) {
    const SDL_Rect area = {changed.x0, changed.y0, changed.x1 - changed.x0,
                           changed.y1 - changed.y0};
    const int width = canvas_width();
    SDL_UpdateTexture(texture, &area,
                      pixels + static_cast<std::size_t>(changed.y0) * width + changed.x0,
                      width * static_cast<int>(sizeof(std::uint32_t)));
  }
  wait_for_present_tick();
  if (!closed) show_texture();
  service_events(0);
  return 0;
}

int platform_key_down(int scan_code) {
  if (window == nullptr) return 0;
  ++polls_since_present;
  service_events(polls_since_present > idle_polls && !closed ? idle_wait_ms : 0);
  if (closed) return scan_code == key_escape ? 1 : 0;
  for (int i = 0; i < key_count; ++i) {
    if (keys[i].scan_code != scan_code) continue;
    const bool down =
        SDL_GetKeyboardState(nullptr)[keys[i].sdl_code] != 0 || pressed_since_present[i];
    return down ? 1 : 0;
  }
  return 0;
}

int platform_wait_ms(int milliseconds) {
  if (window == nullptr) {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
    return 0;
  }
  const Uint64 deadline = SDL_GetTicks64() + (milliseconds > 0 ? milliseconds : 0);
  service_events(0);
  while (!closed) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) break;
    const Uint64 remaining = deadline - now;
    service_events(remaining < wait_slice_ms ? static_cast<int>(remaining) : wait_slice_ms);
  }
  return 0;
}
