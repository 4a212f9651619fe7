// The em40 scripted sequence A, action (6, 0): placements at fixed points of the stage, walks
// toward fixed points, a drop to the ground, a half turn, layered motions, effect objects at
// frames of one long motion and a wait for a progress flag before the default action. The
// dispatcher opens a 96-byte frame (s0 = the em40 block +4, s1 = the actor +8, ra +12) and jumps
// through the overlay's step table; the steps and the exit every step leaves through (which
// keeps the height at or above the ground) are entries of its body. Guest code: only with the
// CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 FRAME = 96, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
constexpr u32 STEPS = 10;
constexpr u32 HOLD = 5;
constexpr u32 RELEASE_FLAG = 343;
constexpr f32 NEAR = 500.0f, SPEED = 50.0f, SINK = -8.0f;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 SPARK_POINT = 26, VOLLEY_JOINT = 36, TASK_JOINT = 34;
constexpr u32 QUARTER_TURN = 0x4000;

u32 actor() { return reg(R_S1); }
void set_point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
// The walk's end test: the counter lowered on every call; out of time or within 500.
bool walk_ended(u32 a) {
  const f32 d = forms::horizontal_distance(a);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return !(kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) > 0 && !(d <= NEAR));
}
void next_step(u32 a) { set_step(a, kit::add(step_of(a), 1) & 0xFF); }
void clear_flag(u32 a, u32 bit) { psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~bit); }
// The elevation word of the task objects of step 8 for the other kinds: 2 degrees when bit 0 of
// the action seed is set.
u32 seeded_elevation(u32 a) {
  const f32 b = static_cast<f32>(psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 1);
  return kit::trunc_w(b * 2.0f * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

}  // namespace

// Pitch 0, the yaw word from the direction to the target point (ADJUST applied), roll 0.
#define EM40_A_FACE(N, ADJUST)                                                  \
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);                                 \
  reg(R_A0) = actor();                                                          \
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                           \
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);                       \
  KIT_CALL_NOADDR(N, game_task::yaw_between_points);                            \
  psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(reg(R_V0) & 0xFFFF, (ADJUST))); \
  psp_store_u32(actor() + GAME_ACTOR_ROLL, 0)
// The move along the yaw: the movement angles' yaw, then the move by the velocity.
#define EM40_A_MOVE(N)                                                                     \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
  reg(R_A0) = actor();                                                                     \
  reg(R_A1) = kit::add(actor(), EM40_MONSTER_MOVE_ANGLES);                                 \
  KIT_CALL_NOADDR(N, game_task::actor_move_by_velocity)
// The set-up of a walk at 50 forward: motion MOTION, the movement angles' pitch and roll 0, 300
// calls, bit 0 of +1040 cleared.
#define EM40_A_WALK_SETUP(N0, N1, MOTION)                                       \
  KIT_CALL_NOADDR_WITH(N0, game_task::actor_set_motion, actor(), MOTION, 0, 0); \
  KIT_CALL_NOADDR_WITH(N1, eboot::actor_clear_velocity_acceleration, actor());  \
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, SPEED);                   \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES, 0);                         \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);                     \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 300);                          \
  clear_flag(actor(), FLAG_BIT_0)

// The checkpoint of step 8 at FRAME: two class-0x11 objects at joint 36 and a task object with
// the elevation for kind 40 (else the seeded one) and the yaw offset.
#define EM40_A_CHECKPOINT(N, FRAME, KIND40, YAW)                                                  \
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);                                              \
  reg(R_A1) = 0;                                                                                   \
  guest_regs.f[12] = (FRAME);                                                                      \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);                                       \
  if (reg(R_V0) == 1) {                                                                            \
    reg(R_A0) = actor();                                                                           \
    reg(R_A1) = VOLLEY_JOINT;                                                                      \
    reg(R_A2) = 1;                                                                                 \
    reg(R_A3) = 0;                                                                                 \
    KIT_CALL_NOADDR(N##1, game_sub::spawn_class11_at_joint);                                       \
    reg(R_A0) = actor();                                                                           \
    reg(R_A1) = VOLLEY_JOINT;                                                                      \
    reg(R_A2) = 2;                                                                                 \
    reg(R_A3) = 0;                                                                                 \
    KIT_CALL_NOADDR(N##3, game_sub::spawn_class11_at_joint);                                       \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                             \
    reg(R_A1) = actor();                                                                           \
    reg(R_A2) = TASK_JOINT;                                                                        \
    reg(R_A3) = 0;                                                                                 \
    reg(R_T0) = 0;                                                                                 \
    reg(R_T1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 40 ? (KIND40) : seeded_elevation(actor()); \
    reg(R_T2) = (YAW);                                                                             \
    KIT_CALL_NOADDR(N##2, game_task::spawn_task_object_08);                                        \
  }

// 0x09d26568 em40_script_a: a0 the actor; the hold bytes, then the step's entry. The table's
// words are the addresses of the steps below; every step ends in the exit.
constexpr kit::frame_layout EM40_SCRIPT_A_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em40_script_a, inner(0x09d265b4), inner(0x09d2667c), inner(0x09d267b0), inner(0x09d26874),
            inner(0x09d268c8), inner(0x09d2695c), inner(0x09d269fc), inner(0x09d26a88), inner(0x09d26ad0),
            inner(0x09d26ec0), inner(0x09d26efc), inner(0x09d26f00));
KIT_BODY(em40_script_a) {
  KIT_BEGIN(em40_script_a);
  KIT_FRAME_OPEN(EM40_SCRIPT_A_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, HOLD);
  reg(R_A2) = step_of(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM40_MONSTER_OWN_BLOCK);
  if (reg(R_A2) >= STEPS) goto exit;
  reg(R_A1) = EM40_SCRIPT_A_STEPS;
  KIT_JUMP(psp_load_u32(EM40_SCRIPT_A_STEPS + 4 * reg(R_A2)));

  // 0x09d265b4 em40_script_a_step0_place: placed at (10051, 1040, 8395) facing (12865, 1040, 9646),
  // at full size, motion 14 at 50 forward for 300 calls.
  KIT_LABEL(0x09d265b4);  // em40_script_a_step0_place
  set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
  clear_flag(actor(), GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
  set_point(actor() + GAME_ACTOR_POSITION, 10051.0f, 1040.0f, 8395.0f);
  set_point(actor() + GAME_ACTOR_TARGET_POINT, 12865.0f, 1040.0f, 9646.0f);
  EM40_A_FACE(101, 0);
  KIT_CALL_NOADDR_WITH(102, game_task::actor_reset_size_percent, actor());
  EM40_A_WALK_SETUP(103, 104, 14);
  goto exit;

  // 0x09d2667c em40_script_a_step1_walk: the walk to the point; at its end placed at (11375, 1840,
  // 8983) facing (12865, 1840, 9646), motion 12.
  KIT_LABEL(0x09d2667c);  // em40_script_a_step1_walk
  EM40_A_MOVE(201);
  if (!walk_ended(actor())) {
    guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);
    goto exit_clamp;
  }
  next_step(actor());
  set_point(actor() + GAME_ACTOR_POSITION, 11375.0f, 1840.0f, 8983.0f);
  set_point(actor() + GAME_ACTOR_TARGET_POINT, 12865.0f, 1840.0f, 9646.0f);
  EM40_A_FACE(202, 0);
  EM40_A_WALK_SETUP(203, 204, 12);
  goto exit;

  // 0x09d267b0 em40_script_a_step2_walk: the walk to the point, then the drop (motion 15, sinking 8
  // a call).
  KIT_LABEL(0x09d267b0);  // em40_script_a_step2_walk
  EM40_A_MOVE(301);
  if (walk_ended(actor())) {
    next_step(actor());
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
    KIT_CALL_NOADDR_WITH(302, game_task::actor_set_motion, actor(), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(303, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, SINK);
  }
  goto exit;

  // 0x09d26874 em40_script_a_step3_drop: sinks until below the ground height, then lands (motion 19).
  KIT_LABEL(0x09d26874);  // em40_script_a_step3_drop
  EM40_A_MOVE(401);
  if (psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) > psp_load_float(actor() + GAME_ACTOR_POSITION_Y)) {
    next_step(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(402, game_task::actor_set_motion, actor(), 19, 0, 0);
  }
  goto exit;

  // 0x09d268c8 em40_script_a_step4_place: after the landing, placed at (12426, 1040, 9451) a
  // quarter turn away from (10051, 1040, 8395), motion 6.
  KIT_LABEL(0x09d268c8);  // em40_script_a_step4_place
  if (forms::layer_ended(actor(), 0)) {
    set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
    KIT_CALL_NOADDR_WITH(501, game_task::actor_set_motion, actor(), 6, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
    set_point(actor() + GAME_ACTOR_POSITION, 12426.0f, 1040.0f, 9451.0f);
    set_point(actor() + GAME_ACTOR_TARGET_POINT, 10051.0f, 1040.0f, 8395.0f);
    EM40_A_FACE(502, QUARTER_TURN);
  }
  goto exit;

  // 0x09d2695c em40_script_a_step5_half_turn: half a turn over the motion's length; at its end motion 1.
  KIT_LABEL(0x09d2695c);  // em40_script_a_step5_half_turn
  {
    const f32 r = 16384.0f / (psp_load_float(actor() + GAME_ACTOR_LAYER0_END) * 0.5f);
    const f32 s = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED) * r;
    const u32 n = s >= 2147483648.0f ? (kit::trunc_w(s - 2147483648.0f) | 0x80000000u) : kit::trunc_w(s);
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), n));
  }
  if (forms::layer_ended(actor(), 0)) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(601, game_task::actor_set_motion, actor(), 1, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
  }
  goto exit;

  // 0x09d269fc em40_script_a_step6_layer_motions: counting up, layer 2's motion 1427 at the 10th
  // call and layer 1's motion 1220 at the 40th; when layer 1 ends, motion 51.
  KIT_LABEL(0x09d269fc);  // em40_script_a_step6_layer_motions
  reg(R_V1) = psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::add(reg(R_V1), 1));
  if (reg(R_V1) == 39) {
    reg(R_A0) = actor();
    reg(R_A1) = 1220;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(701, game_task::actor_set_layer_motion);
  }
  if (psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == 10) {
    reg(R_A0) = actor();
    reg(R_A1) = 1427;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = 2;
    KIT_CALL_NOADDR(702, game_task::actor_set_layer_motion);
  }
  if (forms::layer_ended(actor(), 1)) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(703, game_task::actor_set_motion, actor(), 51, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
  }
  goto exit;

  // 0x09d26a88 em40_script_a_step7_hold: motion 51 to its end once more, then motion 105.
  KIT_LABEL(0x09d26a88);  // em40_script_a_step7_hold
  if (forms::layer_ended(actor(), 0)) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
      next_step(actor());
      KIT_CALL_NOADDR_WITH(801, game_task::actor_set_motion, actor(), 105, 0, 0);
    }
  }
  goto exit;

  // 0x09d26ad0 em40_script_a_step8_spawns: the class-0x14 sparks on every fourth game frame between
  // frames 256 and 316 of motion 105, its three checkpoints, and at its end motion 51.
  KIT_LABEL(0x09d26ad0);  // em40_script_a_step8_spawns
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 256.0f;
  KIT_CALL_NOADDR(901, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 316.0f;
    KIT_CALL_NOADDR(902, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) {
      reg(R_A0) = actor();
      reg(R_A1) = SPARK_POINT;
      reg(R_A2) = 1;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(903, game_sub::spawn_class14_at_entity_point);
    }
  }
  EM40_A_CHECKPOINT(904, 78.0f, 1456, 0)
  EM40_A_CHECKPOINT(905, 120.0f, 1274, 61896)
  EM40_A_CHECKPOINT(906, 164.0f, 1092, 2549)
  if (forms::layer_ended(actor(), 0)) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(907, game_task::actor_set_motion, actor(), 51, 0, 0);
  }
  goto exit;

  // 0x09d26ec0 em40_script_a_step9_flag_wait: waits for progress flag 343, then the hold bytes
  // cleared and the default action.
  KIT_LABEL(0x09d26ec0);  // em40_script_a_step9_flag_wait
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = RELEASE_FLAG;
  KIT_CALL_NOADDR(1001, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    next_step(actor());
    psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 0);
    KIT_CALL_NOADDR_WITH(1002, em40_action_finish_a, actor());
  }

  // The exit: 0x09d26efc loads the ground height, 0x09d26f00 keeps the height at or above f1 and
  // closes the frame.
exit:
  KIT_LABEL(0x09d26efc);  // em40_script_a_exit
  guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);
exit_clamp:
  KIT_LABEL(0x09d26f00);  // em40_script_a_exit_clamp: f1 = the floor
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
