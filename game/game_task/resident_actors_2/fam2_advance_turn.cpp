// The family's advance-to-target actions (set 1: forward on a motion's root movement while turning
// toward the target point, until the distance budget is spent) and its turn-in-place actions
// (turning motions chosen by a turn-motion record until the actor faces the target point).
// Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::controlled;

constexpr u32 ADVANCE_TURN_STEP = 64;  // the largest turn per frame while advancing
constexpr u32 NEAR_GOAL_FLAG = GAME_ACTOR_FLAG_20000;
constexpr f32 TURN_EFFECT_SIZE = std::bit_cast<f32>(0x41000000u);  // 8.0
constexpr u32 REQUEST_PERIOD = 300;
constexpr u32 REQUEST_SET = 2;
constexpr u32 REQUEST_NUMBER = 10;
constexpr u32 REQUEST_MODE = 1;
constexpr u32 MARK_VALUE = 5;  // the variant-1 marks of the turn with the effect

void advance_start(u32 actor) {
  set_step(actor, 1);
  clear_flags_bit_1(actor);
  psp_store_u8(actor + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
}

void turn_start(u32 actor, u32 mode) {
  set_step(actor, 1);
  clear_flags_bit_1(actor);
  psp_store_u8(actor + GAME_ACTOR_GROUND, mode);
}

bool no_event_running() { return psp_load_u32(psp_load_u32(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) == 0; }

}  // namespace

// Motion M, then the approach until the distance is spent, then the neutral action.
#define FAM2_ADVANCE_BODY(F, M)                                                           \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    STEP_FRAME_OPEN();                                                                    \
    if (step_of(kit::reg(R_S0)) == 0) {                                                   \
      advance_start(kit::reg(R_S0));                                                      \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), M, 0, 0);                 \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                            \
      KIT_CALL_NOADDR_WITH(2, actor_approach_step, kit::reg(R_S0), ADVANCE_TURN_STEP, 0); \
      if (kit::reg(R_V0) == 1) {                                                          \
        advance_step(kit::reg(R_S0));                                                     \
        KIT_CALL_NOADDR_WITH(3, fam2_resident_enter_action_0_1, kit::reg(R_S0));          \
      }                                                                                   \
    }                                                                                     \
    STEP_FRAME_CLOSE();                                                                   \
    KIT_RETURN();                                                                         \
    KIT_END();                                                                            \
  }

// 0x09aea7c8 fam2_action_advance_motion_3: a0 = actor. Action (1,0).
FAM2_ADVANCE_BODY(fam2_action_advance_motion_3, 3)
// 0x09aea9e8 fam2_action_advance_motion_10: a0 = actor. Action (1,3).
FAM2_ADVANCE_BODY(fam2_action_advance_motion_10, 10)

// 0x09aea868 fam2_action_advance_motion_4_then_133: a0 = actor. Action (1,1): motion 4 while the
// distance lasts, then motion 133 to its end, then the neutral action.
KIT_BODY(fam2_action_advance_motion_4_then_133) {
  KIT_BEGIN(fam2_action_advance_motion_4_then_133);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    advance_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, actor_approach_step, kit::reg(R_S0), ADVANCE_TURN_STEP, 0);
    if (reg(R_V0) == 1) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 133, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aea940 fam2_action_turn_to_point: a0 = actor. Action (1,2): the turn, then the near-goal
// flag cleared and the neutral action.
KIT_BODY(fam2_action_turn_to_point) {
  KIT_BEGIN(fam2_action_turn_to_point);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    turn_start(reg(R_S0), fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_turn_motion_start_toward, kit::reg(R_S0), TURN_RECORD_0_1);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, actor_turn_with_motion, kit::reg(R_S0), TURN_RECORD_0_1);
    if (reg(R_V0) == 1) {
      advance_step(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = NEAR_GOAL_FLAG;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(4, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeaca8 fam2_action_turn_to_point_with_effect: a0 = actor, a1 = variant flag (1: the four
// marks on every frame), kept in s1. The turn under the surface, with the level effect on its
// first frame while no event runs, then (2,0).
KIT_BODY(fam2_action_turn_to_point_with_effect) {
  KIT_BEGIN(fam2_action_turn_to_point_with_effect);
  FAM2_S1_FRAME_OPEN();
  reg(R_S1) = reg(R_A1);
  if ((reg(R_S1) & 0xFF) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, MARK_VALUE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, MARK_VALUE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, MARK_VALUE);
  }
  if (step_of(reg(R_S0)) == 0) {
    turn_start(reg(R_S0), fam2::UNDERWATER_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_turn_motion_start_toward, kit::reg(R_S0), TURN_RECORD_EFFECT);
    if (no_event_running()) { guest_regs.f[12] = TURN_EFFECT_SIZE; KIT_CALL_NOADDR_WITH(2, resident_a_level_effect_with_sound, kit::reg(R_S0)); }
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, actor_turn_with_motion, kit::reg(R_S0), TURN_RECORD_EFFECT);
    if (reg(R_V0) == 1) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeb3f8 fam2_action_turn_then_request_2_10: a0 = actor. The turn under the surface with the
// level effect on its second frame, then a request for (2,10) in mode 1, made again every 300
// frames while this machine controls the actor.
KIT_BODY(fam2_action_turn_then_request_2_10) {
  KIT_BEGIN(fam2_action_turn_then_request_2_10);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    turn_start(reg(R_S0), fam2::UNDERWATER_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_turn_motion_start_toward, kit::reg(R_S0), TURN_RECORD_REQUEST);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (step_of(reg(R_S0)) == 1) {
      advance_step(reg(R_S0));
      guest_regs.f[12] = TURN_EFFECT_SIZE; KIT_CALL_NOADDR_WITH(2, resident_a_level_effect_with_sound, kit::reg(R_S0));
    }
    KIT_CALL_NOADDR_WITH(3, actor_turn_with_motion, kit::reg(R_S0), TURN_RECORD_REQUEST);
    if (reg(R_V0) == 1) {
      advance_step(reg(R_S0));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REQUEST_PERIOD);
      STEP_CHANGE_ACTION(4, REQUEST_SET, REQUEST_NUMBER, REQUEST_MODE);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (!count_down(reg(R_S0))) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REQUEST_PERIOD);
      if (controlled(reg(R_S0))) STEP_CHANGE_ACTION(5, REQUEST_SET, REQUEST_NUMBER, REQUEST_MODE);
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
