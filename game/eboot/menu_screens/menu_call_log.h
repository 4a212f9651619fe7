// A log of the calls a drawing routine makes, for the menu tests: each faked callee appends its
// name and the registers (or stack words) the test asks for, so one expected list shows the
// order and the arguments of a whole drawing.
#pragma once

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test_fixture.h"

class MenuLogTest : public MenuTest {
 protected:
  // Register numbers at or above STACK_WORD name the caller's stack word (n - STACK_WORD).
  static constexpr int STACK_WORD = 100;

  // Fakes `address`, logging "what r1 r2 ..." and returning `result` in v0.
  void log_fn(u32 address, const char* what, std::vector<int> regs, u32 result = 0) {
    log_fn_in(address, what, regs, result, false);
  }
  // The same for a callee that takes the drawing context in a0: a0 must be `context`.
  void log_ctx_fn(u32 address, const char* what, std::vector<int> regs, u32 result = 0) {
    log_fn_in(address, what, regs, result, true);
  }
  // The same for a callee that takes the text system in a0: a0 must be `text_system`.
  void log_text_fn(u32 address, const char* what, std::vector<int> regs, u32 result = 0) {
    fake_fn(address, [this, what, regs, result] {
      EXPECT_EQ(reg(R_A0), text_system) << what;
      log_line(what, regs, result);
    });
  }
  void log_fn_in(u32 address, const char* what, std::vector<int> regs, u32 result, bool with_context) {
    fake_fn(address, [this, what, regs, result, with_context] {
      if (with_context) {
        EXPECT_EQ(reg(R_A0), context) << what;
      }
      log_line(what, regs, result);
    });
  }
  void log_line(const char* what, const std::vector<int>& regs, u32 result) {
    std::string l = what;
    for (int r : regs) {
      const u32 v = r >= STACK_WORD ? psp_load_u32(reg(R_SP) + 4 * static_cast<u32>(r - STACK_WORD)) : reg(r);
      l += " " + std::to_string(static_cast<s32>(v));
    }
    seen.push_back(l);
    reg(R_V0) = result;
  }
  // call() and the return address restored: the run must come back with ra as it went in.
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
  }
  std::vector<std::string> seen;
  u32 context = 0;      // what log_ctx_fn's callees expect in a0
  u32 text_system = 0;  // and log_text_fn's
};
