#pragma once
// The session core tests' fixture: the run-time library's memory routines faked with their real
// effect, byte helpers over guest memory and a call log of faked neighbours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/netsess/net_link_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

class SessionCoreTest : public LineLogTest {
 protected:
  void SetUp() override {
    LineLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(game::eboot::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(game::eboot::memcpy::address, [] { copy(guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]); });
    fake_fn(game::eboot::memmove::address, [] {
      const u32 dst = guest_regs.r[R_A0], src = guest_regs.r[R_A1], n = guest_regs.r[R_A2];
      std::vector<u8> held(n);
      for (u32 i = 0; i < n; ++i) held[i] = psp_load_u8(src + i);
      for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, held[i]);
    });
    fake_fn(game::eboot::memcmp::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) {
        if (psp_load_u8(guest_regs.r[R_A0] + i) != psp_load_u8(guest_regs.r[R_A1] + i)) guest_regs.r[R_V0] = 1;
      }
    });
  }

  static void copy(u32 dst, u32 src, u32 n) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, psp_load_u8(src + i));
  }
  static void put(u32 at, std::vector<u8> bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(at + i, bytes[i]);
  }
  static std::vector<u8> get(u32 at, u32 n) {
    std::vector<u8> out(n);
    for (u32 i = 0; i < n; ++i) out[i] = psp_load_u8(at + i);
    return out;
  }
  static void fill(u32 at, u32 n, u8 value) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(at + i, value);
  }
  static u32 be16(u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); }

  // A fake that logs its name and the given argument registers, and answers v0.
  void log_fn(u32 address, const std::string& name, std::vector<int> args = {}, u32 v0 = 0) {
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

  // call() that also checks ra came back as the caller's (0).
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }

  std::vector<std::string> seen;
};
