// The family's set-4 motion chains with a closing hold (the last motion kept running for the
// step timer's frames, then a request for the next action, repeated while this machine controls
// the actor) and its set-4 one- and two-motion actions that return to (0,1). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::controlled;

constexpr u32 MODEL_ANIMATOR = 128;
constexpr u32 HOLD_REACTION = 4;  // +975 on every call of the chain and the motion-76 hold
constexpr u32 BEHAVIOUR_BYTE = 2;
constexpr u32 CHAIN_NEXT_SET = 4, CHAIN_NEXT_NUMBER = 19, CHAIN_NEXT_MODE = 3;
constexpr u32 HOLD_NEXT_SET = 0, HOLD_NEXT_NUMBER = 21, HOLD_NEXT_MODE = 4;
constexpr f32 SWITCH_FRAME = 52.0f;
constexpr u32 SWITCH_BLEND = 12;
constexpr u32 OPENING_BLEND = 12;
constexpr u32 HELD_MARK = 2;  // +1206 on every call of the motion-61 action

}  // namespace

// The hold's count-down (calls N0 and N1): the request once the timer runs out, then again on
// every frame of the next step while this machine controls the actor. HOLD is the hold's step.
#define FAM2_HOLD_STEPS(N, HOLD, SET, NUMBER, MODE)                              \
  if (step_of(kit::reg(R_S0)) == (HOLD)) {                                       \
    if (!count_down(kit::reg(R_S0))) {                                           \
      advance_step(kit::reg(R_S0));                                              \
      STEP_CHANGE_ACTION(N##0, SET, NUMBER, MODE);                               \
    }                                                                            \
  } else if (step_of(kit::reg(R_S0)) == (HOLD) + 1) {                            \
    if (controlled(kit::reg(R_S0))) STEP_CHANGE_ACTION(N##1, SET, NUMBER, MODE); \
  }

// 0x09aee6f8 fam2_action_motion_chain_75_128_138_hold: a0 = actor. Motions 75, 128 and 138,
// the hold with the behaviour call, then (4,19) in mode 3.
KIT_BODY(fam2_action_motion_chain_75_128_138_hold) {
  KIT_BEGIN(fam2_action_motion_chain_75_128_138_hold);
  STEP_FRAME_OPEN();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), HOLD_REACTION);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 138, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3 || step_of(reg(R_S0)) == 4) {
    FAM2_HOLD_STEPS(6, 3, CHAIN_NEXT_SET, CHAIN_NEXT_NUMBER, CHAIN_NEXT_MODE)
    KIT_CALL_NOADDR_WITH(7, kind_scaled_behaviour_call, kit::reg(R_S0), BEHAVIOUR_BYTE);
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeea38 fam2_action_motion_76_hold: a0 = actor. Motion 76 held, then (0,21) in mode 4; the
// behaviour call on every call.
KIT_BODY(fam2_action_motion_76_hold) {
  KIT_BEGIN(fam2_action_motion_76_hold);
  STEP_FRAME_OPEN();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), HOLD_REACTION);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 76, 0, 0);
  } else {
    FAM2_HOLD_STEPS(4, 1, HOLD_NEXT_SET, HOLD_NEXT_NUMBER, HOLD_NEXT_MODE)
  }
  KIT_CALL_NOADDR_WITH(5, kind_scaled_behaviour_call, kit::reg(R_S0), BEHAVIOUR_BYTE);
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeef50 fam2_action_motion_60_76_hold: a0 = actor. Motion 60; from its frame 52 motion 76
// with a blend of 12, held, then (0,21) in mode 4.
KIT_BODY(fam2_action_motion_60_76_hold) {
  KIT_BEGIN(fam2_action_motion_60_76_hold);
  STEP_FRAME_OPEN();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_1522_to_5, kit::reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 60, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S0), GAME_ACTOR_FLAG_20000);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), MODEL_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SWITCH_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 76, SWITCH_BLEND, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_set, kit::reg(R_S0), GAME_ACTOR_FLAG_20000);
    }
  } else {
    FAM2_HOLD_STEPS(8, 2, HOLD_NEXT_SET, HOLD_NEXT_NUMBER, HOLD_NEXT_MODE)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeeb38 fam2_action_motion_121_124: a0 = actor. Motion 121 with a blend of 12, then 124,
// then (0,1), the pair copy refreshed from the new pair and the velocity cleared.
KIT_BODY(fam2_action_motion_121_124) {
  KIT_BEGIN(fam2_action_motion_121_124);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 121, OPENING_BLEND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_resident_enter_action_0_1, kit::reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER));
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aee9a0 fam2_action_begin_one_motion_61: a0 = actor. Motion 61 with +1206 at 2 on every
// call, then (0,1).
KIT_BODY(fam2_action_begin_one_motion_61) {
  KIT_BEGIN(fam2_action_begin_one_motion_61);
  STEP_FRAME_OPEN();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 61, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeeeb8 fam2_action_one_motion_124: a0 = actor. Motion 124 in mode 1, then (0,1).
KIT_BODY(fam2_action_one_motion_124) {
  KIT_BEGIN(fam2_action_one_motion_124);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 124, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
