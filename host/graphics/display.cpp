// sceDisplay and the frame writer.
#include "host/graphics/display.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/graphics/kernel_hooks.h"
#include "host/graphics/render.h"
#include "host/platform/file.h"
#include "host/platform/sync.h"
#include "host/platform/time.h"

namespace {

constexpr u32 DEFAULT_STRIDE = 512;

// What the handlers publish for other threads: the window thread shows the frame buffer and
// reads the counters, a run report saves the frame. One lock keeps the address, stride and
// format of one frame-buffer switch together (a frame shown with the address of one switch and
// the format of another would be garbage); it is taken once per frame, never per pixel.
struct shown_frame {
  u32 address = 0;
  u32 stride = DEFAULT_STRIDE;
  u32 format = 3;
  u64 frames = 0;
  u64 last_present_us = 0;  // 0: none yet
  u64 longest_us = 0;       // since the last display_frame_stats
};
platform::mutex s_shown_lock;
shown_frame s_shown;
std::atomic<u64> s_vblank_waits{0};

u32 s_mode = 0;
u32 s_width = DISPLAY_WIDTH;
u32 s_height = DISPLAY_HEIGHT;
u32 s_capture[DISPLAY_WIDTH * DISPLAY_HEIGHT];

shown_frame shown_copy() {
  std::lock_guard<platform::mutex> g(s_shown_lock);
  return s_shown;
}

}  // namespace

void display_init() {
  {
    std::lock_guard<platform::mutex> g(s_shown_lock);
    s_shown = shown_frame{};
  }
  s_vblank_waits.store(0);
  s_mode = 0;
  s_width = DISPLAY_WIDTH;
  s_height = DISPLAY_HEIGHT;
}

// int sceDisplaySetMode(int mode, int width, int height) -> 0
void sceDisplaySetMode() {
  s_mode = arg_u32(0);
  s_width = arg_u32(1);
  s_height = arg_u32(2);
  set_v0(0);
}

// int sceDisplaySetFrameBuf(void* topaddr, int bufferwidth, int pixelformat, int sync) -> 0
void sceDisplaySetFrameBuf() {
  const u64 now = platform::monotonic_us();
  {
    std::lock_guard<platform::mutex> g(s_shown_lock);
    if (s_shown.last_present_us != 0 && now - s_shown.last_present_us > s_shown.longest_us) {
      s_shown.longest_us = now - s_shown.last_present_us;
    }
    s_shown.last_present_us = now;
    ++s_shown.frames;
    s_shown.address = arg_u32(0);
    s_shown.stride = arg_u32(1) == 0 ? DEFAULT_STRIDE : arg_u32(1);
    s_shown.format = arg_u32(2);
  }
  // Outside the lock: the renderer reads the values back through display_get_framebuf.
  render_current()->present();
  set_v0(0);
}

// int sceDisplayWaitVblank() -> 0; also sceDisplayWaitVblankStartCB
void sceDisplayWaitVblank() {
  s_vblank_waits.fetch_add(1, std::memory_order_relaxed);
  graphics_kernel().wait_vblank();
  set_v0(0);
}

void display_register() {
  static const hle_function FUNCTIONS[] = {
      {firmware::sceDisplaySetMode, sceDisplaySetMode},
      {firmware::sceDisplaySetFrameBuf, sceDisplaySetFrameBuf},
      {firmware::sceDisplayWaitVblank, sceDisplayWaitVblank},
      {firmware::sceDisplayWaitVblankStartCB, sceDisplayWaitVblank},
  };
  hle_register_functions(FUNCTIONS);
}

void display_get_framebuf(u32* address, u32* stride, u32* format) {
  const shown_frame f = shown_copy();
  if (address) *address = f.address;
  if (stride) *stride = f.stride;
  if (format) *format = f.format;
}

void display_frame_stats(u64* frames, u64* longest_us) {
  std::lock_guard<platform::mutex> g(s_shown_lock);
  if (frames) *frames = s_shown.frames;
  if (longest_us) {
    *longest_us = s_shown.longest_us;
    s_shown.longest_us = 0;
  }
}

u64 display_vblank_wait_count() { return s_vblank_waits.load(std::memory_order_relaxed); }

int display_save_ppm(const char* path) {
  const shown_frame shown = shown_copy();
  if (shown.address == 0 || path == nullptr) return -1;
  char header[32];
  const int header_len = std::snprintf(header, sizeof(header), "P6\n%d %d\n255\n", DISPLAY_WIDTH, DISPLAY_HEIGHT);
  std::vector<u8> out(static_cast<std::size_t>(header_len) + DISPLAY_WIDTH * DISPLAY_HEIGHT * 3);
  std::copy(header, header + header_len, out.begin());
  u8* p = out.data() + header_len;
  const renderer_ops* ren = render_current();
  const bool captured = ren->capture != nullptr && ren->capture(s_capture) == 0;
  // A game may point the display at an address that is no memory (a freed texture slot's
  // address); such a frame has no picture, and reading it would count as the game's bad accesses.
  const u64 pixel_bytes = shown.format == 3 ? 4 : 2;
  const u64 span = (static_cast<u64>(DISPLAY_HEIGHT - 1) * shown.stride + DISPLAY_WIDTH) * pixel_bytes;
  if (!captured && psp_mem_translate(shown.address, span) == nullptr) return -1;
  for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
    for (int x = 0; x < DISPLAY_WIDTH; ++x) {
      u32 c;
      if (captured) {
        c = s_capture[y * DISPLAY_WIDTH + x];
      } else {
        const u32 index = static_cast<u32>(x) + static_cast<u32>(y) * shown.stride;
        c = shown.format == 3 ? psp_load_u32(shown.address + index * 4)
                              : pixel16_to_rgba8888(psp_load_u16(shown.address + index * 2), shown.format);
      }
      *p++ = static_cast<u8>(c);
      *p++ = static_cast<u8>(c >> 8);
      *p++ = static_cast<u8>(c >> 16);
    }
  }
  std::string why;
  if (!platform::write_file_atomic(path, out.data(), out.size(), &why)) {
    diag_print("graphics", diag_level::warning, "display: cannot write %s: %s\n", platform::printable_path(path).c_str(),
                 why.c_str());
    return -2;
  }
  return 0;
}
