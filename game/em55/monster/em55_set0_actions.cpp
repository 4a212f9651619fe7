// Action set 0 of the em55 monster: its dispatcher, the two resting actions, the three
// single-motion actions and the two timed ones. Each handler runs once per action update and does
// its step's work; the ends go through em55_return_to_rest. Main thread only, while em55 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::action_begin;
using steps::motion_finished;
using steps::step;

constexpr u32 SET0_CASE_COUNT = 8;
constexpr u32 LAYER_BLEND = 10;
constexpr u32 REST_30_BLEND = 12;
constexpr u32 HOLD_VALUE = 5;  // +1216 and +1315 while a single-motion action runs
constexpr u32 TIMED_UPDATES = 30;

// The layer codes of the layered rest: 1000 + 200 x layer + motion 1.
constexpr u32 layer_code(u32 layer) { return 1001 + 200 * layer; }

// Layer-0 codes after which the motion-30 rest blends in over 12 frames.
bool blends_into_rest(u32 code) {
  return code == 1043 || code == 1044 || code == 1045 || code == 1030 || code == 1031;
}

void hold(u32 monster, u32 value) {
  psp_store_u8(monster + GAME_ACTOR_HIT_LOCKOUT, value);
  psp_store_u8(monster + GAME_ACTOR_FRAME_MARK, value);
}

}  // namespace

// Step 0 of the layered rests: each layer that does not play its rest code yet starts it, with
// s0 the monster. N numbers the three calls without a site.
#define EM55_LAYERED_REST_BEGIN(N)                                                               \
  do {                                                                                           \
    action_begin(reg(R_S0), 1);                                                                  \
    for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) = kit::add(reg(R_S1), 1)) {                     \
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S1)) == layer_code(reg(R_S1))) continue; \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = layer_code(reg(R_S1));                                                         \
      reg(R_A2) = LAYER_BLEND;                                                                   \
      reg(R_A3) = 0;                                                                             \
      reg(R_T0) = reg(R_S1);                                                                     \
      KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);                                     \
    }                                                                                            \
  } while (0)

// 0x09d1b698 em55_action_set0_dispatch: a0 the monster. 16-byte frame: ra +12. The case blocks
// 0x09d1b6cc .. 0x09d1b73c (numbers 0 to 7) run their handler with a0 unchanged and leave
// through the tail 0x09d1b744, which the block of number 7 runs straight into.
constexpr kit::frame_layout EM55_ACTION_SET0_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em55_action_set0_dispatch, inner(0x09d1b6cc), inner(0x09d1b6dc), inner(0x09d1b6ec), inner(0x09d1b6fc),
            inner(0x09d1b70c), inner(0x09d1b71c), inner(0x09d1b72c), inner(0x09d1b73c), resume(0x09d1b744));
KIT_BODY(em55_action_set0_dispatch) {
  KIT_BEGIN(em55_action_set0_dispatch);
  KIT_FRAME_OPEN(EM55_ACTION_SET0_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < SET0_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(EM55_SET0_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;

  KIT_LABEL(0x09d1b6cc);
  KIT_CALL_NOADDR(1, em55_no_action);
  goto tail;
  KIT_LABEL(0x09d1b6dc);
  KIT_CALL_NOADDR(2, em55_rest_layered);
  goto tail;
  KIT_LABEL(0x09d1b6ec);
  KIT_CALL_NOADDR(3, em55_rest_motion_30);
  goto tail;
  KIT_LABEL(0x09d1b6fc);
  KIT_CALL_NOADDR(4, em55_play_motion_6);
  goto tail;
  KIT_LABEL(0x09d1b70c);
  KIT_CALL_NOADDR(5, em55_play_motion_35);
  goto tail;
  KIT_LABEL(0x09d1b71c);
  KIT_CALL_NOADDR(6, em55_play_motion_15);
  goto tail;
  KIT_LABEL(0x09d1b72c);
  KIT_CALL_NOADDR(7, em55_rest_layered_timed);
  goto tail;
  KIT_LABEL(0x09d1b73c);
  KIT_CALL(0x09d1b73c, em55_play_motion_12_timed);  // returns into the tail at 0x09d1b744
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b168 em55_no_action: action (0, 0); nothing.
KIT_BODY(em55_no_action) {
  KIT_ENTER(em55_no_action);
  KIT_RETURN();
}

// 0x09d1b170 em55_rest_layered: action (0, 1), a0 the monster. The three layer rests, selector 1;
// ends when layer 0's motion reaches its end. 16-byte frame: s0 (the monster) +4, s1 (the
// layer) +8, ra +12.
constexpr kit::frame_layout EM55_REST_LAYERED_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_rest_layered) {
  KIT_BEGIN(em55_rest_layered);
  KIT_FRAME_OPEN(EM55_REST_LAYERED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    EM55_LAYERED_REST_BEGIN(1);
  } else if (step(reg(R_S0)) == 1 && motion_finished(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em55_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b258 em55_rest_motion_30: action (0, 2), a0 the monster. Motion 30, selector 0, blended
// over 12 frames out of the motions that lead into it. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_REST_MOTION_30_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_rest_motion_30) {
  KIT_BEGIN(em55_rest_motion_30);
  KIT_FRAME_OPEN(EM55_REST_MOTION_30_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 30;
    reg(R_A2) = blends_into_rest(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) ? REST_30_BLEND : 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step(reg(R_S0)) == 1 && motion_finished(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em55_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The single-motion actions (0, 3), (0, 4), (0, 5): one shape with their motion, the selector of
// step 0 and whether the end sets the selector to 1. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_SINGLE_MOTION_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM55_SINGLE_MOTION_ACTION(F, MOTION, START_SELECTOR, END_SELECTS_1)   \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(EM55_SINGLE_MOTION_ACTION_FRAME);                          \
    reg(R_S0) = reg(R_A0);                                                    \
    hold(reg(R_S0), HOLD_VALUE);                                              \
    if (step(reg(R_S0)) == 0) {                                               \
      action_begin(reg(R_S0), START_SELECTOR);                                \
      reg(R_A0) = reg(R_S0);                                                  \
      reg(R_A1) = MOTION;                                                     \
      reg(R_A2) = 0;                                                          \
      reg(R_A3) = 0;                                                          \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                        \
    } else if (step(reg(R_S0)) == 1 && motion_finished(reg(R_S0))) {          \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);                    \
      hold(reg(R_S0), 0);                                                     \
      if (END_SELECTS_1) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);      \
      reg(R_A0) = reg(R_S0);                                                  \
      KIT_CALL_NOADDR(2, em55_return_to_rest);                                \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// 0x09d1b328 em55_play_motion_6: action (0, 3); motion 6, selector 0.
EM55_SINGLE_MOTION_ACTION(em55_play_motion_6, 6, 0, false)
// 0x09d1b3c0 em55_play_motion_35: action (0, 4); motion 35, selector 1.
EM55_SINGLE_MOTION_ACTION(em55_play_motion_35, 35, 1, false)
// 0x09d1b458 em55_play_motion_15: action (0, 5); motion 15, selector 0, then 1 at its end.
EM55_SINGLE_MOTION_ACTION(em55_play_motion_15, 15, 0, true)

// Step 1 of the timed actions, with s0 the monster: the timer counts down while the motion runs;
// the motion's end or the timer read as 1 or less ends the action. N numbers the call.
#define EM55_TIMED_STEP(N)                                                                       \
  do {                                                                                           \
    if (!motion_finished(reg(R_S0))) {                                                           \
      const u32 t = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);                             \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));                          \
      if (kit::as_signed(t) >= 2) break;                                                         \
    }                                                                                            \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(step(reg(R_S0)), 1) & 0xFF);       \
    reg(R_A0) = reg(R_S0);                                                                       \
    KIT_CALL_NOADDR(N, em55_return_to_rest);                                                     \
  } while (0)

// 0x09d1b4f0 em55_rest_layered_timed: action (0, 6), a0 the monster. The layered rest for at most
// 30 updates. 16-byte frame: s0 (the monster) +4, s1 (the layer) +8, ra +12.
constexpr kit::frame_layout EM55_REST_LAYERED_TIMED_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_rest_layered_timed) {
  KIT_BEGIN(em55_rest_layered_timed);
  KIT_FRAME_OPEN(EM55_REST_LAYERED_TIMED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    EM55_LAYERED_REST_BEGIN(1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_UPDATES);
  } else if (step(reg(R_S0)) == 1) {
    EM55_TIMED_STEP(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b5f0 em55_play_motion_12_timed: action (0, 7), a0 the monster. Motion 12, selector 0, for
// at most 30 updates. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_PLAY_MOTION_12_TIMED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_play_motion_12_timed) {
  KIT_BEGIN(em55_play_motion_12_timed);
  KIT_FRAME_OPEN(EM55_PLAY_MOTION_12_TIMED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 12;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_UPDATES);
  } else if (step(reg(R_S0)) == 1) {
    EM55_TIMED_STEP(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
