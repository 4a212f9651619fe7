// The family-5 residents' handlers of actions 2 and 3 and the routines of action 3: the advance
// with a task object (sub-actions 0 to 5) and the quadrant turn (sub-action 6); and the turn by
// side of action 4, laid out after action 3's cases. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_d.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using family5::advance;
using family5::layer0_ended;
using family5::step_of;

constexpr u32 ACTION3_CASE_COUNT = 7;
// The routines' frames: 16 bytes, ra at +12, s0 (the actor) at +8, s1 at +4.
constexpr u32 FRAME = 16;
constexpr u32 FRAME_RA = 12;
constexpr u32 FRAME_S0 = 8;
constexpr u32 FRAME_S1 = 4;
constexpr u32 TURN_LIMIT = 64;

// The quadrant of the angle from the yaw to the target: bit 0 turns the other way (and selects
// motion 19), bit 1 the wide turn of the closing window.
u32 quadrant_of(u32 d) {
  if (d < 0x4000) return 0;
  if (d < 0x8000) return 2;
  if (d < 0xC000) return 3;
  return 1;
}
void turn_yaw(u32 actor, u32 amount, bool negative) {
  const u32 step = negative ? kit::neg(amount) : amount;
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), step));
}

}  // namespace

// 0x09b5ea60 action2_dispatch: a0 = actor. Runs the routine of sub-action 0 to 3 with a1 = the
// sub-action.
constexpr kit::frame_layout ACTION2_DISPATCH_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(action2_dispatch);
KIT_BODY(action2_dispatch) {
  KIT_BEGIN(action2_dispatch);
  KIT_FRAME_OPEN(ACTION2_DISPATCH_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(1, action2_sub3);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(2, action2_sub2);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(3, action2_sub1);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(4, action2_sub0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5eae8 task_object_advance_sequence: a0 = actor, a1 = variant (0, 1 or 2). Opening
// motion, a task object of the variant, the approach until the distance or the counter runs out,
// the closing motion, back to (0, 1).
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_ADVANCE_SEQUENCE{
    FRAME, {{R_S1, FRAME_S1}, {R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};
KIT_ENTRIES(task_object_advance_sequence);
KIT_BODY(task_object_advance_sequence) {
  KIT_BEGIN(task_object_advance_sequence);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_ADVANCE_SEQUENCE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    advance(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 15, 10, 0);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (step_of(reg(R_S0)) == 1) {
      advance(reg(R_S0));
      if (reg(R_S1) <= 2) {
        reg(R_A0) = psp_load_u32(::TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 3 + reg(R_S1);
        KIT_CALL_NOADDR(2, spawn_task_object_31);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURN_LIMIT;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
    if (family5::count_down(reg(R_S0))) {
      advance(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 16, 10, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer0_ended(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, entity_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5ec38 quadrant_turn_sequence: a0 = actor. Picks the quadrant of the target once, plays
// motion 18 or 19 with a task object and turns by the quadrant's amounts in two windows.
constexpr kit::frame_layout QUADRANT_TURN_SEQUENCE_FRAME{FRAME, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};
KIT_ENTRIES(quadrant_turn_sequence);
KIT_BODY(quadrant_turn_sequence) {
  KIT_BEGIN(quadrant_turn_sequence);
  KIT_FRAME_OPEN(QUADRANT_TURN_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    advance(reg(R_S0));
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
    reg(R_A2) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(1, yaw_between_points);
    {
      const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_D_QUADRANT, quadrant_of(d));
    }
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 18 + (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_D_QUADRANT) & 1), 0, 0);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (step_of(reg(R_S0)) == 1) {
      advance(reg(R_S0));
      reg(R_A0) = psp_load_u32(::TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(3, spawn_task_object_31);
    }
    turn_yaw(reg(R_S0), 230, (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_D_QUADRANT) & 1) != 0);
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) advance(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 3) {
    guest_regs.f[12] = (142.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (164.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0) {
        const u32 q = psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_D_QUADRANT);
        turn_yaw(reg(R_S0), (q & 2) != 0 ? 2350 : 860, (q & 1) != 0);
      }
    }
    if (layer0_ended(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, entity_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5ee38 action3_dispatch: a0 = actor. Opens a 16-byte frame (ra at +12) and jumps to the
// case entry of the sub-action (0 to 6) with a1 = the case table; the cases leave through the
// shared exit. Followed by reaction_turn_by_side, laid out in this body.
KIT_ENTRIES(action3_dispatch, inner(0x09b5ee6c), inner(0x09b5ee7c), inner(0x09b5ee8c), inner(0x09b5ee9c),
            inner(0x09b5eeac), inner(0x09b5eebc), inner(0x09b5eecc), inner(0x09b5eed4), inner(0x09b5eee0));
KIT_BODY(action3_dispatch) {
  KIT_BEGIN(action3_dispatch);
  kit::frame_open(FRAME);
  kit::save(R_RA, FRAME_RA);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= ACTION3_CASE_COUNT) KIT_TAIL(action3_exit);
  reg(R_A1) = FAMILY5_ACTIONS_2_3_ACTION3_CASES;
  KIT_JUMP(psp_load_u32(FAMILY5_ACTIONS_2_3_ACTION3_CASES + kit::sll(reg(R_V0), 2)));
  KIT_LABEL(0x09b5ee6c);  // action3_case0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5ee7c);  // action3_case1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5ee8c);  // action3_case2
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(3, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5ee9c);  // action3_case3
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(4, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5eeac);  // action3_case4
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(5, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5eebc);  // action3_case5
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, task_object_advance_sequence);
  KIT_TAIL(action3_exit);
  KIT_LABEL(0x09b5eecc);  // action3_case6: a1 stays the case table
  KIT_CALL(0x09b5eecc, quadrant_turn_sequence);  // returns into the exit
  // 0x09b5eed4 action3_exit
  kit::restore(R_RA, FRAME_RA);
  kit::frame_close(FRAME);
  KIT_RETURN();
  // 0x09b5eee0 reaction_turn_by_side: a0 = actor. One motion by the side the direction +864
  // lies on relative to the yaw; back to (0, 1) when it has played out.
  KIT_LABEL(0x09b5eee0);
  kit::frame_open(FRAME);
  kit::save(R_S0, FRAME_S0);
  kit::save(R_RA, FRAME_RA);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    advance(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    {
      const u32 d = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_THROW_ANGLE), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
      reg(R_A1) = d <= 0x6000 ? 60 : (d <= 0x9FFF ? 20 : 61);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(8, actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, actor_begin_action);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, entity_enter_action_0_1);
  }
  kit::restore(R_RA, FRAME_RA);
  kit::restore(R_S0, FRAME_S0);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
