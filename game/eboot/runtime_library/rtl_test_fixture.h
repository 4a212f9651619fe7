// The fixture of the run-time library's tests: the main executable's registration, guest
// buffers filled from and compared with host bytes, and doubles and singles in registers.
#pragma once
#include "game_records/eboot/globals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "game/eboot/runtime_library/nids.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace rtl_test {

// A free stretch of user memory for test data.
constexpr u32 DATA = 0x08A00000;

class RtlTest : public GuestTest {
 protected:
  // A break for the library heap (sbrk_reent faked over a stretch of user memory).
  static constexpr u32 BREAK_START = 0x08C00004;  // deliberately off the chunk alignment
  static constexpr u32 BREAK_LIMIT = 0x09000000;
  u32 heap_break = BREAK_START;
  u32 heap_break_limit = BREAK_LIMIT;  // lower it to make the heap run out
  u32 heap_record = 0;                 // when set, the record every break request must carry

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  // The heap's globals as the game's data image has them, the break faked, and the interrupt
  // suspension faked as the firmware nests it.
  void use_heap() {
    for (u32 i = 0; i < 128; ++i) {
      psp_store_u32(HEAP_BINS + 8 * i + 8, HEAP_BINS + 8 * i);
      psp_store_u32(HEAP_BINS + 8 * i + 12, HEAP_BINS + 8 * i);
    }
    psp_store_u32(0x0893365c, 0xFFFFFFFFu);  // no break base yet
    psp_store_u32(0x08933660, 0x20000);      // trim threshold
    fake_hle(nid::SUSPEND, [this] { guest_regs.r[R_V0] = suspend_depth++ == 0 ? 1u : 0u; });
    fake_hle(nid::RESUME, [this] {
      if (suspend_depth > 0) --suspend_depth;
      if (guest_regs.r[R_A0] != 0) suspend_depth = 0;
      guest_regs.r[R_V0] = 0;
    });
    fake_fn(0x0880e430, [this] {
      if (heap_record != 0) {
        EXPECT_EQ(guest_regs.r[R_A0], heap_record);
      }
      const u32 next = heap_break + guest_regs.r[R_A1];
      if (next < BREAK_START || next > heap_break_limit) {
        guest_regs.r[R_V0] = 0xFFFFFFFFu;
        return;
      }
      guest_regs.r[R_V0] = heap_break;
      heap_break = next;
    });
  }
  int suspend_depth = 0;

  // A frame slot: the register a body saves there and restores from it at its exit.
  using Slot = std::pair<int, u32>;
  // Runs a body from `entry`, one of its inner entries, as if it had come there on its own:
  // a caller opens the body's frame of `frame` bytes below sp, fills the slots the exit
  // restores from (ra and the callee-saved registers as the caller has them, floats in
  // `float_slots`), lets `at_entry` set the registers and frame fields the entry expects, and
  // jumps there. Runs under call(), so the exit must give back every callee-saved register.
  void enter_inner(u32 entry, u32 frame, const std::vector<Slot>& slots, const std::vector<Slot>& float_slots,
                   const std::function<void()>& at_entry) {
    static constexpr u32 CALLER = 0x08A0FFF0;
    fake_fn(CALLER, [=] {
      guest_regs.r[R_SP] -= frame;
      const u32 sp = guest_regs.r[R_SP];
      for (const auto& [r, offset] : slots) psp_store_u32(sp + offset, guest_regs.r[r]);
      for (const auto& [f, offset] : float_slots) psp_store_float(sp + offset, guest_regs.f[f]);
      at_entry();
      psp_dispatch(entry);
    }, {regs(R_V0, R_V1)});
    call(CALLER);
  }
  static void put(u32 address, const std::vector<u8>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) psp_store_u8(address + static_cast<u32>(i), bytes[i]);
  }
  static std::vector<u8> get(u32 address, u32 size) {
    std::vector<u8> out(size);
    for (u32 i = 0; i < size; ++i) out[i] = static_cast<u8>(psp_load_u8(address + i));
    return out;
  }
  static void put_text(u32 address, const char* text) {
    for (u32 i = 0;; ++i) {
      psp_store_u8(address + i, static_cast<u8>(text[i]));
      if (text[i] == 0) break;
    }
  }
  // Doubles in register pairs, low word first.
  static void set_double(int low_reg, double x) {
    const u64 bits = std::bit_cast<u64>(x);
    guest_regs.r[low_reg] = static_cast<u32>(bits);
    guest_regs.r[low_reg + 1] = static_cast<u32>(bits >> 32);
  }
  static double get_double(int low_reg) {
    return std::bit_cast<double>(static_cast<u64>(guest_regs.r[low_reg]) |
                                 (static_cast<u64>(guest_regs.r[low_reg + 1]) << 32));
  }
  static u64 get_bits(int low_reg) {
    return static_cast<u64>(guest_regs.r[low_reg]) | (static_cast<u64>(guest_regs.r[low_reg + 1]) << 32);
  }
  static void set_bits(int low_reg, u64 bits) {
    guest_regs.r[low_reg] = static_cast<u32>(bits);
    guest_regs.r[low_reg + 1] = static_cast<u32>(bits >> 32);
  }
  static void set_float_bits(int n, u32 bits) { guest_regs.f[n] = std::bit_cast<f32>(bits); }
  static u32 float_bits(int n) { return std::bit_cast<u32>(guest_regs.f[n]); }
  static double load_double(u32 address) {
    return std::bit_cast<double>(static_cast<u64>(psp_load_u32(address)) |
                                 (static_cast<u64>(psp_load_u32(address + 4)) << 32));
  }
  static void store_double(u32 address, double x) {
    const u64 bits = std::bit_cast<u64>(x);
    psp_store_u32(address, static_cast<u32>(bits));
    psp_store_u32(address + 4, static_cast<u32>(bits >> 32));
  }
};

}  // namespace rtl_test
