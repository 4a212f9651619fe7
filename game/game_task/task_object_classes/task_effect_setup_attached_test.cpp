#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 WORK = 0x08C96000, MAP = 0x08C97000, SLOT = 0x08C5E000, PLAYERS = 0x08C99000, PLAYER = 0x08C9A000;
constexpr u32 OTHER_OWNER = 0x08C1A000;
constexpr u32 KIND = 20;

using Events = std::vector<std::string>;

class SetupAttachedTest : public TaskClassTest {
 protected:
  u32 player = PLAYER;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(OBJECT + 21, 1);
    psp_store_u32(SLOTS + 0x1220 + 4, OTHER_OWNER);  // the slot list's owner differs from the creation owner
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OBJECT + 13, KIND);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u8(OBJECT + 38, 0);
    psp_store_u32(OWNER + 500, 0x1000);
    psp_store_u32(OTHER_OWNER + 500, 0x3000);
    psp_store_u16(OWNER + 804, 1044);
    psp_store_u8(OWNER + 1346, 2);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(OWNER + 512 + 4 * i, 0x700 + i);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(PLAYER + 512 + 4 * i, 0x800 + i);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(SETUP_STATE + 4 * i, 0x60 + i);
    logged(gt::task_object_set_flags192::address, "flags", {R_A1});
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc");
      reg(R_V0) = SLOT;
    });
    logged(gt::task_effect_load_kind_record::address, "load", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_effect_attach_to_owner_joint::address, "attach", {R_A0});
    logged(gt::task_effect_next_burst_point::address, "strike", {R_A0});
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + str(reg(R_A1)));
      reg(R_V0) = player;
    });
    fake_fn(game::eboot::random16::address, [this] {
      log("random");
      reg(R_V0) = 0x4321;
    });
    fake_fn(game::game_sub::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      log("probe");
      guest_regs.f[0] = 12.5f;
    });
    fake_fn(game::game_sub::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      log("floor");
      guest_regs.f[0] = -3.0f;
    });
  }
  // The set-up with the kind's case at ENTRY and COUNT elements; the events between the head's
  // (flags, main slot) and the finish's (load, serial).
  Events setup_through(u32 entry, u32 count) {
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * KIND, entry);
    psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * KIND, count);
    psp_store_u8(OBJECT + 137, 1);  // no joint offset
    reg(R_A0) = OBJECT;
    run(gt::task_effect_setup::address);
    Events e = take();
    EXPECT_GE(e.size(), 2u);
    EXPECT_EQ(e[0], "flags 200");
    EXPECT_EQ(e[1], "alloc");
    return Events(e.begin() + 2, e.end());
  }
  static Events with_finish(Events e) {
    e.push_back("load " + hex(OBJECT));
    e.push_back("serial " + hex(OBJECT));
    return e;
  }
  u32 el(u32 i, u32 offset) { return OBJECT + 304 + 48 * i + offset; }
};

// The joint cases: the pitch's and the relative yaw's high bytes, the owner's motion, the
// attachment; the spin (against the slot-list owner) steps element 0, the follow (against the
// creation owner) the mode-0 elements and keeps the level aside.
TEST_F(SetupAttachedTest, JointSpinAndFollow) {
  psp_store_u32(OBJECT + 144, 0xFFFFFF00);  // -256
  psp_store_u32(OBJECT + 148, 0x5000);
  psp_store_u8(OBJECT + 138, 7);
  EXPECT_EQ(setup_through(gt::effect_setup_joint_spin::address, 3), with_finish({"attach " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u8(OBJECT + 273), 0xFFu);
  EXPECT_EQ(psp_load_u8(OBJECT + 291), 0x20u);  // (0x5000 - 0x3000) >> 8
  EXPECT_EQ(psp_load_u16(OBJECT + 288), 1044u);
  EXPECT_EQ(psp_load_u16(el(0, 30)), 1820u);
  EXPECT_EQ(psp_load_u16(el(1, 30)), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 7u);
  psp_store_u32(OBJECT + 144, 0x4000);
  EXPECT_EQ(setup_through(gt::effect_setup_joint_follow::address, 3), with_finish({"attach " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u8(OBJECT + 273), 0x40u);
  EXPECT_EQ(psp_load_u8(OBJECT + 291), 0x40u);  // (0x5000 - 0x1000) >> 8
  EXPECT_EQ(psp_load_u16(el(0, 30)), 4096u);    // element 0's mode byte is 0
  EXPECT_EQ(psp_load_u16(el(1, 30)), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 290), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(setup_through(gt::effect_setup_joint_follow::address, 0), with_finish({"attach " + hex(OBJECT)}));
}

// The burst: the strike count and the owner's position; variants 12 and 13 start at the player
// (without one: the state, no finish), the others at the first strike.
TEST_F(SetupAttachedTest, Burst) {
  psp_store_u16(BURST_COUNTS + 2 * 4, 0x0105);
  psp_store_u8(OBJECT + 139, 4);
  EXPECT_EQ(setup_through(gt::effect_setup_burst::address, 1), with_finish({"strike " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u8(OBJECT + 272), 6u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 224 + 4 * i), 0x700 + i);
  EXPECT_EQ(psp_load_u16(el(0, 18)), 0xFFF9u);
  for (u32 variant : {12u, 13u}) {
    psp_store_u8(OBJECT + 139, variant);
    player = PLAYER;
    EXPECT_EQ(setup_through(gt::effect_setup_burst::address, 1), with_finish({"player 2"}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 64 + 4 * i), 0x800 + i);
    EXPECT_EQ(psp_load_u16(el(0, 18)), 0xFFF2u);
  }
  player = 0;
  psp_store_u8(OBJECT + 20, 5);
  psp_store_u8(OBJECT + 29, 5);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(NO_PLAYER_STATE + 4 * i, 0x90 + i);
  psp_store_u32(OBJECT + 52, 0x1234);
  EXPECT_EQ(setup_through(gt::effect_setup_burst::address, 1), (Events{"player 2"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x91u);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x1234u);  // no finish
}

// On the floor; unit scales for every element (fourth words kept), counts from 0 to 10.
TEST_F(SetupAttachedTest, GroundedAndUnitScale) {
  EXPECT_EQ(setup_through(gt::effect_setup_grounded::address, 0), with_finish({"floor"}));
  EXPECT_EQ(psp_load_float(OBJECT + 68), -3.0f);
  for (u32 count : {0u, 1u, 5u, 6u}) {
    for (u32 i = 0; i < 6; ++i) psp_store_float(el(i, 12), 4.0f);
    setup_through(gt::effect_setup_tumble_1_5::address, count);  // elements reset to 1.0
    for (u32 i = 0; i < 6; ++i) {
      for (u32 j = 0; j < 3; ++j) psp_store_float(el(i, 4 * j), 7.0f);
      psp_store_float(el(i, 12), 4.0f);
    }
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * KIND, gt::effect_setup_unit_scale::address);
    psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * KIND, count);
    psp_store_u8(OBJECT + 137, 1);
    reg(R_A0) = OBJECT;
    run(gt::task_effect_setup::address);
    take();
    // the head reset the first `count` elements already; the case's loop writes the same 1.0
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(psp_load_float(el(i, 0)), i < count ? 1.0f : 7.0f) << count << " " << i;
      EXPECT_EQ(psp_load_float(el(i, 8)), i < count ? 1.0f : 7.0f) << count << " " << i;
    }
  }
}

// The ground looks: the second slot with its record, element 0's scale and angles, the ground
// height and the owner's motion; the rise by variant first for its case.
TEST_F(SetupAttachedTest, GroundLooks) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(GROUND_SPIN_SLOT + 4 * i, 0xA0 + i);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(GROUND_FLAT_SLOT + 4 * i, 0xB0 + i);
  psp_store_u32(OBJECT + 148, 0x12345);
  EXPECT_EQ(setup_through(gt::effect_setup_ground_spin::address, 1), with_finish({"alloc", "random", "probe"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 276), SLOT);
  EXPECT_EQ(psp_load_u32(SLOT + 16), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT + 56), 0xA1u);
  EXPECT_EQ(psp_load_float(el(0, 0)), 3.0f);
  EXPECT_EQ(psp_load_u16(el(0, 20)), 0x4321u);
  EXPECT_EQ(psp_load_u16(el(0, 22)), 0x2345u);
  EXPECT_EQ(psp_load_u16(el(0, 24)), 0u);
  EXPECT_EQ(psp_load_u16(el(0, 26)), 1820u);
  EXPECT_EQ(psp_load_float(OBJECT + 284), 12.5f);
  EXPECT_EQ(psp_load_u16(OBJECT + 288), 1044u);
  psp_store_u16(OBJECT + 288, 0);
  EXPECT_EQ(setup_through(gt::effect_setup_ground_flat::address, 1), with_finish({"alloc", "probe"}));
  EXPECT_EQ(psp_load_u32(SLOT + 56), 0xB1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 288), 1044u);  // the owner's motion
  EXPECT_EQ(psp_load_float(el(0, 4)), 2.5f);
  EXPECT_EQ(psp_load_float(el(0, 12)), 0.0f);
  EXPECT_EQ(psp_load_u16(el(0, 20)), 0xC001u);
  EXPECT_EQ(psp_load_u16(el(0, 22)), 0x4000u);
  EXPECT_EQ(psp_load_u16(el(0, 24)), 0x4000u);
  // A kind without elements: the head resets none, so element 0's fourth value is the flat
  // look's own clear.
  psp_store_float(el(0, 12), 9.0f);
  EXPECT_EQ(setup_through(gt::effect_setup_ground_flat::address, 0), with_finish({"alloc", "probe"}));
  EXPECT_EQ(psp_load_float(el(0, 8)), 2.5f);
  EXPECT_EQ(psp_load_float(el(0, 12)), 0.0f);
  const struct {
    u32 variant;
    f32 factor;
  } rises[] = {{2, 3.0f}, {1, 2.0f}, {0, 1.0f}, {3, 1.0f}};
  for (const auto& r : rises) {
    psp_store_u8(OBJECT + 139, r.variant);
    psp_store_u32(OBJECT + 144, 0x4000);  // the launch straight down: y = -speed
    psp_store_float(0x09C00FC0 + 4 * KIND, 4.0f);
    const Events e = setup_through(gt::effect_setup_rise_by_variant::address, 1);
    EXPECT_EQ(e, with_finish({"alloc", "random", "probe"}));
    EXPECT_NEAR(psp_load_float(OBJECT + 164), -4.0f * r.factor, 1e-4f) << r.variant;
  }
}

}  // namespace
