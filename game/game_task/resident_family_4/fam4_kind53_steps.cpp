// The leap-and-dive of kinds 53 and 89 (group 3 sub-action 36), steps 3 to 8: the rise to the top
// of the leap, the dive toward the target, the landing with its camera request and ground object,
// the short wait, the bounce and the closing motion. The step entries run in the frame of the
// leap routine (s1 = the actor, s0 = its family block at +1936, a1 = the step) and leave through
// its exit. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;
u32& reg(int r) { return kit::reg(r); }

constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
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
  reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_MOVE_ANGLES);
}
void motion_args(u32 record, u32 blend, u32 start) {
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = record;
  reg(R_A2) = blend;
  reg(R_A3) = start;
}

}  // namespace

// 0x09b3ac58 fam4_kind53_step3_rise: moves until the upward speed is spent, then motion 18.
KIT_BODY(fam4_kind53_step3_rise) {
  KIT_BEGIN(fam4_kind53_step3_rise);
  move_args();
  KIT_CALL_NOADDR(1, actor_move_and_accelerate);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) <= 0.0f) {
    motion_args(18, 0, 0);
    KIT_CALL_NOADDR(2, actor_set_motion);
    set_step(reg(R_S1), 4);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
  }
  KIT_TAIL(fam4_kind53_steps_exit);
  KIT_END();
}

// 0x09b3acac fam4_kind53_step4_dive: at frame 24 of motion 18 dives toward the target at a tenth
// of the turn-rate value (at most 2500.0) and starts the dive's task object.
KIT_BODY(fam4_kind53_step4_dive) {
  KIT_BEGIN(fam4_kind53_step4_dive);
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = DIVE_FRAME;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), 5);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -100.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -10.0f);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 2;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(2, actor_turn_rate_update);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) > DIVE_LIMIT) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, DIVE_LIMIT);
    }
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) / 10.0f);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = DIVE_OBJECT;
    KIT_CALL_NOADDR(3, spawn_task_object_26);
  }
  KIT_TAIL(fam4_kind53_steps_exit);
  KIT_END();
}

// 0x09b3ad50 fam4_kind53_step5_land: steers toward the target until the ground is reached, then
// lands with motion 91, the camera's request 5 and the kind's ground object, and bounces off.
KIT_BODY(fam4_kind53_step5_land) {
  KIT_BEGIN(fam4_kind53_step5_land);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 68;
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(1, actor_turn_toward_target);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  move_args();
  KIT_CALL_NOADDR(2, actor_move_and_accelerate);
  if (on_ground(reg(R_S1))) {
    motion_args(91, 0, 0);
    KIT_CALL_NOADDR(3, actor_set_motion);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 2);
    psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, 0.0f);
    snap_to_ground(reg(R_S1));
    set_step(reg(R_S1), 6);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = LANDING_SHAKE;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::record_2752_set_from_actor);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(5, spawn_kind_object_at_position);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 50.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) / 5.0f);
  }
  KIT_TAIL(fam4_kind53_steps_exit);
  KIT_END();
}

// 0x09b3ae08 fam4_kind53_step6_wait: three frames on the ground, then the bounce's motion 18.
KIT_BODY(fam4_kind53_step6_wait) {
  KIT_BEGIN(fam4_kind53_step6_wait);
  if (kit::as_signed(count_down_1044(reg(R_S1))) < 0) {
    set_step(reg(R_S1), 7);
    motion_args(18, 0, 32);
    KIT_CALL_NOADDR(1, actor_set_motion);
  }
  KIT_TAIL(fam4_kind53_steps_exit);
  KIT_END();
}

// 0x09b3ae40 fam4_kind53_step7_bounce: moves until the bounce lands, then the landing motion 20.
KIT_BODY(fam4_kind53_step7_bounce) {
  KIT_BEGIN(fam4_kind53_step7_bounce);
  move_args();
  KIT_CALL_NOADDR(1, actor_move_and_accelerate);
  if (on_ground(reg(R_S1))) {
    snap_to_ground(reg(R_S1));
    set_step(reg(R_S1), 8);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    motion_args(20, 0, 0);
    KIT_CALL_NOADDR(2, actor_set_motion);
  }
  KIT_TAIL(fam4_kind53_steps_exit);
  KIT_END();
}

// 0x09b3ae94 fam4_kind53_step8_end: once the landing motion has stopped, the action ends. Its
// code runs on into the leap routine's exit.
KIT_ENTRIES(fam4_kind53_step8_end, inner(0x09b3aec0));
KIT_BODY(fam4_kind53_step8_end) {
  KIT_BEGIN(fam4_kind53_step8_end);
  if (!layer_stopped(reg(R_S1))) goto leave;
  set_step(reg(R_S1), kit::add(reg(R_A1), 1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09b3aeb8, family4_finish_action);  // resumes at fam4_kind53_steps_exit, 0x09b3aec0
leave:
  kit::restore(R_RA, RA_SLOT);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S0, S0_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
