// The em40 staged hand-over actions of group 4: two that start with a class-0x18 object whose
// frame count follows the first motion and the action's count, and one that keeps the turning
// flag set until frame 52 of its first motion; each hands over to a fixed action with a mode and
// repeats the request while +1755 is set. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 SPECIAL_MARK = 5;
constexpr u32 OBJECT_VARIANT = 1, OBJECT_VALUE = 34;
constexpr f32 OBJECT_RANGE = 150.0f, OBJECT_SIZE = 3.0f;
constexpr u32 TURNING_FLAG = 0x20000;

// The class-0x18 object's frame count: half the first motion's end frame plus the step timer.
u32 object_frames(u32 a) {
  return kit::trunc_w(psp_load_float(a + GAME_ACTOR_LAYER0_END) / 2.0f +
                      static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER))));
}

}  // namespace

// spawn_class18(s0, 1, 34, the frame count, 150.0, 3.0).
#define EM40_SPAWN_CLASS18(N)                     \
  reg(R_A0) = reg(R_S0);                          \
  reg(R_A1) = OBJECT_VARIANT;                     \
  reg(R_A2) = OBJECT_VALUE;                       \
  reg(R_A3) = object_frames(reg(R_S0));           \
  guest_regs.f[12] = OBJECT_RANGE;                \
  guest_regs.f[13] = OBJECT_SIZE;                 \
  KIT_CALL_NOADDR(N, game_sub::spawn_class18)

// 0x09d261f0 em40_handover_timed_97_spawn: a0 the actor. Motion 97 with its class-0x18 object for
// the step timer, then the slot triple and (4, 23) in mode 3.
KIT_BODY(em40_handover_timed_97_spawn) {
  KIT_BEGIN(em40_handover_timed_97_spawn);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    EM40_SPAWN_CLASS18(3);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), 4, 23, 3);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 4, 23, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26060 em40_handover_held_69_spawn: a0 the actor. Motion 69 with its class-0x18 object,
// motion 70 held for the step timer, motion 71, then (0, 36) in mode 4.
KIT_BODY(em40_handover_held_69_spawn) {
  KIT_BEGIN(em40_handover_held_69_spawn);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 69, 0, 0);
    EM40_SPAWN_CLASS18(3);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 4);
      MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 0, 36, 4);
    }
  } else if (step_of(reg(R_S0)) == 4 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(7, reg(R_S0), 0, 36, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26418 em40_handover_flagged_60_76: a0 the actor. Motion 60 with the turning flag set until
// its frame 52, then motion 76 (blend 12) for the step timer and (0, 8) in mode 4.
KIT_BODY(em40_handover_flagged_60_76) {
  KIT_BEGIN(em40_handover_flagged_60_76);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::kit::reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 60, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURNING_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_REACHED(5, 52.0f);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 76, 12, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURNING_FLAG;
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      MONSTER_CHANGE_ACTION_NOADDR(8, reg(R_S0), 0, 8, 4);
    }
  } else if (step_of(reg(R_S0)) == 3 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(9, reg(R_S0), 0, 8, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
