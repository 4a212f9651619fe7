// The family's two enter-action routines, the routine that returns to the neutral action once a
// layer's motion is over, and the set-0 idle and short motion actions: the two layered idles
// (0,0) and (0,1), the motion-25 action (0,2), the chain 121/123, 122, 124 and the one-motion
// action of motion 62. Each action is a state machine on the step byte; main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

using fam2::clear_flags_bit_1;
using fam2::layer_over;
using fam2::SURFACE_MODE;
using fam2::UNDERWATER_MODE;

constexpr f32 NORMAL_SPEED = std::bit_cast<f32>(0x3F800000u);  // 1.0
constexpr u32 MIDDLE_MOTION_MODE = 1;  // the mode byte while motion 122 of the chain plays
constexpr u32 NO_LAYER = 255;
constexpr u32 LAYER_COUNT = 3;
constexpr u32 IDLE_CODE = 1001;  // motion 1 on layer 0; + 200 per layer
constexpr u32 LAYER_CODE_STEP = 200;

// The fields both enter-action routines write, in the guest's order.
void leave_to_mode(u32 actor, u32 mode) {
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  psp_store_u8(actor + GAME_ACTOR_GROUND, mode);
  clear_flags_bit_1(actor);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
}

}  // namespace

// Layers 0, 1 and 2 in turn (s1): a layer whose code is not motion 1 of that layer is restarted
// on motion 1 with BLEND frames of blend from frame 0.
#define FAM2_IDLE_LAYERS(n, BLEND)                                                                       \
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < LAYER_COUNT; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) { \
    kit::reg(R_A1) = kit::add(IDLE_CODE, kit::mul(LAYER_CODE_STEP, kit::reg(R_S1)));                     \
    if (psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * kit::reg(R_S1)) != kit::reg(R_A1)) {    \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                   \
      kit::reg(R_A2) = (BLEND);                                                                          \
      kit::reg(R_A3) = 0;                                                                                \
      kit::reg(R_T0) = kit::reg(R_S1);                                                                   \
      KIT_CALL_NOADDR(n, actor_set_layer_motion);                                                        \
    }                                                                                                    \
  }

// 0x09ae93a8 fam2_resident_enter_action_0_1: a0 = actor. Back to the neutral action (0,1) on the surface;
// the change-action method returns straight to our caller.
KIT_BODY(fam2_resident_enter_action_0_1) {
  KIT_ENTER(fam2_resident_enter_action_0_1);
  leave_to_mode(reg(R_A0), SURFACE_MODE);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(action_step::change_action_method(reg(R_A0)));
}

// 0x09ae93e8 fam2_enter_action_2_0: a0 = actor. To action (2,0) under the surface.
KIT_BODY(fam2_enter_action_2_0) {
  KIT_ENTER(fam2_enter_action_2_0);
  leave_to_mode(reg(R_A0), UNDERWATER_MODE);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_JUMP(action_step::change_action_method(reg(R_A0)));
}

// 0x09ae9430 fam2_enter_action_0_1_if_layer_done: a0 = actor, a1 = layer (255: none, enter at
// once). v0 = 1 when it entered (0,1), else 0 with nothing changed.
KIT_BODY(fam2_enter_action_0_1_if_layer_done) {
  KIT_BEGIN(fam2_enter_action_0_1_if_layer_done);
  STEP_FRAME_OPEN();
  if ((reg(R_A1) & 0xFF) != NO_LAYER && !layer_over(reg(R_S0), reg(R_A1) & 0xFF)) {
    reg(R_V0) = 0;
  } else {
    KIT_CALL_NOADDR_WITH(1, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    reg(R_V0) = 1;
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae9478 fam2_action_layer_idle_timed: a0 = actor. Action (0,0): the idle layers with a
// blend of 10, then the step timer; once it has run out +1205 is 1 on every frame and others
// choose the next action.
KIT_BODY(fam2_action_layer_idle_timed) {
  KIT_BEGIN(fam2_action_layer_idle_timed);
  FAM2_S1_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    FAM2_IDLE_LAYERS(1, 10)
  } else if (step_of(reg(R_S0)) == 1) {
    if (!action_step::count_down(reg(R_S0))) psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae9550 fam2_action_layer_idle: a0 = actor. Action (0,1), the neutral action: the idle
// layers without a blend; while this machine controls the actor, each end of layer 0's motion
// enters (0,1) again.
KIT_BODY(fam2_action_layer_idle) {
  KIT_BEGIN(fam2_action_layer_idle);
  FAM2_S1_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    FAM2_IDLE_LAYERS(1, 0)
  } else if (step_of(reg(R_S0)) == 1) {
    if (fam2::controlled(reg(R_S0)) && motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae9640 fam2_action_motion_25_then_1: a0 = actor. Action (0,2): motion 25, then motion
// record 1 from frame 92, then the neutral action.
KIT_BODY(fam2_action_motion_25_then_1) {
  KIT_BEGIN(fam2_action_motion_25_then_1);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 25, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 1, 0, 92);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae9a70 fam2_action_motion_chain_121_122_124: a0 = actor, a1 = variant (1: open with motion
// 123, else 121). Actions (0,4) and (0,9): the opening motion, 122 in mode 1, 124, then the
// neutral action.
KIT_BODY(fam2_action_motion_chain_121_122_124) {
  KIT_BEGIN(fam2_action_motion_chain_121_122_124);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), (reg(R_A1) & 0xFF) == 1 ? 123u : 121u, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, MIDDLE_MOTION_MODE);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 122, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_MODE);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae9e08 fam2_action_one_motion_62: a0 = actor. Actions (0,7), (0,21), (0,22), (0,23):
// motion 62, then the neutral action; the flags word is left as it is.
KIT_BODY(fam2_action_one_motion_62) {
  KIT_BEGIN(fam2_action_one_motion_62);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 62, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
