// The em82 table-A small actions: the leap, the spin, the turns in place with their motions,
// motion 105, the action-end alias, the reach test and the far-point choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses picked by the tests, far enough apart that the monster's record, its method
// table and the fake's entry do not overlap.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;
// A kind other than 0, so a lookup that left out the kind times the record size would read the
// wrong record and miss SET.
constexpr u32 KIND = 4, SET = 0x08C30000, IDS = 0x08C31000, LIST = 0x08C32000;

// Runs each action against a monster record in guest memory while fakes stand in for the functions
// it calls. Each fake adds a short word to the log, so one string comparison checks which calls
// were made, their order and that no other noted call slipped in.
class Em82TableAActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The monster's first word points to its method table; the far-point choice reaches CHANGE
    // through it when there is no target.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    fake_fn(CHANGE, [this] {
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    // The alias jumps on into this function, so actions that end through it and those that call it
    // directly both log "done".
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("done");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      if (reg(R_A1) == 41) {  // the landing: on the floor by then
        EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      }
      // The third argument is logged only when it is not 0: the reach test's motion gives
      // "M45/10", the leap's gives "M40".
      note("M" + std::to_string(reg(R_A1)) + (reg(R_A2) ? "/" + std::to_string(reg(R_A2)) : ""));
    });
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 3640u);
      EXPECT_EQ(reg(R_A2), 3u);
      EXPECT_EQ(reg(R_A3), 6u);
      // The fifth argument travels in t0, the register after a3 in this calling convention.
      EXPECT_EQ(reg(R_T0), 5u);
      note("turn");
      // The test decides when the turn is finished: 0 keeps the action turning, any other value
      // lets it go on to its motion.
      reg(R_V0) = turned;
    });
    fake_fn(em::em82_curve_set_start::address, [this] { note("curves" + std::to_string(reg(R_A1))); });
    fake_fn(em::em82_curve_motion_step::address, [this] {
      note("curve");
      // The leap subtracts this speed at the start of its next travelling call, before the curve
      // step runs again, so the take-off call already supplies the first 100.
      psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 100.0f);
    });
    fake_fn(em::em82_spawn_class14_point10_every5::address, [this] { note("spawn"); });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      // level, along the monster's own yaw
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
      // The fake does not move the monster, so the test sets the height itself before each falling
      // call.
      note("fall");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      // The wanted frame comes in f12; the test passes once `frame` is at or above it, so 60 meets
      // the leap's take-off frame exactly.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      note("timer");
    });
    // The slot must be 2, so a test that gets as far as this lookup has to store that target
    // first. The height is fixed at 77; only x and z vary.
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 0u);
      psp_store_float(reg(R_A2), tx);
      psp_store_float(reg(R_A2) + 4, 77.0f);
      psp_store_float(reg(R_A2) + 8, tz);
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Makes one call of the action and returns what that call alone logged. The step stays in the
  // monster's record, so repeated ticks carry the action forward.
  std::string tick(u32 entry, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Layer flag words lie 64 bytes apart; 0 reads as ended and 1 as still playing.
  void layer(u32 n, bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * n, ended ? 0 : 1); }
  u32 turned = 0;
  // The starting frame of -1 is below every wanted frame used here, so take-off waits until the
  // test raises it.
  f32 frame = -1.0f, tx = 0.0f, tz = 0.0f;
  std::string log;
};

TEST_F(Em82TableAActionsTest, Leap) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2345);
  // Junk in the three angle words shows that the fall rewrites them all before it moves the
  // monster.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  EXPECT_EQ(tick(em::em82_leap_action::address), "turn");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  turned = 1;
  EXPECT_EQ(tick(em::em82_leap_action::address), "turn M40 curves5");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(tick(em::em82_leap_action::address), "");
  frame = 60.0f;
  EXPECT_EQ(tick(em::em82_leap_action::address), "curve");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 650.0f);
  EXPECT_EQ(tick(em::em82_leap_action::address), "curve");  // 650 - 100 = 550
  // 550 - 100 = 450, now within the last 500, so the spawner joins in.
  EXPECT_EQ(tick(em::em82_leap_action::address), "curve spawn");
  // 50 - 100 = -50 uses up the distance: the same call still runs the curve and the spawner, and
  // sets up the fall.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 50.0f);
  EXPECT_EQ(tick(em::em82_leap_action::address), "curve spawn");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 10.0f);
  EXPECT_EQ(tick(em::em82_leap_action::address), "fall spawn");
  // Below the floor at 0, the monster is put back on it before motion 41 starts, which the motion
  // fake checks.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -3.0f);
  EXPECT_EQ(tick(em::em82_leap_action::address), "fall spawn M41");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  layer(0, true);
  EXPECT_EQ(tick(em::em82_leap_action::address), "done");
  EXPECT_EQ(step(), 5u);
  set_step(0);
  // With substep 2, step 0 neither turns nor starts a motion, yet the floor clamp at the end of
  // the call still lifts -3 to 0.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 2);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -3.0f);
  EXPECT_EQ(tick(em::em82_leap_action::address), "");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.0f);
}

TEST_F(Em82TableAActionsTest, Spin) {
  // The starting call leaves the yaw alone; the next adds 0x200, and 0xFFFFFF00 wraps round to
  // 0x100.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFFFF00);
  EXPECT_EQ(tick(em::em82_spin_action::address), "M42 timer");
  layer(1, false);
  EXPECT_EQ(tick(em::em82_spin_action::address), "");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x100u);  // unmasked 32-bit sum
  layer(1, true);
  EXPECT_EQ(tick(em::em82_spin_action::address), "M42");
  // Layer 1 still reads as ended because the motion fake leaves its flags alone, so the second
  // playing ends on its first call. Two more gains of 0x200 take the yaw from 0x100 to 0x500.
  EXPECT_EQ(tick(em::em82_spin_action::address), "done");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x500u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82TableAActionsTest, FaceTargetMotions) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // Bit value 2 is set beforehand so that its clearing, when the motion starts, can be seen.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(tick(em::em82_face_target_motion_106::address), "turn");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  turned = 1;
  EXPECT_EQ(tick(em::em82_face_target_motion_106::address), "turn M106");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  layer(0, true);
  EXPECT_EQ(tick(em::em82_face_target_motion_106::address), "done");
  EXPECT_EQ(step(), 3u);
  // The turn reports unfinished in both rounds; only flag 1 starts motion 105 regardless, and the
  // turn is still called first.
  for (u32 skip : {0u, 1u}) {
    set_step(0);
    turned = 0;
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(tick(em::em82_face_target_motion_105::address, skip), skip ? "turn M105" : "turn");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  }
  set_step(0);
  turned = 0;
  // This action turns within step 0, so an unfinished turn leaves the step at 0 and the next call
  // turns again.
  EXPECT_EQ(tick(em::em82_face_target_motion_102::address), "turn");
  turned = 1;
  layer(0, false);
  EXPECT_EQ(tick(em::em82_face_target_motion_102::address), "turn M102");
  EXPECT_EQ(step(), 1u);
  layer(0, true);
  EXPECT_EQ(tick(em::em82_face_target_motion_102::address), "done");
  EXPECT_EQ(step(), 2u);
  set_step(0);
  EXPECT_EQ(tick(em::em82_motion_105_action::address), "M105");
  EXPECT_EQ(tick(em::em82_motion_105_action::address), "done");
  EXPECT_EQ(tick(em::em82_action_done_alias::address), "done");
}

TEST_F(Em82TableAActionsTest, ReachTargetCheck) {
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 255);
  tick(em::em82_reach_target_check::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 2);
  // The same height as the looked-up target, so the three-dimensional distance comes down to x
  // alone.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 77.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  const struct {
    f32 x;
    u32 code;
    u32 result;
    const char* calls;
  } cases[] = {{304.5f, 1001, 1, "M45/10"}, {305.0f, 1001, 0, ""}, {9999.0f, 1045, 1, ""}};
  for (const auto& c : cases) {
    tx = c.x;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    EXPECT_EQ(tick(em::em82_reach_target_check::address), c.calls);
    EXPECT_EQ(reg(R_V0), c.result) << c.x;
  }
}

TEST_F(Em82TableAActionsTest, PickFarPoint) {
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, SET);
  psp_store_u32(SET + 8, IDS);
  u32 list = LIST;
  // `list` is captured by reference, so setting it to 0 later makes this same fake report no list.
  fake_fn(gt::actor_id_switch::address, [&] {
    EXPECT_EQ(reg(R_A1), IDS);
    reg(R_V0) = list;
  });
  const f32 pts[4][3] = {{100, 1, 0}, {-300, 2, 0}, {0, 3, 300}, {0, 4, -300}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 3; ++j) psp_store_float(LIST + 12 * i + 4 * j, pts[i][j]);
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 2);
  tx = 0.0f;
  tz = 0.0f;
  EXPECT_EQ(tick(em::em82_pick_far_point::address), "");
  // From (0, 0) the distances are 100, 300, 300 and 300; a later point must be strictly farther to
  // win, so index 1 stays. Heights are left out of the comparison but copied with the chosen
  // point.
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 1u);  // 300 first
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_MODE), 2u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_PARAM), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), -300.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4), 2.0f);
  // With the target at z = 200 the distances are about 224, 361, 100 and 500, so the last point
  // wins.
  tz = 200.0f;
  tick(em::em82_pick_far_point::address);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 3u);  // 500 away
  list = 0;
  // A height other than 0 beforehand shows that the fallback point writes all three coordinates.
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 7.0f);
  tick(em::em82_pick_far_point::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 1000.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 1000.0f);
  // Without a list only the destination changes; the request index keeps its value from the
  // previous choice.
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 3u);
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(tick(em::em82_pick_far_point::address), "C2,6,1");
}

}  // namespace
