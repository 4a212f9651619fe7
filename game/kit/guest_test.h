// GuestTest: the GoogleTest fixture for translated game code. Each test starts with clean guest
// memory, registers, function table and firmware registry, sp in a free stretch of RAM and the
// callee-saved registers seeded with recognisable values. A body under test is entered as the
// game enters it: ra holds a return point of the fixture's, the stack below sp holds a pattern
// (but for the words the test wrote there itself), and its frame is checked after it returns. Neighbours of the code under test are faked by guest
// address (fake_fn) or NID (fake_hle); anything unfaked that the code reaches fails the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// One call a logging fake took (see GuestTest::fake_logged and fake_hle_logged): the callee (a
// guest address, or a NID when `firmware`), its name when the fake was given one, the return
// address the caller passed, the eight integer argument registers (a0-a3, t0-t3) and the first
// four float ones (f12-f15) as they were on entry.
struct guest_call {
  u32 fn = 0;
  bool firmware = false;
  std::string name;
  u32 ra = 0;
  u32 a[8] = {};
  f32 f[4] = {};
  u32 arg(int n) const { return a[n]; }
};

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
  // The return address call() enters a body with: no guest code lives there, so a body that
  // returns anywhere else (ra restored from the wrong word, or not saved across a call) fails.
  static constexpr u32 RETURN_POINT = 0x0C0FFEE8;
  // How much of the dead stack below sp call() fills with the pattern (and SetUp below
  // STACK_TOP).
  static constexpr u32 STACK_FILL = 0x4000;

  using fake_options = guest_fake_options;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A fake guest function at `address`: registered in the function table (so dispatch reaches
  // it) and answering the placeholder of an untranslated function of a linked module (so a
  // direct call reaches it). A fake reached through a return address no call expects (a return,
  // or a tail call through a wrong ra) fails with both addresses. After its body it poisons the
  // caller-saved registers not in `keeps`, then returns through ra as a guest function does (a
  // body that moves ra returns elsewhere).
  void fake_fn(u32 address, std::function<void()> body, fake_options options = {});
  // A fake firmware function; poisons like fake_fn.
  void fake_hle(u32 nid, std::function<void()> body, fake_options options = {});
  // A fake that logs each call it takes in call_log (callee, `name`, ra, argument registers) before
  // it runs `body`, so a test reads what a body called, in order and with what, from one log.
  void fake_logged(u32 address, const char* name = "", std::function<void()> body = {}, fake_options options = {});
  // The same for a firmware function: its calls go into the one call_log (fn = the NID, firmware
  // set), so the order of guest calls and firmware calls reads from one log.
  void fake_hle_logged(u32 nid, const char* name = "", std::function<void()> body = {}, fake_options options = {});
  // The callees of call_log in order, and their names.
  std::vector<u32> logged_fns() const;
  std::vector<std::string> logged_names() const;
  // Every call the logging fakes took since SetUp (or the test's last clear()).
  std::vector<guest_call> call_log;

  // How often the fake at an address (or of a NID) ran.
  u32 calls(u32 address) const;
  u32 hle_calls(u32 nid) const;

  // Runs the guest function at `address` as a guest caller does: ra = RETURN_POINT inside a
  // boundary frame, the stack below sp filled with the pattern (see stack_pattern). Then checks that it returned to
  // RETURN_POINT through ra and that s0-s7, fp, gp, sp and f20-f31 are what they were; each
  // failure names what moved.
  void call(u32 address);
  // Runs it as the runtime starts a guest thread (or calls a guest callback): ra = 0 and the
  // stack as it is, where a return goes back to the host whatever ra holds. Checks the
  // callee-saved registers as call() does.
  void call_as_thread_start(u32 address);

  // The word the last fill of the dead stack (call()'s, or SetUp's before any call) gave
  // `address`: 0x5xxxxxxx, odd, no byte zero, different for every word of the fill and for every
  // callee, so it is no guest pointer, no small float, and no two unset slots compare equal. A
  // word the test wrote into below sp since the last run is not filled: it stays as the test left
  // it (until a run writes it).
  static u32 stack_pattern(u32 address);
  // Stores a word below sp that the next call() keeps as the test's. A plain store is kept as
  // well when it changes the word, but one of the value an earlier run left there changes
  // nothing the fixture can see, and the fill would replace it: use this for such presets.
  static void stack_store(u32 address, u32 value);

  // Fills guest memory [address, address + bytes) with the record pattern (record_pattern(a) at
  // each word, words of the stack's kind): for records whose fields the test then sets, so that a
  // field the body should store but drops, or one it reads unset, shows a pattern, not a zero.
  static void pattern_fill(u32 address, u32 bytes);
  static u32 record_pattern(u32 address);

  // This test makes bad guest accesses on purpose (a body's own guard against one, say): without
  // it, a test whose guest code read or wrote outside guest memory fails at its end.
  void allow_bad_accesses();

  // This test unbalances the stack on purpose (a body's own check of a callee that leaks a
  // frame, say): without it, a body that returns, or a callee that comes back, with sp elsewhere
  // than it was entered with (a frame handed over to a run-on counts as released by the routine
  // that releases it) fails the test at its end, naming the function and the difference.
  void allow_unbalanced_stack();

  // Ends the current run from inside a fake, without a failure: for code that never returns
  // (the main loop, a thread's wait loop). call() then skips its register check.
  [[noreturn]] static void end_run();

  // Register a module's entries (its generated kit_register_module) before faking anything.
  void register_module(void (*registration)());

  u32& reg(int r) { return guest_regs.r[r]; }

  // The symbol table whose names a failure gives a function address (the game's own by default).
  virtual const char* symbol_table() const;
};
