// The sub-actions that take an actor out of view or keep it there: the hidden wait (5, 4) until
// the actor's record lets it back, the linear fade over 100 passes (5, 5), the fade by steps of
// 4.25 (6, 0) and the two empty sub-actions (6, 1) and (6, 2). The fades end by resetting the
// actor's record and moving its mode byte +468 on; their step byte stays at 1.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::leave_view;
using action_step::set_step;
using action_step::step_of;

constexpr u32 HIDDEN_MODE = 2;          // +468 on every pass of the hidden wait
constexpr u32 FADE_MARK = 5;            // +862 on every pass of the linear fade
constexpr u32 LINEAR_FADE_PASSES = 100;
constexpr f32 LINEAR_FADE_PASSES_F = std::bit_cast<f32>(0x42C80000u);  // 100.0
constexpr f32 FULLY_SHOWN = std::bit_cast<f32>(0x437F0000u);           // 255.0

}  // namespace

// The end of both fades (actor in s0): the actor's record reset, the mode byte moved on and the
// actor out of view.
#define FADE_END(n)                                                                              \
  do {                                                                                           \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                   \
    reg(R_A1) = reg(R_S0);                                                                       \
    KIT_CALL_NOADDR(n, eboot::record_sequence_reset);                                            \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) + 1);    \
    leave_view(reg(R_S0));                                                                       \
  } while (0)

// 0x09adda70 actor_subaction_hidden_wait: a0 = actor. Only step 0 acts, and the step never
// advances: back to action (0, 1) once record_mode46_value answers non-zero, else hidden again.
KIT_BODY(actor_subaction_hidden_wait) {
  KIT_BEGIN(actor_subaction_hidden_wait);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 0, 1, 0);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, HIDDEN_MODE);
      leave_view(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09addaf8 actor_subaction_fade_out_100: a0 = actor. The level follows the countdown c as
// trunc(c / 100 x 255); the end runs again on every later pass, the countdown going on below 0.
KIT_BODY(actor_subaction_fade_out_100) {
  KIT_BEGIN(actor_subaction_fade_out_100);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, FADE_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LINEAR_FADE_PASSES);
  } else if (step_of(reg(R_S0)) == 1) {
    const bool running = action_step::count_down(reg(R_S0));
    const f32 c = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(c / LINEAR_FADE_PASSES_F * FULLY_SHOWN) & 0xFF);
    if (!running) FADE_END(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adde20 actor_subaction_fade_out_steps: a0 = actor (group 6, sub-action 0). The first pass
// only sets step 1; the fade runs from the second.
KIT_BODY(actor_subaction_fade_out_steps) {
  KIT_BEGIN(actor_subaction_fade_out_steps);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
  } else if (step_of(reg(R_S0)) == 1 && action_step::fade_step(reg(R_S0))) {
    FADE_END(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09addf48 actor_subaction_nop_6_1: sub-action (6, 1) does nothing.
KIT_BODY(actor_subaction_nop_6_1) {
  KIT_ENTER(actor_subaction_nop_6_1);
  KIT_RETURN();
}

// 0x09addf50 actor_subaction_nop_6_2: sub-action (6, 2) does nothing.
KIT_BODY(actor_subaction_nop_6_2) {
  KIT_ENTER(actor_subaction_nop_6_2);
  KIT_RETURN();
}

}  // namespace game::game_task
