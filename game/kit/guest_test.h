// GuestTest: the GoogleTest fixture for translated game code. Each test starts with clean guest
// memory, registers, function table and firmware registry, sp in a free stretch of RAM and the
// callee-saved registers seeded with recognisable values. Neighbours of the code under test
// are faked by guest address (fake_fn) or NID (fake_hle); anything unfaked that the code reaches
// fails the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/kit/kit_core.h"

// A set of guest registers: bit n = general register n, plus hi and lo.
using guest_reg_set = u64;
constexpr guest_reg_set REG_HI = 1ull << 32;
constexpr guest_reg_set REG_LO = 1ull << 33;
constexpr guest_reg_set regs() { return 0; }
template <typename... R>
constexpr guest_reg_set regs(int first, R... rest) {
  return (1ull << first) | regs(rest...);
}

struct guest_fake_options {
  // Caller-saved registers a fake leaves as its body set them; the rest are poisoned.
  guest_reg_set keeps = regs(R_V0);
};

class GuestTest : public ::testing::Test {
 public:
  // Top of the guest stack each test starts with: the end of RAM less a little headroom.
  static constexpr u32 STACK_TOP = 0x09FF0000;
  // Where a0-a3, t0-t9, at, v0/v1, hi and lo land after a fake: 0xDEAD0000 + register number
  // (hi 0xDEAD0020, lo 0xDEAD0021), so a value read after a call it did not survive stands out.
  static constexpr u32 POISON = 0xDEAD0000;

  using fake_options = guest_fake_options;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A fake guest function at `address`: registered in the function table (so dispatch reaches
  // it) and answering the placeholder of an untranslated function of a linked module (so a
  // direct call reaches it). After its body it poisons the caller-saved registers not in
  // `keeps`, then returns through ra as a guest function does (a body that moves ra returns
  // elsewhere).
  void fake_fn(u32 address, std::function<void()> body, fake_options options = {});
  // A fake firmware function; poisons like fake_fn.
  void fake_hle(u32 nid, std::function<void()> body, fake_options options = {});
  // How often the fake at an address (or of a NID) ran.
  u32 calls(u32 address) const;
  u32 hle_calls(u32 nid) const;

  // Runs the guest function at `address` as the host does (ra = 0, a boundary frame), then
  // checks that s0-s7, fp, gp, sp and f20-f31 are what they were.
  void call(u32 address);

  // Ends the current run from inside a fake, without a failure: for code that never returns
  // (the main loop, a thread's wait loop). call() then skips its register check.
  [[noreturn]] static void end_run();

  // Register a module's entries (its generated kit_register_module) before faking anything.
  void register_module(void (*registration)());

  u32& reg(int r) { return guest_regs.r[r]; }
};
