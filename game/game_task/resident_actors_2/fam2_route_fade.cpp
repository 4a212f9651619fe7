// The family's closing actions: the scripted route of set 6 (fixed legs, a leap out through the
// level, four motions, then the wait for progress flag 324), the plain flag wait, and the
// linger-and-fade actions of sets 5 and 6 (a motion, a linked world object while the actor
// lingers, a fade of 150 frames, then the request for (5,4)). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;

constexpr u32 ROUTE_STEP_COUNT = 13;
constexpr u32 RISE_LAND_STEP_COUNT = 7;
constexpr u32 FALL_LAND_STEP_COUNT = 6;

constexpr u32 ROUTE_HOLD = 5;  // into +1204 and +862 on every call of the set-6 actions
constexpr u32 WALK_TURN = 64;
constexpr f32 WALK_SPEED = 50.0f;
constexpr f32 EFFECT_SIZE = 8.0f;
constexpr f32 ROUTE_LEAP_RISE = 132.0f, ROUTE_LEAP_FORWARD = 60.0f, ROUTE_FALL_START = 50.0f, ROUTE_GRAVITY = -5.0f;
constexpr u32 LEAP_MODE = 2, POSE_MODE = 1;
constexpr u32 FLAG_324 = 324;
constexpr u32 REST_YAW = 5519;
constexpr u32 SHOWN_AT_REST = 0x8000;  // in GAME_ACTOR_MOTION_FLAGS, set once flag 324 is seen

constexpr u32 KIND_8 = 8, KIND_34 = 34;
constexpr u32 KIND_34_SCAN_HOLD = 10;
constexpr u32 FADE_MODE = 3;
constexpr u32 LINGER_FRAMES = 900, LINGER_FRAMES_KIND_8 = 1800;
constexpr u32 FADE_FRAMES = 150;
constexpr f32 FADE_FRAMES_F = 150.0f, FULL_LEVEL = 255.0f;
constexpr f32 SHAKE_FRAME = 212.0f;
constexpr u32 SHAKE_REQUEST = 2;
constexpr u32 AFTER_FADE_SET = 5, AFTER_FADE_NUMBER = 4;
constexpr u32 FADE_MOTION = 68, FADE_MOTION_97 = 97;
constexpr u32 ANY_LAYER = 255;
constexpr u32 FLAGS_BIT_0 = 0x1;
constexpr u32 RISE_MOTION = 126, LANDING_MOTION = 121;
constexpr f32 RISE_SPEED = 100.0f, RISE_OUT = 80.0f, RISE_GRAVITY = -2.75f, FALL_GRAVITY = -3.0f;
constexpr u32 TIMED_FADE_HOLD = 1800;

f32 y_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 depth(u32 actor) { return psp_load_float(actor + GAME_ACTOR_DEPTH); }
f32 level_floor(u32 actor) { return psp_load_float(actor + GAME_ACTOR_REFERENCE_HEIGHT) - depth(actor); }
void store_point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at + 0, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
// The distance from the position to the target point in the x-z plane.
f32 flat_distance(u32 actor) {
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  return vec::vsqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}
// The leg's distance less the forward speed, stored; true once it is used up.
bool leg_done(u32 actor) {
  const f32 left = psp_load_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT) - psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT, left);
  return left <= 0.0f;
}
// One frame of the turn paced by layer 0's motion: a full turn over the motion's end frame, the
// yaw set to the goal once within a step. True (the yaw untouched) once the motion has ended.
bool turn_with_motion(u32 actor) {
  const u32 step = kit::trunc_w(32768.0f / (psp_load_float(actor + GAME_ACTOR_LAYER0_END) * 0.5f) *
                                psp_load_float(actor + GAME_ACTOR_MOTION_SPEED));
  if (motion_over(actor)) return true;
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 goal = psp_load_u16(actor + RESIDENT_ACTOR_Y_ROUTE_GOAL_YAW);
  const u32 d = kit::sub(goal, yaw) & 0xFFFF;
  if ((kit::add(d, step) & 0xFFFF) < kit::mul(step, 2)) {
    psp_store_u32(actor + GAME_ACTOR_YAW, goal);
  } else if (d < HALF_TURN) {
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(yaw, step) & 0xFFFF);
  } else {
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::sub(yaw, step) & 0xFFFF);
  }
  return false;
}
// The fade's frame: the timer lowered while above 0 and the level written from it while it is 1
// or more; true once it is below 1.
bool fade_frame(u32 actor) {
  const u32 timer_at = actor + GAME_ACTOR_STEP_TIMER;
  if (kit::as_signed(psp_load_u32(timer_at)) > 0) psp_store_u32(timer_at, kit::sub(psp_load_u32(timer_at), 1));
  const s32 left = kit::as_signed(psp_load_u32(timer_at));
  if (left >= 1) {
    psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL,
                 kit::trunc_w(static_cast<f32>(left) / FADE_FRAMES_F * FULL_LEVEL) & 0xFF);
  }
  return left < 1;
}
// What every set-5 action does first: the scan hold of kind 34, +698, and status 0 (called after).
void set5_marks(u32 actor, u32 half_698) {
  if (psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_34) psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, KIND_34_SCAN_HOLD);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, half_698);
}

}  // namespace

// --- The scripted route: actor in s1 (and a0), actor + 1936 in s0, the step in a2.

// The move of the actor in R along its yaw by F.
#define FAM2_RF_MOVE(n, R, F)                                                                           \
  do {                                                                                                  \
    psp_store_u32(kit::reg(R) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(kit::reg(R) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R);                                                                       \
    kit::reg(R_A1) = kit::add(kit::reg(R), RESIDENT_ACTOR_Y_MOVE_PITCH);                                \
    KIT_CALL_NOADDR(n, F);                                                                              \
  } while (0)

// Point setting: the target point, the goal yaw toward it and the flat distance to it.
#define FAM2_RF_POINT(n, X, Z)                                                                                                                                     \
  do {                                                                                                                                                             \
    store_point(kit::reg(R_S1) + GAME_ACTOR_TARGET_POINT, X, -depth(kit::reg(R_S1)), Z);                                                                           \
    KIT_CALL_NOADDR_WITH(n, yaw_between_points, kit::reg(R_S1), kit::add(kit::reg(R_S1), GAME_ACTOR_POSITION), kit::add(kit::reg(R_S1), GAME_ACTOR_TARGET_POINT)); \
    psp_store_u16(kit::reg(R_S1) + RESIDENT_ACTOR_Y_ROUTE_GOAL_YAW, kit::reg(R_V0) & 0xFFFF);                                                                      \
    psp_store_float(kit::reg(R_S1) + RESIDENT_ACTOR_Y_DISTANCE_LEFT, flat_distance(kit::reg(R_S1)));                                                               \
  } while (0)

// One frame of a leg: the turn toward the target point, the move, the distance counted down
// (calls N0 and N1); v0 = 1 when the leg is done.
#define FAM2_RF_WALK(N)                                                   \
  do {                                                                    \
    kit::reg(R_A0) = kit::reg(R_S1);                                      \
    kit::reg(R_A1) = WALK_TURN;                                           \
    kit::reg(R_A2) = 0;                                                   \
    KIT_CALL_NOADDR(N##0, actor_turn_toward_target);                      \
    FAM2_RF_MOVE(N##1, R_S1, actor_move_by_velocity);                     \
    kit::reg(R_V0) = leg_done(kit::reg(R_S1)) ? 1 : 0;                    \
  } while (0)

// Position (and with it the yaw's neighbours) set for the actor in s1.
#define FAM2_RF_PLACE(X, Z)                                                                   \
  do {                                                                                        \
    store_point(kit::reg(R_S1) + GAME_ACTOR_POSITION, X, -depth(kit::reg(R_S1)), Z);          \
  } while (0)

// 0x09aef0a0 fam2_action_scripted_route: a0 = actor.
constexpr kit::frame_layout FAM2_ACTION_SCRIPTED_ROUTE_FRAME{128, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam2_action_scripted_route, inner(0x09aef0ec), inner(0x09aef1e0), inner(0x09aef2d0), inner(0x09aef3bc),
            inner(0x09aef4bc), inner(0x09aef5a8), inner(0x09aef664), inner(0x09aef6d0), inner(0x09aef754),
            inner(0x09aef790), inner(0x09aef7c8), inner(0x09aef7fc), inner(0x09aef830), inner(0x09aef8ac),
            inner(0x09aef8b0));
KIT_BODY(fam2_action_scripted_route) {
  KIT_BEGIN(fam2_action_scripted_route);
  KIT_FRAME_OPEN(FAM2_ACTION_SCRIPTED_ROUTE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_Y_CLASS_BLOCK);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, ROUTE_HOLD);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, ROUTE_HOLD);
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) < ROUTE_STEP_COUNT) KIT_JUMP(psp_load_u32(FAM2_ROUTE_FADE_ROUTE_STEPS + 4 * reg(R_A2)));
  goto exit;
  KIT_LABEL(0x09aef0ec);  // step 0: placed at the start of the route, the second leg's point ahead
  set_step(reg(R_S1), 3);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
  FAM2_RF_PLACE(8750.0f, 11435.0f);
  store_point(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 10749.0f, -depth(reg(R_S1)), 6005.0f);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
  KIT_CALL_NOADDR_WITH(1, yaw_between_points, kit::reg(R_S1), kit::add(kit::reg(R_S1), GAME_ACTOR_POSITION), kit::add(kit::reg(R_S1), GAME_ACTOR_TARGET_POINT));
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
  psp_store_float(reg(R_S1) + RESIDENT_ACTOR_Y_DISTANCE_LEFT, flat_distance(reg(R_S1)));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, WALK_SPEED);
  KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S1), 102, 0, 0);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
  goto exit;
  KIT_LABEL(0x09aef1e0);  // step 1: the first leg
  FAM2_RF_WALK(4);
  if (reg(R_V0) != 0) {
    advance_step(reg(R_S1));
    FAM2_RF_POINT(5, 10749.0f, 6005.0f);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S1), 107, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef2d0);  // step 2: the turn
  if (turn_with_motion(reg(R_S1))) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S1), 102, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef3bc);  // step 3: the second leg, with the near level effect
  FAM2_RF_WALK(8);
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(9, resident_a_level_effect_periodic, kit::reg(R_S1));
  if (psp_load_float(reg(R_S1) + RESIDENT_ACTOR_Y_DISTANCE_LEFT) <= 0.0f) {
    advance_step(reg(R_S1));
    FAM2_RF_POINT(10, 16267.0f, 8746.0f);
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, kit::reg(R_S1), 106, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef4bc);  // step 4: the turn
  if (turn_with_motion(reg(R_S1))) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(12, actor_set_motion, kit::reg(R_S1), 102, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef5a8);  // step 5: the third leg, then the leap toward the far point
  FAM2_RF_WALK(13);
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(14, resident_a_level_effect_periodic, kit::reg(R_S1));
  if (psp_load_float(reg(R_S1) + RESIDENT_ACTOR_Y_DISTANCE_LEFT) <= 0.0f) {
    advance_step(reg(R_S1));
    store_point(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 17594.0f, 0.0f, 6721.0f);
    KIT_CALL_NOADDR_WITH(15, yaw_between_points, kit::reg(R_S1), kit::add(kit::reg(R_S1), GAME_ACTOR_POSITION), kit::add(kit::reg(R_S1), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(16, actor_set_motion, kit::reg(R_S1), 119, 0, 0);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, ROUTE_LEAP_RISE);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, ROUTE_LEAP_FORWARD);
  }
  goto exit;
  KIT_LABEL(0x09aef664);  // step 6: the rise to the level floor
  FAM2_RF_MOVE(17, R_S1, actor_move_by_velocity);
  if (y_of(reg(R_S1)) >= level_floor(reg(R_S1))) {
    advance_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, LEAP_MODE);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, ROUTE_FALL_START);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, ROUTE_GRAVITY);
    guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(18, resident_a_level_effect_with_sound, kit::reg(R_S1));
  }
  goto exit;
  KIT_LABEL(0x09aef6d0);  // step 7: the fall to the home height
  FAM2_RF_MOVE(19, R_S1, actor_move_and_accelerate);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < 0.0f &&
      y_of(reg(R_S1)) < psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    advance_step(reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(20, resident_a_level_effect_with_sound, kit::reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(21, actor_set_motion, kit::reg(R_S1), LANDING_MOTION, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef754);  // step 8
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, POSE_MODE);
    KIT_CALL_NOADDR_WITH(22, actor_set_motion, kit::reg(R_S1), 122, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef790);  // step 9
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(23, actor_set_motion, kit::reg(R_S1), 124, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef7c8);  // step 10
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(24, actor_set_motion, kit::reg(R_S1), 25, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef7fc);  // step 11
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(25, actor_set_motion, kit::reg(R_S1), 1, 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aef830);  // step 12: the wait for flag 324, then the resting place
  KIT_CALL_NOADDR_WITH(26, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG_324);
  if (reg(R_V0) == 1) {
    FAM2_RF_PLACE(15656.0f, 7320.0f);
    store_point(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 15656.0f, -depth(reg(R_S1)), 7320.0f);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, REST_YAW);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
    advance_step(reg(R_S1));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(27, fam2_enter_action_0_1);
  }
exit:;
  KIT_LABEL(0x09aef8ac);  // fam2_scripted_route_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aef8b0);  // fam2_scripted_route_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09aef8c0 fam2_action_wait_flag_324: a0 = actor. Motion 1 until progress flag 324 is set.
constexpr kit::frame_layout FAM2_ACTION_WAIT_FLAG_324_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(fam2_action_wait_flag_324) {
  KIT_BEGIN(fam2_action_wait_flag_324);
  KIT_FRAME_OPEN(FAM2_ACTION_WAIT_FLAG_324_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, ROUTE_HOLD);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, ROUTE_HOLD);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    clear_flags_bit_1(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S1), 1, 0, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~SHOWN_AT_REST);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    KIT_CALL_NOADDR_WITH(2, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG_324);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S1), 2);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) | SHOWN_AT_REST);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, fam2_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// --- The linger-and-fade tail, for the actor in register R.

// Set-5 entry: the marks, then status 0 (call n).
#define FAM2_SET5_ENTRY(n, R, HALF_698)        \
  do {                                         \
    set5_marks(kit::reg(R), HALF_698);         \
    kit::reg(R_A0) = kit::reg(R);              \
    kit::reg(R_A1) = 0;                        \
    kit::reg(R_A2) = 0;                        \
    KIT_CALL_NOADDR(n, actor_set_status);      \
  } while (0)

// The tail's motion start (calls N0, N1); LEVEL_Y puts the actor on the level height.
#define FAM2_TAIL_START(N, R, MOTION, LEVEL_Y)                                                                         \
  do {                                                                                                                 \
    advance_step(kit::reg(R));                                                                                         \
    KIT_CALL_NOADDR_WITH(N##0, actor_set_motion, kit::reg(R), MOTION, 0, 0);                                           \
    clear_flags_bit_1(kit::reg(R));                                                                                    \
    psp_store_u8(kit::reg(R) + GAME_ACTOR_GROUND, FADE_MODE);                                                          \
    KIT_CALL_NOADDR_WITH(N##1, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), kit::reg(R));                                                              \
    if (LEVEL_Y) {                                                                                                     \
      psp_store_float(kit::reg(R) + GAME_ACTOR_POSITION_Y, psp_load_float(kit::reg(R) + GAME_ACTOR_REFERENCE_HEIGHT)); \
    }                                                                                                                  \
  } while (0)

// The motion wait, with the camera request at frame 212 when SHAKE_CAMERA (calls N0 to N2).
#define FAM2_TAIL_WAIT(N, R, SHAKE_CAMERA)                                                                             \
  do {                                                                                                                 \
    if (SHAKE_CAMERA) {                                                                                                \
      kit::reg(R_A0) = kit::add(kit::reg(R), GAME_ACTOR_ANIMATOR);                                                     \
      kit::reg(R_A1) = 0;                                                                                              \
      guest_regs.f[12] = SHAKE_FRAME;                                                                                  \
      KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);                                                       \
      if (kit::reg(R_V0) != 0) {                                                                                       \
        kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                                     \
        kit::reg(R_A1) = SHAKE_REQUEST;                                                                                \
        kit::reg(R_A2) = kit::reg(R);                                                                                  \
        KIT_CALL_NOADDR(N##1, eboot::camera_shake_from_actor);                                                         \
      }                                                                                                                \
    }                                                                                                                  \
    if (motion_over(kit::reg(R))) {                                                                                    \
      advance_step(kit::reg(R));                                                                                       \
      psp_store_u32(kit::reg(R) + GAME_ACTOR_STEP_TIMER,                                                               \
                    psp_load_u8(kit::reg(R) + GAME_ACTOR_KIND_BYTE) == KIND_8 ? LINGER_FRAMES_KIND_8 : LINGER_FRAMES); \
      KIT_CALL_NOADDR_WITH(N##2, actor_create_linked_object, kit::reg(R));                                             \
      psp_store_u32(kit::reg(R) + GAME_ACTOR_COLLISION_FLAGS,                                                          \
                    psp_load_u32(kit::reg(R) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAGS_BIT_0);                            \
    }                                                                                                                  \
  } while (0)

// The linger: the linked object updated; for kind 8 the count only while the record check
// answers non-zero (calls N0 to N2).
#define FAM2_TAIL_LINGER(N, R)                                              \
  do {                                                                      \
    KIT_CALL_NOADDR_WITH(N##0, actor_update_linked_object, kit::reg(R));    \
    if (psp_load_u8(kit::reg(R) + GAME_ACTOR_KIND_BYTE) == KIND_8) {        \
      KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), kit::reg(R));               \
      if (kit::reg(R_V0) == 0) break;                                       \
    }                                                                       \
    if (!action_step::count_down(kit::reg(R))) {                            \
      advance_step(kit::reg(R));                                            \
      KIT_CALL_NOADDR_WITH(N##2, actor_release_linked_object, kit::reg(R)); \
      psp_store_u32(kit::reg(R) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);      \
    }                                                                       \
  } while (0)

// The fade, then the request for (5,4) in mode 4 while the actor is controlled (call n).
#define FAM2_TAIL_FADE(n, R)                                                                     \
  do {                                                                                           \
    if (fade_frame(kit::reg(R)) && fam2::controlled(kit::reg(R))) {                              \
      kit::reg(R_A0) = kit::reg(R);                                                              \
      kit::reg(R_A1) = AFTER_FADE_SET;                                                           \
      kit::reg(R_A2) = AFTER_FADE_NUMBER;                                                        \
      kit::reg(R_A3) = fam2::HANDOVER_MODE;                                                      \
      KIT_CALL_TO_NOADDR(n, ::game::game_task::action_step::change_action_method(kit::reg(R)));  \
    }                                                                                            \
  } while (0)

// Step 99 of (5,0) and (5,1): once the motion has ended, (0,1) and its pair noted (calls n).
#define FAM2_TAIL_RETURN(n, R)                                                                                    \
  do {                                                                                                            \
    if (motion_over(kit::reg(R))) {                                                                               \
      psp_store_u8(kit::reg(R) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);                                          \
      kit::reg(R_A0) = kit::reg(R);                                                                               \
      kit::reg(R_A1) = ANY_LAYER;                                                                                 \
      KIT_CALL_NOADDR(n, fam2_enter_action_0_1_if_layer_done);                                                    \
      psp_store_u8(kit::reg(R) + GAME_ACTOR_LAST_GROUP, psp_load_u8(kit::reg(R) + GAME_ACTOR_ACTION_SET));        \
      psp_store_u8(kit::reg(R) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(kit::reg(R) + GAME_ACTOR_ACTION_NUMBER)); \
    }                                                                                                             \
  } while (0)

// The linger-fades that start at once: motion MOTION, SHAKE_CAMERA at frame 212, LEVEL_Y at the start.
#define FAM2_LINGER_FADE_BODY(F, MOTION, SHAKE_CAMERA, LEVEL_Y)         \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0); \
    FAM2_SET5_ENTRY(1, R_S0, 10);                                       \
    if (step_of(kit::reg(R_S0)) == 0) {                                 \
      FAM2_TAIL_START(2, R_S0, MOTION, LEVEL_Y);                        \
    } else if (step_of(kit::reg(R_S0)) == 1) {                          \
      FAM2_TAIL_WAIT(3, R_S0, SHAKE_CAMERA);                            \
    } else if (step_of(kit::reg(R_S0)) == 2) {                          \
      FAM2_TAIL_LINGER(4, R_S0);                                        \
    } else if (step_of(kit::reg(R_S0)) == 3) {                          \
      FAM2_TAIL_FADE(5, R_S0);                                          \
    } else if (step_of(kit::reg(R_S0)) == 99) {                         \
      FAM2_TAIL_RETURN(6, R_S0);                                        \
    }                                                                   \
    KIT_FRAME_CLOSE();                                                  \
    KIT_RETURN();                                                       \
    KIT_END();                                                          \
  }

// 0x09aefb60 fam2_action_linger_fade_68: a0 = actor. Action (5,0): motion 68 on the level height.
FAM2_LINGER_FADE_BODY(fam2_action_linger_fade_68, FADE_MOTION, true, true)

// 0x09aefdf8 fam2_action_linger_fade_97: a0 = actor. Action (5,1): motion 97, no camera request.
FAM2_LINGER_FADE_BODY(fam2_action_linger_fade_97, FADE_MOTION_97, false, false)

// The tail pieces at steps B to B+3 of a routine with a step table, actor in s1 (calls N0..).
#define FAM2_TAIL_PIECES(N, B0, B1, B2, B3)            \
  KIT_LABEL(B0);                                       \
  if (motion_over(kit::reg(R_S1))) {                   \
    FAM2_TAIL_START(N##0, R_S1, FADE_MOTION, false);   \
  }                                                    \
  goto exit;                                           \
  KIT_LABEL(B1);                                       \
  FAM2_TAIL_WAIT(N##1, R_S1, true);                    \
  goto exit;                                           \
  KIT_LABEL(B2);                                       \
  FAM2_TAIL_LINGER(N##2, R_S1);                        \
  goto exit;                                           \
  KIT_LABEL(B3);                                       \
  FAM2_TAIL_FADE(N##3, R_S1);

constexpr kit::frame_layout FAM2_TABLE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09af0058 fam2_action_rise_land_linger_fade: a0 = actor. Action (5,2): a rise at 100 a frame
// to the level floor, out at 80 under a gravity of 2.75, the landing on the home height once
// below the level height and falling, then the tail from step 3. 16-byte frame: ra +12, s1 +8,
// s0 +4; the step in a1 picks the piece from the step table.
KIT_ENTRIES(fam2_action_rise_land_linger_fade, inner(0x09af00c8), inner(0x09af0120), inner(0x09af018c),
            inner(0x09af0204), inner(0x09af0264), inner(0x09af02f0), inner(0x09af0350), inner(0x09af03f4));
KIT_BODY(fam2_action_rise_land_linger_fade) {
  KIT_BEGIN(fam2_action_rise_land_linger_fade);
  KIT_FRAME_OPEN(FAM2_TABLE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), RESIDENT_ACTOR_Y_CLASS_BLOCK);
  FAM2_SET5_ENTRY(1, R_S1, 10);
  reg(R_A1) = step_of(reg(R_S1));
  if (reg(R_A1) < RISE_LAND_STEP_COUNT) KIT_JUMP(psp_load_u32(RISE_LAND_STEPS + 4 * reg(R_A1)));
  goto exit;
  KIT_LABEL(0x09af00c8);  // step 0
  set_step(reg(R_S1), 1);
  clear_flags_bit_1(reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S1), RISE_MOTION, 0, 0);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));
  psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, RISE_SPEED);
  psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, RISE_GRAVITY);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
  goto exit;
  KIT_LABEL(0x09af0120);  // step 1: the rise
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH - RESIDENT_ACTOR_Y_CLASS_BLOCK);
  if (!(y_of(reg(R_S1)) >= level_floor(reg(R_S1)))) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    KIT_CALL_NOADDR(5, actor_move_by_velocity);
  } else {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, LEAP_MODE);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, RISE_OUT);
    KIT_CALL_NOADDR(6, actor_move_and_accelerate);
    set_step(reg(R_S1), 2);
  }
  goto exit;
  KIT_LABEL(0x09af018c);  // step 2: the flight
  FAM2_RF_MOVE(7, R_S1, actor_move_and_accelerate);
  if (y_of(reg(R_S1)) < psp_load_float(reg(R_S1) + GAME_ACTOR_REFERENCE_HEIGHT) &&
      psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < 0.0f) {
    set_step(reg(R_S1), 3);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S1), LANDING_MOTION, 0, 0);
  }
  goto exit;
  FAM2_TAIL_PIECES(9, 0x09af0204, 0x09af0264, 0x09af02f0, 0x09af0350)
exit:;
  KIT_LABEL(0x09af03f4);  // fam2_rise_land_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af0480 fam2_action_fall_land_linger_fade: a0 = actor. Action (5,5): the fall under a
// gravity of 3 to the home height (the velocity kept), then the tail from step 2.
KIT_ENTRIES(fam2_action_fall_land_linger_fade, inner(0x09af04f0), inner(0x09af0548), inner(0x09af05a8),
            inner(0x09af0608), inner(0x09af0694), inner(0x09af06f4), inner(0x09af0798));
KIT_BODY(fam2_action_fall_land_linger_fade) {
  KIT_BEGIN(fam2_action_fall_land_linger_fade);
  KIT_FRAME_OPEN(FAM2_TABLE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), RESIDENT_ACTOR_Y_CLASS_BLOCK);
  FAM2_SET5_ENTRY(1, R_S1, 5);
  reg(R_A1) = step_of(reg(R_S1));
  if (reg(R_A1) < FALL_LAND_STEP_COUNT) KIT_JUMP(psp_load_u32(FALL_LAND_STEPS + 4 * reg(R_A1)));
  goto exit;
  KIT_LABEL(0x09af04f0);  // step 0
  set_step(reg(R_S1), 1);
  clear_flags_bit_1(reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S1), RISE_MOTION, 0, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, LEAP_MODE);
  psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, FALL_GRAVITY);
  psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Z, 0.0f);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
  goto exit;
  KIT_LABEL(0x09af0548);  // step 1: the fall
  FAM2_RF_MOVE(4, R_S1, actor_move_and_accelerate);
  if (y_of(reg(R_S1)) < psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    set_step(reg(R_S1), 2);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S1), LANDING_MOTION, 0, 0);
  }
  goto exit;
  FAM2_TAIL_PIECES(6, 0x09af05a8, 0x09af0608, 0x09af0694, 0x09af06f4)
exit:;
  KIT_LABEL(0x09af0798);  // fam2_fall_land_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aef988 fam2_action_motion_38_34_timed_fade: a0 = actor. Action (6,2): motions 38 and 34,
// a hold of 1800 frames counted only while the record check answers non-zero, then the fade.
KIT_BODY(fam2_action_motion_38_34_timed_fade) {
  KIT_BEGIN(fam2_action_motion_38_34_timed_fade);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = reg(R_S0);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), kit::reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_FADE_HOLD);
    KIT_CALL_NOADDR_WITH(3, actor_gauge1_end, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, actor_clear_halfwords_1108_1220, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 38, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(8, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), kit::reg(R_S0));
    if (reg(R_V0) != 0 && !action_step::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    FAM2_TAIL_FADE(9, R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
