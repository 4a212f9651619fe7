// The launcher's window on Win32: one resizable window with a WGL OpenGL context (the legacy
// context, which carries OpenGL 3.0 and later where the driver has them), its messages queued
// as events for the one interface thread, keys reported as the USB usage numbers SDL's scancodes
// are, and XInput's four pads (XInput has no events: the slots are looked at on a timer and on
// a device change). A message's native form is an app_win32_message.
#include "host/platform/app_window.h"

#include "host/platform/win32_internal.h"

#include <xinput.h>

#include <cstdio>
#include <deque>

namespace platform {
namespace {

constexpr wchar_t CLASS_NAME[] = L"skql_launcher";
// A free XInput slot costs a noticeable time to ask about; they are looked at this often.
constexpr ULONGLONG PAD_SCAN_INTERVAL_MS = 1000;
constexpr int PAD_SLOTS = XUSER_MAX_COUNT;

using swap_interval_fn = BOOL(WINAPI*)(int);

HWND s_hwnd = nullptr;
HDC s_dc = nullptr;
HGLRC s_gl = nullptr;
HICON s_icon = nullptr;
int s_min_width = 0, s_min_height = 0;
bool s_quit_posted = false;

struct queued {
  app_event event;
  app_win32_message message;
};
std::deque<queued> s_queue;
queued s_current;  // the event handed out last: its message stays valid until the next poll

struct pad_slot {
  bool connected = false;  // as the last scan found it
  bool opened = false;
  ULONGLONG rumble_until = 0;  // 0: not rumbling
};
pad_slot s_pads[PAD_SLOTS];
ULONGLONG s_next_pad_scan = 0;

// The USB usage number (SDL's scancode) of a key, from its set-1 scan code and extended flag;
// 0 for a key without one.
int usage_of_scan_code(int scan, bool extended) {
  if (extended) {
    switch (scan) {
      case 0x1C: return 88;   // keypad enter
      case 0x1D: return 228;  // right control
      case 0x35: return 84;   // keypad divide
      case 0x37: return 70;   // print screen
      case 0x38: return 230;  // right alt
      case 0x47: return 74;   // home
      case 0x48: return 82;   // up
      case 0x49: return 75;   // page up
      case 0x4B: return 80;   // left
      case 0x4D: return 79;   // right
      case 0x4F: return 77;   // end
      case 0x50: return 81;   // down
      case 0x51: return 78;   // page down
      case 0x52: return 73;   // insert
      case 0x53: return 76;   // delete
      case 0x5B: return 227;  // left GUI
      case 0x5C: return 231;  // right GUI
      case 0x5D: return 101;  // application
      default: return 0;
    }
  }
  // Scan codes 0x00 to 0x58 in order.
  static constexpr unsigned char USAGES[] = {
      0,   41,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  45,  46,  42,  43,   // 0x00
      20,  26,  8,   21,  23,  28,  24,  12,  18,  19,  47,  48,  40,  224, 4,   22,   // 0x10
      7,   9,   10,  11,  13,  14,  15,  51,  52,  53,  225, 49,  29,  27,  6,   25,   // 0x20
      5,   17,  16,  54,  55,  56,  229, 85,  226, 44,  57,  58,  59,  60,  61,  62,   // 0x30
      63,  64,  65,  66,  67,  83,  71,  95,  96,  97,  86,  92,  93,  94,  87,  89,   // 0x40
      90,  91,  98,  99,  0,   0,   100, 68,  69};                                       // 0x50
  return scan >= 0 && scan < static_cast<int>(sizeof USAGES) ? USAGES[scan] : 0;
}

void push(app_event_kind kind, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  queued q;
  q.message = app_win32_message{hwnd, msg, static_cast<std::uintptr_t>(wp), static_cast<std::intptr_t>(lp)};
  q.event = app_event{kind, 0, -1, nullptr};
  if (kind == app_event_kind::key_down) {
    q.event.scancode = usage_of_scan_code(static_cast<int>((lp >> 16) & 0xFF), (lp & (1 << 24)) != 0);
  }
  s_queue.push_back(q);
}

void push_pad(app_event_kind kind, int slot) {
  queued q{};
  q.event = app_event{kind, 0, slot, nullptr};
  s_queue.push_back(q);
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      push(app_event_kind::key_down, hwnd, msg, wp, lp);
      break;  // Alt+F4 and the system menu's keys still reach the default handling
    case WM_CLOSE:
      push(app_event_kind::quit, hwnd, msg, wp, lp);
      return 0;  // the program closes the window when it has saved
    case WM_GETMINMAXINFO: {
      RECT r{0, 0, s_min_width, s_min_height};
      AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMinTrackSize.x = r.right - r.left;
      info->ptMinTrackSize.y = r.bottom - r.top;
      return 0;
    }
    case WM_DEVICECHANGE:
      s_next_pad_scan = 0;  // a pad may have come or gone
      push(app_event_kind::other, hwnd, msg, wp, lp);
      break;
    case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR:
    case WM_MOUSEMOVE: case WM_MOUSELEAVE: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP:
    case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: case WM_XBUTTONUP:
    case WM_SETFOCUS: case WM_KILLFOCUS:
      push(app_event_kind::other, hwnd, msg, wp, lp);
      break;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_KEYMENU) return 0;  // Alt alone does not enter the menu loop
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Hot-plug for XInput: a slot that changed since the last scan becomes an added or removed event.
void scan_pads() {
  const ULONGLONG now = GetTickCount64();
  for (int slot = 0; slot < PAD_SLOTS; ++slot) {
    pad_slot& p = s_pads[slot];
    if (p.rumble_until != 0 && now >= p.rumble_until) {
      XINPUT_VIBRATION off{};
      XInputSetState(static_cast<DWORD>(slot), &off);
      p.rumble_until = 0;
    }
  }
  if (now < s_next_pad_scan) return;
  s_next_pad_scan = now + PAD_SCAN_INTERVAL_MS;
  for (int slot = 0; slot < PAD_SLOTS; ++slot) {
    XINPUT_STATE state{};
    const bool connected = XInputGetState(static_cast<DWORD>(slot), &state) == ERROR_SUCCESS;
    pad_slot& p = s_pads[slot];
    if (connected == p.connected) continue;
    p.connected = connected;
    if (connected) {
      push_pad(app_event_kind::gamepad_added, slot);
    } else {
      p.rumble_until = 0;
      push_pad(app_event_kind::gamepad_removed, slot);
    }
  }
}

bool pad_state(std::int32_t id, XINPUT_STATE* state) {
  if (id < 0 || id >= PAD_SLOTS || !s_pads[id].opened) return false;
  *state = XINPUT_STATE{};
  return XInputGetState(static_cast<DWORD>(id), state) == ERROR_SUCCESS;
}

// False with *why naming the step that failed and the system's words for it.
bool failed(const char* step, std::string* why) {
  const DWORD error = GetLastError();
  if (why) *why = std::string(step) + ": " + win32::error_text(error);
  return false;
}

bool make_context(std::string* why) {
  if (!win32::set_gl_pixel_format(s_dc)) return failed("no OpenGL pixel format", why);
  s_gl = wglCreateContext(s_dc);
  if (!s_gl) return failed("the OpenGL context cannot be made", why);
  if (!wglMakeCurrent(s_dc, s_gl)) {
    failed("the OpenGL context cannot be made current", why);
    wglDeleteContext(s_gl);
    s_gl = nullptr;
    return false;
  }
  if (const auto interval = reinterpret_cast<swap_interval_fn>(
          reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")))) {
    interval(1);
  }
  return true;
}

}  // namespace

bool app_window_open(const app_window_info& info, std::string* why) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = window_procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = CLASS_NAME;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return failed("the window class cannot be registered", why);
  }
  s_min_width = info.min_width;
  s_min_height = info.min_height;
  RECT r{0, 0, info.width, info.height};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const int outer_w = r.right - r.left, outer_h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - outer_w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - outer_h) / 2;
  s_hwnd = CreateWindowExW(0, CLASS_NAME, win32::widen(info.title ? info.title : "").c_str(), WS_OVERLAPPEDWINDOW,
                           x < 0 ? 0 : x, y < 0 ? 0 : y, outer_w, outer_h, nullptr, nullptr, instance, nullptr);
  if (!s_hwnd) return failed("the window cannot be made", why);
  s_dc = GetDC(s_hwnd);
  if (!s_dc) failed("the window has no device context", why);
  if (!s_dc || !make_context(why)) {
    app_window_close();
    return false;
  }
  s_quit_posted = false;
  s_next_pad_scan = 0;
  ShowWindow(s_hwnd, SW_SHOWNORMAL);
  UpdateWindow(s_hwnd);
  return true;
}

void app_window_close() {
  for (int slot = 0; slot < PAD_SLOTS; ++slot) {
    if (s_pads[slot].rumble_until != 0) {
      XINPUT_VIBRATION off{};
      XInputSetState(static_cast<DWORD>(slot), &off);
    }
    s_pads[slot] = pad_slot{};
  }
  if (s_gl) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(s_gl);
  }
  if (s_dc) ReleaseDC(s_hwnd, s_dc);
  if (s_hwnd) DestroyWindow(s_hwnd);
  if (s_icon) DestroyIcon(s_icon);
  s_gl = nullptr;
  s_dc = nullptr;
  s_hwnd = nullptr;
  s_icon = nullptr;
  s_queue.clear();
}

void* app_window_native() { return s_hwnd; }
void* app_window_gl_context() { return s_gl; }

bool app_window_poll(app_event* out) {
  if (s_queue.empty()) {
    scan_pads();
    MSG msg;
    while (s_queue.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        if (!s_quit_posted) push(app_event_kind::quit, nullptr, WM_QUIT, 0, 0);
        s_quit_posted = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (s_queue.empty()) return false;
  s_current = s_queue.front();
  s_queue.pop_front();
  *out = s_current.event;
  out->native = s_current.message.message != 0 ? &s_current.message : nullptr;
  return true;
}

bool app_window_minimised() { return s_hwnd && IsIconic(s_hwnd); }
bool app_window_focused() { return s_hwnd && GetForegroundWindow() == s_hwnd; }

void app_window_pixel_size(int* width, int* height) {
  *width = 0;
  *height = 0;
  RECT r;
  if (s_hwnd && GetClientRect(s_hwnd, &r)) {
    *width = r.right - r.left;
    *height = r.bottom - r.top;
  }
}

void app_window_swap() {
  if (s_dc) SwapBuffers(s_dc);
}

void app_window_set_icon(const std::uint8_t* rgba, int width, int height) {
  if (!s_hwnd || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = width;
  header.bV5Height = -height;  // top row first
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour || !bits) {
    if (colour) DeleteObject(colour);
    return;
  }
  auto* out = static_cast<std::uint8_t*>(bits);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < pixels; ++i) {  // RGBA -> BGRA
    out[i * 4 + 0] = rgba[i * 4 + 2];
    out[i * 4 + 1] = rgba[i * 4 + 1];
    out[i * 4 + 2] = rgba[i * 4 + 0];
    out[i * 4 + 3] = rgba[i * 4 + 3];
  }
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  ICONINFO icon_info{};
  icon_info.fIcon = TRUE;
  icon_info.hbmColor = colour;
  icon_info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&icon_info);
  DeleteObject(colour);
  if (mask) DeleteObject(mask);
  if (!icon) return;
  SendMessageW(s_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(s_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (s_icon) DestroyIcon(s_icon);
  s_icon = icon;
}

// A pad's instance id is its XInput slot.
std::int32_t app_gamepad_open(std::int32_t device_index) {
  if (device_index < 0 || device_index >= PAD_SLOTS) return -1;
  XINPUT_STATE state{};
  if (XInputGetState(static_cast<DWORD>(device_index), &state) != ERROR_SUCCESS) return -1;
  s_pads[device_index].opened = true;
  return device_index;
}

bool app_gamepad_close(std::int32_t instance_id) {
  if (instance_id < 0 || instance_id >= PAD_SLOTS || !s_pads[instance_id].opened) return false;
  s_pads[instance_id].opened = false;
  return true;
}

std::string app_gamepad_name(std::int32_t instance_id) {
  if (instance_id < 0 || instance_id >= PAD_SLOTS || !s_pads[instance_id].opened) return {};
  return "XInput Controller #" + std::to_string(instance_id + 1);
}

app_pad_info app_gamepad_info(std::int32_t instance_id) {
  app_pad_info info{{}, "unknown", "unknown", -1, 0, 0, false};
  if (instance_id < 0 || instance_id >= PAD_SLOTS || !s_pads[instance_id].opened) return info;
  // XInput tells no GUID, vendor or product: the GUID is SDL's for an XInput pad ("xinput" and
  // the device subtype), so a choice made here names the same kind of pad again.
  XINPUT_CAPABILITIES caps{};
  const bool known = XInputGetCapabilities(static_cast<DWORD>(instance_id), 0, &caps) == ERROR_SUCCESS;
  char guid[33];
  std::snprintf(guid, sizeof guid, "78696e707574%02x000000000000000000", known ? caps.SubType : 0);
  info.guid.assign(guid, 32);
  if (known && caps.SubType == XINPUT_DEVSUBTYPE_GAMEPAD) info.type = "xbox360";
  XINPUT_BATTERY_INFORMATION battery{};
  if (XInputGetBatteryInformation(static_cast<DWORD>(instance_id), BATTERY_DEVTYPE_GAMEPAD, &battery) ==
      ERROR_SUCCESS) {
    if (battery.BatteryType == BATTERY_TYPE_WIRED) {
      info.connection = "wired";
    } else if (battery.BatteryType != BATTERY_TYPE_DISCONNECTED && battery.BatteryType != BATTERY_TYPE_UNKNOWN) {
      info.connection = "wireless";
    }
  }
  return info;
}

bool app_gamepad_button(std::int32_t instance_id, app_pad_button button) {
  // In app_pad_button's order; the guide button and the touchpad are not XInput's.
  static constexpr WORD BUTTONS[] = {
      XINPUT_GAMEPAD_A,          XINPUT_GAMEPAD_B,           XINPUT_GAMEPAD_X,           XINPUT_GAMEPAD_Y,
      XINPUT_GAMEPAD_BACK,       0,                          XINPUT_GAMEPAD_START,       XINPUT_GAMEPAD_LEFT_THUMB,
      XINPUT_GAMEPAD_RIGHT_THUMB, XINPUT_GAMEPAD_LEFT_SHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER, XINPUT_GAMEPAD_DPAD_UP,
      XINPUT_GAMEPAD_DPAD_DOWN,  XINPUT_GAMEPAD_DPAD_LEFT,   XINPUT_GAMEPAD_DPAD_RIGHT,  0};
  XINPUT_STATE state;
  const WORD mask = BUTTONS[static_cast<int>(button)];
  return mask != 0 && pad_state(instance_id, &state) && (state.Gamepad.wButtons & mask) != 0;
}

std::int16_t app_gamepad_axis(std::int32_t instance_id, app_pad_axis axis) {
  XINPUT_STATE state;
  if (!pad_state(instance_id, &state)) return 0;
  const XINPUT_GAMEPAD& g = state.Gamepad;
  // SDL's directions: down and right positive; triggers 0 to 32767.
  const auto flip = [](SHORT v) { return static_cast<std::int16_t>(v == -32768 ? 32767 : -v); };
  const auto trigger = [](BYTE v) { return static_cast<std::int16_t>(v * 32767 / 255); };
  switch (axis) {
    case app_pad_axis::left_x: return g.sThumbLX;
    case app_pad_axis::left_y: return flip(g.sThumbLY);
    case app_pad_axis::right_x: return g.sThumbRX;
    case app_pad_axis::right_y: return flip(g.sThumbRY);
    case app_pad_axis::left_trigger: return trigger(g.bLeftTrigger);
    case app_pad_axis::right_trigger: return trigger(g.bRightTrigger);
  }
  return 0;
}

void app_gamepad_rumble(std::int32_t instance_id, std::uint16_t low, std::uint16_t high, std::uint32_t ms) {
  if (instance_id < 0 || instance_id >= PAD_SLOTS || !s_pads[instance_id].opened) return;
  XINPUT_VIBRATION v{};
  v.wLeftMotorSpeed = low;  // the left motor is the low-frequency one
  v.wRightMotorSpeed = high;
  if (XInputSetState(static_cast<DWORD>(instance_id), &v) == ERROR_SUCCESS) {
    s_pads[instance_id].rumble_until = GetTickCount64() + (ms == 0 ? 1 : ms);
  }
}

std::uint64_t app_ticks_ms() { return GetTickCount64(); }
void app_delay_ms(int ms) { Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms)); }

std::string app_base_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  std::string out = win32::narrow(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  const std::size_t slash = out.rfind('/');
  return slash == std::string::npos ? std::string() : out.substr(0, slash + 1);
}

}  // namespace platform
