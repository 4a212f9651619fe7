// The em59 monster's group-0 action handlers that play a motion and then go on: the layered hold
// (code 0), the two idles (1, 2), the turn toward the target point (3) and the single motions of
// codes 4/34, 5/35 and 9. Each is a step machine over +469, called once per update by the
// group-0 switch. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 HOLD_MOTION_0 = 1001, HOLD_MOTION_1 = 1201, HOLD_BLEND = 10;
constexpr u32 RECORD_IDLE = 1, RECORD_IDLE_B = 31, RECORD_FACE = 32, RECORD_34 = 34, RECORD_33 = 33;
constexpr u32 CHAINED_CODE = 34;
constexpr u32 SNAP_HALF_WIDTH = 512;
constexpr f32 FACE_FRAME = 60.0f;

// Step 0 of the one-shot handlers, up to the motion call: the registers are set for it.
void start_one_shot(u32 m, bool collision_bit, u32 record) {
  set_step(m, 1);
  set_ground(m, 0);
  if (collision_bit) {
    set_collision_bit(m);
  } else {
    clear_collision_bit(m);
  }
  motion_args(m, record);
}

void layer_motion_args(u32 m, u32 motion, u32 layer) {
  reg(R_A0) = m;
  reg(R_A1) = motion;
  reg(R_A2) = HOLD_BLEND;
  reg(R_A3) = 0;
  reg(R_T0) = layer;
}

}  // namespace

// 0x09d1e2c8 em59_action_layered_hold: a0 the monster. 16-byte frame: s0 (the monster) +0, ra +12.
KIT_BODY(em59_action_layered_hold) {
  KIT_BEGIN(em59_action_layered_hold);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit(reg(R_S0));
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != HOLD_MOTION_0) {
      layer_motion_args(reg(R_S0), HOLD_MOTION_0, 0);
      KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
    }
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2) != HOLD_MOTION_1) {
      layer_motion_args(reg(R_S0), HOLD_MOTION_1, 1);
      KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    }
    set_collision_bit(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two idles: the motion, then, once layer 0 has run out, back to idle in the same update
// where this machine controls the monster (elsewhere the step waits at 2). 16-byte frame: ra +12.
#define EM59_IDLE_HANDLER(F, RECORD)                                            \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);                            \
    if (step_of(reg(R_A0)) == 0) {                                              \
      start_one_shot(reg(R_A0), true, RECORD);                                  \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                          \
    } else {                                                                    \
      if (step_of(reg(R_A0)) == 1 && layer_ran_out(reg(R_A0), 0)) set_step(reg(R_A0), 2); \
      if (step_of(reg(R_A0)) == 2 && geometry::controlled(reg(R_A0))) {         \
        set_step(reg(R_A0), 3);                                                 \
        KIT_CALL_NOADDR(2, em59_return_to_idle);                                \
      }                                                                         \
    }                                                                           \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// 0x09d1e380 em59_action_idle: a0 the monster; motion record 1.
EM59_IDLE_HANDLER(em59_action_idle, RECORD_IDLE)
// 0x09d1e420 em59_action_idle_b: a0 the monster; motion record 31.
EM59_IDLE_HANDLER(em59_action_idle_b, RECORD_IDLE_B)

// 0x09d1e4c8 em59_action_face_target_point: a0 the monster. 16-byte frame: s0 (the monster) +0,
// ra +12.
KIT_BODY(em59_action_face_target_point) {
  KIT_BEGIN(em59_action_face_target_point);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_one_shot(reg(R_S0), false, RECORD_FACE);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 target = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);
      const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;
      if ((kit::add(kit::sub(target, yaw), SNAP_HALF_WIDTH) & 0xFFFF) < 2 * SNAP_HALF_WIDTH) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, target);
      }
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = FACE_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2 && layer_ran_out(reg(R_S0), 1)) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em59_return_to_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e5c0 em59_action_motion34_chain: a0 the monster; codes 4 and 34, the second going on to
// the take-off (2, 25) with mode 1. 16-byte frame: ra +12.
KIT_BODY(em59_action_motion34_chain) {
  KIT_BEGIN(em59_action_motion34_chain);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);
  if (step_of(reg(R_A0)) == 0) {
    start_one_shot(reg(R_A0), false, RECORD_34);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_A0)) == 1) {
    if (layer_ran_out(reg(R_A0), 0)) {
      set_step(reg(R_A0), 2);
      if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == CHAINED_CODE) {
        change_args(reg(R_A0), 2, 25, 1);
        KIT_CALL_TO_NOADDR(2, change_action_of(reg(R_A0)));
      } else {
        KIT_CALL_NOADDR(3, em59_return_to_idle);
      }
    }
  } else if (step_of(reg(R_A0)) == 2 && geometry::controlled(reg(R_A0))) {
    change_args(reg(R_A0), 2, 25, 1);
    KIT_CALL_TO_NOADDR(4, change_action_of(reg(R_A0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e6a0 em59_action_motion34: a0 the monster; codes 5 and 35. 16-byte frame: ra +12.
KIT_BODY(em59_action_motion34) {
  KIT_BEGIN(em59_action_motion34);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);
  if (step_of(reg(R_A0)) == 0) {
    start_one_shot(reg(R_A0), false, RECORD_34);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_A0)) == 1 && layer_ran_out(reg(R_A0), 0)) {
    set_step(reg(R_A0), 2);
    KIT_CALL_NOADDR(2, em59_return_to_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e720 em59_action_motion33: a0 the monster; code 9, back to idle with the step left at 1.
// 16-byte frame: ra +12.
KIT_BODY(em59_action_motion33) {
  KIT_BEGIN(em59_action_motion33);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);
  if (step_of(reg(R_A0)) == 0) {
    start_one_shot(reg(R_A0), false, RECORD_33);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_A0)) == 1 && layer_ran_out(reg(R_A0), 0)) {
    KIT_CALL_NOADDR(2, em59_return_to_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
