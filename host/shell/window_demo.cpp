// A test program for the window: shows a known 480 x 272 pattern through the display, reads the
// pad every 10 ms as the controller read would, and prints every change of the pad record, the
// volume, the status line switch, the menu's opening and closing and the number of dialogs shown.
// The room dialogs see two listed rooms; the file SKQL_DEMO_PROMPT_FILE names, once made, opens
// the text prompt (the file is removed), whose end prints "prompt <state> <text>"; with
// SKQL_DEMO_FULLSCREEN=1 the window starts full screen. "--expect FILE" writes the 2x picture of
// the pattern instead.
// "--gl-frame [SECONDS [still]]" shows a recorded frame through the OpenGL renderer instead (with
// "still" only once), and "--expect-gl FILE" writes its 2x picture.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/render.h"
#include "host/graphics/render_gl.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/time.h"
#include "host/platform/window_dialog.h"
#include "host/shell/ctrl.h"
#include "host/shell/gamepad_input.h"
#include "host/shell/host_window.h"
#include "host/shell/room_service.h"
#include "host/shell/text_prompt.h"

namespace {

// The prompt's request file, made by the test driving the window: a file works the same on
// every system the demo runs on.
bool prompt_requested() {
  static const std::string path = platform::env_get("SKQL_DEMO_PROMPT_FILE");
  return !path.empty() && platform::file_exists(path) && platform::remove_file(path);
}

int demo_rooms(room_list_item* entries, int capacity) {
  const room_list_item rooms[] = {
      {"SK-4K7Q", "Hunters of the north", 3, 1, 1, 60, 42},
      {"SK-B2C9", "Open hall", 1, 0, 0, 30, -1},
  };
  int n = 0;
  for (; n < capacity && n < 2; ++n) entries[n] = rooms[n];
  return n;
}

// A relay that takes its time to refuse, so the window shows the operation under way.
int demo_no_room(const char*, int, char* message, std::size_t capacity) {
  platform::sleep_us(300000);
  std::snprintf(message, capacity, "%s", "The internet server: not reachable from this test.");
  return -1;
}

constexpr u32 FRAMEBUFFER = 0x04000000;
constexpr u32 STRIDE = 512;

// 0xAABBGGRR, distinct in every pixel of a 2 x 2 block's neighbourhood.
u32 pattern(int x, int y) {
  const u32 r = static_cast<u32>(x * 7) & 0xFF, g = static_cast<u32>(y * 5 + x) & 0xFF, b = static_cast<u32>(x ^ y) & 0xFF;
  return 0xFF000000u | b << 16 | g << 8 | r;
}

// The OpenGL frame: sprites drawn in this order, with one-pixel rows and columns and corner pixels
// that show a picture moved or flipped by a single guest pixel.
struct gl_rect {
  int x0, y0, x1, y1;
  u32 color;
};
constexpr gl_rect GL_FRAME[] = {
    {0, 0, 480, 272, 0xFF303030},     {40, 30, 200, 120, 0xFF0000FF},  {201, 30, 202, 120, 0xFFFF0000},
    {40, 121, 200, 122, 0xFF00FF00}, {300, 150, 479, 271, 0xFFFFFFFF}, {0, 271, 1, 272, 0xFFFF00FF},
    {479, 0, 480, 1, 0xFFFFFF00},
};

u32 gl_pattern(int x, int y) {
  u32 c = 0;
  for (const gl_rect& r : GL_FRAME) {
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) c = r.color;
  }
  return c;
}

int write_expected(const char* path, u32 (*picture)(int, int)) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 1;
  std::fprintf(f, "P6\n%d %d\n255\n", DISPLAY_WIDTH * 2, DISPLAY_HEIGHT * 2);
  std::vector<u8> row(DISPLAY_WIDTH * 2 * 3);
  for (int y = 0; y < DISPLAY_HEIGHT * 2; ++y) {
    for (int x = 0; x < DISPLAY_WIDTH * 2; ++x) {
      const u32 c = picture(x / 2, y / 2);
      row[x * 3] = c & 0xFF;
      row[x * 3 + 1] = (c >> 8) & 0xFF;
      row[x * 3 + 2] = (c >> 16) & 0xFF;
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

// The display on the RGBA8888 framebuffer at FRAMEBUFFER and the window at scale 2: 0, or -1
// after printing "no window".
int open_display_and_window(const char* keys) {
  display_init();
  guest_regs.r[R_A0] = FRAMEBUFFER;
  guest_regs.r[R_A1] = STRIDE;
  guest_regs.r[R_A2] = 3;
  sceDisplaySetFrameBuf();
  window_configure(platform::env_flag("SKQL_DEMO_FULLSCREEN"), 0, 0, keys);
  if (window_start(2) == 0) return 0;
  std::printf("no window\n");
  return -1;
}

// Prints "<what> <value>" when the value differs from *last, which it then becomes.
void print_change(const char* what, int value, int* last) {
  if (value == *last) return;
  *last = value;
  std::printf("%s %d\n", what, value);
}

// After a request: opens the text prompt; once it ends prints its state and text.
void prompt_step(bool* prompting) {
  if (prompt_requested()) {
    const u16 initial[] = {'S', 'k', 'a', 'r', 'n', 0};
    *prompting = window_prompt_open("Hunter name:", initial, 15) == 0;
    std::printf("prompt %s\n", *prompting ? "open" : "refused");
  }
  u16 typed[129];
  const int got = *prompting ? window_prompt_poll(typed, 129) : -1;
  if (got == -1) return;
  *prompting = false;
  std::string text;
  for (int i = 0; i < got; ++i) text += typed[i] < 128 ? static_cast<char>(typed[i]) : '?';
  std::printf("prompt %d %s\n", prompt_state_now(), text.c_str());
}

// Where the dialogs are the system's own windows (Windows) rather than panels in the picture.
void say_dialogs() {
  if (platform::window_dialogs_native()) std::printf("system dialogs\n");
}

// Makes the window's OpenGL context current on a thread of its own (as the render thread would),
// clears to opaque red and swaps: prints "gl ok <version>" or "gl failed".
int gl_smoke() {
  window_configure(false, 0, 0, nullptr);
  if (window_start(1) != 0) {
    std::printf("no window\n");
    return 3;
  }
  const gl_context_ops ops = window_gl_context_ops();
  int result = 1;
  std::thread render([&] {
    if (ops.make_current(ops.user) != 0) return;
    using clear_color_fn = void (*)(float, float, float, float);
    using clear_fn = void (*)(unsigned);
    using get_string_fn = const unsigned char* (*)(unsigned);
    auto clear_color = reinterpret_cast<clear_color_fn>(ops.get_proc(ops.user, "glClearColor"));
    auto clear = reinterpret_cast<clear_fn>(ops.get_proc(ops.user, "glClear"));
    auto get_string = reinterpret_cast<get_string_fn>(ops.get_proc(ops.user, "glGetString"));
    if (!clear_color || !clear || !get_string) return;
    int w = 0, h = 0;
    ops.size(ops.user, &w, &h);
    clear_color(1.0f, 0.0f, 0.0f, 1.0f);
    clear(0x00004000);  // GL_COLOR_BUFFER_BIT
    ops.swap(ops.user);
    std::printf("gl ok %dx%d %s\n", w, h, reinterpret_cast<const char*>(get_string(0x1F02)));  // GL_VERSION
    result = 0;
  });
  render.join();
  if (result != 0) std::printf("gl failed\n");
  std::fflush(stdout);
  platform::sleep_us(1000000);  // time for a screenshot
  return result;
}

// Opens the OpenGL renderer on the window at scale 2, records GL_FRAME into the framebuffer's
// target and presents it every 16 ms (only once with `still`: no frame shows the overlay after): prints "gl failed", or "ready" after the first present,
// "capture ok" (or "capture differs N" pixels) once a capture of the shown frame came back, and
// every change of the status line switch, the menu's opening and the dialogs shown.
int gl_frame(int seconds, bool still) {
  if (psp_mem_init() != 0) return 1;
  if (open_display_and_window(nullptr) != 0) return 3;
  if (render_gl_open() != 0) {
    std::printf("gl failed\n");
    return 1;
  }
  const renderer_ops* gl = render_current();
  ge_render_state s{};
  s.scissor_x2 = DISPLAY_WIDTH - 1;
  s.scissor_y2 = DISPLAY_HEIGHT - 1;
  s.shade_mode = 1;
  gl->set_target(FRAMEBUFFER, STRIDE, 3);
  for (const gl_rect& r : GL_FRAME) {
    const auto x0 = static_cast<f32>(r.x0), y0 = static_cast<f32>(r.y0), x1 = static_cast<f32>(r.x1), y1 = static_cast<f32>(r.y1);
    const render_vertex v[2] = {{r.x0, r.y0, r.color, 0, 0, 0, 0, 1, x0, y0}, {r.x1, r.y1, r.color, 0, 0, 0, 0, 1, x1, y1}};
    gl->draw(GE_PRIM_SPRITES, v, 2, &s);
  }
  std::vector<u32> shown(DISPLAY_WIDTH * DISPLAY_HEIGHT);
  render_gl_capture(shown.data());  // asks for the frames shown from now on
  gl->present();
  say_dialogs();
  std::printf("ready\n");
  bool captured = false;
  int last_status = -1;
  int last_menu = 0;
  int last_dialogs = 0;
  bool prompting = false;
  const u64 end = platform::monotonic_us() + static_cast<u64>(seconds) * 1000000;
  while (!window_closed() && platform::monotonic_us() < end) {
    if (!still) gl->present();
    if (!captured && render_gl_capture(shown.data()) == 0) {
      captured = true;
      int differ = 0;
      for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
        for (int x = 0; x < DISPLAY_WIDTH; ++x) differ += shown[static_cast<std::size_t>(y * DISPLAY_WIDTH + x)] != gl_pattern(x, y);
      }
      if (differ == 0) {
        std::printf("capture ok\n");
      } else {
        std::printf("capture differs %d\n", differ);
      }
    }
    print_change("status", window_status_line_on(), &last_status);
    print_change("menu", window_menu_shown(), &last_menu);
    print_change("dialogs", window_dialogs_shown(), &last_dialogs);
    prompt_step(&prompting);
    std::fflush(stdout);
    platform::sleep_us(16000);
  }
  std::printf("end\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--expect") == 0) return write_expected(argv[2], pattern);
  if (argc >= 3 && std::strcmp(argv[1], "--expect-gl") == 0) return write_expected(argv[2], gl_pattern);
  if (argc >= 2 && std::strcmp(argv[1], "--gl") == 0) return gl_smoke();
  if (argc >= 2 && std::strcmp(argv[1], "--gl-frame") == 0) {
    return gl_frame(argc >= 3 ? std::atoi(argv[2]) : 20, argc >= 4 && std::strcmp(argv[3], "still") == 0);
  }
  const char* keys = argc >= 2 ? argv[1] : nullptr;
  const int seconds = argc >= 3 ? std::atoi(argv[2]) : 20;
  if (psp_mem_init() != 0) return 1;
  for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
    for (int x = 0; x < DISPLAY_WIDTH; ++x) psp_store_u32(FRAMEBUFFER + (y * STRIDE + x) * 4, pattern(x, y));
  }
  window_set_room_service({[] { return 1; }, demo_no_room, nullptr, demo_rooms, nullptr});
  if (open_display_and_window(keys) != 0) return 3;
  gamepad_init();
  say_dialogs();
  std::printf("ready\n");
  std::fflush(stdout);
  u32 last_buttons = ~0u;
  u8 last_x = 0, last_y = 0;
  int last_volume = -1;
  int last_status = -1;
  int last_menu = 0;
  int last_dialogs = 0;
  bool prompting = false;
  const u64 end = platform::monotonic_us() + static_cast<u64>(seconds) * 1000000;
  while (!window_closed() && platform::monotonic_us() < end) {
    u32 buttons;
    u8 x, y;
    ctrl_read_pad(&buttons, &x, &y);
    if (buttons != last_buttons || x != last_x || y != last_y) {
      std::printf("pad %08X %u %u\n", buttons, x, y);
      last_buttons = buttons;
      last_x = x;
      last_y = y;
    }
    print_change("volume", audio_volume(), &last_volume);
    print_change("status", window_status_line_on(), &last_status);
    print_change("menu", window_menu_shown(), &last_menu);
    print_change("dialogs", window_dialogs_shown(), &last_dialogs);
    prompt_step(&prompting);
    std::fflush(stdout);
    platform::sleep_us(10000);
  }
  std::printf("end\n");
  return 0;
}
