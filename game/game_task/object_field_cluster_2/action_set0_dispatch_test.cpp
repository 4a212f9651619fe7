/*
 * Checks how the action set 0 dispatcher turns a character's action number into a handler call.
 * Each test writes a code address into a slot of the guest's action table, stores the number in
 * the character's byte at 665 and runs the dispatcher for one frame. The handlers are replaced by
 * logging fakes and cx_object_update by a fake that captures its arguments, so what a test reads
 * back is which of them ran and with which registers. The table slot has to be filled before the
 * call, and the logs describe the latest dispatch alone. The fakes also check the stack frame
 * while it is open, and dispatch() checks that it is closed afterwards.
 */
#include "game/game_task/object_fields/pc_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// The address 16 bytes after the last case entry, 0x09a9b0b4, so it continues the spacing of
// CASES. A slot holding it leads to the default case instead of a handler.
constexpr u32 EMPTY_SLOT = 0x09a9b0c4;
constexpr u32 NONE = 0xFFFFFFFF;  // the entry passes no variant: a1 stays as it arrived
// A marker far outside the variants in CASES, which run from 0 to 9. Finding it in a handler's a1
// shows that the entry left the register alone, which a small number could not show.
constexpr u32 ARRIVED_A1 = 0xDEAD0077;

// One expectation: with entry in the table slot, handler must be called with variant in a1.
// Handlers repeat across rows and differ by variant; action_short_motion_countdown alone has nine
// rows, so the entry address is what identifies a case, not the handler.
struct Case {
  u32 entry, handler, variant;
};
// The case entries in address order, with the handler each calls and its variant.
const Case CASES[] = {
    {0x09a9a914, gt::action_default_idle::address, 0},
    {0x09a9a924, gt::action_short_motion_countdown::address, 0},
    {0x09a9a934, gt::action_item_use_wait::address, NONE},
    {0x09a9a944, gt::action_short_motion_countdown::address, 2},
    {0x09a9a954, gt::action_idle_mode_motion::address, 0},
    {0x09a9a964, gt::action_idle_mode_motion::address, 1},
    {0x09a9a974, gt::action_leap_and_land::address, 0},
    {0x09a9a984, gt::action_short_motion_countdown::address, 8},
    {0x09a9a994, gt::action_motion8_hold::address, 0},
    {0x09a9a9a4, gt::action_leap_and_land::address, 1},
    {0x09a9a9b4, gt::action_idle_mode_motion::address, 2},
    {0x09a9a9c4, gt::action_item_use::address, 1},
    {0x09a9a9d4, gt::action_motion28_to_action2::address, 0},
    {0x09a9a9e4, gt::action_motion28_to_action2::address, 1},
    {0x09a9a9f4, gt::action_item_use::address, 0},
    {0x09a9aa04, gt::action_idle_mode_motion::address, 3},
    {0x09a9aa14, gt::action_idle_mode_motion::address, 4},
    {0x09a9aa24, gt::action_hang_wait_input::address, 0},
    {0x09a9aa34, gt::action_short_motion_countdown::address, 3},
    {0x09a9aa44, gt::action_short_motion_countdown::address, 4},
    {0x09a9aa54, gt::action_item_apply_motion::address, 1},
    {0x09a9aa64, gt::action_jump_fall_land::address, 0},
    {0x09a9aa74, gt::action_motion26_move_or_idle::address, NONE},
    {0x09a9aa84, gt::action_idle_mode_motion::address, 5},
    {0x09a9aa94, gt::action_item_apply_motion::address, 0},
    {0x09a9aaa4, gt::action_motion7_then_24::address, NONE},
    {0x09a9aab4, gt::action_short_motion_countdown::address, 5},
    {0x09a9aac4, gt::action_hang_wait_input::address, 1},
    {0x09a9aad4, gt::action_motion28_kind_follow::address, 0},
    {0x09a9aae4, gt::action_motion8_hold::address, 1},
    {0x09a9aaf4, gt::action_step_forward_55::address, NONE},
    {0x09a9ab04, gt::action_gauge_advance_fast::address, 0},
    {0x09a9ab14, gt::action_gauge_advance_slow::address, 0},
    {0x09a9ab24, gt::action_gauge_rest::address, NONE},
    {0x09a9ab34, gt::action_gauge_advance_slow::address, 1},
    {0x09a9ab44, gt::action_short_motion_countdown::address, 6},
    {0x09a9ab54, gt::action_motion28_kind_follow::address, 3},
    {0x09a9ab64, gt::action_motion19_camera::address, NONE},
    {0x09a9ab74, gt::action_motion34_35_enter::address, NONE},
    {0x09a9ab84, gt::action_motion34_hold::address, 0},
    {0x09a9ab94, gt::action_motion35_hold::address, 0},
    {0x09a9aba4, gt::action_motion36_advance::address, NONE},
    {0x09a9abb4, gt::action_motion34_advance::address, NONE},
    {0x09a9abc4, gt::action_motion30_follow::address, NONE},
    {0x09a9abd4, gt::action_motion28_kind_follow::address, 1},
    {0x09a9abe4, gt::action_motion405_410::address, NONE},
    {0x09a9abf4, gt::action_item_use_410::address, NONE},
    {0x09a9ac04, gt::action_jump_fall_land::address, 1},
    {0x09a9ac14, gt::action_motion1012_kind_follow::address, 0},
    {0x09a9ac24, gt::action_motion1012_kind_follow::address, 1},
    {0x09a9ac34, gt::action_motion426_then_52::address, NONE},
    {0x09a9ac44, gt::action_motion427_loop_53::address, NONE},
    {0x09a9ac54, gt::action_turn_about_429::address, NONE},
    {0x09a9ac64, gt::action_motion414_lean::address, 0},
    {0x09a9ac74, gt::action_motion211_212_camera::address, NONE},
    {0x09a9ac84, gt::action_jump_fall_land::address, 2},
    {0x09a9ac94, gt::action_motion9_once::address, NONE},
    {0x09a9aca4, gt::action_motion18_once::address, NONE},
    {0x09a9acb4, gt::action_motion10_hold::address, NONE},
    {0x09a9acc4, gt::action_motion8_timed::address, NONE},
    {0x09a9acd4, gt::action_motion37_hold::address, NONE},
    {0x09a9ace4, gt::action_motion41_once::address, NONE},
    {0x09a9acf4, gt::action_motion42_turn::address, NONE},
    {0x09a9ad04, gt::action_forward_leap::address, NONE},
    {0x09a9ad14, gt::action_gauge_advance_slow::address, 2},
    {0x09a9ad24, gt::action_gauge_advance_fast::address, 1},
    {0x09a9ad34, gt::action_collect::address, 0},
    {0x09a9ad44, gt::action_motion414_item873::address, NONE},
    {0x09a9ad54, gt::action_short_motion_countdown::address, 7},
    {0x09a9ad64, gt::action_collect::address, 3},
    {0x09a9ad74, gt::action_motion801_802_once::address, 1},
    {0x09a9ad84, gt::action_motion800_camera::address, NONE},
    {0x09a9ad94, gt::action_motion801_802_once::address, 0},
    {0x09a9ada4, gt::action_motion1_wait60::address, 1},
    {0x09a9adb4, gt::action_motion805_spawn::address, NONE},
    {0x09a9adc4, gt::action_motion804_806_wait::address, 1},
    {0x09a9add4, gt::action_collect::address, 4},
    {0x09a9ade4, gt::action_collect::address, 5},
    {0x09a9adf4, gt::action_staged_hand_over::address, NONE},
    {0x09a9ae04, gt::action_motion809_item_use::address, 0},
    {0x09a9ae14, gt::action_timed_release_grade::address, NONE},
    {0x09a9ae24, gt::action_motion415_world_timer::address, NONE},
    {0x09a9ae34, gt::action_idle_settle::address, 0},
    {0x09a9ae44, gt::action_motion406_416_speed::address, 0},
    {0x09a9ae54, gt::action_motion409_then_20::address, NONE},
    {0x09a9ae64, gt::action_motion406_416_speed::address, 1},
    {0x09a9ae74, gt::action_idle_hold60::address, NONE},
    {0x09a9ae84, gt::action_collect::address, 2},
    {0x09a9ae94, gt::action_collect_timed::address, 0},
    {0x09a9aea4, gt::action_motion420_424_loops::address, 0},
    {0x09a9aeb4, gt::action_item_use_roll::address, 0},
    {0x09a9aec4, gt::action_collect_timed::address, 1},
    {0x09a9aed4, gt::action_item_consume_gauge::address, NONE},
    {0x09a9aee4, gt::action_motion420_424_loops::address, 1},
    {0x09a9aef4, gt::action_item_use_roll::address, 1},
    {0x09a9af04, gt::action_motion809_item_use::address, 1},
    {0x09a9af14, gt::action_aim_mode::address, 0},
    {0x09a9af24, gt::action_aim_mode::address, 1},
    {0x09a9af34, gt::player_ui_wait_action::address, NONE},
    {0x09a9af44, gt::action_idle_wait_response::address, NONE},
    {0x09a9af54, gt::action_motion61_ui_hold::address, NONE},
    {0x09a9af64, gt::action_motion640_ui_hold::address, NONE},
    {0x09a9af74, gt::action_motion1014_shift_follow::address, 0},
    {0x09a9af84, gt::action_motion1014_shift_follow::address, 1},
    {0x09a9af94, gt::action_motion1014_shift_follow::address, 2},
    {0x09a9afa4, gt::action_motion1014_shift_follow::address, 3},
    {0x09a9afb4, gt::action_motion432_to_112::address, NONE},
    {0x09a9afc4, gt::action_motion432_item_object::address, NONE},
    {0x09a9afd4, gt::action_item_effect_use::address, 1},
    {0x09a9afe4, gt::action_item_use::address, 2},
    {0x09a9aff4, gt::action_motion1_wait60::address, 0},
    {0x09a9b004, gt::action_short_motion_countdown::address, 9},
    {0x09a9b014, gt::action_item_effect_use::address, 0},
    {0x09a9b024, gt::action_default_idle::address, 1},
    {0x09a9b034, gt::action_motion34_hold::address, 1},
    {0x09a9b044, gt::action_motion35_hold::address, 1},
    {0x09a9b054, gt::action_collect_timed::address, 2},
    {0x09a9b064, gt::action_motion414_lean::address, 1},
    {0x09a9b074, gt::action_idle_settle::address, 1},
    {0x09a9b084, gt::action_collect::address, 7},
    {0x09a9b094, gt::action_collect_timed::address, 3},
    {0x09a9b0a4, gt::action_motion28_kind_follow::address, 2},
    {0x09a9b0b4, gt::action_motion1_wait1800::address, NONE},
};

// Keeps the dispatcher under test real while everything it calls is faked. Handler calls end up in
// call_log, and calls to the update routine in update, update_ra and updates, so a test can tell a
// handler case from the default case by which side was filled.
class ActionSet0DispatchTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // Each handler address once, however many rows of CASES share it. A handler newly named in
    // CASES has to be added here too, or its calls are not faked and do not reach call_log.
    const u32 HANDLERS[] = {
      gt::action_default_idle::address,
      gt::action_short_motion_countdown::address,
      gt::action_item_use_wait::address,
      gt::action_idle_mode_motion::address,
      gt::action_leap_and_land::address,
      gt::action_motion8_hold::address,
      gt::action_motion28_to_action2::address,
      gt::action_item_use::address,
      gt::action_hang_wait_input::address,
      gt::action_jump_fall_land::address,
      gt::action_motion26_move_or_idle::address,
      gt::action_item_apply_motion::address,
      gt::action_motion7_then_24::address,
      gt::action_motion28_kind_follow::address,
      gt::action_step_forward_55::address,
      gt::action_gauge_advance_fast::address,
      gt::action_gauge_advance_slow::address,
      gt::action_gauge_rest::address,
      gt::action_motion19_camera::address,
      gt::action_motion34_35_enter::address,
      gt::action_motion34_hold::address,
      gt::action_motion35_hold::address,
      gt::action_motion36_advance::address,
      gt::action_motion34_advance::address,
      gt::action_motion30_follow::address,
      gt::action_motion405_410::address,
      gt::action_item_use_410::address,
      gt::action_motion1012_kind_follow::address,
      gt::action_motion426_then_52::address,
      gt::action_motion427_loop_53::address,
      gt::action_turn_about_429::address,
      gt::action_motion414_lean::address,
      gt::action_motion414_item873::address,
      gt::action_motion211_212_camera::address,
      gt::action_motion9_once::address,
      gt::action_motion18_once::address,
      gt::action_motion10_hold::address,
      gt::action_motion8_timed::address,
      gt::action_motion37_hold::address,
      gt::action_motion41_once::address,
      gt::action_motion42_turn::address,
      gt::action_forward_leap::address,
      gt::action_collect::address,
      gt::action_collect_timed::address,
      gt::action_motion800_camera::address,
      gt::action_motion801_802_once::address,
      gt::action_motion804_806_wait::address,
      gt::action_motion805_spawn::address,
      gt::action_staged_hand_over::address,
      gt::action_motion809_item_use::address,
      gt::action_timed_release_grade::address,
      gt::action_motion415_world_timer::address,
      gt::action_idle_settle::address,
      gt::action_motion406_416_speed::address,
      gt::action_motion409_then_20::address,
      gt::action_idle_hold60::address,
      gt::action_motion420_424_loops::address,
      gt::action_item_use_roll::address,
      gt::action_item_consume_gauge::address,
      gt::action_aim_mode::address,
      gt::player_ui_wait_action::address,
      gt::action_idle_wait_response::address,
      gt::action_motion61_ui_hold::address,
      gt::action_motion640_ui_hold::address,
      gt::action_motion1014_shift_follow::address,
      gt::action_motion432_to_112::address,
      gt::action_motion432_item_object::address,
      gt::action_item_effect_use::address,
      gt::action_motion1_wait60::address,
      gt::action_motion1_wait1800::address,
    };
    for (u32 h : HANDLERS) {
      // The lambda runs inside the faked call, so it sees the registers and the stack as the
      // handler would find them on entry.
      fake_logged(h, "", [this] {
        EXPECT_EQ(kit::reg(R_A0), PC);
        // The dispatcher's 16-byte frame must still be open during the call. This is also what
        // makes the next check work: sp + 12 is then STACK_TOP - 4.
        EXPECT_EQ(kit::reg(R_SP), STACK_TOP - 16);
        EXPECT_EQ(psp_load_u32(STACK_TOP - 4), GuestTest::RETURN_POINT);  // the caller's ra, kept at sp+12
      });
    }
    // The default case calls this routine rather than a handler. It gets its own fake because the
    // tests need all three arguments after the character and the return address, which tells where
    // the call was made from.
    fake_fn(gt::cx_object_update::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_SP), STACK_TOP - 16);
      update = {kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3)};
      update_ra = kit::reg(R_RA);
      ++updates;
    });
  }
  // One frame of action `number`, the table slot for it naming `entry`.
  void dispatch(u32 number, u32 entry) {
    // Without this, call_log[0] could belong to an earlier dispatch of the same test, and the size
    // checks would count old calls. update and update_ra are not reset, so they mean something
    // only when updates is not 0.
    call_log.clear();
    updates = 0;
    // The table has 128 words, so number 127 writes at offset 508 and number 128 would write at
    // 512, past its end. For numbers of 128 or more the entry argument is therefore ignored.
    if (number < 128) psp_store_u32(SET0_ACTION_TABLE + 4 * number, entry);
    psp_store_u8(PC + 665, static_cast<u8>(number));
    reg(R_A0) = PC;
    // Set again for each frame, because an entry with a variant overwrites a1. A later entry
    // marked NONE could otherwise be compared with a register left over from the case before it.
    reg(R_A1) = ARRIVED_A1;
    call(gt::player_action_set_dispatch::address);
    // The 16 bytes taken at entry must be given back on both paths, handler and default, since
    // both tests of either kind come through here.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's ra, reloaded from the frame
  }
  // Holds a1, a2 and a3 in that order, as they stood at the latest call of the update routine.
  std::vector<u32> update;
  u32 update_ra = 0, updates = 0;
};

// Walks the whole list through one table without clearing it, so slots filled by earlier rows keep
// their entries. Reading a wrong slot then tends to show up as another row's handler or variant.
TEST_F(ActionSet0DispatchTest, EachCaseEntryRunsItsHandlerWithItsVariant) {
  // Guards against a lost or doubled row. The entries lie 16 bytes apart, and 0x09a9a914 + 122 *
  // 16 = 0x09a9b0b4, the last one, which makes 123.
  static_assert(sizeof CASES / sizeof CASES[0] == 123);
  u32 number = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    dispatch(number, c.entry);
    // The slots go 0, 37, 74, 111, 20 and so on. As 37 is odd it shares no factor with 128, so no
    // slot comes up twice within 128 steps and the 123 rows get 123 different slots.
    number = (number + 37) % 128;  // spread the entries over the table's slots
    // An assertion rather than an expectation, since the following lines index call_log[0] and
    // would read past an empty log.
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, c.handler);
    EXPECT_EQ(call_log[0].a[1], c.variant == NONE ? ARRIVED_A1 : c.variant);
    // A handler case must not also run the default case's update.
    EXPECT_EQ(updates, 0u);
  }
}

// Tries both ends of the table, the slot at offset 508 and the one at offset 0. The variants 9 and
// 1 match neither action number, which shows that a1 comes from the entry and not from the number.
TEST_F(ActionSet0DispatchTest, SlotsAreReadUpToNumber127) {
  dispatch(127, 0x09a9b004);  // variant 9 of the short motion action
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].fn, gt::action_short_motion_countdown::address);
  EXPECT_EQ(call_log[0].a[1], 9u);
  dispatch(0, 0x09a9b024);    // the default action, variant 1
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].fn, gt::action_default_idle::address);
  EXPECT_EQ(call_log[0].a[1], 1u);
}

// Two different ways into the same default case: a number outside the table, and a number inside
// it whose slot holds EMPTY_SLOT. Number 127 appears here with an empty slot and in the test above
// with a real entry, so for it the slot's content decides and not the number.
TEST_F(ActionSet0DispatchTest, NumbersFrom128AndEmptySlotsReturnToTheDefaultAction) {
  const struct {
    u32 number, entry;
  } ENDS[] = {{128, 0}, {200, 0}, {255, 0}, {5, EMPTY_SLOT}, {127, EMPTY_SLOT}};
  // The 0 entries are placeholders for the out-of-range numbers and are not written to the table.
  for (const auto& e : ENDS) {
    SCOPED_TRACE(e.number);
    // A table word for a number of 128 or more would lie past the table: it is never read.
    psp_store_u32(SET0_ACTION_TABLE + 4 * (e.number & 127), e.number < 128 ? e.entry : 0x09a9a914);
    dispatch(e.number, e.entry);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(updates, 1u);
    // These are a1, a2 and a3; the character in a0 is checked inside the fake.
    EXPECT_EQ(update, (std::vector<u32>{0, 4, 0}));
    // This address is 16 bytes past EMPTY_SLOT. Comparing it ties the update to the default case's
    // own call, so the same arguments sent from some other place would not pass.
    EXPECT_EQ(update_ra, 0x09a9b0d4u);  // the default case returns through the common tail
  }
}

}  // namespace
