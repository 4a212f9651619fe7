// Shared by the graphics tests: a fresh guest machine per test, display lists written into guest
// memory, and calls of the firmware handlers with their arguments in a0-a3.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle_args.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/kernel_hooks.h"
#include "host/graphics/render.h"

namespace ge_test {

constexpr u32 LIST_ADDR = 0x08800000;
constexpr u32 VERTEX_ADDR = 0x08900000;
constexpr u32 TEXTURE_ADDR = 0x08A00000;
constexpr u32 CLUT_ADDR = 0x08A80000;
constexpr u32 FB_ADDR = 0x04000000;
constexpr u32 DEPTH_ADDR = 0x04110000;

// Argument bits of a float command.
inline u32 f24(float f) {
  u32 bits;
  std::memcpy(&bits, &f, 4);
  return bits >> 8;
}

// Writes command words one after another from a guest address.
struct list_builder {
  u32 start;
  u32 at;
  explicit list_builder(u32 address = LIST_ADDR) : start(address), at(address) {}
  u32 cmd(u32 number, u32 argument = 0) {
    const u32 here = at;
    psp_store_u32(at, number << 24 | (argument & 0xFFFFFF));
    at += 4;
    return here;
  }
  void end() {
    cmd(0x0F);
    cmd(0x0C);
  }
};

// Calls a handler with up to four arguments; returns v0.
template <typename F>
u32 call(F handler, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  handler();
  return guest_regs.r[R_V0];
}

inline u32 enqueue(u32 list, u32 stall = 0, s32 slot = -1) {
  return call(sceGeListEnQueue, list, stall, static_cast<u32>(slot));
}

// Runs the words of a builder as one list ended by FINISH/END.
inline void run(list_builder& b) {
  b.end();
  enqueue(b.start);
}

class GeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_function_table_reset();
    psp_regs_clear();
    graphics_set_kernel_hooks({nullptr, nullptr});
    render_select("software");
    display_init();
    ge_init();
  }
};

// Sets a 480 x 272 RGBA8888 target at FB_ADDR and a depth buffer at DEPTH_ADDR.
inline void target_commands(list_builder& b, u32 format = 3) {
  b.cmd(0x9C, FB_ADDR & 0xFFFFFF);
  b.cmd(0x9D, 512);
  b.cmd(0xD2, format);
  b.cmd(0x9E, DEPTH_ADDR & 0xFFFFFF);
  b.cmd(0x9F, 512);
}

inline u32 fb_pixel(int x, int y) { return psp_load_u32(FB_ADDR + (static_cast<u32>(x) + static_cast<u32>(y) * 512) * 4); }
inline u32 depth_at(int x, int y) { return psp_load_u16(DEPTH_ADDR + (static_cast<u32>(x) + static_cast<u32>(y) * 512) * 2); }

}  // namespace ge_test
