// The show-select task's entry: it returns at once and touches nothing.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/show_select.h"

namespace {

// Fills 16 guest words with a numbered pattern, runs the entry by its address, then checks that
// a0, v0 and the pattern came through unchanged.
class ShowSelectTaskTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::show_select::kit_register_module);
  }
};

TEST_F(ShowSelectTaskTest, EntryChangesNothing) {
  constexpr u32 TASK = 0x08C00000;
  for (u32 i = 0; i < 16; ++i) psp_store_u32(TASK + 4 * i, 0x11110000 + i);
  // Zero and all ones join the block's address so the result can't hinge on a0 pointing at the
  // pattern.
  for (u32 a0 : {TASK, 0u, 0xFFFFFFFFu}) {
    reg(R_A0) = a0;
    // Set again on each pass, so a write to v0 shows up for the a0 value that caused it.
    reg(R_V0) = 0xABCD;
    call(game::show_select::show_select_task_entry::address);
    EXPECT_EQ(reg(R_V0), 0xABCDu);
    EXPECT_EQ(reg(R_A0), a0);
  }
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(TASK + 4 * i), 0x11110000 + i);
}

}  // namespace
