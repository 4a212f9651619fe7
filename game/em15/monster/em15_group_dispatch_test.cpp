// The em15 group dispatchers: every case entry reaches its handler with the object and its fixed
// variant, an index past a table runs nothing, and group 1 picks by comparisons.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace {

namespace em = game::em15;

// Guest address standing in for the em15 object. The tests write a single field of it, the action
// number byte, because the dispatchers are expected to pass the address on unchanged in a0.
constexpr u32 ACTOR = 0x08C00000;
// run() puts this value in a1 and a2 before each dispatch, so a register the case code never
// writes can be told from one it sets to 0 or 1.
constexpr u32 NONE = 0xDEAD0001;  // an argument register the case entry leaves alone

// One row of case code: entry is the guest code address that goes into a jump table slot, handler
// is the function it must call, and a1 and a2 are the values the handler must then see.
struct Case { u32 entry, handler, a1, a2; };

// 30 case entries, 16 bytes apart, for a table of 42 slots. Several entries share a handler:
// em15_action_motion62_to_idle appears four times and em15_action_motion37_to_0_25 twice, so the
// entry is the unique key here and the handler is not.
const Case GROUP0[] = {
      Case{0x09d2700c, em::psp_func_09D1ED40::address, NONE, NONE},
      Case{0x09d2701c, em::psp_func_09D1EDF0::address, NONE, NONE},
      Case{0x09d2702c, em::psp_func_09D1EE78::address, NONE, NONE},
      Case{0x09d2703c, em::psp_func_09D1EF40::address, NONE, NONE},
      Case{0x09d2704c, em::psp_func_09D1F008::address, NONE, NONE},
      Case{0x09d2705c, em::psp_func_09D1F088::address, NONE, NONE},
      Case{0x09d2706c, em::psp_func_09D1F160::address, NONE, NONE},
      Case{0x09d2707c, em::psp_func_09D1F1E0::address, NONE, NONE},
      Case{0x09d2708c, em::psp_func_09D1F270::address, NONE, NONE},
      Case{0x09d2709c, em::em15_action_turn_toward_point::address, NONE, NONE},
      Case{0x09d270ac, em::em15_action_motion_with_sound_cues::address, NONE, NONE},
      Case{0x09d270bc, em::em15_action_restore_cued::address, NONE, NONE},
      Case{0x09d270cc, em::em15_action_motion51_to_idle::address, NONE, NONE},
      Case{0x09d270dc, em::em15_action_timed_regen_to_0_23::address, NONE, NONE},
      Case{0x09d270ec, em::em15_action_motion79_to_0_40::address, NONE, NONE},
      Case{0x09d270fc, em::em15_action_timed_to_0_24::address, NONE, NONE},
      Case{0x09d2710c, em::em15_action_timed_regen_to_0_24::address, NONE, NONE},
      Case{0x09d2711c, em::em15_action_motion62_to_idle::address, NONE, NONE},
      Case{0x09d2712c, em::em15_action_motion33_to_0_25::address, NONE, NONE},
      Case{0x09d2713c, em::em15_action_motion37_to_0_25::address, NONE, NONE},
      Case{0x09d2714c, em::em15_action_motion62_to_idle::address, NONE, NONE},
      Case{0x09d2715c, em::em15_action_restore::address, NONE, NONE},
      Case{0x09d2716c, em::em15_action_timed_to_0_28::address, NONE, NONE},
      Case{0x09d2717c, em::em15_action_motion37_to_0_25::address, NONE, NONE},
      Case{0x09d2718c, em::em15_action_timed_emit_to_4_15::address, NONE, NONE},
      Case{0x09d2719c, em::em15_action_timed_emit_to_4_16::address, NONE, NONE},
      Case{0x09d271ac, em::em15_action_motion62_to_idle::address, NONE, NONE},
      Case{0x09d271bc, em::em15_action_motion62_to_idle::address, NONE, NONE},
      Case{0x09d271cc, em::em15_action_motion59_to_idle::address, NONE, NONE},
      Case{0x09d271dc, em::em15_action_timed_to_3_13::address, NONE, NONE},
};
// 35 entries for 36 slots. em15_action_climb_to_upper is reached from two entries that differ only
// in a1, 0 at 0x09d27434 and 1 at 0x09d274e4, so checking the handler alone would not tell them
// apart.
const Case GROUP2[] = {
      Case{0x09d272c4, em::em15_action_rise_to_2_14::address, NONE, NONE},
      Case{0x09d272d4, em::em15_action_descend_and_land::address, NONE, NONE},
      Case{0x09d272e4, em::em15_action_hover_turn::address, NONE, NONE},
      Case{0x09d272f4, em::em15_action_rise_and_land::address, NONE, NONE},
      Case{0x09d27304, em::em15_action_leap_plus_z::address, NONE, NONE},
      Case{0x09d27314, em::em15_action_leap_minus_z::address, NONE, NONE},
      Case{0x09d27324, em::em15_action_fly_level_to_point::address, NONE, NONE},
      Case{0x09d27334, em::em15_action_fly_pitched_to_point::address, NONE, NONE},
      Case{0x09d27344, em::em15_action_fly_to_next_area::address, NONE, NONE},
      Case{0x09d27354, em::em15_action_face_and_fly_to_point::address, NONE, NONE},
      Case{0x09d27364, em::em15_action_approach_point::address, NONE, NONE},
      Case{0x09d27374, em::em15_action_rise_to_flight_height::address, NONE, NONE},
      Case{0x09d27384, em::em15_action_fly_via_centre_to_next_area::address, NONE, NONE},
      Case{0x09d27394, em::em15_action_hover_until_motion_end::address, NONE, NONE},
      Case{0x09d273a4, em::em15_action_climb_above_point::address, NONE, NONE},
      Case{0x09d273b4, em::em15_action_turn_to_point_in_air::address, NONE, NONE},
      Case{0x09d273c4, em::psp_func_09D22608::address, NONE, NONE},
      Case{0x09d273d4, em::psp_func_09D22610::address, NONE, NONE},
      Case{0x09d273e4, em::psp_func_09D22618::address, NONE, NONE},
      Case{0x09d273f4, em::em15_action_descend_with_substate_and_land::address, NONE, NONE},
      Case{0x09d27404, em::em15_action_fly_straight_to_point::address, NONE, NONE},
      Case{0x09d27414, em::psp_func_09D228C8::address, NONE, NONE},
      Case{0x09d27424, em::em15_action_rise_and_land_b::address, NONE, NONE},
      Case{0x09d27434, em::em15_action_climb_to_upper::address, 0, NONE},
      Case{0x09d27444, em::em15_action_upper_motion103::address, NONE, NONE},
      Case{0x09d27454, em::em15_action_drop_from_upper::address, NONE, NONE},
      Case{0x09d27464, em::em15_action_upper_turn_to_2_25::address, NONE, NONE},
      Case{0x09d27474, em::em15_action_upper_face_target::address, NONE, NONE},
      Case{0x09d27484, em::em15_action_upper_waypoint_next::address, NONE, NONE},
      Case{0x09d27494, em::em15_action_upper_waypoint_prev::address, NONE, NONE},
      Case{0x09d274a4, em::em15_action_upper_turn_to_2_29::address, NONE, NONE},
      Case{0x09d274b4, em::em15_action_upper_face_target_to_2_33::address, NONE, NONE},
      Case{0x09d274c4, em::em15_action_upper_turn_to_2_32::address, NONE, NONE},
      Case{0x09d274d4, em::em15_action_upper_turn_to_2_28::address, NONE, NONE},
      Case{0x09d274e4, em::em15_action_climb_to_upper::address, 1, NONE},
};
// 17 entries for 17 slots. em15_action_motion112 is reached four times, with (a1, a2) as (0, 0),
// (1, 0), (0, 1) and (1, 1). An entry that sets both registers is 20 bytes long instead of 16, as
// from 0x09d2754c to 0x09d27560, so the addresses cannot be derived from a fixed stride.
const Case GROUP3[] = {
      Case{0x09d2752c, em::em15_action_leap_and_land::address, 0, NONE},
      Case{0x09d2753c, em::em15_action_upper_emit_object::address, NONE, NONE},
      Case{0x09d2754c, em::em15_action_motion112::address, 0, 0},
      Case{0x09d27560, em::em15_action_motion35_to_idle::address, NONE, NONE},
      Case{0x09d27570, em::em15_action_motion113_to_idle::address, NONE, NONE},
      Case{0x09d27580, em::em15_action_fan_volley::address, 0, NONE},
      Case{0x09d27590, em::em15_action_turn_motion43_twice::address, NONE, NONE},
      Case{0x09d275a0, em::em15_action_motion114_then_115::address, NONE, NONE},
      Case{0x09d275b0, em::em15_action_leap_substate15::address, NONE, NONE},
      Case{0x09d275c0, em::em15_action_leap_substate14::address, NONE, NONE},
      Case{0x09d275d0, em::em15_action_motion112::address, 1, 0},
      Case{0x09d275e4, em::em15_action_turn_and_spawn_task_object::address, NONE, NONE},
      Case{0x09d275f4, em::em15_action_upper_emit_object_b::address, NONE, NONE},
      Case{0x09d27604, em::em15_action_leap_and_land::address, 1, NONE},
      Case{0x09d27614, em::em15_action_fan_volley::address, 1, NONE},
      Case{0x09d27624, em::em15_action_motion112::address, 0, 1},
      Case{0x09d27638, em::em15_action_motion112::address, 1, 1},
};

// Drives the real dispatchers with logging fakes in place of their handlers. A test installs the
// fakes, writes case entries into the guest jump table, calls run() and then reads call_log to see
// which handler was reached and with which registers.
class Em15GroupDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
  }
  // Fakes each distinct handler once. The set is needed because the case lists repeat handlers:
  // GROUP3 has 17 rows but names em15_action_motion112 in four of them.
  void fake_handlers(const Case* cases, size_t count) {
    std::set<u32> done;
    for (size_t i = 0; i < count; ++i) {
      const u32 h = cases[i].handler;
      if (!done.insert(h).second) continue;
      fake_logged(h, "handler");
    }
  }
  void run(u32 dispatcher, u32 index) {
    // The log is emptied for each run, so a size of 1 means one handler call from this dispatch
    // and not a leftover from the one before.
    call_log.clear();
    // The dispatcher gets its index from this byte of the object, not from a register, which is
    // why 0xFF is the largest index a test can ask for.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
    reg(R_A0) = ACTOR;
    reg(R_A1) = NONE;
    reg(R_A2) = NONE;
    call(dispatcher);
  }
  // Checks the case code one entry at a time. The slot is chosen by the test and does not follow
  // the order of the list, so what is proven is that an entry leads to its handler, not which
  // action number owns it.
  void every_entry(u32 dispatcher, u32 table, u32 slots, const Case* cases, size_t count) {
    fake_handlers(cases, count);
    for (size_t i = 0; i < count; ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(testing::Message() << std::hex << c.entry);
      // With 36 slots, i = 6 gives 42 % 36 = 6. With 42 slots the same i gives 0 again, so slots
      // are reused; that does no harm because the slot is rewritten just before its run.
      const u32 index = (i * 7) % slots;  // entries placed at varied slots
      // Slots are 32-bit code addresses, hence the step of 4 bytes.
      psp_store_u32(table + 4 * index, c.entry);
      run(dispatcher, index);
      // Has to be an ASSERT, since the lines below index call_log[0]. It leaves only this helper,
      // and the remaining entries of the group are then not tried.
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, c.handler);
      EXPECT_EQ(call_log[0].arg(0), ACTOR);
      // For em15_action_hover_turn the row says NONE and the expected a1 is the table address, not
      // the value run() stored, because the dispatcher has used a1 for its lookup. For
      // em15_action_climb_to_upper the row's 0 or 1 is expected.
      EXPECT_EQ(call_log[0].arg(1), c.a1 == NONE ? table : c.a1);  // a1 keeps the table unless set
      // Needs no such exception: a2 is untouched on the way, so a NONE row expects the very NONE
      // that run() put there.
      EXPECT_EQ(call_log[0].arg(2), c.a2);
    }
  }
  // The handlers are faked here too, so that a dispatch that went through by mistake would show up
  // in the log.
  void past_the_table(u32 dispatcher, u32 slots, const Case* cases, size_t count) {
    fake_handlers(cases, count);
    // For group 0 this tries 42, 43 and 255: the first index outside the table, its neighbour and
    // the largest value the byte can hold.
    for (const u32 index : {slots, slots + 1, 0xFFu}) {
      run(dispatcher, index);
      EXPECT_TRUE(call_log.empty()) << index;
      // The rejected index must still be in the object afterwards; the dispatcher may not reset or
      // clamp it.
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER), index);
    }
  }
};

TEST_F(Em15GroupDispatchTest, Group0EntriesReachTheirHandlers) {
  every_entry(em::em15_action_group0_dispatch::address, EM15_GROUP0_CASES, 42, GROUP0, std::size(GROUP0));
}

TEST_F(Em15GroupDispatchTest, Group2EntriesReachTheirHandlers) {
  every_entry(em::em15_action_group2_dispatch::address, EM15_GROUP2_CASES, 36, GROUP2, std::size(GROUP2));
}

TEST_F(Em15GroupDispatchTest, Group3EntriesReachTheirHandlers) {
  every_entry(em::em15_action_group3_dispatch::address, EM15_GROUP3_CASES, 17, GROUP3, std::size(GROUP3));
}

TEST_F(Em15GroupDispatchTest, IndexPastTheTableRunsNothing) {
  past_the_table(em::em15_action_group0_dispatch::address, 42, GROUP0, std::size(GROUP0));
  past_the_table(em::em15_action_group2_dispatch::address, 36, GROUP2, std::size(GROUP2));
  past_the_table(em::em15_action_group3_dispatch::address, 17, GROUP3, std::size(GROUP3));
}

// Pins the bound from the inside, as the test above does from the outside: 41 must run and 42 must
// not. For group 0 this is the only run of slot 41, because the stride of 7 over 42 slots lands on
// multiples of 7 only.
TEST_F(Em15GroupDispatchTest, LastSlotOfEachTableIsStillDispatched) {
  struct Last { u32 dispatcher, table, slot; Case c; };
  for (const Last& l : {Last{em::em15_action_group0_dispatch::address, EM15_GROUP0_CASES, 41, GROUP0[0]},
                        Last{em::em15_action_group2_dispatch::address, EM15_GROUP2_CASES, 35, GROUP2[0]},
                        Last{em::em15_action_group3_dispatch::address, EM15_GROUP3_CASES, 16, GROUP3[0]}}) {
    // The first entry of each group serves as the probe, so one fake is enough; any valid entry
    // would do, since only the slot matters here.
    fake_handlers(&l.c, 1);
    psp_store_u32(l.table + 4 * l.slot, l.c.entry);
    run(l.dispatcher, l.slot);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, l.c.handler);
  }
}

// No table is written for this group. The accepted indices are 0, 3, 5, 6 and 7, each with its own
// handler.
TEST_F(Em15GroupDispatchTest, Group1PicksByIndexAndPassesIt) {
  struct G1 { u32 index, handler; };
  const G1 cases[] = {{0, em::em15_action_turn_smoothed_a::address}, {3, em::em15_action_turn_with_motion_a::address},
                      {5, em::em15_action_turn_with_motion_b::address}, {6, em::em15_action_turn_smoothed_b::address},
                      {7, em::em15_action_turn_to_point::address}};
  for (const G1& c : cases) fake_logged(c.handler, "handler");
  for (const G1& c : cases) {
    run(em::em15_action_group1_dispatch::address, c.index);
    ASSERT_EQ(call_log.size(), 1u) << c.index;
    EXPECT_EQ(call_log[0].fn, c.handler);
    EXPECT_EQ(call_log[0].arg(0), ACTOR);
    // Here a1 carries the index itself, so the NONE from run() must have been replaced.
    EXPECT_EQ(call_log[0].arg(1), c.index);
  }
  // 1, 2 and 4 are the gaps between accepted indices, and 8 and 0xFF lie above the last one. A
  // handler given to one of these numbers has to move from this list to the one above.
  for (const u32 index : {1u, 2u, 4u, 8u, 0xFFu}) {
    run(em::em15_action_group1_dispatch::address, index);
    EXPECT_TRUE(call_log.empty()) << index;
  }
}

}  // namespace
