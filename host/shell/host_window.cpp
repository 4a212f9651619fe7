// The host window thread; see host_window.h. The platform layer owns the SDL window; this unit
// owns the window's behaviour: keys, menu, timers, software frames and the mouse capture.
#include "host/shell/host_window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/diag.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/graphics/display.h"
#include "host/graphics/render.h"
#include "host/graphics/render_gl.h"
#include "host/mods/memdump.h"
#include "host/mods/mod_requests.h"
#include "host/mods/mods.h"
#include "host/net/frame_rate.h"
#include "host/net/rooms.h"
#include "host/platform/audio_device.h"
#include "host/platform/gamepad.h"
#include "host/platform/http.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"
#include "host/platform/window.h"
#include "host/shell/ctrl.h"
#include "host/shell/hud.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"
#include "host/shell/launcher_ini.h"
#include "host/shell/menu.h"
#include "host/shell/notices.h"
#include "host/shell/overlay.h"
#include "host/shell/shell_hooks.h"
#include "host/shell/text_prompt.h"
#include "host/shell/toasts.h"
#include "host/shell/window_dialogs.h"

namespace {

constexpr int VK_RETURN = 13;
constexpr int VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118, VK_F9 = 120, VK_F11 = 122;
constexpr u32 REDRAW_OVERLAY_CODE = 0x8004;
constexpr u64 TIMER_FRAME_MS = 16, TIMER_TITLE_MS = 2000, TIMER_STATS_MS = 500;
constexpr u32 STATUS_RGB = 0x50FF50;
// The bottom of the software frame's status box (its text at y 6), which the notices stay below.
constexpr int SOFT_STATUS_BOTTOM = TEXT_LINE_HEIGHT + 8;
constexpr int SENSITIVITIES[] = {25, 50, 75, 100, 125, 150, 200, 250, 300};
constexpr const char* TITLE = "SKQL (recompiled)";
// The About box's lines; the libraries' line is this build's (about_lines).
constexpr const char* ABOUT_TEXT[] = {
    "About",
    "",
    "skql_host  Version 0.3.2",
    "A native PC port of one PSP game: the game's own code translated",
    "ahead of time, running on a runtime that stands in for the console.",
    "Maintained by the skql project.",
    nullptr,
    "You must supply the game files yourself; none are included.",
    "",
    "Click or press a key to close.",
};
constexpr std::size_t ABOUT_COUNT = sizeof ABOUT_TEXT / sizeof ABOUT_TEXT[0];

const std::vector<std::string>& about_lines() {
  static const std::vector<std::string> lines = [] {
    // What this program is built on: the platform layer's libraries of this build (the Windows
    // build's window, pads, sound and requests are the system's own), then the ones every build has.
    std::vector<std::string> names = {platform::window_library(), platform::gamepad_library(),
                                      platform::audio_device_library(), "OpenGL", platform::http_library(),
                                      "rcheevos", "FFmpeg", "zlib", "stb"};
    std::vector<std::string> out;
    for (const char* line : ABOUT_TEXT) out.push_back(line ? line : about_built_on(names));
    return out;
  }();
  return lines;
}

struct window_options {
  bool fullscreen = false;
  int width = 0;
  int height = 0;
  std::string keys;
};
window_options s_options;

std::atomic<int> s_start_state{0};  // 0 pending, 1 window up, -1 failed
std::string s_start_error;          // why the window could not be made
std::atomic<bool> s_closed{false};
std::atomic<bool> s_thread_started{false};
void (*s_close_handler)() = nullptr;
std::atomic<bool> s_close_handler_called{false};
platform::thread s_thread;
platform::thread s_close_thread;  // runs the close handler; never joined
int s_scale = WINDOW_DEFAULT_SCALE;

// Window-thread state.
std::atomic<bool> s_status_on{true};  // also read by test programs on other threads
std::atomic<bool> s_menu_shown{false};  // mirrors s_menu for test programs on other threads
std::atomic<int> s_dialogs_shown{0};    // mirrors the dialog stack likewise
std::atomic<u64> s_volume_until_ms{0};
char s_stats[STATS_TEXT_BYTES] = "FPS --";
bool s_right_held = false;
bool s_mouse_look = false;
bool s_captured = false;
std::atomic<bool> s_gl_overlay{false};  // set by render_gl_open on the start-up thread
bool s_about_open = false;
bool s_quit = false;
bool s_pointer_on_bar = false;  // the pointer rests over the (hidden) menu bar
// Whether the bar is on the screen now: drawn by the last software frame, or carried by the
// overlay image of serial s_bar_serial that a shown OpenGL frame took (0: no image with the bar).
// A click opens the menu only from a bar that shows: a menu nobody sees never takes the keyboard.
bool s_bar_presented = false;
u64 s_bar_serial = 0;
// Held by render_gl_open across its check and the renderer's start, and by the close while it
// marks the window closing: the render thread either runs before the close stops it, or never.
platform::mutex& s_gl_lock = *new platform::mutex;
bool s_closing = false;  // under s_gl_lock
bool s_native_menu_was_open = false;
// Never destroyed: the window thread may still draw while the process runs its exit handlers.
window_menu& s_menu = *new window_menu;
u32* const s_picture = new u32[DISPLAY_WIDTH * DISPLAY_HEIGHT]();

u64 now_ms() { return platform::monotonic_us() / 1000; }

void update_capture() {
  // A dialog needs the pointer.
  const bool wanted = (s_right_held || s_mouse_look) && !dialogs_open();
  if (wanted == s_captured) return;
  s_captured = wanted;
  platform::window_set_relative_mouse(wanted);
  if (!wanted) input_drop_motion();
}

void update_title() {
  if (const char* busy = room_operation_title()) {
    platform::window_set_title(busy);
    return;
  }
  char status[128];
  room_status_line(status, sizeof status);
  char title[192];
  std::snprintf(title, sizeof title, "%s - %s", TITLE, status);
  platform::window_set_title(title);
}

void overlay_redraw();

// The window's current status text (status switch, statistics text, volume tick): false when empty.
bool status_text(char* out, std::size_t capacity) {
  char stats[STATS_TEXT_BYTES];
  window_stats_text(stats, sizeof stats);
  return status_compose(window_status_line_on(), stats, window_volume_shown(), audio_volume(), out, capacity);
}

// Runs on the guest side, which saved the dump: the notice names the folder it went to.
void memdump_done(int result, const char* path) {
  window_add_notice("", memdump_result_text(result, path).c_str(), NOTICE_OWN);
}

void show_volume_change() {
  launcher_ini_set("volume", audio_volume());
  s_volume_until_ms.store(now_ms() + VOLUME_SHOW_MS);
  overlay_redraw();
}

std::vector<menu_item> build_menu() {
  std::vector<menu_item> bar(3);
  bar[0].label = "&Multiplayer";
  bar[0].sub = {{MENU_CREATE_SERVER, "&Create Server", false, false, {}},
                {MENU_JOIN_SERVER, "&Join Server...", false, false, {}},
                {MENU_LEAVE_SERVER, "&Leave Server", false, true, {}}};
  bar[1].label = "&Options";
  menu_item volume{0, "&Volume\tF5 / F6", false, false, {}};
  const int current_volume = audio_volume();
  for (int id = MENU_VOLUME_BASE + 10; id >= MENU_VOLUME_BASE + 1; --id) {
    char label[16];
    std::snprintf(label, sizeof label, "%d%%", (id - MENU_VOLUME_BASE) * 10);
    volume.sub.push_back({id, label, current_volume == (id - MENU_VOLUME_BASE) * 10, false, {}});
  }
  volume.sub.push_back({MENU_VOLUME_BASE, "Muted", current_volume == 0, false, {}});
  menu_item sens{0, "Mouse camera &sensitivity", false, false, {}};
  for (int i = 0; i < 9; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "%d%%%s", SENSITIVITIES[i], SENSITIVITIES[i] == 100 ? " (default)" : "");
    sens.sub.push_back({MENU_SENSITIVITY_BASE + i, label, mouse_sensitivity() == SENSITIVITIES[i], false, {}});
  }
  bar[1].sub = {volume, sens, {MENU_MOUSE_LOOK, "&Mouse look\tF7", s_mouse_look, true, {}},
                {MENU_WIDESCREEN, "&Widescreen (fill the window)", widescreen_enabled() != 0, true, {}}};
  if (mod_count() > 0) {
    menu_item mods{0, "M&ods", false, false, {}};
    // A mod the installer left out is named with its reason, greyed: it cannot be switched on.
    for (int i = 0; i < mod_count(); ++i) {
      const std::string why = mod_left_out(i);
      const std::string label = why.empty() ? std::string(mod_title(i)) : std::string(mod_title(i)) + " (left out: " + why + ")";
      mods.sub.push_back({MENU_MOD_BASE + i, label, mod_enabled(i) != 0, false, {}, !why.empty()});
    }
    bar[1].sub.push_back(mods);
  }
  bar[2].label = "&Help";
  bar[2].sub = {{MENU_ABOUT, "&About", false, false, {}}};
  return bar;
}

// Where the window has a message box of the system's own the About box is one; the title and
// the closing hint are the in-window panel's own lines.
void show_about() {
  const std::vector<std::string>& lines = about_lines();
  // The name and version line heads the text, a paragraph of its own.
  const std::string text = lines[2] + "\n\n" + about_flowed(std::vector<std::string>(lines.begin() + 3, lines.end() - 2));
  if (!platform::window_message_box(lines[0].c_str(), text.c_str())) s_about_open = true;
}

void draw_about(const canvas& c) {
  const std::vector<std::string>& lines = about_lines();
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, text_width(line.c_str()));
  const int h = static_cast<int>(ABOUT_COUNT) * TEXT_LINE_HEIGHT + 16;
  const int x0 = (c.width - w - 24) / 2, y0 = (c.height - h) / 2;
  fill_rect(c, x0, y0, x0 + w + 24, y0 + h, 0x303030);
  frame_rect(c, x0, y0, x0 + w + 24, y0 + h, 0x808080);
  int y = y0 + 8;
  for (const std::string& line : lines) {
    draw_text(c, x0 + 12, y, line.c_str(), 0xF0F0F0);
    y += TEXT_LINE_HEIGHT;
  }
}

// The menu bar shows, without a menu open, while the pointer rests on the top edge of a window
// that is neither full screen nor captured nor behind a dialog, unless the system draws the bar.
bool bar_wanted() {
  return !s_menu.is_open() && s_pointer_on_bar && !s_captured && !platform::window_is_fullscreen() &&
         !dialogs_open() && !platform::window_has_native_menu();
}

bool panels_shown() { return s_menu.is_open() || bar_wanted() || s_about_open || dialogs_open(); }

// The window's panels over the picture, in this order on every renderer: the menu or its bar,
// the About box, the dialogs.
void draw_panels(const canvas& c) {
  if (s_menu.is_open()) {
    s_menu.draw(c);
  } else if (bar_wanted()) {
    window_menu::draw_bar(c, build_menu());
  }
  if (s_about_open) draw_about(c);
  dialogs_draw(c);
}

// What the panels look like: the OpenGL overlay is composed again when it changes.
struct panels_look {
  window_menu::view menu;
  bool bar, about;
  bool operator==(const panels_look&) const = default;
};
panels_look s_panels_drawn{};

panels_look panels_now() { return {s_menu.shown(), bar_wanted(), s_about_open}; }

// With the OpenGL renderer the status text, the notices, the showing toast and the panels reach
// the window as one RGBA image that the render thread blends over the frame (overlay_compose).
// Shown panels widen the image to the client area; they are opaque (no panel pixel is black).
void overlay_redraw() {
  if (!s_gl_overlay.load()) return;
  char status[STATUS_TEXT_MAX_CHARS + 1];
  const bool has_status = status_text(status, sizeof status) && status[0] != 0;
  overlay_input in{};
  notice notices[NOTICES_MAX];
  const u64 now = now_ms();
  in.status = has_status ? status : nullptr;
  in.notices = notices;
  in.notice_count = notices_collect(now, prompt_state_now() == PROMPT_OPEN, notices, NOTICES_MAX);
  toast_view shown;
  in.toast = toasts_current(now, &shown) ? &shown : nullptr;
  in.panels = panels_shown();
  in.draw_panels = in.panels ? draw_panels : nullptr;
  platform::window_client_size(&in.client_width, &in.client_height);
  static std::vector<u32> s_image;  // window thread only; kept to spare the allocation
  int w = 0, h = 0;
  s_panels_drawn = panels_now();
  u64 serial = 0;
  if (overlay_compose(in, s_image, &w, &h)) {
    serial = render_gl_set_overlay_image(s_image.data(), w, h);
  } else {
    serial = render_gl_set_overlay_image(nullptr, 0, 0);
  }
  // The first image with the bar is the one whose showing puts the bar on the screen.
  if (!s_panels_drawn.bar && !s_panels_drawn.menu.open) {
    s_bar_serial = 0;
  } else if (s_bar_serial == 0) {
    s_bar_serial = serial;
  }
}

bool bar_on_screen() {
  if (s_gl_overlay.load()) return s_bar_serial != 0 && render_gl_overlay_shown() >= s_bar_serial;
  return s_bar_presented;
}

// The software present draws the status line itself (`status_height` rows from the top, 0
// without one) and blends the notices, below it, and the toast of the same overlay canvas over
// the picture.
void soft_overlay_blend(const canvas& c, int status_height) {
  overlay_input in{};
  in.status_drawn_height = status_height;
  notice notices[NOTICES_MAX];
  const u64 now = now_ms();
  in.notices = notices;
  in.notice_count = notices_collect(now, prompt_state_now() == PROMPT_OPEN, notices, NOTICES_MAX);
  toast_view shown;
  in.toast = toasts_current(now, &shown) ? &shown : nullptr;
  in.client_width = c.width;
  static std::vector<u32> s_image;  // window thread only
  int w = 0, h = 0;
  if (overlay_compose(in, s_image, &w, &h)) overlay_blend(c, s_image.data(), w, h);
}

void present() {
  if (s_gl_overlay.load()) return;
  u32* pixels;
  int pitch, w, h;
  if (!platform::window_canvas_lock(&pixels, &pitch, &w, &h)) {
    s_bar_presented = false;
    return;
  }
  const canvas c{pixels, pitch, w, h};
  soft_picture_update(s_picture);
  char status[STATUS_TEXT_MAX_CHARS + 1];
  const bool has_status = status_text(status, sizeof status) && status[0] != 0;
  soft_present_compose(c, s_picture, has_status ? status : nullptr);
  soft_overlay_blend(c, has_status ? SOFT_STATUS_BOTTOM : 0);
  draw_panels(c);
  s_bar_presented = bar_wanted() || s_menu.is_open();
  platform::window_canvas_present();
}

// A left click on a title of the bar opens that menu.
void open_menu(int x, int y) {
  if (!bar_wanted() || !bar_on_screen() || y >= MENU_BAR_HEIGHT) return;
  std::vector<menu_item> bar = build_menu();
  const int top = window_menu::title_at(bar, x);
  if (top < 0) return;
  // The menu takes the keyboard, as a system menu loop would: nothing stays held.
  input_release_all();
  s_menu.open(std::move(bar), top);
}

void toggle_fullscreen() {
  s_menu.close();
  platform::window_set_fullscreen(!platform::window_is_fullscreen());
}

// A dialog took the window: nothing stays held, no menu stays open, the pointer is free.
void dialog_opened() {
  input_release_all();
  s_menu.close();
  s_about_open = false;
  s_right_held = false;
  update_capture();
}

void dialogs_changed() {
  if (s_gl_overlay.load()) overlay_redraw();
}

// While a dialog shows it takes the keyboard and the mouse; the game gets nothing.
bool dialog_event(const platform::window_event& e) {
  using k = platform::window_event_kind;
  if (!dialogs_open()) return false;
  switch (e.kind) {
    case k::key_down:
      dialogs_key(e.key, e.shift);
      break;
    case k::text:
      dialogs_text(e.text);
      break;
    case k::mouse_down:
      if (e.button == 1) dialogs_click(e.x, e.y, e.clicks);
      break;
    case k::key_up:
    case k::mouse_up:
    case k::mouse_motion:
      break;
    default:
      return false;
  }
  if (!dialogs_open()) update_capture();  // the last one closed: mouse look comes back
  dialogs_changed();
  return true;
}

void handle_event(const platform::window_event& e) {
  using k = platform::window_event_kind;
  if (dialog_event(e)) return;
  switch (e.kind) {
    case k::close:
      s_quit = true;
      break;
    case k::focus_lost:
      s_pointer_on_bar = false;
      input_release_all();
      s_right_held = false;
      s_mouse_look = false;
      s_menu.close();
      update_capture();
      break;
    case k::expose:
      present();
      break;
    case k::key_down:
    case k::key_up:
      if (e.kind == k::key_down && s_about_open) {
        s_about_open = false;
        break;
      }
      if (e.kind == k::key_down && s_menu.is_open()) {
        const int id = s_menu.key(e.key);
        if (id > 0) window_command(id);
        break;
      }
      window_key(e.key, e.kind == k::key_down, e.repeat, e.alt);
      break;
    case k::mouse_motion:
      if (s_captured) {
        g_input.mouse_dx.fetch_add(e.dx);
        g_input.mouse_dy.fetch_add(e.dy);
      } else {
        s_pointer_on_bar = e.y >= 0 && e.y < MENU_BAR_HEIGHT;
        if (s_menu.is_open()) s_menu.mouse_move(e.x, e.y);
      }
      break;
    case k::mouse_down:
      if (e.button == 3) {
        s_menu.close();
        s_right_held = true;
        update_capture();
      } else if (e.button == 1) {
        if (s_about_open) {
          s_about_open = false;
        } else if (s_menu.is_open()) {
          const int id = s_menu.click(e.x, e.y);
          if (id > 0) window_command(id);
        } else {
          open_menu(e.x, e.y);
        }
      }
      break;
    case k::pointer_left:
      s_pointer_on_bar = false;
      break;
    case k::mouse_up:
      if (e.button == 3) {
        s_right_held = false;
        update_capture();
      }
      break;
    case k::user:
      // Overlay redraw requests: the software frame redraws the status line every 16 ms anyway.
      if (e.code == REDRAW_OVERLAY_CODE) s_gl_overlay.load() ? overlay_redraw() : present();
      if (dialogs_message(e.code)) {
        if (dialogs_open()) {
          dialog_opened();
        } else {
          update_capture();  // the last one closed: mouse look comes back
        }
        dialogs_changed();
      }
      break;
    case k::text:
      break;
    case k::command:
      // A choice of the system's menu bar: the same commands as the in-window menu's.
      window_command(static_cast<int>(e.code));
      break;
  }
}

// The window was asked to close (Win32): the close handler (the run's end) starts at once on a
// thread of its own. What the window thread does next to take its windows down (a message box's
// end, the dialogs', the render thread's, the window's) waits on the desktop, under wine without
// a window manager two seconds a window; the handler, which ends the process, need not wait for
// any of it. Without a thread for it, and on SDL, the window thread calls it once the window is
// gone.
void close_requested() {
  if (!s_close_handler || s_close_handler_called.exchange(true)) return;
  const auto run = [] {
    platform::set_current_thread_name("window-close");
    s_close_handler();
  };
  if (s_close_thread.start(run, 256 * 1024)) return;
  s_close_handler_called.store(false);
}

// One order on every renderer: no renderer starts any more, the render thread (when one runs)
// is stopped and joined, and only then do its GL context and the window go; then the closed flag
// (and the close handler, when no thread of its own runs it). A render thread still inside a
// frame after the wait keeps the window (deleting its context under it would crash): the process
// ends with it.
void close_window() {
  {
    std::lock_guard<platform::mutex> hold(s_gl_lock);
    s_closing = true;
  }
  if (render_gl_stop()) {
    platform::window_close();
  } else {
    diag_print("shell", diag_level::warning, "window: the render thread did not stop; the window stays until the end\n");
  }
  s_closed.store(true);
  if (s_close_handler && !s_close_handler_called.exchange(true)) s_close_handler();
}

void window_thread_body() {
  platform::set_current_thread_name("window");
  const int w = s_options.width > 0 ? s_options.width : s_scale * DISPLAY_WIDTH;
  const int h = s_options.height > 0 ? s_options.height : s_scale * DISPLAY_HEIGHT;
  std::string error;
  const platform::window_create_info info{TITLE, w, h, s_options.fullscreen, build_menu, close_requested};
  if (!platform::window_open(info, &error)) {
    s_start_error = error;  // published by the store of -1 below; window_start reports it
    s_closed.store(true);
    s_start_state.store(-1);
    return;
  }
  s_start_state.store(1);
  update_title();
  u64 t1 = now_ms() + TIMER_FRAME_MS, t2 = now_ms() + TIMER_TITLE_MS, t3 = now_ms() + TIMER_STATS_MS;
  stats_update(now_ms(), s_stats, sizeof s_stats);
  present();
  while (!s_quit) {
    const u64 now = now_ms();
    const u64 next = std::min(t1, std::min(t2, t3));
    platform::window_event e;
    if (platform::window_wait_event(&e, next > now ? static_cast<int>(next - now) : 0)) {
      handle_event(e);
      s_dialogs_shown.store(dialogs_count());
    }
    // A menu that opened, moved or closed, a bar that came or went: the overlay shows it now.
    if (s_gl_overlay.load() && !(panels_now() == s_panels_drawn)) overlay_redraw();
    // The system's menu loop takes the keyboard, and the key-ups with it: nothing stays held.
    const bool native_menu = platform::window_native_menu_open();
    if (native_menu && !s_native_menu_was_open) input_release_all();
    s_native_menu_was_open = native_menu;
    s_menu_shown.store(s_menu.is_open() || native_menu);
    const u64 t = now_ms();
    if (t >= t1) {
      present();
      if (s_gl_overlay.load() && toasts_queued() > 0) overlay_redraw();  // the slides move every frame
      t1 = t + TIMER_FRAME_MS;
    }
    if (t >= t2) {
      if (!room_operation_running()) update_title();
      t2 = t + TIMER_TITLE_MS;
    }
    if (t >= t3) {
      stats_update(t, s_stats, sizeof s_stats);
      overlay_redraw();
      t3 = t + TIMER_STATS_MS;
    }
  }
  dialogs_close_all();
  close_window();
}

}  // namespace

int window_configure(bool fullscreen, int width, int height, const char* keys_path) {
  s_options.fullscreen = fullscreen;
  s_options.width = width;
  s_options.height = height;
  s_options.keys = keys_path ? keys_path : "";
  input_ini_load(keys_path);
  return 0;
}

int window_start(int scale, std::string* why) {
  std::string ignored;
  std::string& reason = why ? *why : ignored;
  if (s_thread_started.exchange(true)) {
    reason = "the window was started before";
    return s_start_state.load() == 1 ? 0 : -1;
  }
  s_start_state.store(0);
  s_closed.store(false);
  s_scale = scale < 1 ? WINDOW_DEFAULT_SCALE : scale;
  dialogs_set_host({platform::window_post, update_title});
  notices_set_redraw(window_request_redraw);
  toasts_set_redraw(window_request_redraw);
  prompt_set_window({[] { return s_start_state.load() == 1 && !s_closed.load(); },
                     [] { return platform::window_post(PROMPT_OPEN_CODE); }});
  if (!s_thread.start(window_thread_body, 1 << 20)) {
    s_closed.store(true);
    reason = "no thread for it";
    return -1;
  }
  for (int i = 0; i < WINDOW_START_WAIT_MS && s_start_state.load() == 0; ++i) platform::sleep_us(1000);
  if (s_start_state.load() == -1) {
    s_thread.join();  // the thread ends right after a failed creation
    reason = s_start_error;
    // Nothing runs any more: a later start (a display set by then) may try again.
    s_thread_started.store(false);
    return -1;
  }
  // A running window thread stays joinable for the process lifetime; it is never joined.
  if (s_start_state.load() == 1) return 0;
  reason = "it did not open within 5 s";
  return -1;
}

bool window_closed() { return s_closed.load(); }
void window_set_close_handler(void (*handler)()) { s_close_handler = handler; }

void window_client_size(int* width, int* height) {
  if (s_start_state.load() != 1 || s_closed.load()) {
    *width = 0;
    *height = 0;
    return;
  }
  platform::window_client_size(width, height);
}

gl_context_ops window_gl_context_ops() { return platform::window_gl_ops(); }

int render_gl_open() {
  std::lock_guard<platform::mutex> hold(s_gl_lock);
  if (s_start_state.load() != 1 || s_closed.load() || s_closing) return -1;
  if (render_gl_start(window_gl_context_ops(), s_scale) != 0) return -1;
  render_use(&g_gl_renderer);
  s_gl_overlay.store(true);
  window_request_redraw();  // the first overlay, drawn on the window thread
  return 0;
}

void window_request_redraw() { platform::window_post(REDRAW_OVERLAY_CODE); }

bool window_status_line_on() { return s_status_on; }
bool window_menu_shown() { return s_menu_shown; }
int window_dialogs_shown() { return s_dialogs_shown; }
bool window_volume_shown() { return now_ms() < s_volume_until_ms.load(); }
void window_stats_text(char* out, std::size_t capacity) {
  if (out && capacity) std::snprintf(out, capacity, "%s", s_stats);
}

void window_command(int id) {
  if (id >= MENU_VOLUME_BASE && id <= MENU_VOLUME_BASE + 10) {
    audio_set_volume((id - MENU_VOLUME_BASE) * 10);
    show_volume_change();
    return;
  }
  if (id >= MENU_SENSITIVITY_BASE && id < MENU_SENSITIVITY_BASE + 9) {
    mouse_sensitivity_set(SENSITIVITIES[id - MENU_SENSITIVITY_BASE]);
    launcher_ini_set("mouse_sens", mouse_sensitivity());
    return;
  }
  if (id >= MENU_MOD_BASE && id < MENU_MOD_BASE + mod_count()) {
    // The patch words are guest memory: the switch runs on the guest side.
    const int index = id - MENU_MOD_BASE;
    if (*mod_left_out(index)) return;  // greyed in the menu: nothing to switch, nothing to store
    const int on = mod_enabled(index) ? 0 : 1;
    if (mods_request_switch(index, on)) launcher_ini_set((std::string("mod_") + mod_key(index)).c_str(), on);
    return;
  }
  switch (id) {
    case MENU_CREATE_SERVER:
    case MENU_JOIN_SERVER:
      id == MENU_CREATE_SERVER ? dialogs_create_server() : dialogs_join_server();
      if (dialogs_open()) dialog_opened();
      dialogs_changed();
      break;
    case MENU_LEAVE_SERVER:
      dialogs_leave_server(net_leave_room);
      if (dialogs_open()) dialog_opened();
      dialogs_changed();
      update_title();
      break;
    case MENU_MOUSE_LOOK:
      s_mouse_look = !s_mouse_look;
      update_capture();
      break;
    case MENU_WIDESCREEN:
      widescreen_set(widescreen_enabled() ? 0 : 1);
      launcher_ini_set("widescreen", widescreen_enabled());
      break;
    case MENU_ABOUT:
      show_about();
      break;
    default:
      break;
  }
}

void window_key(int vk, bool down, bool repeat, bool alt) {
  if (!down) {
    g_input.held_buttons.fetch_and(~key_buttons(vk));
    g_input.held_directions.fetch_and(~key_directions(vk));
    return;
  }
  const bool first = !repeat;
  if (vk == VK_F5 || vk == VK_F6) {
    audio_set_volume(audio_volume() + (vk == VK_F5 ? -10 : 10));
    show_volume_change();
    return;
  }
  if (first) {
    switch (vk) {
      case VK_F3:
        s_status_on.store(!s_status_on.load());
        overlay_redraw();
        return;
      case VK_F4:
        fps_set(fps_current() < 60 ? 60 : 30);
        overlay_redraw();
        return;
      case VK_F7:
        s_mouse_look = !s_mouse_look;
        update_capture();
        return;
      case VK_F9:
        mods_request_memdump(memdump_done);
        return;
      case VK_F11:
        toggle_fullscreen();
        return;
      case VK_RETURN:
        if (alt) {
          toggle_fullscreen();
          return;
        }
        break;
      default:
        break;
    }
  }
  g_input.held_buttons.fetch_or(key_buttons(vk));
  g_input.held_directions.fetch_or(key_directions(vk));
}

std::string about_flowed(const std::vector<std::string>& lines) {
  std::string text;
  bool paragraph_ended = true;
  for (const std::string& line : lines) {
    if (line.empty()) {
      paragraph_ended = true;
      continue;
    }
    if (!text.empty()) text += paragraph_ended ? "\n\n" : " ";
    text += line;
    paragraph_ended = line.back() == '.' || line.back() == '!' || line.back() == '?';
  }
  return text;
}

std::string about_built_on(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const std::string& n : names) {
    if (!n.empty() && std::find(kept.begin(), kept.end(), n) == kept.end()) kept.push_back(n);
  }
  std::string line = "Built on";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    line += i == 0 ? " " : i + 1 == kept.size() ? " and " : ", ";
    line += kept[i];
  }
  return line + ".";
}

void soft_present_compose(const canvas& out, const u32* picture, const char* status) {
  if (out.width < 1 || out.height < 1) return;
  // Source column of every output column, computed once per frame.
  static thread_local std::vector<u16> columns;
  if (columns.size() != static_cast<std::size_t>(out.width)) {
    columns.resize(static_cast<std::size_t>(out.width));
  }
  for (int x = 0; x < out.width; ++x) columns[x] = static_cast<u16>(static_cast<long>(x) * DISPLAY_WIDTH / out.width);
  int prev_sy = -1;
  for (int y = 0; y < out.height; ++y) {
    const int sy = static_cast<int>(static_cast<long>(y) * DISPLAY_HEIGHT / out.height);
    u32* row = out.pixels + static_cast<long>(y) * out.pitch;
    if (sy == prev_sy) {
      std::memcpy(row, row - out.pitch, static_cast<std::size_t>(out.width) * 4);
      continue;
    }
    const u32* src = picture + sy * DISPLAY_WIDTH;
    for (int x = 0; x < out.width; ++x) row[x] = src[columns[x]];
    prev_sy = sy;
  }
  if (status && *status) {
    const int tw = text_width(status);
    fill_rect(out, 4, 4, tw + 12, SOFT_STATUS_BOTTOM, 0x000000);
    draw_text(out, 8, 6, status, STATUS_RGB);
  }
}

bool soft_picture_update(u32* picture) {
  u32 address = 0, stride = 0, format = 0;
  display_get_framebuf(&address, &stride, &format);
  if (address == 0) {
    std::memset(picture, 0, sizeof(u32) * DISPLAY_WIDTH * DISPLAY_HEIGHT);
    return false;
  }
  if (stride < DISPLAY_WIDTH) stride = DISPLAY_WIDTH;
  const u32 bytes = format == 3 ? 4 : 2;
  // Read without the CPU token, as the display shows whatever the memory holds at this moment.
  const u8* src = psp_mem_translate(address, static_cast<u64>(stride) * DISPLAY_HEIGHT * bytes);
  if (!src) return false;
  for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
    const u8* row = src + static_cast<std::size_t>(y) * stride * bytes;
    u32* out = picture + y * DISPLAY_WIDTH;
    if (bytes == 4) {
      for (int x = 0; x < DISPLAY_WIDTH; ++x) {
        u32 c;
        std::memcpy(&c, row + x * 4, 4);
        out[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
      }
    } else {
      for (int x = 0; x < DISPLAY_WIDTH; ++x) {
        u16 v;
        std::memcpy(&v, row + x * 2, 2);
        const u32 c = pixel16_to_rgba8888(v, format);
        out[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
      }
    }
  }
  return true;
}
