// ResidentActorA's downs and their ends: the knock-downs of set 4 (fall and rise, the throw
// backward, the timed lie), the gauge-2 down, the class-0x18 wait, the collapse of set 5 with
// the return of a taken item, the wait after it and the progress-flag wait of set 6. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_p.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 THROW_POSTURE = 2;
constexpr f32 THROW_UP = 10.0f, THROW_ALONG = -12.0f;
constexpr f32 THROW_GRAVITY = std::bit_cast<f32>(0xBECCCCCDu);  // -0.4
constexpr f32 THROW_BRAKE = std::bit_cast<f32>(0x3E19999Au);    // 0.15
constexpr u32 LYING_TIME = 90;
constexpr u32 REQUEST_PRIORITY = 144;
constexpr u32 EFFECT_PARAMETER = 2;
constexpr u32 DOWN_REACTION_CLASS = 4;
constexpr f32 GETS_UP_FRAME = 120.0f;
constexpr u32 LYING_STEPS = 58;
constexpr f32 CLASS18_SIZE = 90.0f, CLASS18_SCALE = 1.0f;
constexpr u32 HOLD_VALUE = 10;
constexpr u32 EMITTING_KIND = 23;
constexpr u32 MARKED_AFTER_COLLAPSE = 2;  // in GAME_ACTOR_MODE
constexpr u32 NEUTRAL_VARIANT = 12;
constexpr u32 WAIT_HOLD = 5;
constexpr u32 WAITED_FLAG = 325;
constexpr u32 FLAGS_BIT_1 = 0x2;  // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 WAITING = 0x4;      // in GAME_ACTOR_FLAGS

// Facing away from the push: the unsigned push heading plus half a turn, not reduced.
void turn_from_push(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), HALF_TURN));
}
// The throw's velocity: (0, 10, -12) turned about the vertical by the yaw (along the push).
void throw_velocity(u32 actor) {
  const f32 a = vec::angle_radians(psp_load_u32(actor + GAME_ACTOR_YAW));
  const f32 s = vec::vsin(a), c = vec::vcos(a);
  psp_store_float(actor + GAME_ACTOR_VELOCITY, 0.0f * c + THROW_ALONG * s);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, THROW_UP);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, THROW_ALONG * c - 0.0f * s);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, THROW_GRAVITY);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, THROW_BRAKE);
}
// The brake of the throw: acceleration z cleared once it no longer opposes velocity z. Unlike
// the actor core's throws, an unordered product (a NaN) keeps the brake.
void brake(u32 actor) {
  const f32 az = psp_load_float(actor + GAME_ACTOR_ACCELERATION_Z);
  if (az * psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) >= 0.0f) {
    psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, 0.0f);
  }
}
s32 timer_of(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)); }
void set_timer(u32 actor, u32 frames) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, frames); }
void motion_flags_and(u32 actor, u32 mask) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & mask);
}
void set4_holds(u32 actor, u32 value) {
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, value);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, value);
}

}  // namespace

#define RESAD_BODY_BEGIN(F) \
  KIT_BODY(F) {             \
    KIT_BEGIN(F);           \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);

#define RESAD_BODY_END() \
  KIT_FRAME_CLOSE();     \
  KIT_RETURN();          \
  KIT_END();             \
  }

// 0x09af6cf8 resident_a_fall_and_rise: a0 = actor. Action (4,0): motion 60 facing away from the
// push, then motion 64, then the common end.
RESAD_BODY_BEGIN(resident_a_fall_and_rise)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 60, 0, 0);
  turn_from_push(reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 64, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(4, resident_a_end_action, kit::reg(R_S0));
}
RESAD_BODY_END()

// 0x09af6dc0 resident_a_blown_back: a0 = actor. Action (4,1): motion 61 and a throw along the
// push until the floor, 90 frames of motion 62, motion 63, then the common end.
RESAD_BODY_BEGIN(resident_a_blown_back)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 61, 0, 0);
  turn_from_push(reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, kit::reg(R_S0));
  throw_velocity(reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, THROW_POSTURE);
  KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
} else if (step_of(reg(R_S0)) == 1) {
  brake(reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, actor_apply_gravity, kit::reg(R_S0));
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 62, 0, 0);
    set_timer(reg(R_S0), LYING_TIME);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (!action_step::count_down(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 3) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, resident_a_end_action, kit::reg(R_S0));
}
RESAD_BODY_END()

// 0x09af7088 resident_a_timed_down_and_rise: a0 = actor. Action (4,2): motion 31 and request 0
// until the timer its caller set runs out, motion 63, then the common end.
RESAD_BODY_BEGIN(resident_a_timed_down_and_rise)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = REQUEST_PRIORITY;
  KIT_CALL_NOADDR(2, actor_post_request);
  KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
} else if (step_of(reg(R_S0)) == 1) {
  if (!action_step::count_down(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(5, resident_a_end_action, kit::reg(R_S0));
}
RESAD_BODY_END()

// 0x09af7150 resident_a_gauge2_down: a0 = actor. Action (4,3): the gauge-2 status with motion 60
// to its frame 120, 58 frames of motion 65, motion 66 until the timer runs out, motion 64 with
// the threshold raised, then the common end. The timer counts down to 0 on every frame; the
// effect and the reaction class are renewed on every frame before the last step.
RESAD_BODY_BEGIN(resident_a_gauge2_down)
if (timer_of(reg(R_S0)) > 0) set_timer(reg(R_S0), kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
if (step_of(reg(R_S0)) < 4) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = EFFECT_PARAMETER;
  KIT_CALL_NOADDR(1, kind_scaled_behaviour_call);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = DOWN_REACTION_CLASS;
  KIT_CALL_NOADDR(2, actor_set_byte_975);
}
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 60, 0, 0);
  turn_from_push(reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, actor_gauge2_end, kit::reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  KIT_CALL_NOADDR_WITH(5, actor_begin_action, kit::reg(R_S0));
} else if (step_of(reg(R_S0)) == 1) {
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = GETS_UP_FRAME;
  KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 65, 0, 0);
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_STEP_COUNTDOWN, LYING_STEPS);
  }
} else if (step_of(reg(R_S0)) == 2) {
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_STEP_COUNTDOWN,
                kit::sub(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_STEP_COUNTDOWN), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_STEP_COUNTDOWN))) <= 0) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), 66, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 3) {
  if (timer_of(reg(R_S0)) <= 0) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(9, actor_set_motion, kit::reg(R_S0), 64, 0, 0);
    KIT_CALL_NOADDR_WITH(10, actor_gauge2_raise_threshold, kit::reg(R_S0));
  }
} else if (step_of(reg(R_S0)) == 4) {
  if (motion_over(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    KIT_CALL_NOADDR_WITH(11, resident_a_end_action, kit::reg(R_S0));
  }
}
RESAD_BODY_END()

// 0x09af7310 resident_a_class18_then_action_0_16: a0 = actor. Action (4,4): motion 31 with a
// class-0x18 object that gets the timer, then (0,16) in mode 4 when the timer runs out, asked
// again on later frames while the timed end flag is set.
RESAD_BODY_BEGIN(resident_a_class18_then_action_0_16)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = kit::sext16(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) & 0xFFFF);
  guest_regs.f[12] = CLASS18_SIZE;
  guest_regs.f[13] = CLASS18_SCALE;
  KIT_CALL_NOADDR(2, game_sub::spawn_class18);
} else if (step_of(reg(R_S0)) == 1) {
  if (!action_step::count_down(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 0, 16, 4);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(4, kit::reg(R_S0), 0, 16, 4);
}
RESAD_BODY_END()

// 0x09af7498 resident_a_collapse: a0 = actor. Actions (5,0) and (5,1): the status cleared on
// every frame; motion 60 facing away from the push with the taken item given back and the
// record advanced, then motions 64 and 17; at the end the listed record withdrawn, the actor out
// of view, kind 23's objects and sounds, and (5,2) in mode 4.
RESAD_BODY_BEGIN(resident_a_collapse)
set4_holds(reg(R_S0), HOLD_VALUE);
reg(R_A0) = reg(R_S0);
reg(R_A1) = 0;
reg(R_A2) = 0;
KIT_CALL_NOADDR(1, actor_set_status);
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 60, 0, 0);
  turn_from_push(reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_P_ACTION_OBJECT);
  KIT_CALL_NOADDR(3, resident_a_return_taken_item);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::record_sequence_step);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 64, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 17, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 3) {
  if (motion_over(reg(R_S0))) {
    if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_P_LISTED_STATE) == 1) {
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_P_LISTED_ENTRY);
      KIT_CALL_NOADDR(7, pointer_list_remove);
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LISTED_STATE, 2);
    }
    motion_flags_and(reg(R_S0), ~GAME_ACTOR_SHOWN);
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == EMITTING_KIND) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      KIT_CALL_NOADDR(8, actor_emit_objects_and_sounds);
    }
    MONSTER_CHANGE_ACTION_NOADDR(9, kit::reg(R_S0), 5, 2, 4);
  }
}
RESAD_BODY_END()

// 0x09af7650 resident_a_after_collapse: a0 = actor. Action (5,2): on every frame of step 0 the
// record's answer; 0 marks the actor, any other the start action again ((0,1) for variant 12,
// else (1,8)).
RESAD_BODY_BEGIN(resident_a_after_collapse)
if (step_of(reg(R_S0)) == 0) {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, MARKED_AFTER_COLLAPSE);
  } else if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == NEUTRAL_VARIANT) {
    MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 0, 1, 0);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 1, 8, 0);
  }
}
RESAD_BODY_END()

// 0x09af7768 resident_a_wait_progress_flag_325: a0 = actor. Action (6,0): motion 1 out of view
// with the waiting bit set until progress flag 325 is set, then both undone and the common end.
RESAD_BODY_BEGIN(resident_a_wait_progress_flag_325)
psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, WAIT_HOLD);
psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, WAIT_HOLD);
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAGS_BIT_1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  motion_flags_and(reg(R_S0), ~GAME_ACTOR_SHOWN);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_FLAGS) | WAITING);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
} else if (step_of(reg(R_S0)) == 1) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = WAITED_FLAG;
  KIT_CALL_NOADDR(2, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    set_step(reg(R_S0), 2);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_SHOWN);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_FLAGS) & ~WAITING);
    KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0));
  }
}
RESAD_BODY_END()

}  // namespace game::game_task
