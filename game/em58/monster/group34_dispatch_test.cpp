// Groups 3 and 4: every action number reaches its handler with its argument through the case
// tables, the tables decide, and numbers past them run nothing.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

constexpr u32 NONE = 0xA1A1A1A1;  // the a1 the test enters with: a handler without one keeps it

// A row's position in its list is the action number. An arg of NONE means the entry must leave a1
// as the caller set it.
struct Row { u32 handler; u32 arg; };

// Both dispatchers are tested purely as routing: each handler is replaced by a fake that records
// its own address and a1, so no motion or step state is involved. A test first installs the fakes,
// then lets check build the case table and run each number in turn.
class Group34Test : public HandlerTest {
 protected:
  // Each handler named in rows must already be faked; otherwise its real body would run and the
  // log would not hold the expected single call.
  void check(u32 group_run, u32 table, u32 first_entry, const std::vector<Row>& rows) {
    // Both groups space their entries 16 bytes apart. For group 3, number 18 gives 0x09d1e6ac +
    // 0x120 = 0x09d1e7cc, the last entry.
    for (u32 n = 0; n < rows.size(); ++n) psp_store_u32(table + 4 * n, first_entry + 16 * n);
    for (u32 n = 0; n < rows.size(); ++n) {
      SCOPED_TRACE(n);
      log.clear();
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
      run(group_run, NONE);
      // Exactly one call also proves that each entry leaves for the tail: one that ran on into the
      // next entry would log a second handler.
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0], (Call{std::to_string(rows[n].handler), rows[n].arg}));
    }
  }
  void fake_all(std::initializer_list<u32> handlers) {
    for (u32 h : handlers) {
      // The address is captured by value because the fake runs long after this loop has ended. Its
      // decimal text serves as the name that check compares.
      fake_fn(h, [this, h] {
        EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
        log.push_back({std::to_string(h), guest_regs.r[R_A1]});
      });
    }
  }
};

TEST_F(Group34Test, Group3NumbersReachTheirHandlers) {
  fake_all({em::em58_advance_spawn_retreat::address, em::em58_spin_rise_action::address,
            em::em58_timed_motion_pair::address, em::em58_turn_motion30::address, em::em58_turn_motion31::address,
            em::em58_footfall_motion34::address, em::em58_footfall_motion35::address,
            em::em58_timed_motion36_event::address, em::em58_curve_motion52::address,
            em::em58_fall_land_hold::address, em::em58_turn_motion32::address, em::em58_turn_motion33::address,
            em::em58_sink_then_face_target::address, em::em58_sink_and_return::address,
            em::em58_timed_motion_chain::address, em::em58_spawn_and_spin::address});
  // Sixteen handlers cover nineteen numbers. The shared ones differ only in a1: numbers 1 and 15
  // pass 0 and 1 to the spin rise, 7 and 16 do the same for motion 36, and 17 and 18 pass 1 and 2
  // to the spawn and spin.
  check(em::em58_group3_run::address, EM58_GROUP3_CASES, 0x09d1e6ac,
        {{em::em58_advance_spawn_retreat::address, NONE}, {em::em58_spin_rise_action::address, 0},
         {em::em58_timed_motion_pair::address, NONE},    {em::em58_turn_motion30::address, NONE},
         {em::em58_turn_motion31::address, NONE},        {em::em58_footfall_motion34::address, NONE},
         {em::em58_footfall_motion35::address, NONE},    {em::em58_timed_motion36_event::address, 0},
         {em::em58_curve_motion52::address, NONE},       {em::em58_fall_land_hold::address, NONE},
         {em::em58_turn_motion32::address, NONE},        {em::em58_turn_motion33::address, NONE},
         {em::em58_sink_then_face_target::address, NONE}, {em::em58_sink_and_return::address, NONE},
         {em::em58_timed_motion_chain::address, NONE},   {em::em58_spin_rise_action::address, 1},
         {em::em58_timed_motion36_event::address, 1},    {em::em58_spawn_and_spin::address, 1},
         {em::em58_spawn_and_spin::address, 2}});
}

TEST_F(Group34Test, Group4NumbersReachTheirHandlers) {
  fake_all({em::em58_drop_to_ground::address, em::em58_drop_onto_curve::address, em::em58_action_motion60::address,
            em::em58_action_motion61::address, em::em58_action_motion67::address, em::em58_action_motion64::address,
            em::em58_action_motion64_b::address, em::em58_action_motion62::address,
            em::em58_action_motion66::address});
  // Nine handlers cover sixteen numbers. Some numbers are full equals: 4 and 5 both run motion 67
  // with 0, 11 and 12 run it with 1, 0 and 14 both drop to the ground, and 15 repeats number 2.
  check(em::em58_group4_run::address, EM58_GROUP4_CASES, 0x09d1f0cc,
        {{em::em58_drop_to_ground::address, NONE},   {em::em58_drop_onto_curve::address, NONE},
         {em::em58_action_motion60::address, 0},     {em::em58_action_motion61::address, 0},
         {em::em58_action_motion67::address, 0},     {em::em58_action_motion67::address, 0},
         {em::em58_action_motion64::address, NONE},  {em::em58_action_motion64_b::address, NONE},
         {em::em58_action_motion62::address, NONE},  {em::em58_action_motion60::address, 1},
         {em::em58_action_motion61::address, 1},     {em::em58_action_motion67::address, 1},
         {em::em58_action_motion67::address, 1},     {em::em58_action_motion66::address, NONE},
         {em::em58_drop_to_ground::address, NONE},   {em::em58_action_motion60::address, 0}});
}

TEST_F(Group34Test, TheTablesDecideAndNumbersPastThemRunNothing) {
  fake_all({em::em58_spawn_and_spin::address, em::em58_action_motion66::address});
  // The expected 2 in a1 comes from this entry. The handler normally reached by number 0 would
  // have kept NONE.
  psp_store_u32(EM58_GROUP3_CASES, 0x09d1e7cc);  // number 0 names the last group-3 entry
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 0);
  run(em::em58_group3_run::address, NONE);
  EXPECT_EQ(log, (std::vector<Call>{{std::to_string(em::em58_spawn_and_spin::address), 2}}));
  log.clear();
  // 19 is the first number outside group 3, as 16 is for group 4 below. The log is cleared once
  // before both loops, so the final check covers all four runs.
  for (u32 n : {19u, 200u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    run(em::em58_group3_run::address, NONE);
  }
  for (u32 n : {16u, 255u}) {
    // This is the entry of number 13, whose handler is faked above, so a jump through the planted
    // slot would show up in the log.
    psp_store_u32(EM58_GROUP4_CASES + 4 * n, 0x09d1f19c);  // past the table: never read
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    run(em::em58_group4_run::address, NONE);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
