// The desktop window on SDL2; see window.h for the thread rule. Key codes are translated to the
// Windows virtual-key set the key bindings file speaks.
#include "host/platform/window.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/platform/process.h"
#include "host/platform/sdl_internal.h"
#include "host/platform/time.h"

namespace platform {
namespace {

SDL_Window* s_window = nullptr;
SDL_GLContext s_gl = nullptr;
std::atomic<bool> s_running{false};
std::atomic<Uint32> s_user_type{0};
std::atomic<Uint32> s_internal_type{0};
std::vector<std::uint32_t> s_staging;  // canvas when the window surface is not XRGB8888
SDL_Surface* s_locked = nullptr;
// The client size full screen gives back (window thread): the size asked for at the start, so a
// window that started full screen leaves it at that size, then the size before each time it went.
int s_windowed_w = 0, s_windowed_h = 0;
// Held by the calls other threads make (a post, the client size) and by the close around the
// window's destruction and SDL's shutdown, so none of them reaches a window or an event queue
// being torn down. Never destroyed: other threads may post while exit handlers run.
std::mutex& s_cross_thread = *new std::mutex;

int vk_from_keysym(const SDL_Keysym& k) {
  const SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z) return 'A' + (c - SDLK_a);
  if (c >= SDLK_0 && c <= SDLK_9) return '0' + (c - SDLK_0);
  switch (k.scancode) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_1: return 97;
    case SDL_SCANCODE_KP_2: return 98;
    case SDL_SCANCODE_KP_3: return 99;
    case SDL_SCANCODE_KP_4: return 100;
    case SDL_SCANCODE_KP_5: return 101;
    case SDL_SCANCODE_KP_6: return 102;
    case SDL_SCANCODE_KP_7: return 103;
    case SDL_SCANCODE_KP_8: return 104;
    case SDL_SCANCODE_KP_9: return 105;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_KP_ENTER: return 13;
    default: break;
  }
  if (k.scancode >= SDL_SCANCODE_F1 && k.scancode <= SDL_SCANCODE_F12) return 112 + (k.scancode - SDL_SCANCODE_F1);
  switch (k.scancode) {
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    default: break;
  }
  // Punctuation follows the layout, as the virtual-key codes do.
  switch (c) {
    case SDLK_COMMA: return 188;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_SEMICOLON: return 186;
    case SDLK_QUOTE: return 222;
    case SDLK_MINUS: return 189;
    case SDLK_EQUALS: return 187;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_BACKSLASH: return 220;
    case SDLK_BACKQUOTE: return 192;
    default: return 0;
  }
}

bool translate(const SDL_Event& e, window_event* out) {
  *out = window_event{};
  switch (e.type) {
    case SDL_QUIT:
      out->kind = window_event_kind::close;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out->kind = window_event_kind::close;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out->kind = window_event_kind::focus_lost;
          return true;
        case SDL_WINDOWEVENT_LEAVE:
          out->kind = window_event_kind::pointer_left;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out->kind = window_event_kind::expose;
          return true;
        default:
          return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out->kind = e.type == SDL_KEYDOWN ? window_event_kind::key_down : window_event_kind::key_up;
      out->key = vk_from_keysym(e.key.keysym);
      out->repeat = e.key.repeat != 0;
      out->alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      out->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      return true;
    case SDL_TEXTINPUT:
      out->kind = window_event_kind::text;
      static_assert(sizeof out->text == sizeof e.text.text);
      std::memcpy(out->text, e.text.text, sizeof out->text);
      out->text[sizeof out->text - 1] = 0;
      return true;
    case SDL_MOUSEMOTION:
      out->kind = window_event_kind::mouse_motion;
      out->x = e.motion.x;
      out->y = e.motion.y;
      out->dx = e.motion.xrel;
      out->dy = e.motion.yrel;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out->kind = e.type == SDL_MOUSEBUTTONDOWN ? window_event_kind::mouse_down : window_event_kind::mouse_up;
      out->x = e.button.x;
      out->y = e.button.y;
      out->button = e.button.button;
      out->clicks = e.button.clicks;
      return true;
    default:
      if (e.type == s_user_type.load() && s_user_type.load() != 0) {
        out->kind = window_event_kind::user;
        out->code = static_cast<std::uint32_t>(e.user.code);
        return true;
      }
      return false;
  }
}

int gl_make_current(void*) {
  if (!s_window) return -1;
  if (!s_gl) {
    s_gl = SDL_GL_CreateContext(s_window);  // current on the calling thread when it succeeds
    if (!s_gl) return -1;
    SDL_GL_SetSwapInterval(0);
    return 0;
  }
  return SDL_GL_MakeCurrent(s_window, s_gl) == 0 ? 0 : -1;
}
void* gl_get_proc(void*, const char* name) { return SDL_GL_GetProcAddress(name); }
void gl_swap(void*) {
  if (s_window) SDL_GL_SwapWindow(s_window);
}
void gl_size(void*, int* w, int* h) {
  *w = 0;
  *h = 0;
  if (s_window) SDL_GL_GetDrawableSize(s_window, w, h);
}

}  // namespace

namespace sdl_detail {
Uint32 internal_event_type() { return s_internal_type.load(); }
bool post_internal(Sint32 code) {
  const std::lock_guard<std::mutex> hold(s_cross_thread);
  if (!s_running.load() || s_internal_type.load() == 0) return false;
  SDL_Event e{};
  e.type = s_internal_type.load();
  e.user.code = code;
  return SDL_PushEvent(&e) == 1;
}
}  // namespace sdl_detail

bool window_open(const window_create_info& info, std::string* error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The game keeps its frame running when another window is in front.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Software frames go straight to the window (X11 shared memory), not through an SDL renderer:
  // such a renderer would make an OpenGL context of its own on the window thread, beside the one
  // the OpenGL renderer's thread makes.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    // Display back-ends SDL probes and finds absent print their own lines; the reason that
    // matters comes back through `error`.
    const stderr_silenced quiet(!env_flag("SKQL_BACKEND_LOG"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
  }
  // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see is
  // no window, unless SDL_VIDEODRIVER asked for one of them.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    if (error) *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY names one";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  if (s_user_type.load() == 0) {
    const Uint32 first = SDL_RegisterEvents(2);
    if (first != static_cast<Uint32>(-1)) {
      s_user_type.store(first);
      s_internal_type.store(first + 1);
    }
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (info.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s_window = SDL_CreateWindow(info.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, info.width, info.height, flags);
  if (!s_window) {
    // A display without OpenGL visuals can still show software frames.
    s_window = SDL_CreateWindow(info.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, info.width, info.height,
                                flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL));
  }
  if (!s_window) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  s_windowed_w = info.width;
  s_windowed_h = info.height;
  s_running.store(true);
  return true;
}

void window_close() {
  const std::lock_guard<std::mutex> hold(s_cross_thread);
  s_running.store(false);
  sdl_detail::gamepad_window_closed();
  if (s_gl) {
    SDL_GL_DeleteContext(s_gl);
    s_gl = nullptr;
  }
  if (s_window) {
    SDL_DestroyWindow(s_window);
    s_window = nullptr;
  }
  // SDL's video stays up (its X connections open) until the process ends. A post from another
  // thread wakes the waiting loop with a message sent to the window on a connection of its own,
  // and the X server may take it only after the window went: the error then waits on that
  // connection, and SDL's shutdown, reading it, would end the process with "BadWindow" (1 close
  // in 17 of the software window did). Nothing reads that connection if nothing shuts it down.
}

bool window_wait_event(window_event* out, int timeout_ms) {
  const std::uint64_t deadline = monotonic_us() / 1000 + static_cast<std::uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    const std::uint64_t now = monotonic_us() / 1000;
    int wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
    // An open pad is polled at least every 4 ms.
    if (sdl_detail::gamepad_active() && wait > 4) wait = 4;
    SDL_Event e;
    const bool got = SDL_WaitEventTimeout(&e, wait) != 0;
    if (sdl_detail::gamepad_active()) sdl_detail::gamepad_publish();
    if (got) {
      if (e.type == s_internal_type.load() && e.user.code == sdl_detail::GAMEPAD_START_CODE) {
        sdl_detail::gamepad_init_here();
        continue;
      }
      if (sdl_detail::gamepad_event(e)) continue;
      if (translate(e, out)) return true;
      continue;
    }
    if (monotonic_us() / 1000 >= deadline) return false;
  }
}

bool window_post(std::uint32_t code) {
  const std::lock_guard<std::mutex> hold(s_cross_thread);
  const Uint32 type = s_user_type.load();
  if (!s_running.load() || type == 0) return false;
  SDL_Event e{};
  e.type = type;
  e.user.code = static_cast<Sint32>(code);
  return SDL_PushEvent(&e) == 1;
}

bool window_loop_running() { return s_running.load(); }

void window_set_title(const char* title) {
  if (s_window) SDL_SetWindowTitle(s_window, title);
}

void window_set_fullscreen(bool on) {
  if (!s_window || on == window_is_fullscreen()) return;
  if (on) SDL_GetWindowSize(s_window, &s_windowed_w, &s_windowed_h);
  SDL_SetWindowFullscreen(s_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Leaving puts the size from before back: without a window manager the X server never says
  // that the window kept it, and SDL would go on with the screen's size (the software canvas
  // with it).
  if (!on && s_windowed_w > 0 && s_windowed_h > 0) SDL_SetWindowSize(s_window, s_windowed_w, s_windowed_h);
}

bool window_is_fullscreen() {
  return s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void window_set_relative_mouse(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

void window_client_size(int* width, int* height) {
  const std::lock_guard<std::mutex> hold(s_cross_thread);
  *width = 0;
  *height = 0;
  if (s_window) SDL_GetWindowSize(s_window, width, height);
}

bool window_canvas_lock(std::uint32_t** pixels, int* pitch_pixels, int* width, int* height) {
  if (!s_window) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(s_window);
  if (!surface || surface->w < 1 || surface->h < 1) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  s_locked = surface;
  *width = surface->w;
  *height = surface->h;
  const Uint32 f = surface->format->format;
  if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) {
    *pixels = static_cast<std::uint32_t*>(surface->pixels);
    *pitch_pixels = surface->pitch / 4;
  } else {
    s_staging.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    *pixels = s_staging.data();
    *pitch_pixels = surface->w;
  }
  return true;
}

void window_canvas_present() {
  SDL_Surface* surface = s_locked;
  if (!surface) return;
  s_locked = nullptr;
  const Uint32 f = surface->format->format;
  if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888 && !s_staging.empty()) {
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888, s_staging.data(), surface->w * 4, f,
                      surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(s_window);
}

gl_context_ops window_gl_ops() {
  gl_context_ops ops{};
  ops.user = nullptr;
  ops.is_es = 0;
  ops.make_current = gl_make_current;
  ops.get_proc = gl_get_proc;
  ops.swap = gl_swap;
  ops.size = gl_size;
  return ops;
}

bool window_has_test_drivers() { return true; }

const char* window_library() { return "SDL2"; }

bool window_has_native_menu() { return false; }
bool window_native_menu_open() { return false; }
bool window_message_box(const char*, const char*) { return false; }

}  // namespace platform
