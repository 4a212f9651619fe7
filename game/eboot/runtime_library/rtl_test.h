// The fixture of the run-time library's tests: the main executable's registration, guest
// buffers filled from and compared with host bytes, and doubles and singles in registers.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace rtl_test {

// A free stretch of user memory for test data.
constexpr u32 DATA = 0x08A00000;

// The helpers work directly on guest memory and on the global guest_regs, so a test places its
// inputs before it runs guest code and reads the results before a later call overwrites those
// registers.
class RtlTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  static void put(u32 address, const std::vector<u8>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) psp_store_u8(address + static_cast<u32>(i), bytes[i]);
  }
  static std::vector<u8> get(u32 address, u32 size) {
    std::vector<u8> out(size);
    for (u32 i = 0; i < size; ++i) out[i] = static_cast<u8>(psp_load_u8(address + i));
    return out;
  }
  // Copies the terminating zero as well, because the store comes before the check: "ab" writes
  // three bytes and an empty text one. The text must not be null.
  static void put_text(u32 address, const char* text) {
    for (u32 i = 0;; ++i) {
      psp_store_u8(address + i, static_cast<u8>(text[i]));
      if (text[i] == 0) break;
    }
  }
  // Doubles in register pairs, low word first.
  static void set_double(int low_reg, double x) {
    // 1.0 has the bits 0x3FF0000000000000, so low_reg gets 0 and low_reg + 1 gets 0x3FF00000.
    const u64 bits = std::bit_cast<u64>(x);
    guest_regs.r[low_reg] = static_cast<u32>(bits);
    guest_regs.r[low_reg + 1] = static_cast<u32>(bits >> 32);
  }
  static double get_double(int low_reg) {
    return std::bit_cast<double>(static_cast<u64>(guest_regs.r[low_reg]) |
                                 (static_cast<u64>(guest_regs.r[low_reg + 1]) << 32));
  }
  // Lets a test see what comparing doubles hides: 0.0 equals -0.0 and a NaN equals nothing, but
  // their bit patterns differ or match exactly.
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
  // Stores the low word at the lower address, the order load_double reads back.
  static void store_double(u32 address, double x) {
    const u64 bits = std::bit_cast<u64>(x);
    psp_store_u32(address, static_cast<u32>(bits));
    psp_store_u32(address + 4, static_cast<u32>(bits >> 32));
  }
};

}  // namespace rtl_test
