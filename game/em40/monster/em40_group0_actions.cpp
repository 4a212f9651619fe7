// The em40 group-0 actions 8, 23 to 25, 27 to 29, 31, 33, 34, 36 and 40: motions followed by the
// finish or by action 25, and the timed actions that count the step timer down (two of them with
// a periodic spawn request and sound). Guest code: only with the CPU token.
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

constexpr u32 HANDOVER_MODE = 4, GAUGE_MODE = 3;
constexpr u32 ACTIVE = 2;         // +1206 while the action's motion runs
constexpr u32 SPECIAL_MARK = 5;   // +1520 during actions 29 and 31
constexpr u32 SPAWN_VALUE = 34;
constexpr f32 SPAWN_SIZE = 1.6f;
constexpr s32 SOUND_PERIOD = 135;  // a signed remainder: 0 and negative multiples count
constexpr u32 SOUND = 87, SOUND_JOINT = 35;
// em40_action_29/31: 32-byte frame, the spawn vector +0, s0 (the actor) +16, ra +28.
constexpr u32 SPAWN_FRAME = 32, SPAWN_VECTOR = 0, SPAWN_S0 = 16, SPAWN_RA = 28;

void mark_active(u32 actor, u32 v) { psp_store_u8(actor + GAME_ACTOR_GAUGE_EVENT, v); }

}  // namespace

// Motion 37 with kind row 0 to its end, then (0, 25) in mode 4, repeated while +1755 is set.
#define EM40_TO_25_ACTION(F)                                                                    \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      set_step(reg(R_S0), 1);                                                                   \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 37, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, reg(R_S0), 0);                 \
      mark_active(reg(R_S0), ACTIVE);                                                           \
    } else if (step_of(reg(R_S0)) == 1) {                                                       \
      mark_active(reg(R_S0), ACTIVE);                                                           \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                   \
        set_step(reg(R_S0), 2);                                                                 \
        mark_active(reg(R_S0), 0);                                                              \
        MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), 0, 25, HANDOVER_MODE);                       \
      }                                                                                         \
    } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {                       \
      MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 0, 25, HANDOVER_MODE);                         \
    }                                                                                           \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d1db28 em40_action_23: a0 the actor; motion 37, then (0, 25).
EM40_TO_25_ACTION(em40_action_23)
// 0x09d1dc08 em40_action_24: a0 the actor; motion 37, then (0, 25).
EM40_TO_25_ACTION(em40_action_24)
// 0x09d1de90 em40_action_28: a0 the actor; motion 37, then (0, 25).
EM40_TO_25_ACTION(em40_action_28)

// One motion, then the finish when layer LAYER has ended; CLEAR_BIT also clears bit 1 of +1040.
#define EM40_FINISH_ACTION(F, MOTION, LAYER, CLEAR_BIT)                                  \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                 \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                 \
    if (step_of(reg(R_S0)) == 0) {                                                       \
      set_step(reg(R_S0), 1);                                                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                    \
      if (CLEAR_BIT) {                                                                   \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                            \
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1); \
      }                                                                                  \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), LAYER)) {        \
      set_step(reg(R_S0), 2);                                                            \
      KIT_CALL_NOADDR_WITH(2, em40_action_finish_a, ::kit::reg(R_S0));                   \
    }                                                                                    \
    KIT_FRAME_CLOSE();                                                                   \
    KIT_RETURN();                                                                        \
    KIT_END();                                                                           \
  }

// 0x09d1dce8 em40_action_25: a0 the actor; motion 62, then the finish.
EM40_FINISH_ACTION(em40_action_25, 62, 0, false)
// 0x09d1e2a8 em40_action_08: a0 the actor (actions 8, 34 and 36); the same as action 25.
EM40_FINISH_ACTION(em40_action_08, 62, 0, false)
// 0x09d1e228 em40_action_33: a0 the actor; motion 100, finished by the end of layer 1.
EM40_FINISH_ACTION(em40_action_33, 100, 1, true)

// 0x09d1e318 em40_action_40: a0 the actor. Kind row 0 while the running motion plays out, then
// motion 59 to its end and the finish; the movement mode is left as it is.
KIT_BODY(em40_action_40) {
  KIT_BEGIN(em40_action_40);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_1604_from_kind, reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1dd58 em40_action_27: a0 the actor. Motion 38 with kind row 1, then motion 34 while the step
// timer runs down, then (0, 28) in mode 4, repeated while +1755 is set.
KIT_BODY(em40_action_27) {
  KIT_BEGIN(em40_action_27);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, reg(R_S0), 2);
  mark_active(reg(R_S0), ACTIVE);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, reg(R_S0), 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), 0, 28, HANDOVER_MODE);
    }
  } else if (step_of(reg(R_S0)) == 3 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 0, 28, HANDOVER_MODE);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// Motion 97 with kind row 1 while the step timer runs down, then (4, NEXT) in mode 3, repeated
// while +1755 is set; on every call the class-06 spawn request and, on multiples of 135 of the
// timer, sound 87 at joint 35.
constexpr kit::frame_layout EM40_SPAWNING_ACTION_FRAME{SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S0, SPAWN_S0}}};
#define EM40_SPAWNING_ACTION(F, NEXT)                                                           \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(EM40_SPAWNING_ACTION_FRAME);                                                 \
    reg(R_S0) = reg(R_A0);                                                                      \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK);                            \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, reg(R_S0), 2);                       \
    mark_active(reg(R_S0), ACTIVE);                                                             \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      forms::begin_action(reg(R_S0));                                                           \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0); \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, reg(R_S0), 1);                 \
    } else if (step_of(reg(R_S0)) == 1) {                                                       \
      if (forms::count_down(reg(R_S0))) {                                                       \
        set_step(reg(R_S0), 2);                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 4, NEXT, GAUGE_MODE);                        \
      }                                                                                         \
    } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {                       \
      MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), 4, NEXT, GAUGE_MODE);                          \
    }                                                                                           \
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR), 0.0f);                                   \
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR + 4), 10.0f);                              \
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR + 8), 140.0f);                             \
    reg(R_A0) = reg(R_S0);                                                                      \
    reg(R_A1) = SPAWN_VALUE;                                                                    \
    reg(R_A2) = kit::add(reg(R_SP), SPAWN_VECTOR);                                              \
    guest_regs.f[12] = SPAWN_SIZE;                                                              \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                               \
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) % SOUND_PERIOD == 0) {  \
      reg(R_A0) = reg(R_S0);                                                                    \
      reg(R_A1) = SOUND;                                                                        \
      reg(R_A2) = SOUND_JOINT;                                                                  \
      KIT_CALL_NOADDR(7, em40_joint_sound);                                                     \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }

// 0x09d1df78 em40_action_29: a0 the actor; the spawning action that hands over to (4, 18).
EM40_SPAWNING_ACTION(em40_action_29, 18)
// 0x09d1e0d0 em40_action_31: a0 the actor; the spawning action that hands over to (4, 19).
EM40_SPAWNING_ACTION(em40_action_31, 19)

}  // namespace game::em40
