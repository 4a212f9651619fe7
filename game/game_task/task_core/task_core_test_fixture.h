// The fixture of the task core's tests: the overlay and the main executable registered, run(), a
// call that also checks ra came back (a lost restore), and views of call_log by callee.
#pragma once

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

class TaskCoreTest : public GuestTest {
 protected:
  // A word of the caller's frame above the stack top, where a fixture presets one.
  static constexpr u32 CALLER_WORD = 0x0BADF00C;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_task::kit_register_module);
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
  // The calls of `fn` in call_log, in order; argument register n (0-7: a0-a3, t0-t3) of each.
  std::vector<guest_call> calls_of(u32 fn) const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log) {
      if (c.fn == fn) out.push_back(c);
    }
    return out;
  }
  std::vector<u32> args_of(u32 fn, int n) const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == fn) out.push_back(c.arg(n));
    }
    return out;
  }
  // Drops the calls of `fn` from call_log, keeping the others.
  void forget(u32 fn) {
    std::erase_if(call_log, [fn](const guest_call& c) { return c.fn == fn; });
  }
};
