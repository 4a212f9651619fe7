// The em55 monster's single-motion, begin-motion and hold actions of sets 3 and 4: they play
// their motions in a fixed order (the hold actions keep a held motion for 300 or 900 updates) and
// end through em55_return_to_rest. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::action_begin;
using steps::motion_finished;
using steps::step;

constexpr u32 BASE_MOTION_55 = 55;
constexpr u32 SHORT_HOLD = 300;
constexpr u32 LONG_HOLD = 900;
constexpr u32 LEAD_IN_PARAMETER = 82;

void set_step(u32 monster, u32 value) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, value); }
void set_selector(u32 monster, u32 value) { psp_store_u8(monster + GAME_ACTOR_GROUND, value); }
void set_timer(u32 monster, u32 value) { psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, value); }

// The step timer counted down once; true when it ran out (it was read as 1 or less).
bool timer_ran_out(u32 monster) {
  const u32 t = psp_load_u32(monster + GAME_ACTOR_STEP_TIMER);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
  return kit::as_signed(t) <= 1;
}

}  // namespace

// The last step: once the motion has finished, the step moves past itself and the action ends.
#define EM55_END_WHEN_FINISHED(N, NEXT_STEP)   \
  do {                                         \
    if (!motion_finished(reg(R_S0))) break;    \
    set_step(reg(R_S0), NEXT_STEP);            \
    reg(R_A0) = reg(R_S0);                     \
    KIT_CALL_NOADDR(N, em55_return_to_rest);   \
  } while (0)

// A single-motion or begin-motion action: its motion (an expression of a1 on entry), its selector
// and whether the actor core marks the new action. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_ONE_MOTION_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM55_ONE_MOTION_ACTION(F, MOTION, SELECTOR, BEGINS)                          \
  KIT_BODY(F) {                                                                      \
    KIT_BEGIN(F);                                                                    \
    KIT_FRAME_OPEN(EM55_ONE_MOTION_ACTION_FRAME);                                    \
    reg(R_S0) = reg(R_A0);                                                           \
    if (step(reg(R_S0)) == 0) {                                                      \
      action_begin(reg(R_S0), SELECTOR);                                             \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), MOTION, 0, 0); \
      if (BEGINS) {                                                                  \
        reg(R_A0) = reg(R_S0);                                                       \
        KIT_CALL_NOADDR(2, game_task::actor_begin_action);                           \
      }                                                                              \
    } else if (step(reg(R_S0)) == 1) {                                               \
      EM55_END_WHEN_FINISHED(3, 2);                                                  \
    }                                                                                \
    KIT_FRAME_RETURN();                                                              \
    KIT_END();                                                                       \
  }

// 0x09d1c948 em55_play_motion_10: action (3, 4); motion 10, selector 1.
EM55_ONE_MOTION_ACTION(em55_play_motion_10, 10, 1, false)
// 0x09d1c9c8 em55_play_motion_11: action (3, 5); motion 11, selector 1.
EM55_ONE_MOTION_ACTION(em55_play_motion_11, 11, 1, false)
// 0x09d1ca48 em55_play_motion_12: action (3, 6); motion 12, selector 1.
EM55_ONE_MOTION_ACTION(em55_play_motion_12, 12, 1, false)
// 0x09d1cac8 em55_play_motion_42: action (3, 7); motion 42, selector 0.
EM55_ONE_MOTION_ACTION(em55_play_motion_42, 42, 0, false)
// 0x09d1cc30 em55_begin_motion_21: actions (4, 0), (4, 9) to (4, 12); motion 21, selector 1.
EM55_ONE_MOTION_ACTION(em55_begin_motion_21, 21, 1, true)
// 0x09d1ccc8 em55_begin_motion_51: action (4, 1); motion 51, selector 0.
EM55_ONE_MOTION_ACTION(em55_begin_motion_51, 51, 0, true)
// 0x09d1cd60 em55_begin_motion_55_58: a1 the mode 0 to 3; motion 55 + mode, selector 0.
EM55_ONE_MOTION_ACTION(em55_begin_motion_55_58, kit::add(BASE_MOTION_55, reg(R_A1)), 0, true)

// 0x09d1cdf8 em55_hold_motion_52_54: actions (4, 6), (4, 21). Start 52 (selector 0), hold 53 for
// 900 updates, close 54 (selector 1). 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_HOLD_MOTION_52_54_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_hold_motion_52_54) {
  KIT_BEGIN(em55_hold_motion_52_54);
  KIT_FRAME_OPEN(EM55_HOLD_MOTION_52_54_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 52, 0, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  } else if (step(reg(R_S0)) == 1) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      set_timer(reg(R_S0), LONG_HOLD);
      set_selector(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S0), 53, 0, 0);
    }
  } else if (step(reg(R_S0)) == 2) {
    if (timer_ran_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      set_selector(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S0), 54, 0, 0);
    }
  } else if (step(reg(R_S0)) == 3) {
    EM55_END_WHEN_FINISHED(5, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cf18 em55_hold_motion_22_24: actions (4, 7), (4, 13) to (4, 16). Start 22 (selector 1),
// hold 23 for 300 updates, close 24. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_HOLD_MOTION_22_24_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_hold_motion_22_24) {
  KIT_BEGIN(em55_hold_motion_22_24);
  KIT_FRAME_OPEN(EM55_HOLD_MOTION_22_24_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 22, 0, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  } else if (step(reg(R_S0)) == 1) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      set_timer(reg(R_S0), SHORT_HOLD);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S0), 23, 0, 0);
    }
  } else if (step(reg(R_S0)) == 2) {
    if (timer_ran_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S0), 24, 0, 0);
    }
  } else if (step(reg(R_S0)) == 3) {
    EM55_END_WHEN_FINISHED(5, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d030 em55_hold_motion_49_54: action (4, 8). Start 49 (selector 0), lead-in 52 with motion
// parameter 82, hold 53 for 900 updates, close 54 (selector 1 from the lead-in on). 16-byte
// frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_HOLD_MOTION_49_54_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_hold_motion_49_54) {
  KIT_BEGIN(em55_hold_motion_49_54);
  KIT_FRAME_OPEN(EM55_HOLD_MOTION_49_54_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 49, 0, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  } else if (step(reg(R_S0)) == 1) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      set_selector(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S0), 52, 0, LEAD_IN_PARAMETER);
    }
  } else if (step(reg(R_S0)) == 2) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      set_timer(reg(R_S0), LONG_HOLD);
      set_selector(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S0), 53, 0, 0);
    }
  } else if (step(reg(R_S0)) == 3) {
    if (timer_ran_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      set_selector(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, reg(R_S0), 54, 0, 0);
    }
  } else if (step(reg(R_S0)) == 4) {
    EM55_END_WHEN_FINISHED(6, 5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
