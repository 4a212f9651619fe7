// The em15 dispatchers of groups 4 to 7: every case entry reaches its handler with its fixed
// variant, an index past a table runs nothing, and groups 5 and 7 pick by comparisons.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace {

namespace em = game::em15;

// Checks the dispatchers by replacing the handlers with logged fakes and reading which one was
// called and with what a0 and a1. For the two table dispatchers the test writes case entries into
// the guest tables itself, so it proves what each entry does, not which action number the overlay
// gives it. The two comparing dispatchers are run with every number they accept and with some they
// do not.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 TABLE = 0xFFFFFFFF;  // a1 left holding the case table

// One case entry: its guest address, the handler it must call and the a1 that handler must
// receive.
struct Case { u32 entry, handler, a1; };

// The entries stand in address order, and a handler appears once for every entry that calls it.
const Case GROUP4[] = {
    {0x09d27684, em::em15_action_motion60_to_idle::address, TABLE},
    {0x09d27694, em::em15_action_drop_from_upper_b::address, TABLE},
    {0x09d276a4, em::em15_action_motion63_to_idle::address, TABLE},
    {0x09d276b4, em::em15_action_motion64_to_idle::address, TABLE},
    {0x09d276c4, em::em15_action_held_motion_sequence::address, 0},
    {0x09d276d4, em::em15_action_held_motion_sequence::address, 1},
    {0x09d276e4, em::em15_action_fall_to_ground::address, TABLE},
    {0x09d276f4, em::em15_action_looped_motion96_to_2_23::address, TABLE},
    {0x09d27704, em::em15_action_timed_motion76_to_0_22::address, TABLE},
    {0x09d27714, em::em15_action_motion95_to_4_13::address, TABLE},
    {0x09d27724, em::em15_action_looped_motion96_to_2_23::address, TABLE},
    {0x09d27734, em::em15_action_timed_motion97_to_4::address, 0},
    {0x09d27744, em::em15_action_motion98_to_4_13::address, TABLE},
    {0x09d27754, em::em15_action_motion98_to_4_13::address, TABLE},
    {0x09d27764, em::em15_action_flag_pose_to_0_33::address, TABLE},
    {0x09d27774, em::em15_action_held_motion_sequence::address, 2},
    {0x09d27784, em::em15_action_held_motion_sequence::address, 3},
    {0x09d27794, em::em15_action_timed_motion97_to_4::address, 1},
    {0x09d277a4, em::em15_action_looped_motion96_to_2_23::address, TABLE},
};
const Case GROUP6[] = {
    {0x09d27874, em::em15_action_scripted_entrance::address, TABLE},
    {0x09d27884, em::em15_action_hold_emit::address, TABLE},
    {0x09d27894, em::em15_action_hold_emit::address, TABLE},
    {0x09d278a4, em::em15_action_hold_emit::address, TABLE},
    {0x09d278b4, em::em15_action_hold_emit::address, TABLE},
    {0x09d278c4, em::em15_action_hold_plain::address, TABLE},
};

class Em15SwitchesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
  }
  void fake(u32 h) {
    fake_logged(h, "handler");
  }
  // The junk in a1 cannot pass for a variant, a table address or an action number, so a dispatcher
  // that fails to set a1 is caught.
  void run(u32 fn, u32 index) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xDEAD0001;
    call(fn);
  }
  // Plants one entry at a time in a slot, runs the dispatcher with that slot's number and expects
  // exactly one call.
  void table(u32 fn, u32 cases_at, u32 slots, const Case* cases, size_t count) {
    // Handlers repeat in the case lists, for example the looped motion 96 three times, and the set
    // makes sure each is faked once.
    std::set<u32> done;
    for (size_t i = 0; i < count; ++i)
      if (done.insert(cases[i].handler).second) fake(cases[i].handler);
    for (size_t i = 0; i < count; ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(testing::Message() << std::hex << c.entry);
      // 5 shares no factor with 22 or 6, so every case gets its own slot. With 6 slots the order
      // is 3, 2, 1, 0, 5, 4.
      const u32 index = (i * 5 + 3) % slots;
      psp_store_u32(cases_at + 4 * index, c.entry);
      run(fn, index);
      // An assertion that stops here, because the next lines read the first log entry, which an
      // empty log does not have.
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, c.handler);
      EXPECT_EQ(call_log[0].arg(0), ACTOR);
      EXPECT_EQ(call_log[0].arg(1), c.a1 == TABLE ? cases_at : c.a1);
    }
    // The first number past the table and the largest a byte can hold.
    for (const u32 index : {slots, 0xFFu}) {
      run(fn, index);
      EXPECT_TRUE(call_log.empty()) << index;
    }
  }
};

TEST_F(Em15SwitchesTest, GroupFourEntries) {
  table(em::em15_sub_action_switch_b::address, EM15_GROUP4_CASES, 22, GROUP4, std::size(GROUP4));
}

TEST_F(Em15SwitchesTest, GroupSixEntries) {
  table(em::em15_sub_action_switch_d::address, EM15_GROUP6_CASES, 6, GROUP6, std::size(GROUP6));
}

TEST_F(Em15SwitchesTest, GroupsFiveAndSevenCompare) {
  struct Pick { u32 fn, index, handler; };
  const Pick picks[] = {{em::em15_sub_action_switch_c::address, 0, em::em15_action_hold_linked_a::address},
                        {em::em15_sub_action_switch_c::address, 1, em::em15_action_hold_linked_b::address},
                        {em::em15_sub_action_switch_c::address, 2, em::em15_action_fall_hold_linked::address},
                        {em::em15_sub_action_switch_c::address, 3, em::em15_action_area_entry_choice::address},
                        {em::em15_sub_action_switch_e::address, 0, em::em15_action_descend_timed_to_3_13::address},
                        {em::em15_sub_action_switch_e::address, 16, em::em15_action_descend_timed_to_idle::address}};
  // All handlers are faked before the first run, so a wrong pick is logged under its own address
  // instead of running the real handler.
  for (const Pick& p : picks) fake(p.handler);
  for (const Pick& p : picks) {
    run(p.fn, p.index);
    ASSERT_EQ(call_log.size(), 1u) << p.index;
    EXPECT_EQ(call_log[0].fn, p.handler);
    EXPECT_EQ(call_log[0].arg(0), ACTOR);
    // These dispatchers leave the action number in a1, so the handler must see the index itself.
    EXPECT_EQ(call_log[0].arg(1), p.index);
  }
  for (const u32 index : {4u, 5u, 0xFFu}) {
    run(em::em15_sub_action_switch_c::address, index);
    EXPECT_TRUE(call_log.empty()) << index;
  }
  // The direct neighbours of 0 and 16, which a range test in place of an exact comparison would
  // let through.
  for (const u32 index : {1u, 15u, 17u}) {
    run(em::em15_sub_action_switch_e::address, index);
    EXPECT_TRUE(call_log.empty()) << index;
  }
}

}  // namespace
