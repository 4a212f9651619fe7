// The em14 movement starters: group 1's cases (index rewrites, distances, random timers, the
// cap at 300) and group 2's timers by index.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
// The request in group 2's index 0 is an indirect call through the monster's vtable; it lands at
// CHANGE, where a fake records it.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000, GAME_STATE = 0x08CB0000;
using V = std::vector<std::string>;

// Word k of the group-1 start table: the case of index k (as the overlay's data lays them out).
const u32 G1_CASES[11] = {em::psp_func_09D1EB94::address, em::psp_func_09D1EC4C::address,
                          em::psp_func_09D1EB94::address, em::psp_func_09D1EC58::address,
                          em::psp_func_09D1ECD4::address, em::psp_func_09D1EC70::address,
                          em::psp_func_09D1ED28::address, em::psp_func_09D1ECC8::address,
                          em::psp_func_09D1EDD0::address, em::psp_func_09D1EDD0::address,
                          em::psp_func_09D1EDD0::address};

// Drives both starters with their callees faked. Each fake but the kind check appends a line to
// `order`, so a test sees which calls were made, with what arguments and in what sequence; timers,
// speeds and flags are read back from guest memory.
class Em14MovementStartsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The group 1 starter loads its jump target from this guest table, so the words must be in
    // place before any start with an index below 11.
    for (u32 k = 0; k < 11; ++k) psp_store_u32(EM14_GROUP1_START_CASES + 4 * k, G1_CASES[k]);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::ostringstream s;
      s << "request " << reg(R_A1) << "/" << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // Both starters normally finish in this call, with a1 as the group number, 1 or 2.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Inside the starter's frame: 80 bytes for group 1, 16 for group 2.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - (reg(R_A1) == 1 ? 80 : 16));
      // Sampled during the call, so the tests prove that the motion speed was stored before the
      // action change and not after it.
      speed = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
      std::ostringstream s;
      // std::hex stays in force for the rest of the stream, so index and mode both print in hex:
      // index 11 reads "b" and 28 reads "1c". The group is written before it, in decimal.
      s << "change " << reg(R_A1) << "/" << std::hex << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // Writes the approach byte as its only effect on the monster, because group 1's first case
    // reads that byte right after the call to decide on a random timer.
    fake_fn(gt::actor_target_distance_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::ostringstream s;
      s << "distance " << reg(R_A1) << " " << guest_regs.f[12] << " " << guest_regs.f[13];
      order.push_back(s.str());
      psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, approach);
    });
    // The share comes back in f0: with 0.5 and a maximum of 1000, hit points below 500 count as
    // low.
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      guest_regs.f[0] = factor;
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("clear velocity");
    });
    // Full hit points by default, so the first case goes to index 6 only in a test that lowers
    // them.
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 1000);
  }

  // Presets the motion speed to 0.25 so that the starter's own store shows. Everything else in
  // guest memory keeps its value from the previous start.
  V start(u32 f, u32 index, u32 mode = 2) {
    order.clear();
    speed = 0.0f;
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(f);
    return order;
  }
  // Places the target relative to a fixed, nonzero position, so the distance is that of (dx, dy,
  // dz) only if the starter subtracts the position.
  void target(f32 dx, f32 dy, f32 dz) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 20.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 30.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 10.0f + dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 20.0f + dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 30.0f + dz);
  }

  V order;
  f32 speed = 0.0f, factor = 0.5f;
  u32 approach = 0;
};

TEST_F(Em14MovementStartsTest, Group1OutOfTableAndStatusCases) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 11), V{"change 1/b 2"});
  EXPECT_EQ(speed, 1.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Only the low halfword, 0xB, is compared with the table size, but the whole word 0x1000B is
  // passed on as the index.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 0x1000B, 1), V{"change 1/1000b 1"});
  // Index 1: the step byte only; nothing changes.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  // This case skips the action change, so the log stays empty.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 1), V{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  // Index 3: status 1 turns it into 5.
  psp_store_u8(MONSTER + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 3), V{"change 1/5 2"});
  psp_store_u8(MONSTER + GAME_ACTOR_STATUS, 2);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 3), V{"change 1/3 2"});
  // Indices 8..10 lead straight to the end.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 8), V{"change 1/8 2"});
  EXPECT_EQ(start(em::em14_start_group1_action::address, 9), V{"change 1/9 2"});
}

TEST_F(Em14MovementStartsTest, Group1FirstCaseLowHitPointsAndStatus) {
  // Below the kind's share of the maximum: index 6 with the horizontal distance, capped timer.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 499);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 3);
  // 30 and 40 give a horizontal distance of 50; the height of 99 would change the result if it
  // were counted.
  target(30.0f, 99.0f, 40.0f);
  set_timer(1000);
  // No distance line is expected: the index 6 case computes the distance itself instead of calling
  // the update.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 0), V{"change 1/6 2"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 50.0f);
  EXPECT_EQ(timer(), 300u);
  // At the limit: not low. Index 2 in status 1 -> 4 through the index-4 case.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 500);
  psp_store_u8(MONSTER + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 2), (V{"distance 2 1000 500", "change 1/4 2"}));
  // Status 1 is still set, yet index 0 stays 0: the rewrite to 4 applies to index 2 alone.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 0), (V{"distance 0 1000 500", "change 1/0 2"}));
  // Random timer while controlled and without a target.
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 359);  // 359 % 120 = 119 -> (119 + 180) / 2 = 149
  set_timer(5);
  approach = 0;
  // The random timer needs a nonzero controlled byte and a zero approach byte after the update.
  // The three starts miss the first, then the second, then meet both.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  start(em::em14_start_group1_action::address, 0);
  EXPECT_EQ(timer(), 5u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  approach = 1;
  start(em::em14_start_group1_action::address, 0);
  EXPECT_EQ(timer(), 5u);
  approach = 0;
  start(em::em14_start_group1_action::address, 0);
  EXPECT_EQ(timer(), 149u);
}

TEST_F(Em14MovementStartsTest, Group1SpeedCasesAndIndexSix) {
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 0);  // random timer 90
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  set_timer(7);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 5), (V{"distance 2 700 400", "change 1/5 2"}));
  EXPECT_EQ(speed, 1.5f);
  EXPECT_EQ(timer(), 90u);
  set_timer(7);
  // Index 7 stores speed 0.7 and falls through into the index 4 case, hence the same distances;
  // its index is not rewritten.
  EXPECT_EQ(start(em::em14_start_group1_action::address, 7), (V{"distance 2 1000 500", "change 1/7 2"}));
  EXPECT_EQ(speed, 0.7f);
  EXPECT_EQ(timer(), 90u);
  // A nonzero mode means there is a target, so the timer of 7 survives.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 1);
  set_timer(7);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 4), (V{"distance 2 1000 500", "change 1/4 2"}));
  EXPECT_EQ(speed, 1.0f);
  EXPECT_EQ(timer(), 7u);
  // Index 6 without a target: a random timer, never capped; with one the timer is only capped.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 119);
  // Preset to 1 to show that the case without a target clears it.
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  EXPECT_EQ(start(em::em14_start_group1_action::address, 6), V{"change 1/6 2"});
  EXPECT_EQ(timer(), 149u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 0u);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 2);
  set_timer(250);
  start(em::em14_start_group1_action::address, 6);
  EXPECT_EQ(timer(), 250u);
  set_timer(301);
  start(em::em14_start_group1_action::address, 6);
  EXPECT_EQ(timer(), 300u);
  // The cap compares signed values: 0xFFFFFFFF is -1, not above 300, and stays.
  set_timer(0xFFFFFFFFu);
  start(em::em14_start_group1_action::address, 6);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
}

TEST_F(Em14MovementStartsTest, Group2Index0StartsZeroThreeInTheOwnArea) {
  // Equal areas and a clear 0x40 flag are both needed for the request; the later steps break one
  // condition at a time and get the plain change.
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 7);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 0), V{"request 0/3 1"});
  EXPECT_EQ(start(em::em14_start_group2_action::address, 0x10000), V{"request 0/3 1"});  // a1 set to 0 itself
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x40);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 0), V{"change 2/0 2"});
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 8);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 0), V{"change 2/0 2"});
  EXPECT_EQ(speed, 1.0f);
}

TEST_F(Em14MovementStartsTest, Group2Timers) {
  // The seed fixes the draw at 120, which is easy to tell from the preset timer of 1.
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 60);  // (60 + 180) / 2 = 120
  for (u32 index : {4u, 8u}) {
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
    set_timer(1);
    EXPECT_EQ(start(em::em14_start_group2_action::address, index),
              (V{"distance 2 1000 500", "change 2/" + std::to_string(index) + " 2"}));
    EXPECT_EQ(timer(), 120u);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 1);
    set_timer(1);
    start(em::em14_start_group2_action::address, index);
    EXPECT_EQ(timer(), 1u);
  }
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  set_timer(1);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 28), (V{"distance 2 600 400", "change 2/1c 2"}));
  EXPECT_EQ(timer(), 120u);
  // Index 5: by the saved target's second halfword.
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 0);
  set_timer(1);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 5), (V{"distance 0 1000 500", "change 2/5 2"}));
  EXPECT_EQ(timer(), 120u);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 1);
  // The distance is truncated and then divided by 7 as an integer: 20.9 becomes 20, and 20 / 7
  // gives 2.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 20.9f);
  start(em::em14_start_group2_action::address, 5);
  EXPECT_EQ(timer(), 2u);
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 6.9f);
  start(em::em14_start_group2_action::address, 5);
  EXPECT_EQ(timer(), 0u);
  // Division rounds toward zero: -15 / 7 gives -2, stored as 0xFFFFFFFE.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, -15.0f);
  start(em::em14_start_group2_action::address, 5);
  EXPECT_EQ(timer(), 0xFFFFFFFEu);
  // Indices 7 and 11: speed 20.0 and three times the 3-D distance over it.
  target(0.0f, 60.0f, 80.0f);
  // The target is 100 away, so 100 / 20 = 5 and three times that is 15. The preset speed of 3.0
  // must be overwritten before the division, or the timer would differ.
  for (u32 index : {7u, 11u}) {
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
    EXPECT_EQ(start(em::em14_start_group2_action::address, index),
              (V{"clear velocity", index == 7 ? "change 2/7 2" : "change 2/b 2"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(timer(), 15u);
  }
  // Index 9: the speed repaired when not positive; the timer only while controlled.
  set_timer(4);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 9), V{"change 2/9 2"});
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(timer(), 4u);
  // Now controlled, with the speed left at 20 by the previous start: 100 / 20 gives 5, without the
  // factor of three.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  start(em::em14_start_group2_action::address, 9);
  EXPECT_EQ(timer(), 5u);
  // A positive speed is kept and used: 100 / 50 gives 2.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  start(em::em14_start_group2_action::address, 9);
  EXPECT_EQ(timer(), 2u);
  // Any other index: the change only.
  set_timer(4);
  EXPECT_EQ(start(em::em14_start_group2_action::address, 12), V{"change 2/c 2"});
  EXPECT_EQ(timer(), 4u);
}

}  // namespace
