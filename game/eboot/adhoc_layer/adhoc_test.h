#pragma once
// The ad hoc layer tests' fixture: the run-time library's memory routines faked with their
// real effect, a call log of faked neighbours and small helpers over the layer's context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

class AdhocTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Stale bytes below the stack top, so a frame slot read before it is written shows.
    for (u32 a = STACK_TOP - 1024; a < STACK_TOP; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    fake_fn(game::eboot::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(game::eboot::memcpy::address, [] { copy(guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]); });
    fake_fn(game::eboot::memmove::address, [] { copy(guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]); });
    fake_fn(game::eboot::memcmp::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) {
        if (psp_load_u8(guest_regs.r[R_A0] + i) != psp_load_u8(guest_regs.r[R_A1] + i)) guest_regs.r[R_V0] = 1;
      }
    });
  }

  // Ascending copy: right for the layer's overlapping moves, whose destination is below.
  static void copy(u32 dst, u32 src, u32 n) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, psp_load_u8(src + i));
  }

  // A fake that logs its name and the given argument registers.
  void log_fn(u32 address, const std::string& name, std::vector<int> args, u32 v0 = 0) {
    fake_fn(address, [this, name, args, v0] {
      std::string line = name;
      for (int r : args) line += " " + std::to_string(guest_regs.r[r]);
      seen.push_back(line);
      guest_regs.r[R_V0] = v0;
    });
  }

  // Runs a function from one of its inner entries: a stand-in caller opens the function's frame,
  // saves the given registers at their offsets, sets the live registers and dispatches there.
  void enter_at(u32 entry, u32 frame, std::vector<std::pair<int, u32>> saves, std::function<void()> set) {
    constexpr u32 HEAD = 0x08D00000;
    fake_fn(HEAD, [=] {
      kit::frame_open(frame);
      for (const auto& [r, offset] : saves) kit::save(r, offset);
      set();
      psp_dispatch(entry);
    });
    run(HEAD);
  }

  // call() that also checks ra came back as the caller's (0): a frame slot of ra saved or
  // restored wrongly shows here.
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), 0u) << "ra not restored by 0x" << std::hex << address;
  }

  static u32 ctx8(u32 offset) { return psp_load_u8(NET_LAYER_CONTEXT + offset); }
  static u32 ctx32(u32 offset) { return psp_load_u32(NET_LAYER_CONTEXT + offset); }
  static f32 ctxf(u32 offset) { return psp_load_float(NET_LAYER_CONTEXT + offset); }
  static void set8(u32 offset, u32 v) { psp_store_u8(NET_LAYER_CONTEXT + offset, v); }
  static void set32(u32 offset, u32 v) { psp_store_u32(NET_LAYER_CONTEXT + offset, v); }
  static void setf(u32 offset, f32 v) { psp_store_float(NET_LAYER_CONTEXT + offset, v); }

  std::vector<std::string> seen;
};
