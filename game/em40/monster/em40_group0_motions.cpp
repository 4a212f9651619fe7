// The em40 group-0 motion actions 1, 9 to 13 and 15 to 21: a motion (or a chain of motions)
// played to its end before the standard finish, the layered actions with their idle layers and
// sound cues, and the timed actions that hand over to a chosen next action.
// Guest code: only with the CPU token.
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

constexpr u32 IDLE_MOTION_IDS[3] = {1001, 1201, 1401};
constexpr u32 IDLE_BLEND = 10;
constexpr u32 CUE_JOINT = 35;
constexpr u32 CUE_LAYER = 1;
constexpr u32 HANDOVER_MODE = 4;
constexpr u32 SECOND_MOTION = 34;
constexpr u32 LONG_COUNT = 5400;
constexpr u32 KIND_ROW = 1;
constexpr f32 HP_SHARE = 0.35f;
constexpr u32 HP_PERIOD = 9;
constexpr u32 SNAP_WINDOW = 512;

// The hit-point cap of the timed actions: 35 % of the maximum, truncated.
u32 hp_cap(u32 actor) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX)))) *
                      HP_SHARE);
}

}  // namespace

// A motion action: step 0 starts MOTION, step 1 waits for layer 0 to end and finishes.
#define EM40_MOTION_ACTION(F, MOTION)                                                               \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 0)) {                       \
      set_step(reg(R_S0), 2);                                                                       \
      KIT_CALL_NOADDR_WITH(2, em40_action_finish_a, ::kit::reg(R_S0));                              \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1cec8 em40_action_01: a0 the actor; motion 1 to its end.
EM40_MOTION_ACTION(em40_action_01, 1)
// 0x09d1cf68 em40_action_09: a0 the actor; motion 80 or 81 by bit 0 of the random halfword +802.
EM40_MOTION_ACTION(em40_action_09, (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 80u : 81u)
// 0x09d1d1e0 em40_action_12: a0 the actor; motion 29 to its end.
EM40_MOTION_ACTION(em40_action_12, 29)
// 0x09d1d578 em40_action_17: a0 the actor; motion 51 to its end.
EM40_MOTION_ACTION(em40_action_17, 51)

// 0x09d1d010 em40_action_10: a0 the actor. Motion 101 aimed at the target point: the yaw snaps to
// the target yaw within 512 units, frame 60 of layer 0 moves on, and the end of layer 1 finishes.
KIT_BODY(em40_action_10) {
  KIT_BEGIN(em40_action_10);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 goal = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);
      const u32 d = kit::sub(goal, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF) & 0xFFFF;
      if ((kit::add(d, SNAP_WINDOW) & 0xFFFF) < 2 * SNAP_WINDOW) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, goal);
    }
    EM40_FRAME_REACHED(3, 60.0f);
    if (reg(R_V0) == 1) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 1)) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A chain of four motions: FIRST, then 1, SECOND and 1, each motion 1 started when the motion
// before it ends and the next one when motion 1 has blended in.
#define EM40_CHAIN_ACTION(F, FIRST, SECOND)                                                        \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                           \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                           \
    if (step_of(reg(R_S0)) == 0) {                                                                 \
      forms::begin_action(reg(R_S0));                                                              \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), FIRST, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1) {                                                          \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                      \
        set_step(reg(R_S0), 2);                                                                    \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);   \
      }                                                                                            \
    } else if (step_of(reg(R_S0)) == 2) {                                                          \
      if (!forms::blending(reg(R_S0))) {                                                           \
        set_step(reg(R_S0), 3);                                                                    \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), SECOND, 0,  \
                             0);                                                                   \
      }                                                                                            \
    } else if (step_of(reg(R_S0)) == 3) {                                                          \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                      \
        set_step(reg(R_S0), 4);                                                                    \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);   \
      }                                                                                            \
    } else if (step_of(reg(R_S0)) == 4 && !forms::blending(reg(R_S0))) {                           \
      set_step(reg(R_S0), 5);                                                                      \
      KIT_CALL_NOADDR_WITH(5, em40_action_finish_a, ::kit::reg(R_S0));                             \
    }                                                                                              \
    KIT_FRAME_CLOSE();                                                                             \
    KIT_RETURN();                                                                                  \
    KIT_END();                                                                                     \
  }

// 0x09d1d338 em40_action_15: a0 the actor; motions 80, 1, 81, 1.
EM40_CHAIN_ACTION(em40_action_15, 80, 81)
// 0x09d1d458 em40_action_16: a0 the actor; motions 81, 1, 80, 1.
EM40_CHAIN_ACTION(em40_action_16, 81, 80)

// 0x09d1ce38 em40_layer_idle_restart: a0 the actor, a1 the layer. A layer 0, 1 or 2 whose motion
// has ended starts its idle motion again (blend 10); any other layer, nothing.
constexpr kit::frame_layout EM40_LAYER_IDLE_RESTART_FRAME{
    forms::HANDLER_FRAME, {{R_RA, forms::HANDLER_RA}}};
KIT_BODY(em40_layer_idle_restart) {
  KIT_BEGIN(em40_layer_idle_restart);
  KIT_FRAME_OPEN(EM40_LAYER_IDLE_RESTART_FRAME);
  if (!forms::layer_ended(reg(R_A0), reg(R_A1)) || reg(R_A1) > 2) goto done;
  reg(R_T0) = reg(R_A1);
  reg(R_A1) = IDLE_MOTION_IDS[reg(R_T0)];
  reg(R_A2) = IDLE_BLEND;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A layered action: MOTION ends on layer 1 while layers 0 and 2 restart their idle motions, and
// the two cues follow layer 1's frames on every call.
#define EM40_LAYERED_ACTION(F, MOTION, F1, S1, F2, S2)                                              \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 1)) {                       \
      set_step(reg(R_S0), 2);                                                                       \
      KIT_CALL_NOADDR_WITH(2, em40_action_finish_a, ::kit::reg(R_S0));                              \
    }                                                                                               \
    reg(R_A0) = reg(R_S0);                                                                          \
    reg(R_A1) = 0;                                                                                  \
    KIT_CALL_NOADDR(3, em40_layer_idle_restart);                                                    \
    reg(R_A0) = reg(R_S0);                                                                          \
    reg(R_A1) = 2;                                                                                  \
    KIT_CALL_NOADDR(4, em40_layer_idle_restart);                                                    \
    KIT_CALL_NOADDR_WITH(5, em40_layer_frame_sound, reg(R_S0), F1, S1, CUE_JOINT, CUE_LAYER);       \
    KIT_CALL_NOADDR_WITH(6, em40_layer_frame_sound, reg(R_S0), F2, S2, CUE_JOINT, CUE_LAYER);       \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1d108 em40_action_11: a0 the actor; motion 28, cues at frames 56 (sound 33) and 104 (31).
EM40_LAYERED_ACTION(em40_action_11, 28, 56, 33, 104, 31)
// 0x09d1d260 em40_action_13: a0 the actor; motion 20, cues at frames 2 (sound 32) and 74 (31).
EM40_LAYERED_ACTION(em40_action_13, 20, 2, 32, 74, 31)

// A timed action: every call marks +975 (and +1206 = 2); step 0 starts MOTION and runs SETUP,
// step 1 starts motion 34 when MOTION ends, step 2 (after the hit points when HP) counts the step
// timer down and hands over to (0, NEXT) in mode 4, which step 3 repeats while +1755 is set.
#define EM40_TIMED_ACTION(F, MOTION, SETUP, HP, CLEAR_1350, NEXT)                                   \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    reg(R_A1) = 2;                                                                                  \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                                              \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
      SETUP;                                                                                        \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                       \
        set_step(reg(R_S0), 2);                                                                     \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),              \
                             SECOND_MOTION, 0, 0);                                                  \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2) {                                                           \
      if (HP) {                                                                                     \
        reg(R_A0) = reg(R_S0);                                                                      \
        reg(R_A1) = 1;                                                                              \
        reg(R_A2) = hp_cap(reg(R_S0));                                                              \
        reg(R_A3) = HP_PERIOD;                                                                      \
        KIT_CALL_NOADDR(5, game_task::actor_hp_regen_step);                                         \
      }                                                                                             \
      if (forms::count_down(reg(R_S0))) {                                                           \
        set_step(reg(R_S0), 3);                                                                     \
        if (CLEAR_1350) {                                                                           \
          KIT_CALL_NOADDR_WITH(6, game_task::actor_clear_byte_1350, ::kit::reg(R_S0));              \
        }                                                                                           \
        MONSTER_CHANGE_ACTION_NOADDR(7, reg(R_S0), 0, NEXT, HANDOVER_MODE);                         \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 3 && forms::controlled(reg(R_S0))) {                           \
      MONSTER_CHANGE_ACTION_NOADDR(8, reg(R_S0), 0, NEXT, HANDOVER_MODE);                           \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

#define EM40_LONG_COUNT() psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LONG_COUNT)

// 0x09d1d5f8 em40_action_18: a0 the actor; motion 39, then 34 for 5,400 calls while the hit points
// rise, then (0, 23).
EM40_TIMED_ACTION(em40_action_18, 39, KIT_CALL_NOADDR_WITH(3, game_task::actor_set_1604_from_kind,
                                                           reg(R_S0),
                                                           KIND_ROW); EM40_LONG_COUNT(), true, true, 23)
// 0x09d1d880 em40_action_20: a0 the actor; motion 38, then 34 for what the step timer holds, then
// (0, 24).
EM40_TIMED_ACTION(em40_action_20, 38, KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params,
                                                           reg(R_S0), KIND_ROW), false, false, 24)
// 0x09d1d9b8 em40_action_21: a0 the actor; motion 38, then 34 for 5,400 calls while the hit points
// rise, then (0, 24).
EM40_TIMED_ACTION(em40_action_21, 38, KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params,
                                                           reg(R_S0),
                                                           KIND_ROW); EM40_LONG_COUNT(), true, false, 24)

// 0x09d1d770 em40_action_19: a0 the actor. Motion 79 with kind row 1; at its frame 200 the
// hand-over to (0, 40) in mode 4, repeated while +1755 is set.
KIT_BODY(em40_action_19) {
  KIT_BEGIN(em40_action_19);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_1604_from_kind, reg(R_S0), KIND_ROW);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_load_kind_params, reg(R_S0), KIND_ROW);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_REACHED(5, 200.0f);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 0, 40, HANDOVER_MODE);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(7, reg(R_S0), 0, 40, HANDOVER_MODE);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
