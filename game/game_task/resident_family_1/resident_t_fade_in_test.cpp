/*
 * Exercises two pieces of resident T code through the fixture's emulated registers and memory: the
 * fade-in updates and the action change that runs a set-up first. The fade tests write actor
 * fields, step an update frame by frame and read back the opacity, timer and step. The change test
 * fills the set-up table, calls the change through one helper and looks at the calls logged ahead
 * of the final seeded change. Actor fields keep their values between runs within a test, so
 * several checks build on the positions stored before them.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

// Guest addresses of set-up blocks; the change test writes them into the set-up table, so the code
// under test jumps to its own blocks.
constexpr u32 TARGET_AND_TURN = 0x09b0488c, AREA_PLACEMENT = 0x09b04994, NO_SETUP = 0x09b049c4;

class ResidentTFadeInTest : public ResidentTTest {
 protected:
  // What the faked approach call leaves at +1900. The set-up reads that field back after the call,
  // so a test picks the distance here before calling change().
  float approach_result = 0.0f;
  void SetUp() override {
    ResidentTTest::SetUp();
    for (const u32 fn : std::initializer_list<u32>{gt::actor_change_action_seeded::address, gt::actor_place_at_spawn::address}) {
      fake_logged(fn);
    }
    // The fake must write +1900 itself: the set-up's cap works on the value the approach call
    // leaves there.
    fake_logged(gt::actor_approach_begin::address, "", [this] {
      psp_store_float(ACTOR + 1900, approach_result);
    });
  }
  // Runs the change and checks that the last logged call is the seeded change with actor, group
  // and action passed on unaltered. That entry is then popped, so call_log holds just what the
  // set-up called, and an empty log means the set-up made no logged call.
  void change(u32 group, u32 action) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = action;
    reg(R_A3) = 0x3333;
    run(gt::resident_t_change_action_with_setup::address);
    ASSERT_FALSE(call_log.empty());
    EXPECT_EQ(call_log.back().fn, gt::actor_change_action_seeded::address);
    EXPECT_EQ(call_log.back().a[0], ACTOR);
    EXPECT_EQ(call_log.back().a[1], group);
    EXPECT_EQ(call_log.back().a[2], action);
    call_log.pop_back();
  }
  void store4(u32 a, float x, float y, float z, u32 w) {
    psp_store_float(a, x);
    psp_store_float(a + 4, y);
    psp_store_float(a + 8, z);
    psp_store_u32(a + 12, w);
  }
};

// Action 0 plays motion 13, action 1 motion 11, and action 2 plays none, yet the holds at +862,
// +698 and +1204 are written in the three cases. They are zeroed before each run so that values
// left by the previous case cannot pass.
TEST_F(ResidentTFadeInTest, GroupDispatchHoldsThenRunsActionOneOrZero) {
  const u32 fn = gt::fade_in_group_dispatch::address;
  for (const auto& [action, record] : {std::pair<u32, u32>{0, 13}, std::pair<u32, u32>{1, 11}, std::pair<u32, u32>{2, 0}}) {
    psp_store_u8(ACTOR + 665, action);
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    psp_store_u8(ACTOR + 1204, 0);
    update(fn, 0);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
    EXPECT_EQ(motions(), record ? std::vector<u32>{record} : std::vector<u32>{}) << action;
  }
}

TEST_F(ResidentTFadeInTest, FadeInRaisesTheOpacityForAHundredFrames) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{gt::fade_in_motion13_update::address, 13},
                                   std::pair<u32, u32>{gt::fade_in_motion11_update::address, 11}}) {
    // 0x7 becomes 0x5 in the first frame: bit 0x2 is cleared and its neighbours stay.
    psp_store_u32(ACTOR + 1040, 0x7);
    update(fn, 0);
    EXPECT_EQ(motions(), std::vector<u32>{record});
    EXPECT_EQ(call_log.back().a[2], 0u);  // no blend, from frame 0
    EXPECT_EQ(call_log.back().a[3], 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
    EXPECT_EQ(timer(), 100u);
    EXPECT_EQ(step(), 1u);
    // Opacity starts from 0 after the first frame, so n further frames give 2 * n: 198 after 99 of
    // them. The hundredth sets 255 outright, not 200, and raises the end flag.
    psp_store_u8(ACTOR + 560, 0);
    for (u32 n = 1; n < 100; ++n) {
      again(fn);
      ASSERT_EQ(psp_load_u8(ACTOR + 560), 2 * n) << n;
      ASSERT_EQ(ended(), 0);
    }
    // Set just before the ending frame, so the 0 read below must come from that frame.
    psp_store_u8(ACTOR + 1204, 5);
    again(fn);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 255u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 0u);
    update(fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
  // The sum stops at 255: 253 reaches it exactly, while 254 and 255 would give 256 and 257 and
  // wrap in a byte. The count of 50 keeps this from being the ending frame, as 100 going to 102
  // shows.
  const std::pair<u32, u32> tops[] = {{253, 255}, {254, 255}, {255, 255}, {100, 102}};
  for (const auto& [from, to] : tops) {
    psp_store_u32(ACTOR + 1044, 50);
    psp_store_u8(ACTOR + 560, from);
    update(gt::fade_in_motion13_update::address, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), to) << from;
  }
}

TEST_F(ResidentTFadeInTest, ChangeWithSetupPicksItsSetUpByGroup) {
  // The table has one word per group, at 4 * group, for groups 0 to 6.
  psp_store_u32(RESIDENT_T_FADE_IN_SETUPS + 0, AREA_PLACEMENT);
  psp_store_u32(RESIDENT_T_FADE_IN_SETUPS + 4, TARGET_AND_TURN);
  for (u32 g = 2; g < 7; ++g) psp_store_u32(RESIDENT_T_FADE_IN_SETUPS + 4 * g, NO_SETUP);
  store4(ACTOR + 1488, 1.0f, 2.0f, 3.0f, 0xAAAA);
  store4(ACTOR + 512, 7.0f, 8.0f, 9.0f, 0xBBBB);
  change(1, 0x10009);  // action 9 by its low 16 bits: onto the target
  EXPECT_TRUE(call_log.empty());
  for (const u32 base : {512u, 528u}) {
    EXPECT_EQ(psp_load_float(ACTOR + base), 1.0f);
    EXPECT_EQ(psp_load_float(ACTOR + base + 8), 3.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + base + 12), 0xAAAAu);
  }
  // Both actions begin an approach and then cap the distance left at 5000: 7200 becomes 5000,
  // while 4999 is kept.
  for (const u32 action : {8u, 5u}) {
    for (const auto& [left, kept] : {std::pair<float, float>{7200.0f, 5000.0f}, std::pair<float, float>{4999.0f, 4999.0f}}) {
      approach_result = left;
      change(1, action);
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].a[1], 2u);
      EXPECT_EQ(call_log[0].f[0], 1000.0f);
      EXPECT_EQ(call_log[0].f[1], 200.0f);
      EXPECT_EQ(psp_load_float(ACTOR + 1900), kept);
    }
  }
  // The points differ by 3 in x and 4 in z, so the way left is 5; the height difference of 70 must
  // not count. +1900 starts at 1 to show that it is written.
  store4(ACTOR + 512, 100.0f, 50.0f, 0.0f, 0);
  store4(ACTOR + 1952, 103.0f, -20.0f, 4.0f, 0xCCCC);
  psp_store_float(ACTOR + 1900, 1.0f);
  change(1, 0);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_float(ACTOR + 1496), 4.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1500), 0xCCCCu);
  EXPECT_EQ(psp_load_u8(ACTOR + 1591), 1u);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 1900), 5.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 50.0f);
  // These actions leave the distance of 5 from the previous change alone.
  for (const u32 action : {4u, 1u, 3u}) {
    change(1, action);
    EXPECT_TRUE(call_log.empty());
  }
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 1900), 5.0f);
  // Only the heights are left out: straight above the target, the way left is the z difference.
  store4(ACTOR + 512, 103.0f, 50.3f, 3.9f, 0);
  store4(ACTOR + 1952, 103.0f, -20.3f, 4.1f, 0xCCCC);
  change(1, 0);
  // Compared exactly: with no x difference the result has to be the z difference itself, and a
  // height term of 70.6 would swamp it.
  EXPECT_EQ(psp_load_float(ACTOR + 1900), 4.1f - 3.9f);

  // In group 0, action 3 asks the record first and places the actor at its spawn when the answer
  // is nonzero. Action 2 does not ask, even with the answer still 1.
  record_answer = 0;
  change(0, 3);
  EXPECT_EQ(logged_fns(), std::vector<u32>{ge::record_mode46_value::address});
  EXPECT_EQ(call_log[0].a[0], PLAY_STATE);
  EXPECT_EQ(call_log[0].a[1], ACTOR);
  record_answer = 1;
  change(0, 3);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{ge::record_mode46_value::address, gt::actor_place_at_spawn::address}));
  EXPECT_EQ(call_log[1].a[0], ACTOR);
  change(0, 2);
  EXPECT_TRUE(call_log.empty());
  // Groups 2 and 6 have table entries without a set-up; 7, 0x10007 and 0x10009 lie past the seven
  // entries and must go straight to the seeded change.
  for (const u32 g : {2u, 6u, 7u, 0x10007u, 0x10000u + 9}) {
    change(g, 9);
    EXPECT_TRUE(call_log.empty()) << g;
  }
}

}  // namespace
