// The live actor's frame: the ground snap on entering the current area and the flag on leaving
// it, the frame start copy, the status timer reload, the target player's point, the speed of a
// speed entry and of kind 89, the hold time, the height mode and its lift, the pitch words, the
// animation step and the height snap at the end of the frame.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/game_hooks.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 WORK_AREA = 0x08000000;
constexpr u32 PLAYERS = 0x08D40000, PLAYER = 0x08D50000;
constexpr u32 COLLISION = 0x08D60000;
constexpr u32 MULTIPLIERS = 0x08D70000, SPEED_DAMAGE = 0x08D71000;
constexpr u32 METHODS = 0x08F00000;  // the fake methods, at METHODS + the table offset
constexpr u32 KIND = 3;              // in none of the kind lists
constexpr u32 AREA = 7;
constexpr u32 VT_BEHAVIOUR = 144, VT_EXPIRY = 236, VT_POST_BEHAVIOUR = 124;

u32 kind_params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }

class UpdateActiveTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION);
    psp_store_u32(KIND_89_MULTIPLIERS_PTR, MULTIPLIERS);
    psp_store_u32(ACTOR, VT);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA + 1);  // elsewhere unless a test says
    for (const u32 m : {VT_BEHAVIOUR, VT_EXPIRY, VT_POST_BEHAVIOUR}) {
      psp_store_u32(VT + m, METHODS + m);
      fake_fn(METHODS + m, [this, m] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        if (m == VT_EXPIRY) ++expiries;
      });
    }
    // The steps of other modules this frame hands the actor to, answering 0; the steps of this
    // module (control, requests, zones, scores, gauges, level requests) run as they are, on an
    // actor whose fields keep them quiet.
    for (const u32 a :
         {u32{eb::actor_timer_flags_update::address}, u32{eb::actor_counter828_step::address},
          u32{gt::actor_gauge2_raise_threshold::address}, u32{gt::actor_gauge1_raise_threshold::address},
          u32{gt::actor_gauge0_raise_threshold::address}, u32{gt::actor_gauge3_raise_threshold::address},
          u32{gt::actor_reset_motion_speed::address}, u32{gt::actor_area_point_effect_step::address},
          u32{gt::actor_track_target_player::address}, u32{eb::actor_flags_set::address},
          u32{eb::actor_flags_clear::address}, u32{gs::actor_collision_response::address}}) {
      fake_fn(a, [] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        kit::reg(R_V0) = 0;
      });
    }
    fake_fn(gt::actor_area_action_allowed::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = allowed;
    });
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      kit::reg(R_V0) = kit::reg(R_A1) == 2 ? PLAYER : 0;
    });
    fake_fn(gt::actor_target_position_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A2) + 4 * i, 10.0f * static_cast<f32>(i + 1));
    });
    // The ground query: the first of a frame is the entry snap's (when there is one); the last
    // leaves the ground byte the end of the frame reads.
    fake_fn(gs::collision_ground_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION);
      EXPECT_EQ(kit::reg(R_A1), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(kit::reg(R_A3), ACTOR + GAME_ACTOR_GROUND_ATTRIBUTE);
      EXPECT_EQ(kit::reg(R_T0), ACTOR + GAME_ACTOR_GROUND_HEIGHT);
      EXPECT_EQ(kit::reg(R_T1), ACTOR + GAME_ACTOR_REFERENCE_HEIGHT);
      ++queries;
      if (queries == end_query) psp_store_u8(ACTOR + GAME_ACTOR_GROUND, end_ground);
    });
  }
  void TearDown() override {
    psp_set_fps60_enabled(false);
    TaskCoreTest::TearDown();
  }
  void here(bool yes) { psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, yes ? AREA : AREA + 1); }
  // One frame whose last ground query leaves `ground` (2 skips the end's height snap).
  void update(u32 ground = 2, u32 end_query_number = 1) {
    queries = 0;
    end_query = end_query_number;
    end_ground = ground;
    reg(R_A0) = ACTOR;
    run(gt::actor_update_active::address);
  }
  u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS); }
  f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4); }
  u32 allowed = 0;  // the behaviour block runs
  u32 queries = 0, end_query = 1, end_ground = 2;
  int expiries = 0;
};

TEST_F(UpdateActiveTest, EnteringTheAreaSnapsOnceLeavingItClearsTheFlag) {
  here(true);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 12.5f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 99.0f);
  update(2, 2);
  EXPECT_EQ(queries, 2u);
  EXPECT_EQ(flags(), 0x801u);
  EXPECT_EQ(y(), 12.5f);
  // In the area already: no entry query, the height stays.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 99.0f);
  update();
  EXPECT_EQ(queries, 1u);
  EXPECT_EQ(flags(), 0x801u);
  EXPECT_EQ(y(), 99.0f);
  // Entering off the ground: the query, no snap.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  update(2, 2);
  EXPECT_EQ(queries, 2u);
  EXPECT_EQ(y(), 99.0f);
  // Gone elsewhere: the flag goes and the request delay is 2.
  here(false);
  psp_store_u8(ACTOR + GAME_ACTOR_REQUEST_DELAY, 0);
  update();
  EXPECT_EQ(flags(), 0x1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REQUEST_DELAY), 2u);
}

TEST_F(UpdateActiveTest, TheFrameStartFollowsThePositionUnlessHeld) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(ACTOR + GAME_ACTOR_POSITION + 4 * i, 0x41000000 + i);
    psp_store_u32(ACTOR + GAME_ACTOR_FRAME_START + 4 * i, 0x5A5A5A5A);
  }
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x80);  // held
  update();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_FRAME_START + 4 * i), 0x5A5A5A5Au) << i;
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  update();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_FRAME_START + 4 * i), 0x41000000 + i) << i;
}

TEST_F(UpdateActiveTest, StatusTimerReloadAndTheTargetPlayersPoint) {
  allowed = 1;
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 100);  // keeps the player zone step to its early exit
  psp_store_u16(kind_params(KIND) + ACTOR_KIND_PARAMS_STATUS_TIMER, 321);
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_STATUS_TIMER, 7);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_STATUS_TIMER), 7u);  // no player in contact
  // A player of slot 0 still in contact: the kind's status time again.
  psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, 0x01);
  psp_store_u16(ACTOR + GAME_ACTOR_CONTACT_TIMES, 100);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_STATUS_TIMER), 321u);

  // Target mode (1, 0) with a player of the actor's area in slot 2: its point, w = 1.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
  psp_store_u16(PLAYER + GAME_ACTOR_AREA, AREA);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i, 0x5A5A5A5A);
  update();
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 10.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 20.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 30.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 12), 1.0f);
  // A player of another area: the point stays.
  psp_store_u16(PLAYER + GAME_ACTOR_AREA, AREA + 3);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i, 0x5A5A5A5A);
  update();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i), 0x5A5A5A5Au) << i;
}

TEST_F(UpdateActiveTest, SpeedOfASpeedEntryAndOfKind89AndTheAnimationStep) {
  psp_store_u32(kind_params(KIND) + ACTOR_KIND_PARAMS_SPEED_DAMAGE, SPEED_DAMAGE);
  psp_store_float(SPEED_DAMAGE + 4, 0.5f);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
  psp_store_u16(ACTOR + GAME_ACTOR_SPEED_COUNT, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_TURN_STATE, 50);
  update();
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.5f);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SPEED_COUNT), 2u);
  EXPECT_EQ(calls(gt::actor_reset_motion_speed::address), 0u);
  // 2 x (50 + 100) / 100 x the speed, in each of the four layers.
  for (u32 l = 0; l < 4; ++l)
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LAYER0_STEP + GAME_ACTOR_LAYER_STRIDE * l), 1.5f) << l;
  psp_store_u16(ACTOR + GAME_ACTOR_SPEED_COUNT, 1);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SPEED_COUNT), 0u);
  EXPECT_EQ(calls(gt::actor_reset_motion_speed::address), 1u);

  // Kind 89 outside a speed entry: the speed of its global object.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 89);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  psp_store_float(MULTIPLIERS + 64, 0.25f);
  update();
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.25f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LAYER0_STEP), 0.75f);
}

TEST_F(UpdateActiveTest, HoldTimeRunsDownToZero) {
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_HOLD_TIME, 5);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 3u);
  // Below zero: back to 0 and the gauge event ends (not controlled: no expiry method).
  psp_store_u16(ACTOR + GAME_ACTOR_HOLD_TIME, 0xFFFF);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(expiries, 0);
  // At 0: the gauge event counts down instead.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 3);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
}

TEST_F(UpdateActiveTest, HeightModeLiftAndPitchWords) {
  const u32 pitch[] = {0x12345678, 0xABCD1234, 0x00010002};
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + GAME_ACTOR_PITCH + 4 * i, pitch[i]);
  psp_store_u16(ACTOR + GAME_ACTOR_HEIGHT_MODE, 7);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 100.0f);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HEIGHT_MODE), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH + 4 * i), pitch[i] & 0xFFFF) << i;
  EXPECT_EQ(y(), 100.0f);
  // Lifted: mode 2; in action set 2, moving forward and not sinking, 30 higher.
  psp_store_u32(ACTOR + GAME_ACTOR_LIFTED, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_HEIGHT_MODE, 7);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HEIGHT_MODE), 2u);
  EXPECT_EQ(y(), 100.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 2);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 1.0f);
  update();
  EXPECT_EQ(y(), 130.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -1.0f);
  update();
  EXPECT_EQ(y(), 130.0f);
}

TEST_F(UpdateActiveTest, HeightSnapAtTheEndOfTheFrame) {
  const struct {
    u32 kind, set, number, controlled;
    bool in_area;
    f32 ground_after, y_after;
    bool pitch_cleared;
  } cases[] = {
      {KIND, 0, 0, 1, false, 40.0f, 40.0f, true},   // the reference height, then the snap
      {KIND, 0, 0, 0, true, 40.0f, 40.0f, true},    // seen here: snapped as well
      {KIND, 0, 0, 0, false, 40.0f, 100.0f, false}, // neither: the ground height only
      {8, 0, 0, 1, false, 20.0f, 20.0f, true},      // a fixed-height kind keeps its ground height
      {83, 2, 34, 1, false, 40.0f, 100.0f, false},  // kind 83 in (2, 34): the height only
      {83, 2, 33, 1, false, 40.0f, 40.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.set << " " << c.number << " " << c.controlled);
    here(c.in_area);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.in_area ? 0x800 : 0);  // no entry snap
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x40);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 40.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 100.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + GAME_ACTOR_PITCH + 4 * i, 0x1234);
    update(0);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT), c.ground_after);
    EXPECT_EQ(y(), c.y_after);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), c.pitch_cleared ? 0u : 0x1234u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH + 4), 0x1234u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH + 8), c.pitch_cleared ? 0u : 0x1234u);
  }
  // Without the alternative ground bit the ground height stays; standing on ground 2 nothing snaps.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 100.0f);
  update(0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT), 20.0f);
  EXPECT_EQ(y(), 20.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 100.0f);
  update(2);
  EXPECT_EQ(y(), 100.0f);
}

}  // namespace
