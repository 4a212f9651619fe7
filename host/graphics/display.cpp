// sceDisplay and the frame writer.
#include "host/graphics/display.h"

#include <algorithm>
#include <cstdio>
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
#include "host/platform/time.h"

namespace {

constexpr u32 DEFAULT_STRIDE = 512;

u32 s_fb_addr = 0;
u32 s_fb_stride = DEFAULT_STRIDE;
u32 s_fb_format = 3;
u32 s_mode = 0;
u32 s_width = DISPLAY_WIDTH;
u32 s_height = DISPLAY_HEIGHT;
u64 s_vblank_waits = 0;
u64 s_frames = 0;
u64 s_last_present_us = 0;
u64 s_longest_us = 0;
u32 s_capture[DISPLAY_WIDTH * DISPLAY_HEIGHT];

void note_present() {
  const u64 now = platform::wall_clock_us();
  if (s_last_present_us != 0 && now - s_last_present_us > s_longest_us) s_longest_us = now - s_last_present_us;
  s_last_present_us = now;
}

}  // namespace

void display_init() {
  s_fb_addr = 0;
  s_fb_stride = DEFAULT_STRIDE;
  s_fb_format = 3;
  s_mode = 0;
  s_width = DISPLAY_WIDTH;
  s_height = DISPLAY_HEIGHT;
  s_vblank_waits = 0;
  s_frames = 0;
  s_last_present_us = 0;
  s_longest_us = 0;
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
  note_present();
  ++s_frames;
  s_fb_addr = arg_u32(0);
  s_fb_stride = arg_u32(1) == 0 ? DEFAULT_STRIDE : arg_u32(1);
  s_fb_format = arg_u32(2);
  render_current()->present();
  set_v0(0);
}

// int sceDisplayWaitVblank() -> 0; also sceDisplayWaitVblankStartCB
void sceDisplayWaitVblank() {
  ++s_vblank_waits;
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
  if (address) *address = s_fb_addr;
  if (stride) *stride = s_fb_stride;
  if (format) *format = s_fb_format;
}

void display_frame_stats(u64* frames, u64* longest_us) {
  if (frames) *frames = s_frames;
  if (longest_us) {
    *longest_us = s_longest_us;
    s_longest_us = 0;
  }
}

u64 display_vblank_wait_count() { return s_vblank_waits; }

int display_save_ppm(const char* path) {
  if (s_fb_addr == 0 || path == nullptr) return -1;
  char header[32];
  const int header_len = std::snprintf(header, sizeof(header), "P6\n%d %d\n255\n", DISPLAY_WIDTH, DISPLAY_HEIGHT);
  std::vector<u8> out(static_cast<std::size_t>(header_len) + DISPLAY_WIDTH * DISPLAY_HEIGHT * 3);
  std::copy(header, header + header_len, out.begin());
  u8* p = out.data() + header_len;
  const renderer_ops* ren = render_current();
  const bool captured = ren->capture != nullptr && ren->capture(s_capture) == 0;
  for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
    for (int x = 0; x < DISPLAY_WIDTH; ++x) {
      u32 c;
      if (captured) {
        c = s_capture[y * DISPLAY_WIDTH + x];
      } else {
        const u32 index = static_cast<u32>(x) + static_cast<u32>(y) * s_fb_stride;
        c = s_fb_format == 3 ? psp_load_u32(s_fb_addr + index * 4)
                             : pixel16_to_rgba8888(psp_load_u16(s_fb_addr + index * 2), s_fb_format);
      }
      *p++ = static_cast<u8>(c);
      *p++ = static_cast<u8>(c >> 8);
      *p++ = static_cast<u8>(c >> 16);
    }
  }
  std::string why;
  if (!platform::write_file_atomic(path, out.data(), out.size(), &why)) {
    diag_print("graphics", diag_level::warning, "display: cannot write %s: %s\n", path, why.c_str());
    return -2;
  }
  return 0;
}
