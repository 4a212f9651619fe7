// The em59 monster's rest, rise and single-motion actions (group 0): the rests hold a motion for
// a counted number of updates (one regenerating hit points) and then ask for their rise, the
// rises and single motions play a motion once and return to idle. Main thread only, while em59
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 HELD = 2;          // +1206 and +975 while resting or rising
constexpr u32 REST_MODE = 4;     // the next action only where this machine controls the monster
constexpr u32 REGEN_STEPS = 9000;
constexpr f32 REGEN_SHARE = 0.5f;
constexpr u32 REGEN_AMOUNT = 1, REGEN_PERIOD = 6;

void hold_bytes_args(u32 m) {
  psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, HELD);
  reg(R_A0) = m;
  reg(R_A1) = HELD;
}

void kind_row_args(u32 m, u32 row) {
  reg(R_A0) = m;
  reg(R_A1) = row;
}

}  // namespace

// A rest: motion M held until the timer runs out, then (0, N) with mode 4, asked again in step 2
// on every update with local control. REGEN: the timer of 9000 and the hit points regenerated up
// to half the maximum. 16-byte frame: s0 (the monster) +0, ra +12.
#define EM59_REST_HANDLER(F, M, N, REGEN)                                                           \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);                                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                \
    hold_bytes_args(reg(R_S0));                                                                     \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                                              \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      begin_motion(reg(R_S0), M);                                                                   \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                                              \
      kind_row_args(reg(R_S0), 1);                                                                  \
      KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);                                        \
      if (REGEN) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REGEN_STEPS);                     \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      reg(R_A0) = reg(R_S0);                                                                        \
      KIT_CALL_NOADDR(4, em59_rest_effect_tick);                                                    \
      if (REGEN) {                                                                                  \
        reg(R_A0) = reg(R_S0);                                                                      \
        reg(R_A1) = REGEN_AMOUNT;                                                                   \
        reg(R_A2) = kit::trunc_w(                                                                   \
            static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * \
            REGEN_SHARE);                                                                           \
        reg(R_A3) = REGEN_PERIOD;                                                                   \
        KIT_CALL_NOADDR(5, game_task::actor_adjust_hp_by_mode);                                     \
      }                                                                                             \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1)); \
      if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {                   \
        set_step(reg(R_S0), 2);                                                                     \
        if (REGEN) {                                                                                \
          reg(R_A0) = reg(R_S0);                                                                    \
          KIT_CALL_NOADDR(6, game_task::actor_clear_byte_1350);                                     \
        }                                                                                           \
        change_args(reg(R_S0), 0, N, REST_MODE);                                                    \
        KIT_CALL_TO_NOADDR(7, change_action_of(reg(R_S0)));                                         \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2 && geometry::controlled(reg(R_S0))) {                        \
      change_args(reg(R_S0), 0, N, REST_MODE);                                                      \
      KIT_CALL_TO_NOADDR(8, change_action_of(reg(R_S0)));                                           \
    }                                                                                               \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// A rise: motion M on kind row 0, +1206 held at 2 until it has run out, then 0 and idle with the
// step left at 1. 16-byte frame: s0 (the monster) +0, ra +12.
#define EM59_RISE_HANDLER(F, M)                                      \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);              \
    kit::reg(R_S0) = kit::reg(R_A0);                                 \
    if (step_of(reg(R_S0)) == 0) {                                   \
      set_step(reg(R_S0), 1);                                        \
      set_ground(reg(R_S0), 0);                                      \
      motion_args(reg(R_S0), M);                                     \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);               \
      kind_row_args(reg(R_S0), 0);                                   \
      KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);         \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD);        \
    } else if (step_of(reg(R_S0)) == 1) {                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD);        \
      if (layer_ran_out(reg(R_S0), 0)) {                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);         \
        reg(R_A0) = reg(R_S0);                                       \
        KIT_CALL_NOADDR(3, em59_return_to_idle);                     \
      }                                                              \
    }                                                                \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

// A single motion: record 70, then idle with the step at 2. 16-byte frame: ra +12.
#define EM59_MOTION70_HANDLER(F)                                     \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);                 \
    if (step_of(reg(R_A0)) == 0) {                                   \
      set_step(reg(R_A0), 1);                                        \
      set_ground(reg(R_A0), 0);                                      \
      motion_args(reg(R_A0), 70);                                    \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);               \
    } else if (step_of(reg(R_A0)) == 1 && layer_ran_out(reg(R_A0), 0)) { \
      set_step(reg(R_A0), 2);                                        \
      KIT_CALL_NOADDR(2, em59_return_to_idle);                       \
    }                                                                \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

// 0x09d1eab8 em59_action_rest_regen: code 18, motion 36, then (0, 23).
EM59_REST_HANDLER(em59_action_rest_regen, 36, 23, true)
// 0x09d1ebf8 em59_action_rest_to_24: code 20, motion 71, then (0, 24).
EM59_REST_HANDLER(em59_action_rest_to_24, 71, 24, false)
// 0x09d1ee90 em59_action_rest_to_28: code 27, motion 71, then (0, 28).
EM59_REST_HANDLER(em59_action_rest_to_28, 71, 28, false)
// 0x09d1ed00 em59_action_rise_37: code 23.
EM59_RISE_HANDLER(em59_action_rise_37, 37)
// 0x09d1ed90 em59_action_rise_67: code 24.
EM59_RISE_HANDLER(em59_action_rise_67, 67)
// 0x09d1ef98 em59_action_rise_67_b: code 28.
EM59_RISE_HANDLER(em59_action_rise_67_b, 67)
// 0x09d1ee20 em59_action_motion70: code 25.
EM59_MOTION70_HANDLER(em59_action_motion70)
// 0x09d1f028 em59_action_motion70_b: codes 32 and 33.
EM59_MOTION70_HANDLER(em59_action_motion70_b)

}  // namespace game::em59
