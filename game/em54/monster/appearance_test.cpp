// The em54 set-up placement by kind, situation and progress flag with the area's remap, the
// threshold flags by selector, and the class-A spawn's raised variant and arguments.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Placement, threshold flags and the class-A spawn are run against a small guest world: a game
// state, an area manager, and a monster whose first word leads to a function table. The fixture
// fakes the calls made during placement and notes their order and the flag number asked for.
// place() sets up one kind and situation, runs the routine and checks the order, leaving the
// stored fields to the test. The other two routines get their own fakes inside their tests.
constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C40000, AREAS = 0x08C50000, VTABLE = 0x08C60000;
constexpr u32 SET_ACTION = 0x08C70000, MANAGER = 0x08C80000;

class Em54AppearanceTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    // Zone set 3 selects the halfword at +6 of the variant table, since entries are 2 bytes wide;
    // resolved_area reads it there.
    psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
    psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);  // not in use
    // The action change is called through the table in the monster's first word, so that slot must
    // hold the fake's guest address.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    fake_fn(em::em54_reset_action_state::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back(1);
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Kept so a test can tell which flag was asked for; place() resets it to 0, which no
      // starting point uses, so 0 afterwards means the query was not made.
      flag = reg(R_A1);
      reg(R_V0) = flag_set;
    });
    fake_fn(SET_ACTION, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back(2);
    });
  }
  void place(u32 kind, u32 situation) {
    order.clear();
    flag = 0;
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, situation);
    // Area 7, x 1.0 and yaw 5 match no starting point, so finding them afterwards proves the
    // monster was not moved.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 5);
    reg(R_A0) = MONSTER;
    call(em::em54_place_at_appearance::address);
    // The reset comes first and the action change last, whether or not the monster is placed
    // between them.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
  }
  std::vector<int> order;
  u32 flag = 0, flag_set = 0;
};

TEST_F(Em54AppearanceTest, StartingPointsByKindAndSituation) {
  struct Case {
    u32 kind, situation, flag, area;
    f32 x, y, z;
    u32 yaw;
  };
  // Kinds 54 and 60 share one point, while the other kinds choose between two by situation.
  const Case CASES[] = {
      {54, 10318, 328, 113, 7146.0f, 200.0f, 11034.0f, 0x5800},
      {60, 10318, 328, 113, 7146.0f, 200.0f, 11034.0f, 0x5800},
      {64, 10506, 336, 65, 9329.0f, 3000.0f, 9973.0f, 0xFC00},
      {65, 10414, 338, 124, 11600.0f, -20.0f, 13000.0f, 0x6800},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    place(c.kind, c.situation);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), c.area);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), c.x);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), c.y);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), c.z);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);
  }
}

TEST_F(Em54AppearanceTest, NoPointForOtherSituationsOrASetFlag) {
  struct Case {
    u32 kind, situation;
  };
  // Each group of kinds is tried with a situation belonging to the other, and 9999 belongs to
  // neither.
  const Case CASES[] = {{64, 10318}, {54, 10506}, {54, 10414}, {65, 9999}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    place(c.kind, c.situation);
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 7u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 5u);
  }
  // With the flag set the point is found and its flag queried, but the stores are skipped.
  flag_set = 1;
  place(54, 10318);
  EXPECT_EQ(flag, 328u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1.0f);
}

TEST_F(Em54AppearanceTest, TheAreaIdFollowsTheVariantInUse) {
  struct Case {
    u16 in_use, side, other;
    u32 expected;
  };
  // A variant entry other than 0xFFFF means in use, so 0 counts as in use. The area stays 113 when
  // that state equals its side value. When they differ it becomes the counterpart: 200 for
  // (0xFFFF, 1) and 201 for (0, 0). A counterpart of 0xFFFF means there is none and keeps 113.
  const Case CASES[] = {{0xFFFF, 0, 200, 113}, {0xFFFF, 1, 200, 200}, {0xFFFF, 1, 0xFFFF, 113},
                        {0, 1, 200, 113},      {0, 0, 201, 201}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.in_use << " " << c.side);
    psp_store_u16(MAP_VARIANT_TABLE + 6, c.in_use);
    psp_store_u16(AREA_SIDE_TABLE + 2 * 113, c.side);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 113, c.other);
    place(54, 10318);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), c.expected);
  }
}

TEST_F(Em54AppearanceTest, ThresholdFlags) {
  std::vector<u32> bits;
  // The list stays empty when the routine leaves early, so an empty expectation means the update
  // was not called.
  fake_fn(gt::actor_halfword_1910_update::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    bits.push_back(reg(R_A1));
  });
  struct Case {
    u32 selector, kind;
    u16 hp, max;
    u32 record0, record5, part_states;
    std::vector<u32> bits;
  };
  // With a maximum of 1000 the limit is 600 and must be undercut: 599 sets bit 0 and 600 does not.
  // Hit points of 0xFFFF are read as -1 and pass. Record 0 blocks from state 2 on, so 1 still
  // passes, and kind 64 fails for want of bit 0x20. Selector 0x105 is cut to 5, while 0xFF becomes
  // -1 and matches nothing, even with record 5 at 9.
  const Case CASES[] = {
      {5, 54, 0, 0, 0, 2, 0, {1}},         {0x105, 64, 0, 0, 0, 3, 0, {1}},   {5, 54, 0, 0, 0, 1, 0, {}},
      {0, 54, 599, 1000, 0, 0, 0, {0}},    {0, 54, 600, 1000, 0, 0, 0, {}},   {0, 54, 599, 1000, 2, 0, 0, {}},
      {0, 64, 599, 1000, 0, 0, 0, {}},     {0, 65, 599, 1000, 1, 0, 0x20, {0}},
      {0, 54, 0xFFFF, 1000, 0, 0, 0, {0}}, {0xFF, 54, 0, 1000, 0, 9, 0, {}},  {3, 54, 0, 1000, 0, 9, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.selector << " " << c.kind << " " << c.hp);
    bits.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.record0);
    // Record 5 starts 40 bytes after record 0, five records of 8 bytes.
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 40, c.record5);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATES, c.part_states);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.selector;
    call(em::em54_threshold_flags_update::address);
    EXPECT_EQ(bits, c.bits);
  }
}

TEST_F(Em54AppearanceTest, TheClassASpawnRaisesTheVariantInTwoSituations) {
  psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
  u32 variant = 0;
  fake_fn(gt::spawn_task_object_em54_a::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), MONSTER);
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the joint, sign-extended
    // The two angles move up one register each, t1 to t2 and then t0 to t1, which frees t0 for the
    // variant; the other order would lose the yaw offset.
    EXPECT_EQ(reg(R_T1), 0x1111u);
    EXPECT_EQ(reg(R_T2), 0x2222u);
    variant = reg(R_T0);
  });
  struct Case {
    u32 situation, kind, variant, expected;
  };
  // The variant is kept to 8 bits: 254 + 3 = 257 wraps to 1, and 0x1FF is cut to 255 before 1 is
  // added, giving 0. Kind 3 is not raised in situation 11, nor is kind 0 in situation 12.
  const Case CASES[] = {{11, 2, 254, 1}, {21, 0, 4, 7}, {11, 1, 4, 5}, {11, 3, 4, 4}, {12, 0, 4, 4}, {21, 1, 0x1FF, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.situation << " " << c.kind);
    // The situation here is the area number byte, not the play data halfword that place() writes.
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.situation);
    reg(R_A0) = MONSTER;
    // The low half 0xFFFE is -2 as a signed halfword; the bits above it must be dropped before the
    // sign is extended.
    reg(R_A1) = 0x3FFFE;
    reg(R_A2) = c.kind;
    reg(R_A3) = c.variant;
    reg(R_T0) = 0x1111;
    reg(R_T1) = 0x2222;
    // The routine ends in a tail jump to the factory, so the fake has already recorded the variant
    // when this call returns.
    call(em::em54_spawn_object_a::address);
    EXPECT_EQ(variant, c.expected);
  }
}

}  // namespace
