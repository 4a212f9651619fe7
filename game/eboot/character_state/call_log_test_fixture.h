// A GuestTest whose fakes log their calls as "name a1 a2 ..." (arguments as signed numbers),
// optionally checking the object in a0, so that a test compares the whole call sequence.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"

class CallLogTest : public GuestTest {
 protected:
  using Log = std::vector<std::string>;

  void SetUp() override {
    GuestTest::SetUp();
    // Stale words below the stack: a frame slot read before it is written shows.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xBAD00000 + i);
  }

  // GuestTest::call, also checking that the body returned with the ra it was given.
  void call(u32 address) {
    GuestTest::call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }

  // A fake at `address` that logs `name` with a1 .. a(n) (t0 .. for n above 3), checks a0
  // against `object` when that is not 0, then runs `more`.
  void log_fn(u32 address, const char* name, int n, u32 object, std::function<void()> more = nullptr) {
    fake_fn(address, [this, name, n, object, more] {
      if (object != 0) {
        EXPECT_EQ(reg(R_A0), object) << name;
      }
      std::string s = name;
      for (int i = 1; i <= n; ++i) s += " " + std::to_string(static_cast<s32>(reg(i < 4 ? R_A0 + i : R_T0 + i - 4)));
      log.push_back(s);
      if (more) more();
    });
  }

  Log log;
};
