// The area record base: the update runs the installed state handler, the destructors walk the
// class tables down and answer this.
#include <gtest/gtest.h>

#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

// Stored only as a non-zero handler word. The call through the member pointer is faked, so nothing
// runs at this address.
constexpr u32 HANDLER_FN = 0x09C00000;

using AreaBaseTest = AreaPropTest;

TEST_F(AreaBaseTest, UpdateRunsTheSetHandlerOnTheRecord) {
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x100);
  fake_fn(game::eboot::member_function_pointer_call::address, [] {
    // The update hands over the record as this in a0, and in t9 the address of the handler words,
    // not their contents.
    EXPECT_EQ(guest_regs.r[R_A0], RECORD);
    EXPECT_EQ(guest_regs.r[R_T9], RECORD + AREA_SUB_RECORD_HANDLER);
  });
  reg(R_A0) = RECORD;
  run(lt::area_sub_record_update::address);
  EXPECT_EQ(calls(game::eboot::member_function_pointer_call::address), 1u);
}

// Two runs on one record: with a cleared handler the call must not happen, then with only the word
// at +8 set it must happen once.
TEST_F(AreaBaseTest, UpdateLeavesARecordWithoutHandlerAlone) {
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0);
  fake_fn(game::eboot::member_function_pointer_call::address, [] { ADD_FAILURE() << "called"; });
  reg(R_A0) = RECORD;
  run(lt::area_sub_record_update::address);
  // A single set word is enough.
  psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8, HANDLER_FN);
  // The fake that fails the test has to be replaced before the second run, where the call is
  // expected.
  fake_fn(game::eboot::member_function_pointer_call::address, [] {});
  reg(R_A0) = RECORD;
  run(lt::area_sub_record_update::address);
  EXPECT_EQ(calls(game::eboot::member_function_pointer_call::address), 1u);
}

// Both destructors end on the same table, so one expected value serves the two. A null record is
// answered with 0.
TEST_F(AreaBaseTest, DestructorsInstallTheBaseTablesAndAnswerThis) {
  struct Case {
    u32 fn, expected_table;
  };
  for (const Case& c : {Case{lt::area_sub_record_destruct::address, AREA_PROP_NODE_END_VTABLE},
                        Case{lt::render_queue_node_destruct::address, AREA_PROP_NODE_END_VTABLE}}) {
    // A value that is neither table makes the store visible.
    psp_store_u32(RECORD, 0x12345678);
    reg(R_A0) = RECORD;
    // Both destructors ignore a1, so a non-zero value must change nothing.
    reg(R_A1) = 1;
    run(c.fn);
    EXPECT_EQ(psp_load_u32(RECORD), c.expected_table);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 0x77770004u) << "only the table word is written";
    reg(R_A0) = 0;
    run(c.fn);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

// Compares the 35 words from +4 up to +140 with a snapshot taken before the call, so a stray write
// in that range shows up.
TEST_F(AreaBaseTest, BaseDestructorTouchesOnlyTheTableWord) {
  std::vector<u32> before;
  for (u32 a = RECORD + 4; a < RECORD + 144; a += 4) before.push_back(psp_load_u32(a));
  reg(R_A0) = RECORD;
  run(lt::area_sub_record_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  for (u32 a = RECORD + 4, i = 0; a < RECORD + 144; a += 4, ++i) EXPECT_EQ(psp_load_u32(a), before[i]);
}

TEST_F(AreaBaseTest, NoopReturnsAtOnce) {
  reg(R_A0) = RECORD;
  // The empty method must leave v0 as it found it, so a marker goes in first.
  reg(R_V0) = 0x55;
  run(lt::area_sub_record_noop::address);
  EXPECT_EQ(reg(R_V0), 0x55u);
}

}  // namespace
