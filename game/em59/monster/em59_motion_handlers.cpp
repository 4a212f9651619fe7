// The em59 monster's single-motion, staged and timed, spin and fall action handlers of action
// groups 3 and 4: motions played to their end, motion chains with frame tests and counted holds,
// a spin during a frame window and a fall under gravity with its landing, lying and getting up.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 VARIANT_EFFECT = 1;
constexpr f32 CHAIN_FRAME = 96.0f;
constexpr u32 HELD_STEPS = 240, HELD_FROM = 24;
constexpr u32 CHANGE_MODE = 4;
constexpr u32 SPAWN18_A1 = 1, SPAWN18_A2 = 37;
constexpr f32 SPAWN18_F12 = 150.0f, SPAWN18_F13 = 3.5f;
constexpr u32 TIMED_REACTION = 4, PERIODIC_ROW = 2;
constexpr u32 SPIN_HOLD = 5;
constexpr f32 SPIN_UNTIL = 104.0f, SPIN_RATE = 630.0f;
constexpr f32 FALL_SPEED = -50.0f, GRAVITY = -10.0f;
constexpr u32 LIE_STEPS = 60;
constexpr u32 FALL_HELD = 1, FALL_EMITS = 2;

// Step 0 of the handlers that reset the action: step 1, on the ground, bit 1 of +1040 cleared.
void begin_args(u32 m) {
  set_step(m, 1);
  set_ground(m, 0);
  clear_collision_bit(m);
  reg(R_A0) = m;
}

void motion_from(u32 m, u32 record, u32 start) {
  reg(R_A0) = m;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = start;
}

void emit_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A2) = 0;
}

bool timer_runs_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}

void reached_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// A single motion played to its end, then the action finished. BEGIN: bit 1 of +1040 cleared and
// the actor core's action state reset; otherwise the bit is set. 16-byte frame (its slots chosen
// here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_SINGLE_MOTION_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
#define EM59_SINGLE_MOTION(F, RECORD, BEGIN)                          \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(EM59_SINGLE_MOTION_FRAME);                         \
    reg(R_S0) = reg(R_A0);                                            \
    if (step_of(reg(R_S0)) == 0) {                                    \
      if (BEGIN) {                                                    \
        begin_args(reg(R_S0));                                        \
        KIT_CALL_NOADDR(1, game_task::actor_begin_action);            \
      } else {                                                        \
        set_step(reg(R_S0), 1);                                       \
        set_ground(reg(R_S0), 0);                                     \
        set_collision_bit(reg(R_S0));                                 \
      }                                                               \
      motion_args(reg(R_S0), RECORD);                                 \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                \
    } else if (step_of(reg(R_S0)) == 1 && layer_ran_out(reg(R_S0), 0)) { \
      set_step(reg(R_S0), 2);                                         \
      reg(R_A0) = reg(R_S0);                                          \
      KIT_CALL_NOADDR(3, em59_action_finish);                         \
    }                                                                 \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x09d228d8 em59_action_play_motion_48_flagged: action (3, 12).
EM59_SINGLE_MOTION(em59_action_play_motion_48_flagged, 48, false)
// 0x09d22958 em59_action_play_motion_63: action (4, 0).
EM59_SINGLE_MOTION(em59_action_play_motion_63, 63, true)
// 0x09d229f0 em59_action_play_motion_61: action (4, 1).
EM59_SINGLE_MOTION(em59_action_play_motion_61, 61, true)
// 0x09d23170 em59_action_play_motion_61_b: action (4, 10), the same under a second address.
EM59_SINGLE_MOTION(em59_action_play_motion_61_b, 61, true)
// 0x09d22f48 em59_action_empty_a and 0x09d22f50 em59_action_empty_b: actions (4, 6) and (4, 7).
EM59_EMPTY_ACTION(em59_action_empty_a)
EM59_EMPTY_ACTION(em59_action_empty_b)

// The variant's low byte is kept in s1 by the handlers that take one. 16-byte frames (their slots
// chosen here): s0 (the monster) +4, s1 (the variant) +8, ra +12.
constexpr kit::frame_layout VARIANT_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09d22a88 em59_action_two_motion_73_62: a0 the monster, a1 the variant (1: the effect at the
// start); actions (4, 2) and (4, 12).
KIT_BODY(em59_action_two_motion_73_62) {
  KIT_BEGIN(em59_action_two_motion_73_62);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    begin_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 73);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    if (reg(R_S1) == VARIANT_EFFECT) {
      emit_args(reg(R_S0));
      KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = CHAIN_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 62);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer_ran_out(reg(R_S0), 0)) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em59_action_finish);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22b98 em59_action_timed_73_66_67: a0 the monster, a1 the variant (1: the class-0x18 effect
// and the requester's timer); actions (4, 3) and (4, 5).
KIT_BODY(em59_action_timed_73_66_67) {
  KIT_BEGIN(em59_action_timed_73_66_67);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    begin_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 73);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    if (reg(R_S1) == VARIANT_EFFECT) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SPAWN18_A1;
      reg(R_A2) = SPAWN18_A2;
      reg(R_A3) = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_END) / 2.0f +
                               static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER))));
      guest_regs.f[12] = SPAWN18_F12;
      guest_regs.f[13] = SPAWN18_F13;
      KIT_CALL_NOADDR(3, game_sub::spawn_class18);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ran_out(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      if (reg(R_S1) != VARIANT_EFFECT) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HELD_STEPS);
      motion_from(reg(R_S0), 66, HELD_FROM);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (timer_runs_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 67);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_ran_out(reg(R_S0), 0)) {
      set_step(reg(R_S0), 4);
      change_args(reg(R_S0), 0, reg(R_S1) == VARIANT_EFFECT ? 32 : 4, CHANGE_MODE);
      KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 4 && geometry::controlled(reg(R_S0))) {
    change_args(reg(R_S0), 0, reg(R_S1) == VARIANT_EFFECT ? 32 : 4, CHANGE_MODE);
    KIT_CALL_TO_NOADDR(7, change_action_of(reg(R_S0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23208 em59_action_timed_motion_69: a0 the monster (action (4, 11)); the requester loads
// the timer. 16-byte frame (its slots chosen here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_TIMED_MOTION_69_FRAME{
    FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_timed_motion_69) {
  KIT_BEGIN(em59_action_timed_motion_69);
  KIT_FRAME_OPEN(EM59_ACTION_TIMED_MOTION_69_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = TIMED_REACTION;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    begin_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 69);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (timer_runs_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      change_args(reg(R_S0), 0, 33, CHANGE_MODE);
      KIT_CALL_TO_NOADDR(4, change_action_of(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 2 && geometry::controlled(reg(R_S0))) {
    change_args(reg(R_S0), 0, 33, CHANGE_MODE);
    KIT_CALL_TO_NOADDR(5, change_action_of(reg(R_S0)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PERIODIC_ROW;
  KIT_CALL_NOADDR(6, game_task::kind_scaled_behaviour_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22dc8 em59_action_spin_74_75: a0 the monster (action (4, 4)); motion 74, then 75 with the
// yaw turning back by 630 x the motion speed a frame below frame 104. 16-byte frame (its slots
// chosen here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_SPIN_74_75_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_spin_74_75) {
  KIT_BEGIN(em59_action_spin_74_75);
  KIT_FRAME_OPEN(EM59_ACTION_SPIN_74_75_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SPIN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    begin_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 74);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ran_out(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 75);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reached_args(reg(R_S0), 0.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reached_args(reg(R_S0), SPIN_UNTIL);
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      if ((reg(R_V0) & 0xFF) == 0) {
        const u32 turn = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * SPIN_RATE) & 0xFFFF;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), turn));
      }
    }
    if (layer_ran_out(reg(R_S0), 0)) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, em59_action_finish);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22f58 em59_action_fall_and_land: a0 the monster, a1 the variant (low byte: 1 holds +1206 at
// 2, 2 emits at the landing); actions (4, 8), (4, 9) and (4, 13).
KIT_BODY(em59_action_fall_and_land) {
  KIT_BEGIN(em59_action_fall_and_land);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == FALL_HELD) psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_ground(reg(R_S0), MOVING);
    clear_collision_bit(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 64);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, 0.0f);
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      set_ground(reg(R_S0), 0);
      motion_args(reg(R_S0), 65);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
      if (reg(R_S1) == FALL_EMITS) {
        emit_args(reg(R_S0));
        KIT_CALL_NOADDR(6, game_task::actor_emit_object_and_sound);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ran_out(reg(R_S0), 0)) {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LIE_STEPS);
      motion_args(reg(R_S0), 66);
      KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (timer_runs_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      motion_args(reg(R_S0), 67);
      KIT_CALL_NOADDR(8, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 4 && layer_ran_out(reg(R_S0), 0)) {
    set_step(reg(R_S0), 5);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em59_action_finish);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, eboot::actor_clear_velocity_acceleration);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
