// The action-group dispatch: the pair noted before the group runs, the marks of action (2, 13) by
// the area's value, the group entries through the table and their return, and a group of 8 or
// more.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;

// Guest address of the record that GAME_STATE_PTR is pointed at, so the dispatch's area-number
// read lands in bytes each case writes.
constexpr u32 GAME_STATE = 0x08D30000;

class ActionGroupDispatchTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    const u32 entries[8] = {em::em75_group_entry_1::address, em::em75_group_entry_2::address,
                            em::em75_group_entry_3::address, em::em75_group_entry_4::address,
                            em::em75_group_entry_5::address, em::em75_group_entry_6::address,
                            em::em75_group_entry_7::address, em::em75_group_entry_8::address};
    // The dispatch jumps to the word it loads, so each word has to be the address of an entry
    // inside the dispatch body.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM75_GROUP_ENTRIES + 4 * g, entries[g]);
    const u32 routines[8] = {em::em75_action_dispatch_by_index::address, em::em75_action_group1_dispatch::address,
                             em::em75_action_group2_dispatch::address, em::em75_action_group3_dispatch::address,
                             em::em75_action_group4_dispatch::address, em::em75_action_group5_dispatch::address,
                             em::em75_action_group6_dispatch::address, em::em75_action_group7_dispatch::address};
    for (u32 g = 0; g < 8; ++g) {
      // Each fake runs inside the dispatch's 16-byte frame, so sp is 16 below the top and ra sits
      // at +12.
      fake_fn(routines[g], [this, g] {
        EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
        EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP] + 12), GuestTest::RETURN_POINT);  // ra in the frame
        EXPECT_EQ(guest_regs.r[R_SP], GuestTest::STACK_TOP - 16);
        log.push_back({"group", g});
        // The pair was noted before the group runs; the handler may request another.
        EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), g);
        // Changing the set here shows that the noted group stays as it was: the tests still read g
        // afterwards. For g = 1 the store changes nothing.
        psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 1);
      });
    }
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  void pair(u32 g, u32 i) {
    set_byte(GAME_ACTOR_ACTION_SET, g);
    set_byte(GAME_ACTOR_ACTION_NUMBER, i);
  }
};

TEST_F(ActionGroupDispatchTest, EachGroupRunsThroughItsEntry) {
  for (u32 g = 0; g < 8; ++g) {
    // 40 + g keeps the two bytes apart, so swapped stores would show: group 3 must note 3 and 43.
    // Group 2 gets 42, not 13, so no marks are involved.
    pair(g, 40 + g);
    EXPECT_EQ(at(em::em75_action_group_dispatch::address, 0), (Log{{"group", g}}));
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 40 + g);
  }
  // 8 is the first group past the table and 255 the largest byte. The pair is noted before the
  // bound check, so it is expected even though nothing runs.
  for (u32 g : {8u, 255u}) {
    pair(g, 3);
    EXPECT_EQ(at(em::em75_action_group_dispatch::address, 0), Log{});
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 3u);
  }
}

TEST_F(ActionGroupDispatchTest, Action2_13MarksByTheAreasValue) {
  struct Case {
    u32 group, index, selector, value;
    bool marks;
  };
  // With 0xFFFF in the table the selector itself is the value: 14 and 15 mark, 16 does not. The
  // last two rows miss the pair by one in the index and in the group.
  for (const Case& c : {Case{2, 13, 3, 15, true}, Case{2, 13, 3, 14, true}, Case{2, 13, 3, 13, false},
                        Case{2, 13, 14, 0xFFFF, true}, Case{2, 13, 15, 0xFFFF, true}, Case{2, 13, 16, 0xFFFF, false},
                        Case{2, 12, 3, 15, false}, Case{3, 13, 3, 15, false}}) {
    SCOPED_TRACE(testing::Message() << c.group << "," << c.index << " s " << c.selector << " v " << c.value);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, c.selector);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.selector, c.value);
    pair(c.group, c.index);
    // Both fields are cleared for each case, since a marking case leaves 5 in them.
    set_byte(GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    at(em::em75_action_group_dispatch::address, 0);
    EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), c.marks ? 5u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), c.marks ? 5u : 0u);
  }
}

}  // namespace
