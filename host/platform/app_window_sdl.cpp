/*
 * Turns SDL2's window, OpenGL context, event queue and game controllers into the plain app_*
 * calls, kept in file-level state that those calls share. The window has to be opened before it
 * can be drawn to; without one, the size, state, swap and icon calls fall back to zero, false or
 * nothing. Polling copies each SDL event into shared storage and labels the few kinds the launcher
 * acts on. An added controller arrives as a device index, opening it yields an instance id, and
 * the later controller calls look that id up in a map.
 */
#include "host/platform/app_window.h"

#include <SDL.h>

#include <map>

namespace platform {

static SDL_Window* s_window = nullptr;
static SDL_GLContext s_context = nullptr;
// Every app_event's native pointer aims here, so the next poll overwrites what the previous event
// pointed to.
static SDL_Event s_event;
// Opened controllers by instance id; each entry owns one SDL open, released by app_gamepad_close
// or app_window_close.
static std::map<std::int32_t, SDL_GameController*> s_pads;

// Uses find rather than operator[], so asking about an unknown id gives null without adding an
// empty entry.
static SDL_GameController* pad_of(std::int32_t instance_id) {
  auto it = s_pads.find(instance_id);
  return it == s_pads.end() ? nullptr : it->second;
}

bool app_window_open(const app_window_info& info, std::string* why) {
  // Controller events also arrive while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    if (why) *why = std::string("SDL cannot start: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes while creating the window and context, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  s_window = SDL_CreateWindow(info.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, info.width, info.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!s_window) {
    // The error text is copied into *why before SDL_Quit shuts the library down.
    if (why) *why = std::string("the window cannot be made: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(s_window, info.min_width, info.min_height);
  s_context = SDL_GL_CreateContext(s_window);
  if (s_context) SDL_GL_MakeCurrent(s_window, s_context);
  SDL_GL_SetSwapInterval(1);
  // The window stays hidden until its minimum size and context have been set up.
  SDL_ShowWindow(s_window);
  return true;
}

void app_window_close() {
  // Controllers go first and the context before its window, all while SDL is still running. The
  // cleared handles make later window queries answer as if none were open.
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
      // Here SDL's which is a device index, the value app_gamepad_open takes.
      out->joystick = s_event.cdevice.which;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      out->kind = app_event_kind::gamepad_removed;
      // Here which is an instance id. The map entry stays until app_gamepad_close is called with
      // it.
      out->joystick = s_event.cdevice.which;
      break;
    case SDL_QUIT:
      out->kind = app_event_kind::quit;
      break;
    case SDL_WINDOWEVENT:
      // SDL normally follows the close of the last window with SDL_QUIT, so one click on the close
      // button can yield two quit events.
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
  // The surface borrows the caller's pixels, so freeing it leaves rgba alone. RGBA32 means bytes
  // in R, G, B, A order on any endianness; a 64-pixel row has a stride of 256 bytes.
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
  // A negative id is SDL's failure value and would be mistaken for this function's own -1, so the
  // controller is closed again.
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
  const auto it = s_pads.find(instance_id);
  if (it == s_pads.end()) return false;
  SDL_GameControllerClose(it->second);
  s_pads.erase(it);
  return true;
}

std::string app_gamepad_name(std::int32_t instance_id) {
  SDL_GameController* pad = pad_of(instance_id);
  const char* name = pad ? SDL_GameControllerName(pad) : nullptr;
  return name ? name : "";
}

static const char* type_text(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360: return "xbox360";
    case SDL_CONTROLLER_TYPE_XBOXONE: return "xboxone";
    case SDL_CONTROLLER_TYPE_PS3: return "ps3";
    case SDL_CONTROLLER_TYPE_PS4: return "ps4";
    case SDL_CONTROLLER_TYPE_PS5: return "ps5";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return "switchpro";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT: return "joyconleft";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT: return "joyconright";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return "joyconpair";
    case SDL_CONTROLLER_TYPE_VIRTUAL: return "virtual";
    case SDL_CONTROLLER_TYPE_AMAZON_LUNA: return "luna";
    case SDL_CONTROLLER_TYPE_GOOGLE_STADIA: return "stadia";
    case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD: return "shield";
    default: return "unknown";
  }
}

app_pad_info app_gamepad_info(std::int32_t instance_id) {
  app_pad_info info{{}, "unknown", "unknown", -1, 0, 0, false};
  SDL_GameController* pad = pad_of(instance_id);
  if (!pad) return info;
  SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad);
  // 32 hexadecimal digits and the terminator.
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick), guid, sizeof guid);
  info.guid = guid;
  info.type = type_text(SDL_GameControllerGetType(pad));
  // SDL2 reports a power level, not a percentage: wired, a battery level, or unknown.
  const SDL_JoystickPowerLevel power = SDL_JoystickCurrentPowerLevel(stick);
  if (power == SDL_JOYSTICK_POWER_WIRED) {
    info.connection = "wired";
  } else if (power != SDL_JOYSTICK_POWER_UNKNOWN) {
    // Any battery level counts as wireless: a low level gives "wireless", while battery_percent
    // keeps its -1.
    info.connection = "wireless";
  }
  info.vendor = SDL_GameControllerGetVendor(pad);
  info.product = SDL_GameControllerGetProduct(pad);
  info.has_touchpad = SDL_GameControllerHasButton(pad, SDL_CONTROLLER_BUTTON_TOUCHPAD) == SDL_TRUE;
  return info;
}

bool app_gamepad_button(std::int32_t instance_id, app_pad_button button) {
  // Indexed by app_pad_button's value, so both orders must change together: west is 2 and picks
  // SDL's X.
  static constexpr SDL_GameControllerButton BUTTONS[] = {
      SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,           SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_GUIDE,
      SDL_CONTROLLER_BUTTON_START,       SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
      SDL_CONTROLLER_BUTTON_DPAD_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
      SDL_CONTROLLER_BUTTON_TOUCHPAD};
  SDL_GameController* pad = pad_of(instance_id);
  return pad && SDL_GameControllerGetButton(pad, BUTTONS[static_cast<int>(button)]) != 0;
}

std::int16_t app_gamepad_axis(std::int32_t instance_id, app_pad_axis axis) {
  // Must keep app_pad_axis's order: left_trigger is 4 and picks TRIGGERLEFT.
  static constexpr SDL_GameControllerAxis AXES[] = {SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,
                                                    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                                    SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  SDL_GameController* pad = pad_of(instance_id);
  return pad ? SDL_GameControllerGetAxis(pad, AXES[static_cast<int>(axis)]) : 0;
}

void app_gamepad_rumble(std::int32_t instance_id, std::uint16_t low, std::uint16_t high, std::uint32_t ms) {
  if (SDL_GameController* pad = pad_of(instance_id)) SDL_GameControllerRumble(pad, low, high, ms);
}

std::uint64_t app_ticks_ms() { return SDL_GetTicks64(); }
// Without the clamp, -1 would convert to 4294967295 ms, a wait of about 49 days.
void app_delay_ms(int ms) { SDL_Delay(static_cast<Uint32>(ms < 0 ? 0 : ms)); }

std::string app_base_path() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  // SDL allocated the path, so it is copied before being given back with SDL_free.
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace platform
