// The em54 group-0 actions with logic of their own beyond one motion: the idle action with its
// three layer motions and countdown, the waiting start, the rest that regenerates hit points and
// its end, the timed motion-71 actions, the 66/67 motion pair and the two kind-row switches. Each
// runs once per game frame on the step byte and hands over through the action end or the
// set-action method in mode 4. Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em54 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 IDLE_CODES[3] = {1001, 1201, 1401};
constexpr u32 LAYER_BLEND = 10;
constexpr u32 HANDOVER_MODE = 4;
constexpr u32 REST_TIME = 9000;
constexpr u32 REGEN_PERIOD = 8;
constexpr u32 REST_BYTE = 2, ROW_BYTE = 3;

u32 layer_code(u32 a, u32 layer) { return psp_load_u16(a + GAME_ACTOR_MOTION_ID + 2 * layer); }
// The countdown +1044 lowered by 1; true when it is now 0 or less.
bool count_down(u32 a) {
  const u32 left = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
bool has_target(u32 a) { return psp_load_u8(a + GAME_ACTOR_CONTROLLED) != 0; }
void set_resting(u32 a, u32 v) { psp_store_u8(a + GAME_ACTOR_GAUGE_EVENT, v); }

}  // namespace

#define EM54_TIMED_OPEN(F) \
  KIT_BODY(F) {            \
    KIT_BEGIN(F);          \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME); \
    kit::reg(R_S0) = kit::reg(R_A0)
#define EM54_TIMED_CLOSE() \
  KIT_FRAME_CLOSE();       \
  KIT_RETURN();            \
  KIT_END();               \
  }
// actor_set_layer_motion(actor, the idle code of LAYER, 10, 0, LAYER) unless the layer plays it.
#define EM54_IDLE_LAYER(N, LAYER)                              \
  if (layer_code(actor(), LAYER) != IDLE_CODES[LAYER]) {       \
    reg(R_A0) = actor();                                       \
    reg(R_A1) = IDLE_CODES[LAYER];                             \
    reg(R_A2) = LAYER_BLEND;                                   \
    reg(R_A3) = 0;                                             \
    reg(R_T0) = (LAYER);                                       \
    KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);     \
  }

// 0x09d21460 em54_idle: action (0, 0). The idle motions of layers 0 to 2 where missing, then the
// countdown +1044 until it sets the done byte.
EM54_TIMED_OPEN(em54_idle);
if (step_of(actor()) == 0) {
  set_step(actor(), 1);
  clear_starting_bit(actor());
  EM54_IDLE_LAYER(1, 0);
  EM54_IDLE_LAYER(2, 1);
  EM54_IDLE_LAYER(3, 2);
} else if (step_of(actor()) == 1) {
  if (count_down(actor())) psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
}
EM54_TIMED_CLOSE()

// 0x09d21538 em54_play_motion_1_then_wait: action (0, 1). Motion 1; once it has ended and the
// monster has a target, the action end.
EM54_TIMED_OPEN(em54_play_motion_1_then_wait);
if (step_of(actor()) == 0) {
  start(actor(), 0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 1, 0, 0);
  goto done;
}
if (step_of(actor()) == 1) {
  if (!layer_ended(actor(), 0)) goto done;
  set_step(actor(), 2);
}
if (step_of(actor()) == 2 && has_target(actor())) {
  set_step(actor(), 3);
  KIT_CALL_NOADDR_WITH(2, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
}
done:
EM54_TIMED_CLOSE()

// 0x09d21c40 em54_rest: action (0, 9). Motion 38 on kind row 1 for 9000 calls, the hit points
// regenerating towards 40 % (kinds 54, 60) or 60 % of the maximum, then (0, 10).
EM54_TIMED_OPEN(em54_rest);
KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM54_ACTOR(), REST_BYTE);
set_resting(actor(), REST_BYTE);
if (step_of(actor()) == 0) {
  start(actor(), 0);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 38, 0, 0);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, EM54_ACTOR(), 1);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REST_TIME);
} else if (step_of(actor()) == 1) {
  {
    const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
    const f32 share = kind == 54 || kind == 60 ? 0.4f : 0.6f;
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    reg(R_A2) = kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX)))) * share);
    reg(R_A3) = REGEN_PERIOD;
  }
  KIT_CALL_NOADDR(4, game_task::actor_adjust_hp_by_mode);
  if (count_down(actor())) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_byte_1350, EM54_ACTOR());
    MONSTER_CHANGE_ACTION_NOADDR(6, actor(), 0, 10, HANDOVER_MODE);
  }
} else if (step_of(actor()) == 2 && has_target(actor())) {
  MONSTER_CHANGE_ACTION_NOADDR(7, actor(), 0, 10, HANDOVER_MODE);
}
EM54_TIMED_CLOSE()

// 0x09d21dc8 em54_rest_end: action (0, 10). Motion 39 on kind row 0, then motion 30 for status 1,
// then the action end.
EM54_TIMED_OPEN(em54_rest_end);
set_resting(actor(), REST_BYTE);
if (step_of(actor()) == 0) {
  set_step(actor(), 1);
  set_selector(actor(), 0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 39, 0, 0);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, EM54_ACTOR(), 0);
} else if (step_of(actor()) == 1) {
  if (layer_ended(actor(), 0)) {
    if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 30, 0, 0);
    } else {
      set_resting(actor(), 0);
      KIT_CALL_NOADDR_WITH(4, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
    }
  }
} else if (step_of(actor()) == 2 && layer_ended(actor(), 0)) {
  set_resting(actor(), 0);
  KIT_CALL_NOADDR_WITH(5, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
}
EM54_TIMED_CLOSE()

// The timed motion-71 action: motion 71 on kind row 1, then the countdown +1044, then NEXT.
#define EM54_MOTION_71_TIMED(F, NEXT)                                                     \
  EM54_TIMED_OPEN(F);                                                                     \
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM54_ACTOR(), REST_BYTE);        \
  set_resting(actor(), REST_BYTE);                                                        \
  if (step_of(actor()) == 0) {                                                            \
    start(actor(), 0);                                                                    \
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 71, 0, 0); \
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, EM54_ACTOR(), 1);          \
  } else if (step_of(actor()) == 1) {                                                     \
    if (layer_ended(actor(), 0)) set_step(actor(), 2);                                    \
  } else if (step_of(actor()) == 2) {                                                     \
    if (count_down(actor())) {                                                            \
      set_step(actor(), 3);                                                               \
      MONSTER_CHANGE_ACTION_NOADDR(4, actor(), 0, NEXT, HANDOVER_MODE);                   \
    }                                                                                     \
  } else if (step_of(actor()) == 3 && has_target(actor())) {                              \
    MONSTER_CHANGE_ACTION_NOADDR(5, actor(), 0, NEXT, HANDOVER_MODE);                     \
  }                                                                                       \
  EM54_TIMED_CLOSE()

// 0x09d21eb8 em54_motion_71_timed: action (0, 11), followed by (0, 12).
EM54_MOTION_71_TIMED(em54_motion_71_timed, 12)
// 0x09d22570 em54_motion_71_timed_b: action (0, 21), followed by (0, 22).
EM54_MOTION_71_TIMED(em54_motion_71_timed_b, 22)

// The motion pair: motion 66 twice to its end on kind row 0, then motion 67, then (0, 8).
#define EM54_MOTIONS_66_67(F)                                                               \
  EM54_TIMED_OPEN(F);                                                                       \
  if (step_of(actor()) == 0) {                                                              \
    set_step(actor(), 1);                                                                   \
    set_selector(actor(), 0);                                                               \
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 66, 0, 0);   \
    KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, EM54_ACTOR(), 0);            \
    set_resting(actor(), REST_BYTE);                                                        \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 2);                                      \
  } else if (step_of(actor()) == 1) {                                                       \
    set_resting(actor(), REST_BYTE);                                                        \
    if (layer_ended(actor(), 0) && count_down(actor())) {                                   \
      set_step(actor(), 2);                                                                 \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 67, 0, 0); \
    }                                                                                       \
  } else if (step_of(actor()) == 2) {                                                       \
    set_resting(actor(), REST_BYTE);                                                        \
    if (layer_ended(actor(), 0)) {                                                          \
      set_step(actor(), 3);                                                                 \
      set_resting(actor(), 0);                                                              \
      MONSTER_CHANGE_ACTION_NOADDR(4, actor(), 0, 8, HANDOVER_MODE);                        \
    }                                                                                       \
  } else if (step_of(actor()) == 3 && has_target(actor())) {                                \
    MONSTER_CHANGE_ACTION_NOADDR(5, actor(), 0, 8, HANDOVER_MODE);                          \
  }                                                                                         \
  EM54_TIMED_CLOSE()

// 0x09d21fd8 em54_motions_66_67: action (0, 12).
EM54_MOTIONS_66_67(em54_motions_66_67)
// 0x09d22690 em54_motions_66_67_b: action (0, 22), the same code at a second entry.
EM54_MOTIONS_66_67(em54_motions_66_67_b)

// 0x09d22110 em54_switch_kind_row_1: action (0, 13). Motion 35 onto kind row 1, then (0, 14).
EM54_TIMED_OPEN(em54_switch_kind_row_1);
KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM54_ACTOR(), ROW_BYTE);
if (step_of(actor()) == 0) {
  start(actor(), 0);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 35, 0, 0);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_set_1604_from_kind, EM54_ACTOR(), 1);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_load_kind_params, EM54_ACTOR(), 1);
} else if (step_of(actor()) == 1) {
  if (layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    MONSTER_CHANGE_ACTION_NOADDR(5, actor(), 0, 14, HANDOVER_MODE);
  }
} else if (step_of(actor()) == 2 && has_target(actor())) {
  MONSTER_CHANGE_ACTION_NOADDR(6, actor(), 0, 14, HANDOVER_MODE);
}
EM54_TIMED_CLOSE()

// 0x09d22210 em54_switch_kind_row_0: action (0, 14). Motion 36 back onto kind row 0, then the
// action end.
EM54_TIMED_OPEN(em54_switch_kind_row_0);
if (step_of(actor()) == 0) {
  start(actor(), 0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 36, 0, 0);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_1604_from_kind, EM54_ACTOR(), 0);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, EM54_ACTOR(), 0);
} else if (step_of(actor()) == 1 && layer_ended(actor(), 0)) {
  set_step(actor(), 2);
  KIT_CALL_NOADDR_WITH(4, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
}
EM54_TIMED_CLOSE()

}  // namespace game::em54
