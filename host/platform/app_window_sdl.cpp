#include "host/platform/app_window.h"

#include <SDL.h>

#include <map>

namespace platform {

static SDL_Window* s_window = nullptr;
static SDL_GLContext s_context = nullptr;
static SDL_Event s_event;
static std::map<std::int32_t, SDL_GameController*> s_pads;

bool app_window_open(const app_window_info& info) {
  // Controller events also arrive while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  s_window = SDL_CreateWindow(info.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, info.width, info.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!s_window) {
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(s_window, info.min_width, info.min_height);
  s_context = SDL_GL_CreateContext(s_window);
  if (s_context) SDL_GL_MakeCurrent(s_window, s_context);
  SDL_GL_SetSwapInterval(1);
  SDL_ShowWindow(s_window);
  return true;
}

void app_window_close() {
  for (auto& [id, pad] : s_pads) SDL_GameControllerClose(pad);
  s_pads.clear();
  if (s_context) SDL_GL_DeleteContext(s_context);
  if (s_window) SDL_DestroyWindow(s_window);
  s_context = nullptr;
  s_window = nullptr;
  SDL_Quit();
}

void* app_window_native() { return s_window; }
void* app_window_gl_context() { return s_context; }

bool app_window_poll(app_event* out) {
  if (!SDL_PollEvent(&s_event)) return false;
  *out = app_event{app_event_kind::other, 0, -1, &s_event};
  switch (s_event.type) {
    case SDL_KEYDOWN:
      out->kind = app_event_kind::key_down;
      out->scancode = static_cast<int>(s_event.key.keysym.scancode);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      out->kind = app_event_kind::gamepad_added;
      out->joystick = s_event.cdevice.which;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      out->kind = app_event_kind::gamepad_removed;
      out->joystick = s_event.cdevice.which;
      break;
    case SDL_QUIT:
      out->kind = app_event_kind::quit;
      break;
    case SDL_WINDOWEVENT:
      if (s_event.window.event == SDL_WINDOWEVENT_CLOSE) out->kind = app_event_kind::quit;
      break;
    default:
      break;
  }
  return true;
}

bool app_window_minimised() { return s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_MINIMIZED) != 0; }
bool app_window_focused() { return s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void app_window_pixel_size(int* width, int* height) {
  *width = 0;
  *height = 0;
  if (s_window) SDL_GL_GetDrawableSize(s_window, width, height);
}

void app_window_swap() {
  if (s_window) SDL_GL_SwapWindow(s_window);
}

void app_window_set_icon(const std::uint8_t* rgba, int width, int height) {
  if (!s_window || width <= 0 || height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(s_window, surface);
  SDL_FreeSurface(surface);
}

std::int32_t app_gamepad_open(std::int32_t device_index) {
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return -1;
  const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (id < 0) {
    SDL_GameControllerClose(pad);
    return -1;
  }
  auto [it, added] = s_pads.emplace(id, pad);
  // SDL counts the opens of one device: a second open of a known one is handed back at once.
  if (!added) SDL_GameControllerClose(pad);
  return id;
}

bool app_gamepad_close(std::int32_t instance_id) {
  auto it = s_pads.find(instance_id);
  if (it == s_pads.end()) return false;
  SDL_GameControllerClose(it->second);
  s_pads.erase(it);
  return true;
}

std::string app_gamepad_name(std::int32_t instance_id) {
  auto it = s_pads.find(instance_id);
  if (it == s_pads.end()) return {};
  const char* name = SDL_GameControllerName(it->second);
  return name ? name : "";
}

std::uint64_t app_ticks_ms() { return SDL_GetTicks64(); }
void app_delay_ms(int ms) { SDL_Delay(static_cast<Uint32>(ms < 0 ? 0 : ms)); }

std::string app_base_path() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace platform
