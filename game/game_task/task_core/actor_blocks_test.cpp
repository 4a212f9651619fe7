// The blocks task_actor_new_by_kind gives the enlarged classes hold every field the classes' own
// code writes: each class is made by its kind's case in a block with guard words behind it, its
// set-up, update and actions that write its last fields run, and the guard words hold.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_d.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/resident_actor_y.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 MEMORY_OBJECT = 0x08D80000;
constexpr u32 OPERATION = 0x08C7D200;  // the class's virtual +244, faked
constexpr u32 GUARD = 0x5AFEB10C;
constexpr u32 GUARD_BYTES = 0x100;  // past the block: the next heap block's header and data
constexpr u32 KIND_CASE = 7;        // the kind whose case-table word the tests set

class ActorBlocksTest : public ResidentTest {
 protected:
  u32 block_size = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY_OBJECT);
    fake_fn(eb::heap_alloc::address, [this] {
      block_size = reg(R_A1);
      reg(R_V0) = ACTOR;
    });
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, kit::reg(R_A1));
    });
    fake_fn(eb::object_placement_step::address, [] { kit::reg(R_V0) = kit::reg(R_A1); });
    fake_fn(gt::actor_base_constructor::address, [] {});
    psp_store_u32(VT + GAME_ACTOR_VT_OPERATION, OPERATION);
    for (u32 fn : std::initializer_list<u32>{OPERATION, gt::actor_set_motion_from_kind_table::address, gt::kind_value_scaled::address,
                   eb::progress_flag_test::address}) {
      fake_fn(fn, [] { kit::reg(R_V0) = 100; });
    }
  }
  // The actor of the kind case at `entry` in a block from the heap, with guard words behind the
  // block; the class table is the fixture's (the game's own is game data).
  void make(u32 entry, u32 kind) {
    for (u32 i = 0; i < 0x900; i += 4) psp_store_u32(ACTOR + i, GUARD);
    psp_store_u32(NEW_BY_KIND_CASES + 4 * KIND_CASE, entry);
    reg(R_A1) = KIND_CASE;
    run(gt::task_actor_new_by_kind::address);
    ASSERT_EQ(reg(R_V0), ACTOR);
    ASSERT_GT(block_size, 0u);
    for (u32 i = 0; i < GUARD_BYTES; i += 4) psp_store_u32(ACTOR + block_size + i, GUARD);
    psp_store_u32(ACTOR, VT);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
  }
  void guard_holds() {
    for (u32 i = 0; i < GUARD_BYTES; i += 4)
      EXPECT_EQ(psp_load_u32(ACTOR + block_size + i), GUARD) << "the word at +" << block_size + i;
  }
};

TEST_F(ActorBlocksTest, ResidentActorCKeepsItsFieldsInItsBlock) {
  make(0x09ab1f60, 67);
  EXPECT_GE(block_size, RESIDENT_ACTOR_C_SIZE);
  reg(R_A1) = 0;
  step(gt::resident_c_setup::address);
  // The update: raised mode on, low hit points, the floor query in the current area.
  for (u32 fn : std::initializer_list<u32>{gt::actor_status_tick::address, gt::actor_update_state_flags_a::address,
                 gt::actor_status_flag_update::address, gt::actor_update_byte_1350::address,
                 gt::actor_adjust_1172_by_kind::address, gt::actor_adjust_1172_1324_by_kind::address,
                 gt::actor_hp_percent_bracket::address, gt::area_matches_listed_areas::address,
                 gt::actor_decision_countdown::address, gt::actor_clear_bytes_975_1555::address,
                 gt::resident_c_action_dispatch::address, gt::actor_update_1908::address,
                 gt::actor_reset_step_timer_a::address, gt::actor_reset_step_timer_b::address,
                 gt::actor_reset_step_timer_c::address, gt::actor_reset_step_timer_d::address,
                 gt::actor_begin_action::address, eb::actor_flags_clear::address,
                 eb::model_joint_position_get::address, eb::model_draw_flags::address,
                 gt::actor_request_sound::address}) {
    fake_fn(fn, [] {});
  }
  fake_fn(gt::actor_kind_float_check::address, [] { guest_regs.f[0] = 0.5f; });
  fake_fn(gt::actor_update_vitals::address, [] { kit::reg(R_V0) = 19; });  // no reaction
  fake_fn(gs::collision_point_query::address, [] {
    psp_store_u32(kit::reg(R_A3), 0x01020304);
    kit::reg(R_V0) = 1;
  });
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 5);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, RESIDENT_ACTOR_C_RAISED);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 10);
  step(gt::resident_c_update::address);
  EXPECT_EQ(psp_load_u8(ACTOR + RESIDENT_ACTOR_C_LOW_HEALTH), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + RESIDENT_ACTOR_C_TRANSITION), 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + RESIDENT_ACTOR_C_FLOOR_ATTRIBUTES), 0x01020304u);
  EXPECT_EQ(psp_load_u8(ACTOR + RESIDENT_ACTOR_C_FLOOR_FLAG), 1u);
  // The sidestep in legs fixes its total way, the class's last field, on its first frame (its
  // case table, game data, as the game has it).
  for (u32 i = 0; i < 6; ++i) psp_store_u32(LEG_ENTRIES + 4 * i, i < 2 ? 0x09b20dbc : i < 4 ? 0x09b20dc8 : 0x09b20df4);
  set_step(0);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 2000.0f);
  reg(R_A1) = 0;
  step(gt::family3_sidestep_in_legs::address);
  EXPECT_EQ(psp_load_float(ACTOR + RESIDENT_ACTOR_C_TOTAL_WAY), 2000.0f);
  guard_holds();
}

TEST_F(ActorBlocksTest, ResidentActorTKeepsItsFieldsInItsBlock) {
  make(0x09ab19e8, 1);
  EXPECT_GE(block_size, RESIDENT_ACTOR_T_SIZE);
  for (u32 fn : std::initializer_list<u32>{gt::actor_set_flag_1755::address, gt::actor_reset_life_state::address}) fake_fn(fn, [] {});
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4000);
  step(gt::resident_actor_setup::address);
  EXPECT_EQ(psp_load_u32(ACTOR + RESIDENT_ACTOR_T_START_YAW), 0x4000u);
  psp_store_u8(ACTOR + RESIDENT_ACTOR_T_DEPARTED, 1);
  step(gt::resident_actor_respawn::address);
  EXPECT_EQ(psp_load_u8(ACTOR + RESIDENT_ACTOR_T_DEPARTED), 0u);
  guard_holds();
}

TEST_F(ActorBlocksTest, ResidentActorDKeepsItsFieldsInItsBlock) {
  make(0x09ab2708, 1);
  EXPECT_GE(block_size, RESIDENT_ACTOR_D_SIZE);
  fake_fn(gt::actor_change_action_seeded::address, [] {});
  psp_store_u32(ACTOR + RESIDENT_ACTOR_D_EXTRA_WORD, GUARD);
  step(gt::resident_d_init::address);
  EXPECT_EQ(psp_load_u32(ACTOR + RESIDENT_ACTOR_D_EXTRA_WORD), 0u);
  guard_holds();
}

TEST_F(ActorBlocksTest, ResidentActorYKeepsItsFieldsInItsBlock) {
  make(0x09ab16a0, 1);
  EXPECT_GE(block_size, RESIDENT_ACTOR_Y_SIZE);
  // The last channel: its start delay runs out (its clock starts at 0) and its ease starts.
  constexpr u32 LAST = 3;
  psp_store_u8(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_MODE, 1);
  psp_store_u8(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_RUN_STATE + 2 * LAST, RESIDENT_ACTOR_Y_RUN_DELAY);
  psp_store_u16(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_DELAY + 2 * LAST, 1);
  psp_store_u16(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_CLOCK + 2 * LAST, 0xFFFF);
  reg(R_A1) = LAST;
  step(gt::fam2_angle_channel_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_CLOCK + 2 * LAST), 0u);
  psp_store_u16(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_EASED + 4 * LAST, 0x100);
  reg(R_A1) = LAST;
  step(gt::fam2_angle_channel_ease::address);
  EXPECT_NE(psp_load_u8(ACTOR + RESIDENT_ACTOR_Y_CHANNEL_COUNTDOWN + LAST), 0u);
  guard_holds();
}

}  // namespace
