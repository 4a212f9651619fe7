// The leap-and-dive of kinds 53 and 89 (group 3 sub-action 36), one routine: the kind test, the
// jump by the step through the game's nine-word table, and the nine steps: motion 16, the hold
// until frame 42, the launch from frame 48, the rise to the top of the leap, the dive toward the
// target, the landing with its camera request and ground object, the short wait, the bounce and
// the closing motion. Each step runs in the routine's 16-byte frame (s1 = the actor, s0 = its
// family block at +1936, a1 = the step) and ends in the routine's common return, which pops it.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
constexpr u32 FAMILY_BLOCK = FAMILY4_ACTOR_FAMILY_BLOCK;
constexpr u32 LEAP_STEP_COUNT = 9;
constexpr f32 LEAP_GRAVITY = -6.4f;  // 0xC0CCCCCD
constexpr f32 DIVE_FRAME = 24.0f;
constexpr f32 DIVE_LIMIT = 2500.0f;
constexpr u32 DIVE_OBJECT = 42;
constexpr u32 LANDING_SHAKE = 5;

bool on_ground(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
}
void snap_to_ground(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
}
void move_args() {
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), FAMILY4_ACTOR_MOVE_ANGLES);
}
void motion_args(u32 record, u32 blend, u32 start) {
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = record;
  reg(R_A2) = blend;
  reg(R_A3) = start;
}

}  // namespace

// 0x09b3ab18 family4_action_leap: a0 = the actor. Kinds 53/89 run the step entry of the game's
// table for the step (below 9); other kinds finish the action at once.
constexpr kit::frame_layout FAMILY4_ACTION_LEAP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(family4_action_leap, inner(0x09b3ab7c), inner(0x09b3aba4), inner(0x09b3abf4), inner(0x09b3ac58),
            inner(0x09b3acac), inner(0x09b3ad50), inner(0x09b3ae08), inner(0x09b3ae40), inner(0x09b3ae94),
            inner(0x09b3aec0));
KIT_BODY(family4_action_leap) {
  KIT_BEGIN(family4_action_leap);
  KIT_FRAME_OPEN(FAMILY4_ACTION_LEAP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY_BLOCK);
  KIT_CALL_NOADDR(1, family4_kind_is_53_89);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, family4_finish_action);
    goto out;
  }
  reg(R_A1) = step_of(reg(R_S1));
  if (reg(R_A1) < LEAP_STEP_COUNT) KIT_JUMP(psp_load_u32(FAMILY4_SET3_ACTIONS_LEAP_STEPS + 4 * reg(R_A1)));
out:
  KIT_FRAME_RETURN();

  // 0x09b3ab7c family4_leap_step_start: step 0: motion 16.
  KIT_LABEL(0x09b3ab7c);
  set_step(reg(R_S1), kit::add(reg(R_A1), 1) & 0xFF);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  motion_args(16, 0, 0);
  KIT_CALL_NOADDR(3, actor_set_motion);
  goto common_return;

  // 0x09b3aba4 family4_leap_step_hold: step 1: at frame 42, motion 17 (blend 6, from frame 18)
  // with the velocity stopped.
  KIT_LABEL(0x09b3aba4);
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 42.0f;
  KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), kit::add(step_of(reg(R_S1)), 1) & 0xFF);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_TURNING, 0);
    motion_args(17, 6, 18);
    KIT_CALL_NOADDR(5, actor_set_motion);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
  }
  goto common_return;

  // 0x09b3abf4 family4_leap_step_launch: step 2: from frame 48, the launch (105 up, 30 forward,
  // gravity -6.4) along the x angle and yaw of the moment.
  KIT_LABEL(0x09b3abf4);
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 48.0f;
  KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    const u32 a = reg(R_S1);
    psp_store_u8(a + GAME_ACTOR_GROUND, 2);
    set_step(a, kit::add(step_of(a), 1) & 0xFF);
    psp_store_float(a + GAME_ACTOR_LIFT_A, 105.0f);
    psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, 30.0f);
    psp_store_float(a + GAME_ACTOR_ACCELERATION_Y, LEAP_GRAVITY);
    psp_store_u32(a + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(a + GAME_ACTOR_PITCH));
    psp_store_u32(a + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(a + GAME_ACTOR_YAW));
    psp_store_u32(a + FAMILY4_ACTOR_MOVE_ROLL, 0);
  }
  goto common_return;

  // 0x09b3ac58 fam4_kind53_step3_rise: moves until the upward speed is spent, then motion 18.
  KIT_LABEL(0x09b3ac58);
  move_args();
  KIT_CALL_NOADDR(8, actor_move_and_accelerate);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) <= 0.0f) {
    motion_args(18, 0, 0);
    KIT_CALL_NOADDR(9, actor_set_motion);
    set_step(reg(R_S1), 4);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(10, eboot::actor_clear_velocity_acceleration);
  }
  goto common_return;

  // 0x09b3acac fam4_kind53_step4_dive: at frame 24 of motion 18 dives toward the target at a tenth
  // of the turn-rate value (at most 2500.0) and starts the dive's task object.
  KIT_LABEL(0x09b3acac);
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = DIVE_FRAME;
  KIT_CALL_NOADDR(11, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), 5);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -100.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -10.0f);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 2;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(12, actor_turn_rate_update);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) > DIVE_LIMIT) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, DIVE_LIMIT);
    }
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) / 10.0f);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = DIVE_OBJECT;
    KIT_CALL_NOADDR(13, spawn_task_object_26);
  }
  goto common_return;

  // 0x09b3ad50 fam4_kind53_step5_land: steers toward the target until the ground is reached, then
  // lands with motion 91, the camera's request 5 and the kind's ground object, and bounces off.
  KIT_LABEL(0x09b3ad50);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 68;
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(14, actor_turn_toward_target);
  psp_store_u32(reg(R_S1) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  move_args();
  KIT_CALL_NOADDR(15, actor_move_and_accelerate);
  if (on_ground(reg(R_S1))) {
    motion_args(91, 0, 0);
    KIT_CALL_NOADDR(16, actor_set_motion);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 2);
    psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, 0.0f);
    snap_to_ground(reg(R_S1));
    set_step(reg(R_S1), 6);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = LANDING_SHAKE;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(17, eboot::record_2752_set_from_actor);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(18, spawn_kind_object_at_position);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 50.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) / 5.0f);
  }
  goto common_return;

  // 0x09b3ae08 fam4_kind53_step6_wait: three frames on the ground, then the bounce's motion 18.
  KIT_LABEL(0x09b3ae08);
  if (kit::as_signed(count_down_1044(reg(R_S1))) < 0) {
    set_step(reg(R_S1), 7);
    motion_args(18, 0, 32);
    KIT_CALL_NOADDR(19, actor_set_motion);
  }
  goto common_return;

  // 0x09b3ae40 fam4_kind53_step7_bounce: moves until the bounce lands, then the landing motion 20.
  KIT_LABEL(0x09b3ae40);
  move_args();
  KIT_CALL_NOADDR(20, actor_move_and_accelerate);
  if (on_ground(reg(R_S1))) {
    snap_to_ground(reg(R_S1));
    set_step(reg(R_S1), 8);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    motion_args(20, 0, 0);
    KIT_CALL_NOADDR(21, actor_set_motion);
  }
  goto common_return;

  // 0x09b3ae94 fam4_kind53_step8_end: once the landing motion has stopped, the action ends. Its
  // code runs on into the common return.
  KIT_LABEL(0x09b3ae94);
  if (!layer_stopped(reg(R_S1))) goto common_return;
  set_step(reg(R_S1), kit::add(reg(R_A1), 1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09b3aeb8, family4_finish_action);  // resumes at the common return
common_return:  // 0x09b3aec0 fam4_kind53_steps_exit: the common return of every step
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
