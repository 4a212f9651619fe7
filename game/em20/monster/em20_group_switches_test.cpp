// The em20 per-frame switches of groups 1 and 2: each sub-action reaches its wrapper through
// the overlay's table and the wrapper its handler, inside the switch's frame; subs past the
// table run nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;

constexpr u32 ACTOR = 0x08C00000;

// Registering the em20 module is the only addition to the base setup. The wrappers and the two
// switches come from that module, while each test replaces the handlers with fakes.
class Em20GroupSwitchesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
  }
};

TEST_F(Em20GroupSwitchesTest, Group1RunsTheWrapperOfTheSub) {
  // The wrappers lie 16 bytes apart, and entry i belongs to entry i of the handler list below. For
  // example, 0x09d1eb2c must reach em20_action_approach_m3.
  const u32 wrappers[16] = {0x09d1eb2c, 0x09d1eb3c, 0x09d1eb4c, 0x09d1eb5c, 0x09d1eb6c, 0x09d1eb7c,
                            0x09d1eb8c, 0x09d1eb9c, 0x09d1ebac, 0x09d1ebbc, 0x09d1ebcc, 0x09d1ebdc,
                            0x09d1ebec, 0x09d1ebfc, 0x09d1ec0c, 0x09d1ec1c};
  // This list is parallel to the wrappers, so both must keep the same order.
  // em20_action_approach_m17 stands at indices 4, 8 and 11 to 15, so for those seven the check
  // shows the handler reached but not which wrapper led there.
  const u32 handlers[16] = {em::em20_action_approach_m3::address,   em::em20_action_end_now::address,
                            em::em20_action_approach_m104::address, em::em20_action_turn_motion_a::address,
                            em::em20_action_approach_m17::address,  em::em20_action_turn_motion_b::address,
                            em::em20_action_approach_m10::address,  em::em20_action_face_point_m54::address,
                            em::em20_action_approach_m17::address,  em::em20_empty_routine::address,
                            em::em20_action_approach_then_m101::address, em::em20_action_approach_m17::address,
                            em::em20_action_approach_m17::address,  em::em20_action_approach_m17::address,
                            em::em20_action_approach_m17::address,  em::em20_action_approach_m17::address};
  std::vector<u32> ran;
  // These are the ten distinct handlers of the list above, so that each address gets its fake once
  // despite the repeats.
  for (u32 h : std::initializer_list<u32>{em::em20_action_approach_m3::address, em::em20_action_end_now::address,
                em::em20_action_approach_m104::address, em::em20_action_turn_motion_a::address,
                em::em20_action_approach_m17::address, em::em20_action_turn_motion_b::address,
                em::em20_action_approach_m10::address, em::em20_action_face_point_m54::address,
                em::em20_empty_routine::address, em::em20_action_approach_then_m101::address}) {
    // The handler address is captured by value because the loop variable changes, whereas the log
    // is shared by reference and lives for the whole test.
    fake_fn(h, [&ran, h] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // Sixteen bytes below the top is the switch's own frame alone. A wrapper that still held a
      // frame of its own when it reached the handler would fail here.
      EXPECT_EQ(kit::reg(R_SP), GuestTest::STACK_TOP - 16);
      ran.push_back(h);
    });
  }
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    // The table is filled in reverse, so the switch passes only if it really reads the table. With
    // i = 0, wrapper 0x09d1eb2c goes into slot 15 (byte offset 60) and sub 15 must run
    // em20_action_approach_m3.
    psp_store_u32(EM20_GROUP1_RUNS + 4 * (15 - i), wrappers[i]);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 15 - i);
    ran.clear();
    // The argument register is loaded again before each call because a callee may change a0.
    reg(R_A0) = ACTOR;
    call(em::em20_group1_update::address);
    // Comparing the whole log requires exactly one handler run, so a second or a repeated one
    // fails as well as a wrong one.
    EXPECT_EQ(ran, (std::vector<u32>{handlers[i]}));
  }
  // 16 is the first sub past the table and 255 the largest the byte can hold. Read as a signed
  // byte, 255 would be -1 and would pass a signed upper bound, so the pair covers both ends.
  for (u32 sub : {16u, 255u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, sub);
    ran.clear();
    reg(R_A0) = ACTOR;
    call(em::em20_group1_update::address);
    EXPECT_TRUE(ran.empty());
  }
}

TEST_F(Em20GroupSwitchesTest, Group2RunsTheWrapperOfTheSub) {
  // Entry i is the handler of the wrapper at 0x09d1f2ec + 16 * i. No handler is listed twice, so
  // the fakes can be set by walking this array and each log entry identifies its wrapper.
  const u32 handlers[25] = {
      em::em20_action_path_m18::address,   em::em20_action_descend_and_land::address, em::em20_action_airborne_m15::address,
      em::em20_leap_turn_descend::address, em::em20_hop_forward::address,           em::em20_hop_backward::address,
      em::em20_patrol_flight::address,     em::em20_glide_to_point::address,        em::em20_take_off_and_leave::address,
      em::em20_fly_to_point_and_wait::address, em::em20_end_select_one::address,    em::em20_cruise_to_point::address,
      em::em20_leap_land_effect::address,  em::em20_fly_out_of_area::address,       em::em20_hover_on_curve::address,
      em::em20_motion12_then_end_select::address, em::em20_hover_turn_to_point::address, em::em20_waypoint_flight::address,
      em::em20_level_pattern_then_wait::address, em::em20_approach_flight::address, em::em20_leap_land_effect_b::address,
      em::em20_fly_straight_to_point::address, em::em20_level_pattern::address,     em::em20_takeoff_descend::address,
      em::em20_rise_above_point::address};
  std::vector<u32> ran;
  for (u32 h : handlers) {
    fake_fn(h, [&ran, h] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_SP), GuestTest::STACK_TOP - 16);
      ran.push_back(h);
    });
  }
  for (u32 i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    // The order is reversed here too: i = 24 puts wrapper 0x09d1f46c into slot 0, and i = 0 puts
    // 0x09d1f2ec into slot 24.
    psp_store_u32(EM20_GROUP2_RUNS + 4 * (24 - i), 0x09d1f2ec + 16 * i);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 24 - i);
    ran.clear();
    reg(R_A0) = ACTOR;
    call(em::em20_group2_update::address);
    EXPECT_EQ(ran, (std::vector<u32>{handlers[i]}));
  }
  // Sub 25 is the first past the 25 entries. All the slots are filled by now, so an empty log
  // comes from the bound check and not from an unset table.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 25);
  ran.clear();
  reg(R_A0) = ACTOR;
  call(em::em20_group2_update::address);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
