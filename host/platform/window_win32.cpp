// The desktop window on Win32; see window.h for the thread rule. One window of class "skql_host"
// (the launcher finds the host's window by that class to close it), created, pumped and destroyed
// on the window thread; its messages become the window events the SDL backend reports, with the
// same virtual-key code set. Software frames go through a DIB section; the OpenGL renderer's
// context is made through WGL on the render thread, on the window's own device context.
#include "host/platform/window.h"

#include "host/platform/win32_internal.h"

#include <objbase.h>
#include <windowsx.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "host/platform/time.h"

namespace platform {
namespace {

constexpr wchar_t CLASS_NAME[] = L"skql_host";
constexpr UINT USER_MESSAGE = WM_APP;  // wParam: the posted code
constexpr UINT LAST_USER_MESSAGE = 0xBFFF;  // the application's range ends here
constexpr UINT DPI_CHANGED_MESSAGE = 0x02E0;  // WM_DPICHANGED, newer than some headers
constexpr int DEFAULT_DPI = 96;

using set_dpi_context_fn = BOOL(WINAPI*)(HANDLE);
using adjust_for_dpi_fn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using dpi_for_window_fn = UINT(WINAPI*)(HWND);

// WGL's extension entry points and their attributes (wglext.h is not part of mingw-w64).
constexpr int WGL_CONTEXT_MAJOR_VERSION_ARB = 0x2091;
constexpr int WGL_CONTEXT_MINOR_VERSION_ARB = 0x2092;
constexpr int WGL_CONTEXT_PROFILE_MASK_ARB = 0x9126;
constexpr int WGL_CONTEXT_CORE_PROFILE_BIT_ARB = 0x0001;
using create_context_attribs_fn = HGLRC(WINAPI*)(HDC, HGLRC, const int*);
using swap_interval_fn = BOOL(WINAPI*)(int);

std::atomic<HWND> s_hwnd{nullptr};
HDC s_dc = nullptr;  // the class's own device context: the same on every thread
bool s_com = false;
std::deque<window_event> s_events;  // window thread only: what the window procedure saw
wchar_t s_high_surrogate = 0;

bool s_fullscreen = false;
WINDOWPLACEMENT s_placement{};

bool s_relative = false;
POINT s_saved_cursor{};  // screen position the cursor is held at while relative
bool s_tracking_leave = false;
bool s_have_last = false;
POINT s_last{};  // client position of the last motion

HDC s_canvas_dc = nullptr;
HBITMAP s_canvas_bitmap = nullptr;
HGDIOBJ s_canvas_previous = nullptr;
std::uint32_t* s_canvas_pixels = nullptr;
int s_canvas_width = 0, s_canvas_height = 0;
bool s_canvas_locked = false;

void* s_main_fiber = nullptr;  // the window thread's caller
void* s_pump_fiber = nullptr;  // the message pump (see pump_fiber_body)
bool s_converted_thread = false;
bool s_pumping = false;  // the pump fiber runs (a modal loop's timer may switch back from it)
std::uint64_t s_wait_deadline_ms = 0;
constexpr UINT_PTR MODAL_TIMER = 1;

HMENU s_menu = nullptr;  // the menu bar; detached while in full screen
window_menu_builder s_menu_builder = nullptr;
void (*s_close_requested)() = nullptr;  // the window's, from its creation on
std::atomic<bool> s_menu_loop{false};  // the system's menu loop runs

HGLRC s_gl = nullptr;  // made and used by the render thread
HMODULE s_opengl32 = nullptr;

// The virtual-key code the SDL backend reports for the same key, 0 outside its code set. Numpad
// keys keep their numpad codes with Num Lock off, as SDL's scancodes do.
int key_code(WPARAM vk, LPARAM lp) {
  const bool extended = (lp & (1 << 24)) != 0;
  const int scancode = static_cast<int>((lp >> 16) & 0xFF);
  const int v = static_cast<int>(vk);
  if ((v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9')) return v;
  if (v >= VK_NUMPAD0 && v <= VK_DIVIDE && v != VK_SEPARATOR) return v;
  if (v >= VK_F1 && v <= VK_F12) return v;
  if (!extended) {
    switch (v) {
      case VK_INSERT: return VK_NUMPAD0;
      case VK_END: return VK_NUMPAD1;
      case VK_DOWN: return VK_NUMPAD2;
      case VK_NEXT: return VK_NUMPAD3;
      case VK_LEFT: return VK_NUMPAD4;
      case VK_CLEAR: return VK_NUMPAD5;
      case VK_RIGHT: return VK_NUMPAD6;
      case VK_HOME: return VK_NUMPAD7;
      case VK_UP: return VK_NUMPAD8;
      case VK_PRIOR: return VK_NUMPAD9;
      case VK_DELETE: return VK_DECIMAL;
      default: break;
    }
  }
  switch (v) {
    case VK_SHIFT: return scancode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
    case VK_SPACE: case VK_RETURN: case VK_BACK: case VK_TAB: case VK_ESCAPE: case VK_CAPITAL:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_INSERT: case VK_DELETE:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_OEM_1: case VK_OEM_PLUS: case VK_OEM_COMMA: case VK_OEM_MINUS: case VK_OEM_PERIOD:
    case VK_OEM_2: case VK_OEM_3: case VK_OEM_4: case VK_OEM_5: case VK_OEM_6: case VK_OEM_7:
      return v;
    default:
      return 0;
  }
}

window_event event_of(window_event_kind kind) {
  window_event e{};
  e.kind = kind;
  return e;
}

void push_key(bool down, WPARAM vk, LPARAM lp) {
  window_event e = event_of(down ? window_event_kind::key_down : window_event_kind::key_up);
  e.key = key_code(vk, lp);
  e.repeat = down && (lp & (1 << 30)) != 0;  // the key was down before this message
  e.alt = GetKeyState(VK_MENU) < 0;
  e.shift = GetKeyState(VK_SHIFT) < 0;
  s_events.push_back(e);
}

// One UTF-16 unit of typed text; a surrogate pair becomes one event. Control characters (Enter,
// Backspace, Tab, Escape) are keys, not text.
void push_char(wchar_t c) {
  if (c >= 0xD800 && c <= 0xDBFF) {
    s_high_surrogate = c;
    return;
  }
  wchar_t units[2] = {c, 0};
  int count = 1;
  if (c >= 0xDC00 && c <= 0xDFFF) {
    if (s_high_surrogate == 0) return;
    units[0] = s_high_surrogate;
    units[1] = c;
    count = 2;
  }
  s_high_surrogate = 0;
  if (c < 0x20 || c == 0x7F) return;
  window_event e = event_of(window_event_kind::text);
  const int n = WideCharToMultiByte(CP_UTF8, 0, units, count, e.text, sizeof e.text - 1, nullptr, nullptr);
  if (n <= 0) return;
  e.text[n] = 0;
  s_events.push_back(e);
}

void push_button(bool down, int button, LPARAM lp, int clicks) {
  window_event e = event_of(down ? window_event_kind::mouse_down : window_event_kind::mouse_up);
  e.x = GET_X_LPARAM(lp);
  e.y = GET_Y_LPARAM(lp);
  e.button = button;
  e.clicks = clicks;
  s_events.push_back(e);
}

void push_motion(HWND hwnd, LPARAM lp) {
  if (!s_tracking_leave) {
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd, 0};
    s_tracking_leave = TrackMouseEvent(&t) != 0;
  }
  window_event e = event_of(window_event_kind::mouse_motion);
  e.x = GET_X_LPARAM(lp);
  e.y = GET_Y_LPARAM(lp);
  if (s_relative) {
    // The cursor is held on one point: the motion is how far it got from there.
    POINT p;
    if (!GetCursorPos(&p) || (p.x == s_saved_cursor.x && p.y == s_saved_cursor.y)) return;
    e.dx = p.x - s_saved_cursor.x;
    e.dy = p.y - s_saved_cursor.y;
    SetCursorPos(s_saved_cursor.x, s_saved_cursor.y);
  } else {
    if (s_have_last) {
      e.dx = e.x - s_last.x;
      e.dy = e.y - s_last.y;
    }
    if (s_have_last && e.dx == 0 && e.dy == 0) return;
  }
  s_last = POINT{e.x, e.y};
  s_have_last = true;
  s_events.push_back(e);
}

// Per-monitor DPI awareness, where the system has it (Windows 10 1703 and later; earlier ones
// take the system-wide awareness): the client area is in physical pixels at every scale, so the
// picture is never stretched a second time, blurred, by the system.
void become_dpi_aware() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto set_context = user32 ? reinterpret_cast<set_dpi_context_fn>(
                                        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                                  : nullptr;
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; a process made aware before keeps its awareness.
  if (set_context && set_context(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-4)))) return;
  SetProcessDPIAware();
}

// The outer rectangle of a client area of `r` at the window's DPI (the frame and the menu bar
// grow with it), and at the system's where the per-window form is missing.
void outer_rect(RECT* r, DWORD style, bool menu, UINT dpi) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto adjust = user32 ? reinterpret_cast<adjust_for_dpi_fn>(
                                   reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")))
                             : nullptr;
  if (!adjust || !adjust(r, style, menu, 0, dpi)) AdjustWindowRectEx(r, style, menu, 0);
}

UINT window_dpi(HWND hwnd) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto get = user32 ? reinterpret_cast<dpi_for_window_fn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                          : nullptr;
  const UINT dpi = get && hwnd ? get(hwnd) : 0;
  return dpi ? dpi : DEFAULT_DPI;
}

// The native menu of the entries, or null when the system refused one of them.
HMENU make_menu(const std::vector<window_menu_entry>& entries, bool bar) {
  const HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
  if (!menu) return nullptr;
  for (const window_menu_entry& e : entries) {
    if (e.separator_before) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const std::wstring label = win32::widen(e.label.c_str());
    bool ok;
    if (!e.sub.empty()) {
      const HMENU sub = make_menu(e.sub, false);
      ok = sub && AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), label.c_str());
      if (!ok && sub) DestroyMenu(sub);
    } else {
      ok = AppendMenuW(menu, MF_STRING | (e.checked ? MF_CHECKED : 0u) | (e.disabled ? MF_GRAYED : 0u),
                       static_cast<UINT_PTR>(e.id), label.c_str());
    }
    if (!ok) {
      DestroyMenu(menu);
      return nullptr;
    }
  }
  return menu;
}

void set_checks(const std::vector<window_menu_entry>& entries) {
  for (const window_menu_entry& e : entries) {
    if (!e.sub.empty()) {
      set_checks(e.sub);
    } else if (e.id > 0) {
      CheckMenuItem(s_menu, static_cast<UINT>(e.id), MF_BYCOMMAND | (e.checked ? MF_CHECKED : MF_UNCHECKED));
      EnableMenuItem(s_menu, static_cast<UINT>(e.id), MF_BYCOMMAND | (e.disabled ? MF_GRAYED : MF_ENABLED));
    }
  }
}

// Closes a message box of the system's own (the dialog class "#32770", which MessageBoxW makes)
// as its close button would; the window's own dialogs have classes of their own.
BOOL CALLBACK close_message_box(HWND window, LPARAM) {
  wchar_t name[16] = {};
  if (GetClassNameW(window, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_CLOSE:
      // The window thread's owner decides: it ends its loop and closes the window. A message box
      // it shows (About, a dialog's notice) holds it inside the box's own modal loop, which is
      // what dispatched this message: the box is closed too, so that the owner sees the close
      // (the launcher's Stop, which posts this, otherwise waits for someone to dismiss it). The
      // owner hears of the close first: its run may end before the box has gone.
      if (s_close_requested) s_close_requested();
      s_events.push_back(event_of(window_event_kind::close));
      EnumThreadWindows(GetCurrentThreadId(), close_message_box, 0);
      return 0;
    case WM_KILLFOCUS:
      s_events.push_back(event_of(window_event_kind::focus_lost));
      return 0;
    case WM_MOUSELEAVE:
      s_tracking_leave = false;
      s_have_last = false;
      s_events.push_back(event_of(window_event_kind::pointer_left));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      s_events.push_back(event_of(window_event_kind::expose));
      return 0;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) s_events.push_back(event_of(window_event_kind::expose));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the next frame covers the whole client area: nothing flickers
    case WM_KEYDOWN:
    case WM_KEYUP:
      push_key(message == WM_KEYDOWN, wp, lp);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      push_key(message == WM_SYSKEYDOWN, wp, lp);
      // Alt+F4 still closes the window; the other system keys (F10, Alt alone) would open the
      // system menu's modal loop and stop this thread's frames.
      if (message == WM_SYSKEYDOWN && wp == VK_F4) return DefWindowProcW(hwnd, message, wp, lp);
      return 0;
    case WM_SYSCHAR:
      return 0;  // swallowed: no beep for Alt+key
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_CHAR:
      push_char(static_cast<wchar_t>(wp));
      return 0;
    case WM_MOUSEMOVE:
      push_motion(hwnd, lp);
      return 0;
    case WM_LBUTTONDOWN: push_button(true, 1, lp, 1); return 0;
    case WM_LBUTTONDBLCLK: push_button(true, 1, lp, 2); return 0;
    case WM_LBUTTONUP: push_button(false, 1, lp, 1); return 0;
    case WM_MBUTTONDOWN: push_button(true, 2, lp, 1); return 0;
    case WM_MBUTTONDBLCLK: push_button(true, 2, lp, 2); return 0;
    case WM_MBUTTONUP: push_button(false, 2, lp, 1); return 0;
    case WM_RBUTTONDOWN: push_button(true, 3, lp, 1); return 0;
    case WM_RBUTTONDBLCLK: push_button(true, 3, lp, 2); return 0;
    case WM_RBUTTONUP: push_button(false, 3, lp, 1); return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT && s_relative) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      if (message == WM_ENTERMENULOOP) s_menu_loop.store(true);
      if (s_pump_fiber) SetTimer(hwnd, MODAL_TIMER, USER_TIMER_MINIMUM, nullptr);
      break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      if (message == WM_EXITMENULOOP) s_menu_loop.store(false);
      KillTimer(hwnd, MODAL_TIMER);
      break;
    case WM_INITMENUPOPUP:
      // The check marks of the moment: the builder reads the settings as they are now.
      if (s_menu && s_menu_builder) set_checks(s_menu_builder());
      return 0;
    case WM_COMMAND:
      if (HIWORD(wp) == 0 && lp == 0) {
        window_event e = event_of(window_event_kind::command);
        e.code = LOWORD(wp);
        s_events.push_back(e);
        return 0;
      }
      break;
    case DPI_CHANGED_MESSAGE: {
      // Moved to a monitor of another scale: the client area keeps its pixels, the frame and the
      // menu bar take the new monitor's size, placed where the system suggests.
      if (s_fullscreen) return 0;
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      RECT client;
      GetClientRect(hwnd, &client);
      // The window's DPI is the new one by now (where the system scales its frames at all).
      outer_rect(&client, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr,
                 window_dpi(hwnd));
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, client.right - client.left,
                   client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_TIMER:
      if (wp == MODAL_TIMER) {
        // Inside the modal loop: the caller runs until its next wait.
        if (s_pumping) SwitchToFiber(s_main_fiber);
        return 0;
      }
      break;
    case USER_MESSAGE: {
      window_event e = event_of(window_event_kind::user);
      e.code = static_cast<std::uint32_t>(wp);
      s_events.push_back(e);
      return 0;
    }
    default:
      if (message > USER_MESSAGE && message <= LAST_USER_MESSAGE) {
        window_event e = event_of(window_event_kind::user);
        e.code = message;
        s_events.push_back(e);
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wp, lp);
}

void canvas_free() {
  if (s_canvas_dc) {
    SelectObject(s_canvas_dc, s_canvas_previous);
    DeleteDC(s_canvas_dc);
  }
  if (s_canvas_bitmap) DeleteObject(s_canvas_bitmap);
  s_canvas_dc = nullptr;
  s_canvas_bitmap = nullptr;
  s_canvas_previous = nullptr;
  s_canvas_pixels = nullptr;
  s_canvas_width = 0;
  s_canvas_height = 0;
}

bool canvas_make(int width, int height) {
  canvas_free();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;  // 0x00RRGGBB in memory order B, G, R, unused
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  s_canvas_bitmap = CreateDIBSection(s_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!s_canvas_bitmap || !bits) {
    canvas_free();
    return false;
  }
  s_canvas_dc = CreateCompatibleDC(s_dc);
  if (!s_canvas_dc) {
    canvas_free();
    return false;
  }
  s_canvas_previous = SelectObject(s_canvas_dc, s_canvas_bitmap);
  s_canvas_pixels = static_cast<std::uint32_t*>(bits);
  s_canvas_width = width;
  s_canvas_height = height;
  return true;
}

void client_size_of(HWND hwnd, int* width, int* height) {
  *width = 0;
  *height = 0;
  RECT r;
  if (hwnd && GetClientRect(hwnd, &r)) {
    *width = r.right - r.left;
    *height = r.bottom - r.top;
  }
}

void clip_to_window(HWND hwnd) {
  RECT r;
  if (GetWindowRect(hwnd, &r)) ClipCursor(&r);
}

// Dispatches the window's messages until the window procedure queued an event or the wait's
// deadline passed.
void pump_until_event_or_deadline() {
  for (;;) {
    MSG m;
    while (s_events.empty() && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (win32::dialog_message(&m)) continue;
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    if (!s_events.empty()) return;
    const std::uint64_t now = monotonic_us() / 1000;
    if (now >= s_wait_deadline_ms) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(s_wait_deadline_ms - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

// The message pump runs on a fiber of its own: when the window is moved or resized by its frame,
// the system's modal loop runs inside the window procedure, and its timer switches back to the
// window thread's caller, which handles the events and draws its frames meanwhile.
void CALLBACK pump_fiber_body(void*) {
  for (;;) {
    s_pumping = true;
    pump_until_event_or_deadline();
    s_pumping = false;
    SwitchToFiber(s_main_fiber);
  }
}

int gl_make_current(void*) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd || !s_dc) return -1;
  if (s_gl) return wglMakeCurrent(s_dc, s_gl) ? 0 : -1;
  if (!win32::set_gl_pixel_format(s_dc)) return -1;
  const HGLRC legacy = wglCreateContext(s_dc);
  if (!legacy) return -1;
  if (!wglMakeCurrent(s_dc, legacy)) {
    wglDeleteContext(legacy);
    return -1;
  }
  const auto create = reinterpret_cast<create_context_attribs_fn>(
      reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
  if (!create) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(legacy);
    return -1;
  }
  const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 3, WGL_CONTEXT_MINOR_VERSION_ARB, 3,
                            WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
  const HGLRC context = create(s_dc, nullptr, attributes);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(legacy);
  if (!context) return -1;
  if (!wglMakeCurrent(s_dc, context)) {
    wglDeleteContext(context);
    return -1;
  }
  s_gl = context;
  if (const auto interval = reinterpret_cast<swap_interval_fn>(
          reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")))) {
    interval(0);
  }
  return 0;
}

void* gl_get_proc(void*, const char* name) {
  void* p = reinterpret_cast<void*>(wglGetProcAddress(name));
  // These values are some drivers' way of saying "missing"; OpenGL 1.1's own entry points are
  // found only in opengl32.dll.
  const auto v = reinterpret_cast<std::intptr_t>(p);
  if (v == 0 || v == 1 || v == 2 || v == 3 || v == -1) {
    if (!s_opengl32) s_opengl32 = LoadLibraryW(L"opengl32.dll");
    p = s_opengl32 ? reinterpret_cast<void*>(GetProcAddress(s_opengl32, name)) : nullptr;
  }
  return p;
}

void gl_swap(void*) {
  if (s_dc) SwapBuffers(s_dc);
}

void gl_size(void*, int* width, int* height) { client_size_of(s_hwnd.load(), width, height); }

}  // namespace

bool window_open(const window_create_info& info, std::string* error) {
  // Apartment-threaded COM on the window thread, for what decodes images through WIC here.
  s_com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  become_dpi_aware();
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
    if (error) *error = "the window class could not be registered: " + win32::error_text(GetLastError());
    if (s_com) CoUninitialize();
    s_com = false;
    return false;
  }
  const DWORD style = WS_OVERLAPPEDWINDOW;
  s_menu_builder = info.menu;
  s_close_requested = info.close_requested;
  s_menu = info.menu ? make_menu(info.menu(), true) : nullptr;
  // Made at the system's DPI, then sized for the monitor it opened on, whose DPI is known only now.
  RECT r{0, 0, info.width, info.height};
  outer_rect(&r, style, s_menu != nullptr, window_dpi(nullptr));
  const HWND hwnd = CreateWindowExW(0, CLASS_NAME, win32::widen(info.title ? info.title : "").c_str(), style,
                                    CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr,
                                    s_menu, instance, nullptr);
  if (hwnd) {
    RECT sized{0, 0, info.width, info.height};
    outer_rect(&sized, style, s_menu != nullptr, window_dpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, sized.right - sized.left, sized.bottom - sized.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!hwnd) {
    if (s_menu) DestroyMenu(s_menu);
    s_menu = nullptr;
    s_menu_builder = nullptr;
    if (error) *error = "the window could not be created: " + win32::error_text(GetLastError());
    UnregisterClassW(CLASS_NAME, instance);
    if (s_com) CoUninitialize();
    s_com = false;
    return false;
  }
  s_dc = GetDC(hwnd);
  s_events.clear();
  s_high_surrogate = 0;
  s_relative = false;
  s_tracking_leave = false;
  s_have_last = false;
  s_fullscreen = false;
  s_hwnd.store(hwnd);
  // Without a fiber of its own (a thread that is a fiber already, or none could be made) the pump
  // runs on the caller's stack, and the caller waits out a modal loop.
  s_main_fiber = IsThreadAFiber() ? nullptr : ConvertThreadToFiber(nullptr);
  s_converted_thread = s_main_fiber != nullptr;
  s_pump_fiber = s_main_fiber ? CreateFiber(256 * 1024, pump_fiber_body, nullptr) : nullptr;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  if (info.fullscreen) window_set_fullscreen(true);
  UpdateWindow(hwnd);
  return true;
}

void window_close() {
  window_set_relative_mouse(false);  // the cursor is the desktop's again
  const HWND hwnd = s_hwnd.exchange(nullptr);
  if (!hwnd) return;
  if (s_gl) {
    if (wglGetCurrentContext() == s_gl) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(s_gl);
    s_gl = nullptr;
  }
  canvas_free();
  s_canvas_locked = false;
  s_dc = nullptr;
  const bool menu_attached = s_menu && GetMenu(hwnd) == s_menu;
  DestroyWindow(hwnd);  // with the menu bar it holds
  if (s_menu && !menu_attached) DestroyMenu(s_menu);
  s_menu = nullptr;
  s_menu_builder = nullptr;
  s_menu_loop.store(false);
  // What the window still had queued goes with it.
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  s_events.clear();
  // A pump still inside a modal loop (closed while being moved) is left as it is: its stack holds
  // the system's frames, which never run again.
  if (s_pump_fiber && !s_pumping) {
    DeleteFiber(s_pump_fiber);
    if (s_converted_thread) ConvertFiberToThread();
    s_main_fiber = nullptr;
  }
  s_pump_fiber = nullptr;
  s_pumping = false;
  s_converted_thread = false;
  UnregisterClassW(CLASS_NAME, GetModuleHandleW(nullptr));
  if (s_com) CoUninitialize();
  s_com = false;
}

bool window_wait_event(window_event* out, int timeout_ms) {
  s_wait_deadline_ms = monotonic_us() / 1000 + static_cast<std::uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
  if (s_events.empty()) {
    if (s_pump_fiber) {
      SwitchToFiber(s_pump_fiber);
    } else {
      pump_until_event_or_deadline();
    }
  }
  if (s_events.empty()) return false;
  *out = s_events.front();
  s_events.pop_front();
  return true;
}

bool window_post(std::uint32_t code) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd) return false;
  // A code of the application's message range is posted as that message itself.
  if (code > USER_MESSAGE && code <= LAST_USER_MESSAGE) return PostMessageW(hwnd, code, 0, 0) != 0;
  return PostMessageW(hwnd, USER_MESSAGE, static_cast<WPARAM>(code), 0) != 0;
}

bool window_loop_running() { return s_hwnd.load() != nullptr; }

void window_set_title(const char* title) {
  if (const HWND hwnd = s_hwnd.load()) SetWindowTextW(hwnd, win32::widen(title ? title : "").c_str());
}

void window_set_fullscreen(bool on) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd || on == s_fullscreen) return;
  if (on) {
    // Over the whole monitor nearest to the window, without a frame; the placement comes back.
    s_placement.length = sizeof s_placement;
    GetWindowPlacement(hwnd, &s_placement);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi)) return;
    if (s_menu) SetMenu(hwnd, nullptr);
    SetWindowLongPtrW(hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(hwnd, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right - mi.rcMonitor.left,
                 mi.rcMonitor.bottom - mi.rcMonitor.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrW(hwnd, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    if (s_menu) SetMenu(hwnd, s_menu);
    SetWindowPlacement(hwnd, &s_placement);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  s_fullscreen = on;
  if (s_relative) clip_to_window(hwnd);
}

bool window_is_fullscreen() { return s_hwnd.load() && s_fullscreen; }

void window_set_relative_mouse(bool on) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd || on == s_relative) return;
  s_relative = on;
  if (on) {
    // The cursor is held where it was, confined to the window and hidden.
    GetCursorPos(&s_saved_cursor);
    SetCapture(hwnd);
    clip_to_window(hwnd);
    for (int i = 0; i < 16 && ShowCursor(FALSE) >= 0; ++i) {
    }
  } else {
    ReleaseCapture();
    ClipCursor(nullptr);
    for (int i = 0; i < 16 && ShowCursor(TRUE) < 0; ++i) {
    }
    s_have_last = false;
  }
}

void window_client_size(int* width, int* height) { client_size_of(s_hwnd.load(), width, height); }

bool window_canvas_lock(std::uint32_t** pixels, int* pitch_pixels, int* width, int* height) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd || IsIconic(hwnd)) return false;
  int w, h;
  client_size_of(hwnd, &w, &h);
  if (w < 1 || h < 1) return false;
  if ((w != s_canvas_width || h != s_canvas_height || !s_canvas_pixels) && !canvas_make(w, h)) return false;
  GdiFlush();  // GDI is done with the section before the caller writes it
  *pixels = s_canvas_pixels;
  *pitch_pixels = w;
  *width = w;
  *height = h;
  s_canvas_locked = true;
  return true;
}

void window_canvas_present() {
  if (!s_canvas_locked) return;
  s_canvas_locked = false;
  if (!s_hwnd.load() || !s_canvas_dc) return;
  BitBlt(s_dc, 0, 0, s_canvas_width, s_canvas_height, s_canvas_dc, 0, 0, SRCCOPY);
  GdiFlush();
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

bool window_has_native_menu() { return true; }
bool window_native_menu_open() { return s_hwnd.load() && s_menu_loop.load(); }

bool window_message_box(const char* title, const char* text) {
  const HWND hwnd = s_hwnd.load();
  if (!hwnd) return false;
  return MessageBoxW(hwnd, win32::widen(text ? text : "").c_str(), win32::widen(title ? title : "").c_str(),
                     MB_OK | MB_ICONINFORMATION) != 0;
}

bool window_has_test_drivers() { return false; }

const char* window_library() { return ""; }

HWND win32::main_window() { return s_hwnd.load(); }

}  // namespace platform
